/*
 * Routes the duplication screen's text prompts, messages and file choices through replaceable
 * functions. Each is kept in a function-local static std::function: when one is set it answers,
 * otherwise the call goes to the program's default dialogs, titled with the application's name.
 * The last function builds plain push buttons for the screen's dialogs.
 */
#include "invites_duplication.h"
#include "dialogues.h"
#include <QCoreApplication>
#include <QPushButton>

namespace kvn::duplication {

namespace {
// A fixed title stands in when the application has no name set.
QString titre_par_defaut()
{
    const QString n = QCoreApplication::applicationName();
    return n.isEmpty() ? QStringLiteral("razuz") : n;
}
// Function-local statics exist on first use, so a setter called early still finds its slot. An
// empty function means "use the default dialog", so setting nullptr restores it.
DemandeTexte& demande() { static DemandeTexte f; return f; }
AfficheMessage& message() { static AfficheMessage f; return f; }
ChoisitFichier& fichier() { static ChoisitFichier f; return f; }
} // namespace

void fixe_demande_texte(DemandeTexte f) { demande() = std::move(f); }
void fixe_affiche_message(AfficheMessage f) { message() = std::move(f); }
void fixe_choisit_fichier(ChoisitFichier f) { fichier() = std::move(f); }

std::optional<QString> demande_texte(QWidget* parent, const QString& question)
{
    if (demande())
        return demande()(parent, question);
    return dialogues_par_defaut().texte(parent, titre_par_defaut(), question);
}

void affiche_message(QWidget* parent, const QString& texte)
{
    if (message()) {
        message()(parent, texte);
        return;
    }
    dialogues_par_defaut().message(parent, titre_par_defaut(), texte);
}

QString choisit_fichier(QWidget* parent, const QString& dossier, const QString& filtre)
{
    if (fichier())
        return fichier()(parent, dossier, filtre);
    DemandeFichier demande;
    demande.dossier = dossier;
    // The filter string is split on ";;" with empty pieces dropped, and the first piece is
    // preselected. "Images (*.jpg);;Tous (*)" gives two filters with "Images (*.jpg)" chosen; an
    // empty string gives no filters and value(0) yields an empty one.
    demande.filtres = filtre.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    demande.filtre = demande.filtres.value(0);
    return dialogues_par_defaut().fichier(parent, demande);
}

// The button is parented to `parent`, which then owns and deletes it.
QAbstractButton* cree_bouton_dialogue(QWidget* parent, const QString& nom, const QString& legende)
{
    auto* b = new QPushButton(legende, parent);
    b->setObjectName(nom);
    return b;
}

} // namespace kvn::duplication
