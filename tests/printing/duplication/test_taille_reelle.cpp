// Full-size printing checked on the PDF it writes: sheet count and order, label lines, grid
// labels and widths, and the true size of a 10 cm square after the correction factors.
#include "impression_duplication.h"
#include "imprimante.h"
#include "feuille_composee.h"
#include "outils_pdf.h"
#include "outils_test.h"
#include "empreinte.h"
#include "pdf_jpeg.h"
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

using namespace kvn;
using namespace kvn::test;

namespace {

class TailleReelle : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!outil_present(QStringLiteral("pdftoppm")) || !outil_present(QStringLiteral("pdftotext")))
            GTEST_SKIP() << "poppler-utils manquant";
        pdf_ = dossier_.filePath(QStringLiteral("sortie.pdf"));
        destination_impression().pdf_force = pdf_;
        reglages_ = ReglagesImpression{};
        reglages_.imprime_quadrillage = false;
    }
    void TearDown() override { destination_impression() = DestinationImpression{}; }
    void marges(double g, double h, double d, double b) { destination_impression().marges_pdf_mm = QMarginsF(g, h, d, b); }

    DossierAppliTemporaire appli_;
    QTemporaryDir dossier_;
    QString pdf_;
    ReglagesImpression reglages_;
};

DocumentImpression document(const QImage& image, double echelle_cm)
{
    DocumentImpression d;
    d.image = &image;
    d.chemin_image = QStringLiteral("/ateliers/guitare.jpg");
    d.taillefinx = image.width() * 15.0;
    d.taillefiny = image.height() * 15.0;
    d.echelle_cm = echelle_cm;
    return d;
}

// The bounding box of the dark pixels of a page below a given row.
QRect boite_sombre(const QImage& page, int depuis_y)
{
    int x0 = page.width(), y0 = page.height(), x1 = -1, y1 = -1;
    for (int y = depuis_y; y < page.height(); ++y) {
        const uchar* l = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (l[x] < 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

} // namespace

// The worked example: printable 19.5 × 28.5 cm, scale 567, factors 1.047, a zone of
// 20000 × 30000 picture twips: 4 sheets, top-left, bottom-left, top-right, bottom-right.
TEST_F(TailleReelle, ExempleQuatreFeuillesDansLOrdre)
{
    marges(7.5, 6, 7.5, 6);
    // Quadrants of different colours on either side of 10000 × 15000 picture twips.
    QImage image(1334, 2000, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 667, 1000, Qt::red);
    p.fillRect(0, 1000, 667, 1000, Qt::green);
    p.fillRect(667, 0, 667, 1000, Qt::blue);
    p.fillRect(667, 1000, 667, 1000, Qt::yellow);
    p.end();
    DocumentImpression d = document(image, 567);
    d.tailledebx = 20000;   // dragged from bottom-right to top-left
    d.tailledeby = 30000;
    d.taillefinx = 0;
    d.taillefiny = 0;
    const FacteursCorrection f{1.047, 1.047, 1.2, 1.2};
    bool demande = false;
    const ResultatImpression r = imprime_taille_reelle(d, reglages_, f, [&](const QString&) { return demande = true; });
    ASSERT_TRUE(r.imprime) << r.message.toStdString();
    EXPECT_FALSE(demande);
    EXPECT_EQ(r.feuilles, 4);
    EXPECT_EQ(reglages_.rectifx, 1.047);
    EXPECT_EQ(r.zone.gauche, 0);
    EXPECT_EQ(r.zone.droite, 20000);
    EXPECT_EQ(r.zone.haut, 0);
    EXPECT_EQ(r.zone.bas, 30000);
    ASSERT_EQ(pages_pdf(pdf_), 4);

    const QRgb attendu[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int page = 1; page <= 4; ++page) {
        const QString texte = texte_pdf(pdf_, page);
        EXPECT_TRUE(texte.contains(QStringLiteral("/ateliers/guitare.jpg"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Page : %1").arg(page))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Impression taille réelle (la page est à l'échelle)")));
        // The colour 2 cm right and 5 cm below the printable corner tells the quadrant.
        QTemporaryDir d2;
        const QString base = d2.filePath(QStringLiteral("c"));
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                      QString::number(page), QStringLiteral("-r"), QStringLiteral("50"),
                                                      QStringLiteral("-singlefile"), pdf_, base});
        const QImage couleur(base + QStringLiteral(".ppm"));
        ASSERT_FALSE(couleur.isNull());
        const QRgb c = couleur.pixel(int(mm_vers_pixels(7.5 + 20, 50)), int(mm_vers_pixels(6 + 50, 50)));
        EXPECT_NEAR(qRed(c), qRed(attendu[page - 1]), 40) << page;
        EXPECT_NEAR(qGreen(c), qGreen(attendu[page - 1]), 40) << page;
        EXPECT_NEAR(qBlue(c), qBlue(attendu[page - 1]), 40) << page;
    }
}

