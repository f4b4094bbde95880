// The drawing surface, the background and panel painting, and the printer back end.
#include "aspect.h"
#include "dessin.h"
#include "dossiers.h"
#include "imprimante.h"
#include "outils_test.h"
#include "surface.h"
#include <QPrinterInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
// An opaque RGB32 image filled with one colour, white by default.
QImage image(int l, int h, QColor fond = Qt::white)
{
    QImage im(l, h, QImage::Format_RGB32);
    im.fill(fond);
    return im;
}
// Pixel colour with the alpha byte masked off.
int rgb(const QImage& im, int x, int y) { return int(im.pixel(x, y) & 0xFFFFFF); }
}

TEST(Surface, OperationsRasterExactes)
{
    QImage im = image(40, 40, QColor(0xC0, 0xC0, 0xC0));
    {
        Surface s(&im);
        s.fixe_mode_dessin(mode_non_xor);
        // Coordinates are in twips at 15 per pixel, so y values 150, 300 and 450 fall on pixel
        // rows 10, 20 and 30, checked below. Not-xor of black on 0xC0 grey gives ~(0xC0 ^ 0x00) =
        // 0x3F per channel, and inverting grey also gives 0x3F.
        s.ligne(0, 150, 600, 150, 0);              // black not-xor over grey
        s.fixe_mode_dessin(mode_inverse);
        s.ligne(0, 300, 600, 300, 0xFF);           // invert ignores the colour
        s.fixe_mode_dessin(mode_non_xor);
        s.ligne(0, 450, 600, 450, RGB(255, 0, 0));
        s.ligne(0, 450, 600, 450, RGB(255, 0, 0)); // twice restores the picture
    }
    EXPECT_EQ(rgb(im, 5, 10), 0x3F3F3F);
    EXPECT_EQ(rgb(im, 5, 20), 0x3F3F3F);
    EXPECT_EQ(rgb(im, 5, 30), 0xC0C0C0);
}

TEST(Surface, EchellesEtPosition)
{
    QImage im = image(200, 100);
    Surface s(&im);
    // In the default twips mode, 200 pixels × 15 = 3000.
    EXPECT_DOUBLE_EQ(s.largeur_echelle(), 3000);    // 15 twips per pixel
    EXPECT_DOUBLE_EQ(s.largeur_externe(), 3000);
    s.fixe_mode_echelle(echelle_pixels);
    EXPECT_DOUBLE_EQ(s.hauteur_echelle(), 100);
    // The arguments are left, top, right and bottom in user units: (0, 0) maps to pixel (100, 50),
    // and (10, -5) maps to the bottom-right corner (200, 100).
    s.fixe_echelle(-10, 5, 10, -5);                  // y upwards, origin in the middle
    EXPECT_EQ(s.vers_pixels(0, 0), QPointF(100, 50));
    EXPECT_EQ(s.vers_pixels(10, -5), QPointF(200, 100));
    s.boite(-1, 1, 1, -1, RGB(0, 0, 255), true);
    EXPECT_EQ(rgb(im, 100, 50), 0x0000FF);
    s.fixe_mode_echelle(echelle_millimetres);
    // 200 px × 15 = 3000 twips, and 3000 / 1440 × 25.4 ≈ 52.92 mm.
    EXPECT_NEAR(s.largeur_echelle(), 200 * 15 * 25.4 / 1440, 1e-9);
    s.fixe_position(0, 0);
    s.fixe_police(QStringLiteral("Liberation Sans"), 12);
    const double h = s.hauteur_texte(QStringLiteral("Ag"));
    s.imprime(QStringLiteral("Ag"));
    // Printing moves the current position down by the text height and leaves x at 0. Two lines
    // measure twice the height of one.
    EXPECT_DOUBLE_EQ(s.y_courant(), h);
    EXPECT_DOUBLE_EQ(s.x_courant(), 0);
    EXPECT_NEAR(s.hauteur_texte(QStringLiteral("a\nb")), 2 * h, 1e-9);
}

