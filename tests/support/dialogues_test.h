// The dialogs of a window answered by the test: every question is recorded, and answered
// from the replies queued beforehand. A question with no reply queued fails the test and is
// answered as cancelled, so that a window never waits on a modal box.
#pragma once
#include "dialogues.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace kvn::test {

class DialoguesTest final : public kvn::Dialogues {
public:
    enum class Sorte { Message, Question, Modifications, Fichier, Texte, Couleur };
    struct Posee {
        Sorte sorte;
        QString titre;
        QString texte;               // the message, the question, or the file dialog's title
        kvn::Gravite gravite = kvn::Gravite::Information;
        kvn::DemandeFichier fichier; // for Sorte::Fichier
        QWidget* parent = nullptr;
    };

    // Installs itself as the dialogs of every window built while it lives.
    DialoguesTest();
    ~DialoguesTest() override;

    std::deque<bool> questions;                        // Oui / Non
    std::deque<kvn::ChoixModifications> choix;   // unsaved-work answers
    std::deque<QString> fichiers;                      // "" : cancelled
    std::deque<QString> filtres;                       // the filter chosen with each file (optional)
    std::deque<std::optional<QString>> textes;
    std::deque<std::optional<QColor>> couleurs;
    // Questions asked with no reply queued are not failures when this is true.
    bool tolerant = false;

    std::vector<Posee> posees;
    // The messages (Sorte::Message) shown, in order.
    QStringList messages() const;
    int nombre(Sorte s) const;
    const Posee* derniere(Sorte s) const;
    void efface() { posees.clear(); }

    void message(QWidget* parent, const QString& titre, const QString& texte, kvn::Gravite gravite) override;
    bool question(QWidget* parent, const QString& titre, const QString& texte) override;
    kvn::ChoixModifications modifications(QWidget* parent, const QString& titre, const QString& texte) override;
    QString fichier(QWidget* parent, kvn::DemandeFichier& demande) override;
    std::optional<QString> texte(QWidget* parent, const QString& titre, const QString& invite,
                                 const QString& defaut) override;
    std::optional<QColor> couleur(QWidget* parent, const QColor& initiale, const QString& titre) override;

private:
    void sans_reponse(const char* sorte, const QString& texte) const;
    kvn::PoseDialogues pose_;
};

} // namespace kvn::test