// A 10 cm square drawn at 40 pixels per centimetre prints 100 mm wide and high when the
// factors are the ones a user finds for the printer: paper size ÷ printable size.
TEST_F(TailleReelle, CarreDeDixCentimetres)
{
    struct Cas {
        int taille, orientation;
        QMarginsF marges;           // of the page as printed
        QSizeF page_pts;
    };
    const Cas cas[] = {
        {papier_a4, orientation_portrait, QMarginsF(6, 11, 9, 14), {595.3, 841.9}},
        {papier_a3, orientation_paysage, QMarginsF(11, 6, 14, 9), {1190.6, 841.9}},
    };
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(100, 100, 400, 400, Qt::black);
    p.end();
    for (const Cas& c : cas) {
        QFile::remove(pdf_);
        destination_impression().marges_pdf_mm = c.marges;
        reglages_.taille_papier = c.taille;
        reglages_.orientation_papier = c.orientation;
        // The factors, typed for the sheet held in portrait: in landscape the page's width
        // runs along the sheet.
        const MesurePage m = mesure_page(c.taille, c.orientation);
        const double travers = m.largeur_papier / m.largeur_imprimable, long_ = m.hauteur_papier / m.hauteur_imprimable;
        FacteursCorrection f{1, 1, 1, 1};
        if (c.taille == papier_a4)
            f.rectifx_a4 = travers, f.rectify_a4 = long_;
        else
            f.rectifx_a3 = long_, f.rectify_a3 = travers;
        const ResultatImpression r = imprime_taille_reelle(document(image, 600), reglages_, f, {});
        ASSERT_TRUE(r.imprime) << r.message.toStdString();
        ASSERT_EQ(pages_pdf(pdf_), 1);
        const QSizeF taille = taille_page_pdf(pdf_, 1);
        EXPECT_NEAR(taille.width(), c.page_pts.width(), 1);
        EXPECT_NEAR(taille.height(), c.page_pts.height(), 1);
        const QImage page = page_pdf(pdf_, 1, 300);
        ASSERT_FALSE(page.isNull());
        const QRect carre = boite_sombre(page, int(mm_vers_pixels(c.marges.top() + 15, 300)));
        const double cote_x = carre.width() * 25.4 / 300, cote_y = carre.height() * 25.4 / 300;
        EXPECT_NEAR(cote_x, 100, 0.5) << c.taille;
        EXPECT_NEAR(cote_y, 100, 0.5) << c.taille;
        // And where it belongs: 2.5 cm from the printable corner.
        EXPECT_NEAR(carre.left() * 25.4 / 300, m.gauche / 1440 * 25.4 + 25, 0.3);
        EXPECT_NEAR(carre.top() * 25.4 / 300, m.haut / 1440 * 25.4 + 25, 0.3);
    }
}

