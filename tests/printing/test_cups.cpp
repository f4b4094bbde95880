// Printing through a real print spooler, as the program does for a real printer (no forced
// PDF): scripts/cups_test.sh starts a private cupsd with a PDF queue as the default printer.
// The spooled sheets are read back: their count, their label lines, a 10 cm square and the
// check bar measured on the paper.
#include "facteurs_correction.h"
#include "feuille_composee.h"
#include "impression_duplication.h"
#include "imprimante.h"
#include "outils_pdf.h"
#include "outils_test.h"
#include "plan_impression.h"
#include <QDir>
#include <QDirIterator>
#include <QPainter>
#include <QPrinterInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using namespace kvn;
using namespace kvn::test;

namespace {
// Where cups-pdf puts the jobs of the user who printed ("Out ${HOME}/PDF").
QString dossier_cups_pdf()
{
    const passwd* p = getpwuid(getuid());
    return QString::fromLocal8Bit(p ? p->pw_dir : qgetenv("HOME").constData()) + QStringLiteral("/PDF");
}
QStringList pdfs(const QString& dossier)
{
    return QDir(dossier).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
}
} // namespace

TEST(Cups, CarreDeDixCentimetresParLaFileDImpression)
{
    if (qEnvironmentVariableIsEmpty("KVN_CUPS_DOSSIER"))
        GTEST_SKIP() << "à lancer par scripts/cups_test.sh (une file CUPS privée)";
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("KorvanePDF"));
    DossierAppliTemporaire appli;
    const QString sortie = dossier_cups_pdf();
    const QStringList avant = pdfs(sortie);

    // 40 pixels per cm: a 10 cm black square 2.5 cm inside a 25 × 15 cm picture: two sheets.
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(100, 100, 400, 400, Qt::black);
    p.end();
    DocumentImpression d;
    d.image = &image;
    d.chemin_image = QStringLiteral("/ateliers/carre.png");
    d.taillefinx = 15000;
    d.taillefiny = 9000;
    d.echelle_cm = 600;
    ReglagesImpression reglages;
    reglages.imprime_quadrillage = false;
    // The factors a user finds for this printer: paper size / printable size.
    const MesurePage m = mesure_page(papier_a4, orientation_portrait);
    const FacteursCorrection f{m.largeur_papier / m.largeur_imprimable, m.hauteur_papier / m.hauteur_imprimable, 1, 1};
    const ResultatImpression r = imprime_taille_reelle(d, reglages, f, {}, nullptr, {false, true, false});
    ASSERT_TRUE(r.imprime) << r.message.toStdString();
    EXPECT_TRUE(r.chemin_pdf.isEmpty());   // a real printer, not the PDF fallback
    ASSERT_EQ(r.feuilles, 2);

    QString pdf;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString& n : pdfs(sortie))
                if (!avant.contains(n) && QFileInfo(sortie + u'/' + n).size() > 0)
                    pdf = sortie + u'/' + n;
            return !pdf.isEmpty() && pages_pdf(pdf) == 2;
        }(),
        60000);
    // The spooler's PDF keeps the glyphs but not their text: the label lines are looked for
    // as ink where they belong, the check bar is measured.
    const PlanImpression plan = calcule_plan(demande_plan(d, m, f.rectifx_a4, f.rectify_a4, false, {false, true, false}));
    ASSERT_EQ(plan.feuilles.size(), 2u);
    const double gauche = m.gauche / 1440 * 25.4, haut = m.haut / 1440 * 25.4;
    for (int n = 1; n <= 2; ++n) {
        const QImage page = page_pdf(pdf, n, 300);
        ASSERT_FALSE(page.isNull());
        int encre = 0;
        for (int y = int(mm_vers_pixels(haut + 3, 300)); y < int(mm_vers_pixels(haut + 12, 300)); ++y)
            for (int x = int(mm_vers_pixels(gauche, 300)); x < int(mm_vers_pixels(gauche + 60, 300)); ++x)
                encre += page.constScanLine(y)[x] < 128;
        EXPECT_GT(encre, 200) << n;
        const BarreControle& b = plan.feuilles[std::size_t(n - 1)].barre;
        const int y = int(std::lround(mm_vers_pixels(haut + b.barre.y1() / k_twips_par_mm, 300)));
        int premier = -1, dernier = -1;
        for (int x = int(mm_vers_pixels(gauche + b.fond.left() / k_twips_par_mm + 1, 300));
             x <= int(mm_vers_pixels(gauche + b.fond.right() / k_twips_par_mm - 1, 300)); ++x)
            if (page.constScanLine(y)[x] < 128) {
                if (premier < 0)
                    premier = x;
                dernier = x;
            }
        ASSERT_GE(premier, 0) << n;
        EXPECT_NEAR((dernier - premier + 1) * 25.4 / 300, 100, 0.3) << n;
    }
    // The square on the first sheet, measured on the spooled page at 300 dpi.
    const QImage page = page_pdf(pdf, 1, 300);
    ASSERT_FALSE(page.isNull());
    int x0 = page.width(), x1 = -1, y0 = page.height(), y1 = -1;
    const int depuis = int(mm_vers_pixels(m.haut / 1440 * 25.4 + 15, 300));
    const int jusqua = int(mm_vers_pixels(m.haut / 1440 * 25.4 + 150, 300));
    for (int y = depuis; y < jusqua; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.constScanLine(y)[x] < 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0);
    EXPECT_NEAR((x1 - x0 + 1) * 25.4 / 300, 100, 0.3);
    EXPECT_NEAR((y1 - y0 + 1) * 25.4 / 300, 100, 0.3);
    QFile::remove(pdf);
}
