// The questions a window asks its user: messages, yes/no questions, the unsaved-work
// question, file names, a line of text, a colour. Every window asks through one Dialogues
// object, replaceable so that a test (or another front end) answers without a modal box.
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace kvn {

// What the file dialog is asked for; `filtre` comes back as the filter the user chose.
struct DemandeFichier {
    QString titre;
    QString dossier;          // where the dialog opens
    QString nom_propose;      // file name (or path) proposed
    QStringList filtres;      // "Fichiers tetes (*.tte)", "tous les fichiers (*)"...
    QString filtre;           // the filter shown first; on return, the one chosen
    QString suffixe;          // added to a name typed without extension ("tte")
    bool enregistrer = false; // a save dialog, which asks before replacing a file
};

enum class Gravite { Information, Avertissement, Erreur };
enum class ChoixModifications { Enregistrer, NePasEnregistrer, Annuler };

class Dialogues {
public:
    virtual ~Dialogues() = default;
    virtual void message(QWidget* parent, const QString& titre, const QString& texte,
                         Gravite gravite = Gravite::Information) = 0;
    // "Oui" gives true.
    virtual bool question(QWidget* parent, const QString& titre, const QString& texte) = 0;
    // Enregistrer / Ne pas enregistrer / Annuler.
    virtual ChoixModifications modifications(QWidget* parent, const QString& titre, const QString& texte) = 0;
    // The chosen path, or "" when cancelled.
    virtual QString fichier(QWidget* parent, DemandeFichier& demande) = 0;
    // The text typed, or nothing when cancelled.
    virtual std::optional<QString> texte(QWidget* parent, const QString& titre, const QString& invite,
                                         const QString& defaut = {}) = 0;
    // The colour chosen, or nothing when cancelled.
    virtual std::optional<QColor> couleur(QWidget* parent, const QColor& initiale, const QString& titre) = 0;
};

// The platform's dialogs (QMessageBox, QFileDialog, QInputDialog, QColorDialog).
Dialogues& dialogues_systeme();

// The object a window takes when it is built. The program leaves it to the platform's
// dialogs; a test sets its own for the life of a PoseDialogues.
Dialogues& dialogues_par_defaut();
class PoseDialogues {
public:
    explicit PoseDialogues(Dialogues& d);
    ~PoseDialogues();
    PoseDialogues(const PoseDialogues&) = delete;
    PoseDialogues& operator=(const PoseDialogues&) = delete;
private:
    Dialogues* precedent_;
};

// The question asked before unsaved work is dropped.
QString question_modifications(const QString& nom_document);

} // namespace kvn