// Half-centimetre grid: lines 5 mm apart, heavy on whole centimetres, labels on whole
// centimetres counted from the centre, centred on their lines.
TEST_F(TailleReelle, GrilleLargeursEtEtiquettes)
{
    marges(5, 8, 5, 8);
    reglages_.imprime_quadrillage = true;
    const MesurePage m = mesure_page(papier_a4, orientation_portrait);
    QImage image(800, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    DocumentImpression d = document(image, 600);
    d.taillefinx = 6000;
    d.taillefiny = 6000;
    d.centrex = 6 * 600;   // 6 cm right of and 8 cm below the zone's corner
    d.centrey = 8 * 600;
    const FacteursCorrection f{m.largeur_papier / m.largeur_imprimable, m.hauteur_papier / m.hauteur_imprimable, 1, 1};
    const ResultatImpression r = imprime_taille_reelle(d, reglages_, f, {});
    ASSERT_TRUE(r.imprime) << r.message.toStdString();
    ASSERT_EQ(pages_pdf(pdf_), 1);
    const int dpi = 300;
    const QImage page = page_pdf(pdf_, 1, dpi);
    const double gauche = m.gauche / 1440 * 25.4, haut = m.haut / 1440 * 25.4;   // mm
    auto x_ligne = [&](double n) { return mm_vers_pixels(gauche + 60 + 10 * n, dpi); };
    auto y_ligne = [&](double n) { return mm_vers_pixels(haut + 80 + 10 * n, dpi); };

    // Along a row between two horizontal lines: every vertical line, 3 pixels wide on whole
    // centimetres (6 printer pixels), 1 on the half centimetres, nothing in between.
    const int rangee = int(y_ligne(0.25));
    for (double n = -5.5; n <= 13; n += 0.5) {
        const double encre = encre_ligne(page, rangee, x_ligne(n));
        if (std::floor(n) == n)
            EXPECT_NEAR(encre, 3, 0.7) << n;
        else
            EXPECT_NEAR(encre, 1, 0.5) << n;
        EXPECT_LT(encre_ligne(page, rangee, x_ligne(n + 0.25)), 0.2) << n;
    }
    EXPECT_LT(encre_ligne(page, rangee, x_ligne(-6)), 0.2);   // the zone starts at -6 cm
    // The same down a column. The picture under a line is inverted by a strip of the picture
    // clipped to the line, and the renderer may widen a clipped picture by one of its pixels.
    const int colonne = int(x_ligne(0.25));
    for (double n = -7.5; n <= 18; n += 0.5) {
        const double encre = encre_colonne(page, colonne, y_ligne(n));
        if (std::floor(n) == n)
            EXPECT_NEAR(encre, 3.25, 0.95) << n;
        else
            EXPECT_NEAR(encre, 1.35, 0.85) << n;
    }

    // Labels along the top, centred on their lines; none on half centimetres.
    const auto mots = mots_pdf(pdf_, 1);
    auto cherche = [&](const QString& t, bool en_haut) {
        for (const MotPdf& m : mots)
            if (m.texte == t && (en_haut ? m.y1 < haut / 25.4 * 72 + 12 : m.x0 < gauche / 25.4 * 72 + 2))
                return &m;
        return static_cast<const MotPdf*>(nullptr);
    };
    for (int n : {-5, 0, 3, 12}) {
        const MotPdf* m = cherche(QString::number(n), true);
        ASSERT_NE(m, nullptr) << n;
        EXPECT_NEAR(m->centre_x() / 72 * dpi, x_ligne(n), 4) << n;
    }
    for (int n : {2, 10}) {
        const MotPdf* m = cherche(QString::number(n), false);
        ASSERT_NE(m, nullptr) << n;
        EXPECT_NEAR(m->centre_y() / 72 * dpi, y_ligne(n), 4) << n;
    }
    for (const MotPdf& m : mots)
        EXPECT_FALSE(m.texte.contains(u',') && m.texte.size() <= 6) << m.texte.toStdString();
    // No label of the left edge lies over the label lines of the sheet's header.
    bool nombre = false;
    for (const MotPdf& etiquette : mots) {
        etiquette.texte.toInt(&nombre);
        if (!nombre || etiquette.x0 > gauche / 25.4 * 72 + 2)
            continue;
        for (const MotPdf& w : mots) {
            w.texte.toInt(&nombre);
            if (nombre)
                continue;
            const bool chevauche = w.x0 < etiquette.x1 && etiquette.x0 < w.x1 && w.y0 < etiquette.y1 &&
                                   etiquette.y0 < w.y1;
            EXPECT_FALSE(chevauche) << etiquette.texte.toStdString() << " / " << w.texte.toStdString();
        }
    }
}

TEST_F(TailleReelle, SansQuadrillageNiLignesNiEtiquettes)
{
    marges(5, 8, 5, 8);
    QImage image(800, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    DocumentImpression d = document(image, 600);
    d.centrex = 3600;
    d.centrey = 4800;
    ASSERT_TRUE(imprime_taille_reelle(d, reglages_, {210.0 / 200, 297.0 / 281, 1, 1}, {}).imprime);
    const QImage page = page_pdf(pdf_, 1, 100);
    EXPECT_TRUE(boite_sombre(page, int(mm_vers_pixels(30, 100))).isNull());
    const QString texte = texte_pdf(pdf_, 1).simplified();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("/ateliers/guitare.jpg "))) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith(QStringLiteral("Page : 1 Impression taille réelle (la page est à l'échelle)")))
        << texte.toStdString();
}

