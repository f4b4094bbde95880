// The neck data sheet and the full-size cross-sections, printed to PDF and read back.
#include "coupes_touche.h"
#include "dessin_touche.h"
#include "fiche_touche.h"
#include "imprimante.h"
#include "multiechelle.h"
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

// A 6-string 648/686 mm neck, fret 8 square to the centre line, equal temperament; radius
// 241,3 mm at the nut and 406,4 mm at fret 24, neck 20 mm thick at the nut and 22 at fret 12.
DefinitionTouche six_cordes_multiechelle()
{
    DefinitionTouche d;
    const std::pair<QString, QString> valeurs[] = {
        {cle::diapason, QStringLiteral("648")},          {cle::diapason_grave, QStringLiteral("686")},
        {cle::frette_perpendiculaire, QStringLiteral("8")},
        {cle::diviseur, QString::number(diviseur_temperament_egal(), 'g', 17)},
        {cle::nb_cordes, QStringLiteral("6")},           {cle::entraxe_sillet, QStringLiteral("35")},
        {cle::entraxe_pont, QStringLiteral("52,5")},     {cle::largeur_sillet, QStringLiteral("43")},
        {cle::rayon_sillet, QStringLiteral("241,3")},    {cle::rayon_frette, QStringLiteral("406,4")},
        {cle::epaisseur_sillet, QStringLiteral("20")},   {cle::frette_epaisseur, QStringLiteral("12")},
        {cle::epaisseur_frette, QStringLiteral("22")}};
    for (const auto& [c, v] : valeurs)
        d.fixe(c, v);
    return d;
}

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

// A fanned neck's section lies square to the centre line where the fret line crosses it,
// not at the treble string's distance (fret 12 of the 648 mm treble string is at 324 mm).
// Expected values worked out apart from the program, from the strings' own geometry.
TEST(CoupesTouche, MultiDiapasonLeLongDeLAxe)
{
    const DefinitionTouche d = six_cordes_multiechelle();
    const struct {
        int position;
        double distance, largeur, epaisseur, rayon_touche, rayon_manche, corde2, corde5;
    } cas[] = {
        {0, 0.0000, 42.9947, 20.0000, 241.3000, 21.5534, 11.0569, 32.0560},
        {8, 246.7951, 49.4757, 21.4802, 322.7580, 24.9849, 12.2951, 37.1806},
        {12, 333.4713, 51.7518, 22.0000, 351.3667, 26.2174, 12.7300, 38.9803},
        {24, 500.2069, 56.1304, 23.0000, 406.4000, 28.6229, 13.5665, 42.4425},
        {25, 509.5651, 56.3762, 23.0561, 409.4888, 28.7592, 13.6135, 42.6368},   // end of the fingerboard
    };
    for (const auto& c : cas) {
        const CoupeTouche coupe = coupe_touche(d, c.position);
        ASSERT_TRUE(coupe.distance_axe && coupe.largeur && coupe.epaisseur_manche && coupe.rayon_touche &&
                    coupe.rayon_manche) << c.position;
        EXPECT_NEAR(*coupe.distance_axe, c.distance, 1e-3) << c.position;
        EXPECT_NEAR(*coupe.largeur, c.largeur, 1e-3) << c.position;
        EXPECT_NEAR(*coupe.epaisseur_manche, c.epaisseur, 1e-3) << c.position;
        EXPECT_NEAR(*coupe.rayon_touche, c.rayon_touche, 1e-3) << c.position;
        EXPECT_NEAR(*coupe.rayon_manche, c.rayon_manche, 1e-3) << c.position;
        ASSERT_EQ(coupe.cordes.size(), 6u) << c.position;
        // The outer strings 4 mm inside the edges ((43 - 35) / 2), the others where they cross.
        EXPECT_NEAR(coupe.cordes[0], 4, 1e-9) << c.position;
        EXPECT_NEAR(coupe.cordes[1], c.corde2, 1e-3) << c.position;
        EXPECT_NEAR(coupe.cordes[4], c.corde5, 1e-3) << c.position;
        EXPECT_NEAR(coupe.cordes[5], c.largeur - 4, 1e-3) << c.position;
    }
    // A reference fret counts by its whole part, as on a single-scale neck.
    DefinitionTouche fractionnaire = d;
    fractionnaire.fixe(cle::frette_epaisseur, QStringLiteral("12,7"));
    EXPECT_NEAR(*coupe_touche(fractionnaire, 12).epaisseur_manche, 22, 1e-9);
    // A reference fret below 1 has no crossing to anchor to: no value, as on a single scale.
    fractionnaire.fixe(cle::frette_rayon, QStringLiteral("0,5"));
    EXPECT_FALSE(coupe_touche(fractionnaire, 12).rayon_touche);
    // A fingerboard that cannot be made says why and gives nothing.
    DefinitionTouche impossible = d;
    impossible.fixe(cle::nb_cordes, QStringLiteral("1"));
    const CoupeTouche refusee = coupe_touche(impossible, 12);
    EXPECT_FALSE(refusee.erreur.isEmpty());
    EXPECT_FALSE(refusee.largeur || refusee.distance_axe || refusee.rayon_manche);

    // A single-scale neck keeps the calculator's own values at the fret's distance.
    const CoupeTouche simple = coupe_touche(DefinitionTouche(), 12);
    EXPECT_FALSE(simple.distance_axe);
    EXPECT_TRUE(simple.cordes.empty());
    EXPECT_EQ(simple.largeur, getlargeur_toucheAt(DefinitionTouche(), 12));
    EXPECT_EQ(simple.rayon_manche, getrayon_mancheAt(DefinitionTouche(), 12));
}

