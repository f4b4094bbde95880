#include "lancement_impression.h"
#include "fenetres.h"
#include <QApplication>
#include <QMessageBox>

namespace kvn {

namespace {
void signale(QWidget* ecran, const ResultatImpression& r)
{
    if (!r.message.isEmpty())
        QMessageBox::warning(ecran, QStringLiteral("Impression"), r.message);
}
} // namespace

ResultatImpression imprime_zone_taille_reelle(QWidget* ecran, const DocumentImpression& doc, SortieImpression sortie)
{
    const Confirmation confirme = [ecran](const QString& question) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);   // not the hourglass while asking
        const bool oui = QMessageBox::question(ecran, QStringLiteral("Impression"), question,
                                               QMessageBox::Yes | QMessageBox::No,
                                               QMessageBox::No) == QMessageBox::Yes;
        QApplication::restoreOverrideCursor();
        return oui;
    };
    ResultatImpression r;
    if (sortie == SortieImpression::directe) {
        Sablier sablier;
        r = imprime_taille_reelle(doc, reglages_impression(), facteurs_correction(), confirme);
    } else {
        lance_impression(ecran, QStringLiteral("Duplication taille réelle"), sortie, [&](Imprimante& imp) {
            Sablier sablier;
            r = imprime_taille_reelle(doc, reglages_impression(), facteurs_correction(), confirme, &imp);
            return r.imprime;
        });
    }
    signale(ecran, r);
    return r;
}

ResultatImpression imprime_image_une_page(QWidget* ecran, const DocumentImpression& doc, SortieImpression sortie)
{
    ResultatImpression r;
    if (sortie == SortieImpression::directe) {
        Sablier sablier;
        r = imprime_une_page(doc, reglages_impression());
    } else {
        lance_impression(ecran, QStringLiteral("Duplication sur une page"), sortie, [&](Imprimante& imp) {
            Sablier sablier;
            r = imprime_une_page(doc, reglages_impression(), &imp);
            return r.imprime;
        });
    }
    signale(ecran, r);
    return r;
}

} // namespace kvn