// Bad input never loops and prints nothing, with a French reason.
TEST_F(TailleReelle, RefusSansFeuille)
{
    marges(5, 5, 5, 5);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    const FacteursCorrection bons{1.05, 1.05, 1.05, 1.05};
    struct Cas {
        double echelle;
        FacteursCorrection f;
        QMarginsF marges;
        double zone_x;
        const char* mot;
    };
    const Cas cas[] = {
        {0, bons, QMarginsF(5, 5, 5, 5), 6000, "échelle"},
        {-3, bons, QMarginsF(5, 5, 5, 5), 6000, "échelle"},
        {600, {0, 1, 1, 1}, QMarginsF(5, 5, 5, 5), 6000, "facteurs de correction"},
        {600, {1, -2, 1, 1}, QMarginsF(5, 5, 5, 5), 6000, "facteurs de correction"},
        {600, bons, QMarginsF(96, 5, 96, 5), 6000, "zone imprimable"},
        {600, bons, QMarginsF(5, 5, 5, 5), 0, "Rien à imprimer"},
        {0.001, bons, QMarginsF(5, 5, 5, 5), 6000, "au plus"},
    };
    for (const Cas& c : cas) {
        destination_impression().marges_pdf_mm = c.marges;
        DocumentImpression d = document(image, c.echelle);
        d.taillefinx = c.zone_x;
        int questions = 0;
        const ResultatImpression r = imprime_taille_reelle(d, reglages_, c.f, [&](const QString&) { ++questions; return true; });
        EXPECT_FALSE(r.imprime);
        EXPECT_EQ(r.feuilles, 0);
        EXPECT_EQ(questions, 0);
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.mot))) << r.message.toStdString();
        EXPECT_FALSE(QFile::exists(pdf_)) << c.mot;
    }
    // No picture at all.
    DocumentImpression vide = document(image, 600);
    vide.image = nullptr;
    EXPECT_EQ(imprime_taille_reelle(vide, reglages_, bons, {}).message, QStringLiteral("Aucune image à imprimer."));
    EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(TailleReelle, PlusDeCinqCentsFeuillesDemandeConfirmation)
{
    marges(5, 5, 5, 5);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 1 picture twip per cm: a zone of 600 × 600 twips is 6 m × 6 m.
    DocumentImpression d = document(image, 1);
    d.taillefinx = 600;
    d.taillefiny = 600;
    QString question;
    ResultatImpression r = imprime_taille_reelle(d, reglages_, {1.05, 1.05, 1, 1}, [&](const QString& q) {
        question = q;
        return false;
    });
    EXPECT_TRUE(question.contains(QStringLiteral("feuilles"))) << question.toStdString();
    EXPECT_TRUE(r.abandonne);
    EXPECT_FALSE(r.imprime);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf_));
    // Without anyone to ask, it is not printed either.
    r = imprime_taille_reelle(d, reglages_, {1.05, 1.05, 1, 1}, {});
    EXPECT_TRUE(r.abandonne);
    EXPECT_FALSE(QFile::exists(pdf_));
}

