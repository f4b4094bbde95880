// The questions and messages of the duplication screen go through these replaceable
// functions (input box, message box, file-open dialog), so that the screen can be driven
// whole by a test or another front end. nullptr restores the platform's dialog.
#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QAbstractButton;

namespace kvn::duplication {

// The input box: the text typed, or nothing when cancelled.
using DemandeTexte = std::function<std::optional<QString>(QWidget* parent, const QString& question)>;
void fixe_demande_texte(DemandeTexte f);
std::optional<QString> demande_texte(QWidget* parent, const QString& question);

// A message box with an OK button and the default title.
using AfficheMessage = std::function<void(QWidget* parent, const QString& texte)>;
void fixe_affiche_message(AfficheMessage f);
void affiche_message(QWidget* parent, const QString& texte);

// The file-open dialog of the picture: the chosen path, or "" when cancelled.
using ChoisitFichier = std::function<QString(QWidget* parent, const QString& dossier, const QString& filtre)>;
void fixe_choisit_fichier(ChoisitFichier f);
QString choisit_fichier(QWidget* parent, const QString& dossier, const QString& filtre);

// The confirm and cancel buttons of the screen's dialogs, made in one place.
QAbstractButton* cree_bouton_dialogue(QWidget* parent, const QString& nom, const QString& legende);

} // namespace kvn::duplication
