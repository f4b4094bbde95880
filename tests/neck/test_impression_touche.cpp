// The neck data sheet and the full-size cross-sections, printed to PDF and read back.
#include "coupes_touche.h"
#include "dessin_touche.h"
#include "fiche_touche.h"
#include "imprimante.h"
#include "outils_pdf.h"
#include "outils_test.h"
#include "surface.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
const QDateTime k_quand(QDate(2024, 3, 9), QTime(14, 5, 7));

QString simplifie(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

class ImpressionTouche : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::outils_pdf_presents())
            GTEST_SKIP() << "poppler-utils absent";
        pdf_ = tmp_.fichier(QStringLiteral("sortie.pdf"));
        destination_impression().pdf_force = pdf_;
        destination_impression().marges_pdf_mm = QMarginsF();
    }
    void TearDown() override { destination_impression() = {}; }
    test::DossierAppliTemporaire tmp_;
    QString pdf_;
};

bool noir(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
bool brun(QRgb p) { return qRed(p) > 90 && qRed(p) < 170 && qGreen(p) > 30 && qGreen(p) < 100 && qBlue(p) < 50; }
} // namespace

TEST(FicheTouche, LignesAvecLeursCodes)
{
    const QStringList l = lignes_fiche(DefinitionTouche());
    ASSERT_EQ(l.size(), 29);
    EXPECT_EQ(l[0], QStringLiteral(" Diapason : ¤B863,6 mm ¤b soit (34 Pouces)"));
    EXPECT_EQ(l[13], QStringLiteral(" ¤bRayon de la touche au sillet : ¤B30,48 mm¤b soit (¤B12¤b Pouces)."));
    EXPECT_EQ(l[24], QStringLiteral(" ¤bLargeur de la touche à la ¤B24¤b eme frette¤b (soit à ¤B0 ¤ mm ¤bdu sillet) =¤B "
                                    "0,0000 mm "));
    EXPECT_TRUE(l[26].isEmpty() && l[27].isEmpty() && l[28].isEmpty());
    EXPECT_EQ(titre_fiche(QStringLiteral("Defaut.tch"), k_quand),
              QStringLiteral("¤B Fichier ¤SDefaut.tch¤n édité le 09/03/2024 14:05:07"));
}

TEST_F(ImpressionTouche, FicheDeDeuxPages)
{
    QImage dessin(450, 700, QImage::Format_RGB32);
    {
        Surface s(&dessin);
        dessine_touche(s, DefinitionTouche(), RGB(255, 255, 255));
    }
    {
        Imprimante imp;
        imprime_fiche(imp, DefinitionTouche(), QStringLiteral("Defaut.tch"), dessin, k_quand);
        ASSERT_TRUE(imp.termine());
    }
    EXPECT_EQ(test::pages_pdf(pdf_), 2);
    const QString p1 = simplifie(test::texte_pdf(pdf_, 1));
    for (const char* attendu : {"Fichier Defaut.tch édité le 09/03/2024 14:05:07", "Diapason : 863,6 mm soit (34 Pouces)",
                                "Diviseur utilisé pour calculer l'espacement des frettes : 17,835", "Touche.",
                                "Nombre de frettes : 24", "Rayon de la touche au sillet : 30,48 mm soit (12 Pouces).",
                                "Largeur de la touche au sillet : 47,62 mm", "Rayon de la touche à la 24 eme frette : 30.48 mm",
                                "(soit à 0 mm du sillet) = 0,0000 mm", "Epaisseur du manche à la 24 eme frette : 19 mm"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(attendu))) << attendu << "\n" << p1.toStdString();
    EXPECT_TRUE(simplifie(test::texte_pdf(pdf_, 2)).contains(QStringLiteral("Fichier Defaut.tch édité le")));
    // Nothing printed within 12 mm of the paper's edges, though the PDF itself has no margin.
    for (int n = 1; n <= 2; ++n) {
        const QImage rendu = test::page_pdf(pdf_, n, 50);
        ASSERT_FALSE(rendu.isNull());
        const int bord = int(11.5 / 25.4 * 50);
        int encre = 0;
        for (int y = 0; y < rendu.height(); ++y)
            for (int x = 0; x < rendu.width(); ++x)
                if ((x < bord || y < bord || x >= rendu.width() - bord || y >= rendu.height() - bord) &&
                    qGray(rendu.pixel(x, y)) < 200)
                    ++encre;
        EXPECT_EQ(encre, 0) << n;
    }

    // Page 2: the drawing stretched over the whole page inside its 12 mm margins (the brown
    // fingerboard reaches from near the top to near the bottom).
    const QImage page = test::page_pdf(pdf_, 2, 50);
    ASSERT_FALSE(page.isNull());
    int haut = -1, bas = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (brun(page.pixel(x, y))) {
                if (haut < 0)
                    haut = y;
                bas = y;
            }
    const double marge = 12 / 25.4 * 50, dedans = page.height() - 2 * marge;
    EXPECT_NEAR(haut, marge + 600.0 / 15 / 700 * dedans, 3);
    EXPECT_NEAR(bas, marge + (700 - 600.0 / 15) / 700 * dedans, 3);
}