// Every sheet draws its piece straight from the one picture: the PDF holds it once, whatever
// the number of sheets, and the grid inverts what lies under it (light over dark wood, dark
// over light) without a composed raster per sheet.
TEST_F(TailleReelle, ImageUneSeuleFoisGrilleInversee)
{
    if (!outil_present(QStringLiteral("pdfimages")))
        GTEST_SKIP() << "pdfimages manquant";
    marges(5, 5, 5, 5);
    reglages_.imprime_quadrillage = true;
    const MesurePage m = mesure_page(papier_a4, orientation_portrait);
    // 40 pixels per cm: 30 × 20 cm, dark on the left half, light on the right.
    QImage image(1200, 800, QImage::Format_RGB32);
    image.fill(QColor(235, 225, 200));
    QPainter p(&image);
    p.fillRect(0, 0, 600, 800, QColor(40, 25, 10));
    p.end();
    DocumentImpression d = document(image, 600);
    const FacteursCorrection f{m.largeur_papier / m.largeur_imprimable, m.hauteur_papier / m.hauteur_imprimable, 1, 1};
    const ResultatImpression r = imprime_taille_reelle(d, reglages_, f, {});
    ASSERT_TRUE(r.imprime) << r.message.toStdString();
    ASSERT_EQ(r.feuilles, 2);
    ASSERT_EQ(pages_pdf(pdf_), 2);
    int entieres = 0;
    for (const ImagePdf& i : images_pdf(pdf_))
        entieres += i.largeur == 1200 && i.hauteur == 800;
    EXPECT_EQ(entieres, 1);
    // The PDF stays near the picture's own weight: no page-sized raster per sheet.
    EXPECT_LT(QFile(pdf_).size(), 400 * 1024);

    const int dpi = 300;
    const QImage page = page_pdf(pdf_, 1, dpi);
    const double gauche = m.gauche / 1440 * 25.4, haut = m.haut / 1440 * 25.4;
    const int rangee = int(mm_vers_pixels(haut + 100 + 2.5, dpi));   // between two horizontal lines
    auto gris = [&](double x_mm) { return int(page.constScanLine(rangee)[int(std::lround(mm_vers_pixels(gauche + x_mm, dpi)))]); };
    for (int cm = 3; cm <= 14; ++cm) {       // the dark half runs to 15 cm
        EXPECT_GT(gris(10 * cm), 180) << cm;        // the line over dark wood is light
        EXPECT_LT(gris(10 * cm + 2.5), 80) << cm;   // the wood itself stays dark
    }
    for (int cm = 16; cm <= 18; ++cm) {
        EXPECT_LT(gris(10 * cm), 90) << cm;          // over light wood the line is dark
        EXPECT_GT(gris(10 * cm + 2.5), 180) << cm;
    }
}