TEST(Surface, ArcsDansLeBonSens)
{
    QImage im = image(100, 100);
    Surface s(&im);
    s.fixe_mode_echelle(echelle_pixels);
    // Centre (50, 50), radius 40, from 0 to π/2. At 45° the arc passes near (78.3, 21.7), so the
    // angles run counter-clockwise with y pointing up on screen.
    s.cercle(50, 50, 40, 0, 0, 3.14159265 / 2, true);   // upper right quarter
    // Checks a 3×3 neighbourhood so that a one-pixel rounding of the arc does not fail the test.
    auto noir_pres = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (rgb(im, x + dx, y + dy) == 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(noir_pres(78, 22));                       // on the arc at 45°, above the centre
    EXPECT_FALSE(noir_pres(78, 78));                      // nothing below
    EXPECT_FALSE(noir_pres(22, 22));
}

TEST(Dessin, BezierEtPolygone)
{
    // Four segments give five points, including both ends. The exact midpoint is (50, 75), but the
    // stepped computation yields (50, 76).
    const auto pts = points_bezier({QPoint(0, 0), QPoint(0, 100), QPoint(100, 100), QPoint(100, 0)}, 4);
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts.front(), QPoint(0, 0));
    EXPECT_EQ(pts[2], QPoint(50, 76));   // rounded half to even after each addition
    EXPECT_EQ(pts.back(), QPoint(100, 0));

    QImage im = image(60, 60);
    Surface s(&im);
    s.fixe_mode_echelle(echelle_pixels);
    trace_bezier(s, {QPoint(0, 0), QPoint(0, 50), QPoint(50, 50), QPoint(50, 0)}, 20);
    // The current position ends on the last control point.
    EXPECT_DOUBLE_EQ(s.x_courant(), 50);
    const QImage avant = im;
    trace_bezier(s, {QPoint(5, 5), QPoint(5, 55), QPoint(55, 55), QPoint(55, 5)}, 0);   // no segment: nothing drawn
    EXPECT_EQ(im, avant);
    EXPECT_DOUBLE_EQ(s.x_courant(), 50);
    // The polygon is given as text of x;y pairs separated by semicolons, four points here, filled
    // in green.
    dessine_polygone(s, QStringLiteral("10;10;40;10;40;40;10;40"), 4, RGB(0, 255, 0), 1, 0);
    EXPECT_EQ(rgb(im, 25, 25), 0x00FF00);
    // A count of 500 is requested from text that holds only two valid numbers.
    dessine_polygone(s, QStringLiteral("1;2;abc"), 500, 0, 1, 0);   // short text: no crash
}

TEST(Aspect, FondParDefautBleuVertical)
{
    QImage im = image(256, 64);
    Surface s(&im);
    // The default background is a blue gradient, bright at the left and dark at the right,
    // constant down each column. It restores the scale mode and line width afterwards.
    peint_fond(s);
    EXPECT_EQ(rgb(im, 0, 10) & 0xFFFF00, 0);           // blue only
    EXPECT_GT(rgb(im, 0, 10), 0xF0);
    EXPECT_LT(rgb(im, 250, 10), 0x10);
    for (int x = 1; x < 256; ++x)
        EXPECT_LE(rgb(im, x, 30), rgb(im, x - 1, 30));   // darkening to the right
    EXPECT_EQ(rgb(im, 100, 0), rgb(im, 100, 63));       // vertical bands
    EXPECT_EQ(s.mode_echelle(), echelle_twips);         // settings restored
    EXPECT_EQ(s.largeur_trait(), 1);
}

TEST(Aspect, FondEcranPrincipalEnCoins)
{
    QImage im = image(128, 128);
    Surface s(&im);
    OptionsFond o;
    o.bleu = true;
    o.bandes_horizontales = true;
    o.bandes_verticales = true;
    peint_fond(s, o);
    // With both band directions, each pixel's level follows max(x, y): (10, 100) and (100, 10)
    // match, and the top-left corner is the brightest.
    EXPECT_EQ(rgb(im, 10, 100), rgb(im, 100, 10));     // level of max(x, y)
    EXPECT_GT(rgb(im, 5, 5), rgb(im, 5, 100));
}