TEST(CoupesTouche, ListeDesPositions)
{
    DefinitionTouche d;
    const QStringList l = positions_coupes(d);
    ASSERT_EQ(l.size(), 26);
    EXPECT_EQ(l.first(), QStringLiteral(" Sillet "));
    EXPECT_EQ(l[12], QStringLiteral(" frette num 12"));
    EXPECT_EQ(l.last(), QStringLiteral(" fin du manche "));
    EXPECT_EQ(positions_preselectionnees(26), QList<int>({0, 1, 12, 24, 25}));
    EXPECT_EQ(positions_preselectionnees(7), QList<int>({0, 1, 5, 6}));
    EXPECT_EQ(positions_preselectionnees(2), QList<int>({0, 1}));
    for (const char* f : {"0", "-4", "abc"}) {
        d.fixe(cle::nb_frettes, QString::fromLatin1(f));
        EXPECT_EQ(positions_coupes(d).size(), 2) << f;
    }
    d.fixe(cle::nb_frettes, QStringLiteral("1e308"));
    EXPECT_EQ(positions_coupes(d).size(), k_frettes_coupes_max + 2);
}

TEST_F(ImpressionTouche, DeuxCoupesParPage)
{
    const struct { QList<int> positions; int pages; } cas[] = {{{0, 12, 25}, 2}, {{0, 25}, 1}, {{3}, 1}, {{0, 1, 2, 3}, 2}};
    for (const auto& c : cas) {
        {
            Imprimante imp;
            EXPECT_EQ(imprime_coupes(imp, DefinitionTouche(), c.positions, QStringLiteral("Defaut.tch"), k_quand),
                      c.positions.size());
            ASSERT_TRUE(imp.termine());
        }
        EXPECT_EQ(test::pages_pdf(pdf_), c.pages) << c.positions.size();
    }
    {
        Imprimante imp;
        imprime_coupes(imp, DefinitionTouche(), {0, 12, 25}, QStringLiteral("Defaut.tch"), k_quand);
        imp.termine();
    }
    const QString p1 = simplifie(test::texte_pdf(pdf_, 1));
    for (const char* attendu : {"Coupe à la position : Sillet édité le 09/03/2024 14:05:07", "Coupe à la position : frette num 12",
                                "Fichier de définition de touche :Defaut.tch", "- Rayon du manche = 24,4188(soit 0,9614 pouces)",
                                "- Rayon de la touche = 30,4800(soit 1,2000 pouces)", "- Epaisseur manche = 19,0000",
                                "- Largeur manche = 47,6200"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(attendu))) << attendu << "\n" << p1.toStdString();
    EXPECT_TRUE(simplifie(test::texte_pdf(pdf_, 2)).contains(QStringLiteral("Coupe à la position : fin du manche")));
}