// The assembly aids: a first page "Plan d'assemblage" with every sheet's number, then on
// every sheet a check bar that measures 100 mm on paper and crosses where sheets overlap.
TEST_F(TailleReelle, AidesAssemblage)
{
    marges(5, 5, 5, 5);
    const MesurePage m = mesure_page(papier_a4, orientation_portrait);
    QImage image(1600, 1400, QImage::Format_RGB32);   // 40 × 35 cm at 40 pixels per cm
    image.fill(QColor(120, 90, 60));
    DocumentImpression d = document(image, 600);
    const FacteursCorrection f{m.largeur_papier / m.largeur_imprimable, m.hauteur_papier / m.hauteur_imprimable, 1, 1};
    const AidesAssemblage aides{true, true, true};
    const ResultatImpression r = imprime_taille_reelle(d, reglages_, f, {}, nullptr, aides);
    ASSERT_TRUE(r.imprime) << r.message.toStdString();
    const PlanImpression plan = calcule_plan(demande_plan(d, m, f.rectifx_a4, f.rectify_a4, false, aides));
    ASSERT_EQ(r.feuilles, int(plan.feuilles.size()));
    ASSERT_GE(r.feuilles, 4);
    ASSERT_EQ(pages_pdf(pdf_), r.feuilles + 1);

    const QString premiere = texte_pdf(pdf_, 1);
    EXPECT_TRUE(premiere.contains(QStringLiteral("Plan d'assemblage"))) << premiere.toStdString();
    const auto mots = mots_pdf(pdf_, 1);
    for (int n = 1; n <= r.feuilles; ++n)
        EXPECT_TRUE(std::any_of(mots.begin(), mots.end(), [&](const MotPdf& w) { return w.texte == QString::number(n); }))
            << n;

    const int dpi = 300;
    const double gauche = m.gauche / 1440 * 25.4, haut = m.haut / 1440 * 25.4;
    auto px = [&](double twips, double bord) { return mm_vers_pixels(bord + twips / k_twips_par_mm, dpi); };
    for (int n = 1; n <= r.feuilles; ++n) {
        const FeuillePlan& feuille = plan.feuilles[std::size_t(n - 1)];
        EXPECT_TRUE(texte_pdf(pdf_, n + 1).contains(QStringLiteral("Cette barre doit mesurer 10 cm"))) << n;
        EXPECT_TRUE(texte_pdf(pdf_, n + 1).contains(QStringLiteral("Feuille %1/%2").arg(n).arg(r.feuilles))) << n;
        const QImage page = page_pdf(pdf_, n + 1, dpi);
        // The bar: the dark run along its line, from end to end.
        const int y = int(std::lround(px(feuille.barre.barre.y1(), haut)));
        const int x0 = int(px(feuille.barre.fond.left() + k_twips_par_mm, gauche));
        const int x1 = int(px(feuille.barre.fond.right() - k_twips_par_mm, gauche));
        int premier = -1, dernier = -1;
        for (int x = x0; x <= x1; ++x)
            if (page.constScanLine(y)[x] < 128) {
                if (premier < 0)
                    premier = x;
                dernier = x;
            }
        ASSERT_GE(premier, 0) << n;
        EXPECT_NEAR((dernier - premier + 1) * 25.4 / dpi, 100, 0.3) << n;
        // Crosses: dark at the centre and along both arms, over the wood.
        ASSERT_FALSE(feuille.croix.empty()) << n;
        for (const QPointF& c : feuille.croix) {
            const int cx = int(std::lround(px(c.x(), gauche))), cy = int(std::lround(px(c.y(), haut)));
            if (cx < 30 || cy < 30 || cx + 30 >= page.width() || cy + 30 >= page.height())
                continue;
            const int bras = int(mm_vers_pixels(3, dpi));
            EXPECT_LT(page.constScanLine(cy)[cx + bras], 60) << n;
            EXPECT_LT(page.constScanLine(cy + bras)[cx], 60) << n;
            EXPECT_GT(page.constScanLine(cy + bras)[cx + bras], 60) << n; // not a blot
        }
    }
}