// The printed sections of a fanned neck say where they lie.
TEST_F(ImpressionTouche, CoupesMultiDiapasonDisentOuElles)
{
    {
        Imprimante imp;
        imprime_coupes(imp, six_cordes_multiechelle(), {0, 12, 25}, QStringLiteral("Eventail.tch"), k_quand);
        ASSERT_TRUE(imp.termine());
    }
    ASSERT_EQ(test::pages_pdf(pdf_), 2);
    const QString p1 = simplifie(test::texte_pdf(pdf_, 1));
    for (const char* attendu :
         {"Coupe perpendiculaire à l'axe du manche, là où le sillet croise l'axe.",
          "Coupe perpendiculaire à l'axe du manche, là où la frette croise l'axe, à 333,4713 mm du sillet mesurés sur l'axe.",
          "Vue du côté du pont : cordes graves à gauche.", "- Largeur manche = 51,7518", "- Epaisseur manche = 22,0000"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(attendu))) << attendu << "\n" << p1.toStdString();
    EXPECT_TRUE(simplifie(test::texte_pdf(pdf_, 2))
                    .contains(QStringLiteral("là où la fin de la touche croise l'axe, à 509,5651 mm du sillet")));

    // A fanned neck that cannot be made: the reason printed, no value.
    DefinitionTouche d = six_cordes_multiechelle();
    d.fixe(cle::diapason_grave, QStringLiteral("5"));
    {
        Imprimante imp;
        imprime_coupes(imp, d, {12}, QStringLiteral("Eventail.tch"), k_quand);
        ASSERT_TRUE(imp.termine());
    }
    const QString t = simplifie(test::texte_pdf(pdf_, 1));
    EXPECT_TRUE(t.contains(QStringLiteral("- Les cordes sont plus courtes"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Largeur manche")));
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
    // The same on a fanned neck, its own fields included.
    for (const char* v : valeurs)
        for (const QStringList& cles : {DefinitionTouche::cles(), DefinitionTouche::cles_multiechelle()})
            for (const QString& c : cles) {
                DefinitionTouche d = six_cordes_multiechelle();
                d.fixe(c, QString::fromLatin1(v));
                page.fill(Qt::white);
                Surface s(&page);
                int compteur = 0;
                for (int p : {0, 12, 25})
                    print_arc(s, d, p, QStringLiteral(" essai "), compteur, QStringLiteral("x.tch"), k_quand);
                EXPECT_EQ(compteur, 3);
            }
}