// A value that cannot be computed leaves its caption line out, and its drawing.
TEST_F(ImpressionTouche, ValeurIncalculableSauteeEnSilence)
{
    DefinitionTouche d;
    d.fixe(cle::frette_rayon, QStringLiteral("0"));     // D(k_r) = 0: no fingerboard radius
    d.fixe(cle::nb_cordes, QStringLiteral("1"));
    {
        Imprimante imp;
        imprime_coupes(imp, d, {12}, QStringLiteral("x.tch"), k_quand);
        ASSERT_TRUE(imp.termine());
    }
    const QString t = simplifie(test::texte_pdf(pdf_, 1));
    EXPECT_TRUE(t.contains(QStringLiteral("- Rayon du manche =")));
    EXPECT_FALSE(t.contains(QStringLiteral("Rayon de la touche")));
    EXPECT_TRUE(t.contains(QStringLiteral("- Largeur manche =")));
    const QImage page = test::page_pdf(pdf_, 1, 100);
    int rouge = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            rouge += qRed(page.pixel(x, y)) > 200 && qGreen(page.pixel(x, y)) < 80;
    EXPECT_EQ(rouge, 0);
}

// The template at true size: the glue line is W long, the back of the neck Tn below it.
TEST_F(ImpressionTouche, CoupeAuSilletEnVraieGrandeur)
{
    {
        Imprimante imp;
        imprime_coupes(imp, DefinitionTouche(), {0}, QStringLiteral("Defaut.tch"), k_quand);
        ASSERT_TRUE(imp.termine());
    }
    constexpr int dpi = 300;
    const double mm = dpi / 25.4;   // pixels per millimetre
    const QImage page = test::page_pdf(pdf_, 1, dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width() / mm, 210, 0.5);

    // The glue line: the row with the most black pixels between 40 and 110 mm.
    int ligne = -1, meilleur = 0;
    for (int y = int(40 * mm); y < int(110 * mm); ++y) {
        int n = 0;
        for (int x = 0; x < page.width(); ++x)
            n += noir(page.pixel(x, y));
        if (n > meilleur)
            meilleur = n, ligne = y;
    }
    ASSERT_GE(ligne, 0);
    EXPECT_NEAR(ligne / mm, 297.0 / 4, 0.3);
    int gauche = page.width(), droite = -1;
    for (int x = 0; x < page.width(); ++x)
        if (noir(page.pixel(x, ligne))) {
            gauche = std::min(gauche, x);
            droite = std::max(droite, x);
        }
    EXPECT_NEAR((droite - gauche) / mm, 47.62, 0.2);
    EXPECT_NEAR((gauche + droite) / 2.0 / mm, 105, 0.3);

    // Straight down from the middle of the glue line to the back of the neck.
    const int cx = (gauche + droite) / 2;
    int y = ligne;
    while (y < page.height() && noir(page.pixel(cx, y)))
        ++y;
    while (y < page.height() && !noir(page.pixel(cx, y)))
        ++y;
    ASSERT_LT(y, page.height());
    EXPECT_NEAR((y - ligne) / mm, 19, 0.2);

    // The strings: 2 mm above the fingerboard's top, the first one `txtmarge` from its edge.
    const int y_cordes = int(std::lround(ligne - (6 + 2) * mm));
    int premiere = -1;
    for (int x = gauche; x < cx && premiere < 0; ++x)
        if (noir(page.pixel(x, y_cordes)))
            premiere = x;
    EXPECT_NEAR((premiere - gauche) / mm, 6 - 1, 0.25);   // the circle's left side, radius 1
    // The fingerboard's top in red, 6 mm above the glue line at the middle.
    int rouge = -1;
    for (int yy = ligne - 1; yy > ligne - 10 * mm && rouge < 0; --yy)
        if (qRed(page.pixel(cx, yy)) > 200 && qGreen(page.pixel(cx, yy)) < 80)
            rouge = yy;
    EXPECT_NEAR((ligne - rouge) / mm, 6, 0.2);
}

TEST(CoupesTouche, ValeursAbsurdesSurUneImage)
{
    QImage page(800, 1130, QImage::Format_RGB32);
    const char* valeurs[] = {"0", "-5", "1e308", "10000", "1e-300", "abc"};
    for (const char* v : valeurs)
        for (const QString& c : DefinitionTouche::cles()) {
            DefinitionTouche d;
            d.fixe(c, QString::fromLatin1(v));
            page.fill(Qt::white);
            Surface s(&page);
            int compteur = 0;
            for (int p : {0, 25})   // top and bottom half
                print_arc(s, d, p, QStringLiteral(" essai "), compteur, QStringLiteral("x.tch"), k_quand);
            EXPECT_EQ(compteur, 2);
        }
}