// Into a PDF file the photo keeps the camera's bytes: the PDF holds the JPEG file itself,
// unchanged. A baseline file is checked against the picture; a progressive one is taken only
// when the document's fingerprint says its picture is still what that file decoded to. A
// picture that no longer matches its file (turned since it was read, or a file rewritten
// since) is drawn from its pixels instead.
TEST_F(TailleReelle, PhotoJpegPriseTelleQuelle)
{
    if (!outil_present(QStringLiteral("pdfimages")))
        GTEST_SKIP() << "pdfimages manquant";
    marges(5, 5, 5, 5);
    reglages_.imprime_quadrillage = true;
    QImage dessin(900, 700, QImage::Format_RGB32);
    QPainter p(&dessin);
    p.fillRect(0, 0, 450, 700, QColor(220, 200, 170));   // light maple on the left
    p.fillRect(450, 0, 450, 700, QColor(40, 25, 10));    // dark rosewood on the right
    p.setPen(QPen(Qt::red, 9));
    p.drawEllipse(200, 150, 500, 400);
    p.end();
    auto ecrit = [&](const QString& nom, bool progressif) {
        const QString chemin = dossier_.filePath(nom);
        QImageWriter w(chemin, "jpeg");
        w.setQuality(88);
        w.setProgressiveScanWrite(progressif);
        EXPECT_TRUE(w.write(dessin));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return std::pair(chemin, f.readAll());
    };
    const auto [sequentielle, octets_sequentielle] = ecrit(QStringLiteral("caisse.jpg"), false);
    const auto [progressive, octets_progressive] = ecrit(QStringLiteral("caisse_progressive.jpg"), true);
    ASSERT_FALSE(lit_entete_jpeg(octets_sequentielle).progressif);
    ASSERT_TRUE(lit_entete_jpeg(octets_progressive).progressif);
    const QByteArray empreinte = empreinte_octets(octets_progressive);
    const MesurePage m = mesure_page(papier_a4, orientation_portrait);
    const FacteursCorrection fc{m.largeur_papier / m.largeur_imprimable, m.hauteur_papier / m.hauteur_imprimable, 1, 1};
    const struct {
        const char* nom;
        QString chemin;
        bool tournee;
        QByteArray empreinte;
        bool telle_quelle;
    } cas[] = {
        {"séquentielle vérifiée", sequentielle, false, {}, true},
        {"séquentielle tournée", sequentielle, true, {}, false},
        {"progressive d'après son empreinte", progressive, false, empreinte, true},
        {"progressive sans empreinte", progressive, false, {}, false},
        {"progressive réécrite depuis", progressive, false, empreinte_octets(octets_sequentielle), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QByteArray octets = c.chemin == progressive ? octets_progressive : octets_sequentielle;
        QFile::remove(pdf_);
        const QImage lue(c.chemin);
        const QImage image = c.tournee ? lue.mirrored(true, true) : lue;
        DocumentImpression d = document(image, 300);   // 45 × 35 cm: six sheets
        d.chemin_image = c.chemin;
        d.empreinte_image = c.empreinte;
        const ResultatImpression r = imprime_taille_reelle(d, reglages_, fc, {}, nullptr, {true, true, true});
        ASSERT_TRUE(r.imprime) << r.message.toStdString();
        ASSERT_EQ(pages_pdf(pdf_), r.feuilles + 1);
        QTemporaryDir sortie;
        QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                        QStringLiteral("2"), QStringLiteral("-j"), pdf_,
                                                        sortie.filePath(QStringLiteral("i"))});
        QFile extraite(sortie.filePath(QStringLiteral("i-000.jpg")));
        ASSERT_TRUE(extraite.open(QIODevice::ReadOnly)) << c.tournee;
        EXPECT_EQ(extraite.readAll() == octets, c.telle_quelle);
        QFile ecrit_pdf(pdf_);
        ASSERT_TRUE(ecrit_pdf.open(QIODevice::ReadOnly));
        EXPECT_EQ(ecrit_pdf.readAll().count(octets), c.telle_quelle ? 1 : 0);
        int entieres = 0;
        for (const ImagePdf& i : images_pdf(pdf_))
            entieres += i.largeur == 900 && i.hauteur == 700;
        EXPECT_EQ(entieres, 1) << c.tournee;
        // The first sheet shows the picture as it is in the document: its left part, light
        // unless the picture was turned (between two grid lines).
        const QImage page = page_pdf(pdf_, 2, 50);
        const double gauche = m.gauche / 1440 * 25.4, haut = m.haut / 1440 * 25.4;
        const int gris = page.constScanLine(int(mm_vers_pixels(haut + 102.5, 50)))[int(mm_vers_pixels(gauche + 102.5, 50))];
        if (c.tournee)
            EXPECT_LT(gris, 80);
        else
            EXPECT_GT(gris, 160);
    }
}