TEST(Aspect, ReliefBordsBiseauLegende)
{
    // Counts the black pixels among the last four columns at mid-height, which measures the width
    // of the right border.
    auto colonnes_noires = [](const QImage& im) {
        int n = 0;
        for (int x = im.width() - 4; x < im.width(); ++x)
            n += rgb(im, x, im.height() / 2) == 0;
        return n;
    };
    QImage etroit = image(100, 30), large = image(160, 30);
    for (QImage* im : {&etroit, &large}) {
        Surface s(im);
        s.fixe_couleur_fond(RGB(192, 192, 192));
        // Bevel of 20, no caption, raised.
        dessine_relief(s, 20, QString(), false);
    }
    EXPECT_EQ(colonnes_noires(etroit), 1);   // 1500 twips wide: 2-pixel pen on the edge
    EXPECT_EQ(colonnes_noires(large), 2);    // 2400 twips wide: 4-pixel pen
    EXPECT_GT(rgb(large, 50, 0) & 0xFF, 0xF0);   // raised: white at the top edge...
    EXPECT_LT(rgb(large, 50, 29) & 0xFF, 0x40);   // ...dark at the bottom

    QImage enfonce = image(160, 30);
    {
        Surface s(&enfonce);
        s.fixe_couleur_fond(RGB(192, 192, 192));
        dessine_relief(s, 20, QString(), true);
    }
    EXPECT_LT(rgb(enfonce, 50, 0) & 0xFF, 0x20);   // pressed: black at the top edge

    QImage plat = image(160, 30);
    Surface s(&plat);
    s.fixe_couleur_fond(RGB(192, 192, 192));
    // The tag serves as the caption when no caption text is passed.
    s.fixe_tag(QStringLiteral("Zoom"));
    dessine_relief(s, 0, QString(), false);
    EXPECT_EQ(rgb(plat, 50, 0), 0xFFFFFF);    // bevel 0: one target line at the top
    EXPECT_EQ(rgb(plat, 50, 1), 0xC0C0C0);
    EXPECT_EQ(rgb(plat, 50, 29), 0xC0C0C0);   // and no lower bevel
    int sombres = 0;
    for (int y = 5; y < 25; ++y)
        for (int x = 40; x < 120; ++x)
            sombres += (rgb(plat, x, y) & 0xFF) < 0x60;
    EXPECT_GT(sombres, 10);                   // the tag is printed as the caption
    // A non-empty caption replaces the surface's tag.
    dessine_relief(s, 20, QStringLiteral("Nouveau"), false);
    EXPECT_EQ(s.tag(), QStringLiteral("Nouveau"));
}

namespace {
// Runs pdfinfo for up to 20 s and returns its standard output, which is empty if it fails to run.
QString pdfinfo(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
}

TEST(Imprimante, FormatsDePapierEnPdf)
{
    if (!test::outil_present(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo absent";
    test::DossierAppliTemporaire tmp;
    // Page sizes in points: A4 portrait is 595 × 842, and A3 landscape is 1191 × 842, printed here
    // over two pages.
    const struct { int papier; int orientation; const char* taille; int pages; } cas[] = {
        {papier_a4, orientation_portrait, "595 x 842", 1},
        {papier_a3, orientation_paysage, "1191 x 842", 2},
    };
    for (const auto& c : cas) {
        const QString pdf = tmp.fichier(QStringLiteral("p%1.pdf").arg(c.papier));
        // Forces output into this file with 10 mm margins on every side.
        destination_impression().pdf_force = pdf;
        destination_impression().marges_pdf_mm = QMarginsF(10, 10, 10, 10);
        Imprimante imp;
        imp.fixe_taille_papier(c.papier);
        imp.fixe_orientation(c.orientation);
        imp.surface().ligne(0, 0, 1440, 1440);
        // Each 10 mm margin is 10 / 25.4 × 1440 ≈ 567 twips, so the printable width is the paper
        // width minus about 1134 twips.
        EXPECT_NEAR(imp.largeur_imprimable(), imp.largeur_papier() - 2 * 10 / 25.4 * 1440, 30);   // Qt rounds paper sizes to whole points
        for (int p = 1; p < c.pages; ++p)
            imp.nouvelle_page();
        EXPECT_EQ(imp.numero_page(), c.pages);
        EXPECT_TRUE(imp.termine());
        const QString info = pdfinfo(pdf);
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.taille))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(c.pages))) << info.toStdString();
    }
    // Resets the global destination so that later tests are not redirected to these files.
    destination_impression() = {};
}

TEST(Imprimante, SansImprimanteUnPdfDansLeDossierDeDonnees)
{
    // Runs only where no default printer is configured.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is configured here";
    test::DossierAppliTemporaire tmp;
    QString message;
    // Captures the message the printer shows. The messenger is cleared afterwards so it does not
    // outlive this test.
    fixe_messager_impression([&](const QString& m) { message = m; });
    QString chemin;
    {
        Imprimante imp;
        imp.fixe_titre(QStringLiteral("Données manche"));
        imp.surface().imprime(QStringLiteral("essai"));
        EXPECT_TRUE(imp.termine());
        // The path is read before the Imprimante is destroyed at the closing brace.
        chemin = imp.chemin_pdf();
    }
    fixe_messager_impression({});
    EXPECT_TRUE(chemin.startsWith(dossier_datas() + u'/')) << chemin.toStdString();
    EXPECT_TRUE(QFile::exists(chemin));
    EXPECT_TRUE(message.contains(chemin)) << message.toStdString();
}
