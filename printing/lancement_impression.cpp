/*
 * Runs the two printouts for the duplication screen with the program's settings and stored aids.
 * Direct output prints to a new default-printer job while the hourglass shows. Any other output
 * goes through lance_impression, whose callback prints into the job it provides and returns
 * whether a job was sent. In both paths a non-empty result message is then shown as a warning on
 * the screen.
 */
#include "lancement_impression.h"
#include "dialogues.h"
#include "facteurs_correction.h"
#include "fenetres.h"
#include <QApplication>

namespace kvn {

namespace {
// Every message is a child of the screen that printed.
void signale(QWidget* ecran, const ResultatImpression& r)
{
    // An empty message shows nothing. This covers a successful printing and a user who declined
    // the confirmation.
    if (!r.message.isEmpty())
        dialogues_par_defaut().message(ecran, QStringLiteral("Impression"), r.message, Gravite::Avertissement);
}
} // namespace

ResultatImpression imprime_zone_taille_reelle(QWidget* ecran, const DocumentImpression& doc, SortieImpression sortie)
{
    // The cursor becomes an arrow for the question and is restored afterwards, even while the
    // hourglass is active.
    const Confirmation confirme = [ecran](const QString& question) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);   // not the hourglass while asking
        const bool oui = dialogues_par_defaut().question(ecran, QStringLiteral("Impression"), question);
        QApplication::restoreOverrideCursor();
        return oui;
    };
    ResultatImpression r;
    const AidesAssemblage aides = lit_aides_assemblage();
    // No target is passed, so imprime_taille_reelle opens its own job on the default printer.
    if (sortie == SortieImpression::directe) {
        const MessagesImpressionDe messages(ecran);
        Sablier sablier;
        r = imprime_taille_reelle(doc, reglages_impression(), facteurs_correction(), confirme, nullptr, aides);
    } else {
        // `r` is filled inside the callback by reference, and its `imprime` flag tells
        // lance_impression whether the job went out.
        lance_impression(ecran, QStringLiteral("Duplication taille réelle"), sortie, [&](Imprimante& imp) {
            Sablier sablier;
            r = imprime_taille_reelle(doc, reglages_impression(), facteurs_correction(), confirme, &imp, aides);
            return r.imprime;
        });
    }
    signale(ecran, r);
    return r;
}

ResultatImpression imprime_image_une_page(QWidget* ecran, const DocumentImpression& doc, SortieImpression sortie)
{
    ResultatImpression r;
    // The bar choice is read once, before any job starts.
    const bool barre = lit_aides_assemblage().barre;
    if (sortie == SortieImpression::directe) {
        const MessagesImpressionDe messages(ecran);
        Sablier sablier;
        r = imprime_une_page(doc, reglages_impression(), nullptr, barre);
    } else {
        lance_impression(ecran, QStringLiteral("Duplication sur une page"), sortie, [&](Imprimante& imp) {
            Sablier sablier;
            r = imprime_une_page(doc, reglages_impression(), &imp, barre);
            return r.imprime;
        });
    }
    signale(ecran, r);
    return r;
}

} // namespace kvn
