// Tile and grid geometry, and the correction factors in kvn.ini: plain numbers, no printer.
#include "facteurs_correction.h"
#include "ini.h"
#include "outils_test.h"
#include "tuiles.h"
#include <QFile>
#include <gtest/gtest.h>
#include <cmath>

using namespace kvn;

namespace {
constexpr double k_twips_cm = 1440.0 / 2.54;
// The worked example: A4 portrait, printable 19.5 × 28.5 cm on a 21 × 29.7 cm sheet.
GeometrieTuiles exemple(double facteur = 1.047)
{
    return calcule_tuiles(567, facteur, facteur, 19.5 * k_twips_cm, 28.5 * k_twips_cm, 21 * k_twips_cm,
                          29.7 * k_twips_cm);
}
} // namespace

TEST(Tuiles, ExempleTuileEtPas)
{
    const GeometrieTuiles g = exemple();
    EXPECT_NEAR(g.sw, 19.5, 1e-9);
    EXPECT_NEAR(g.sh, 28.5, 1e-9);
    EXPECT_NEAR(g.largeur_tuile, 11576.16, 0.005);
    EXPECT_NEAR(g.hauteur_tuile, 16919.00, 0.005);
    EXPECT_NEAR(g.pas_x, 10388.86, 0.005);
    EXPECT_NEAR(g.pas_y, 15731.70, 0.005);
    EXPECT_TRUE(verifie_tuiles(g).isEmpty());
}

TEST(Tuiles, QuatreFeuillesDescendantChaqueColonne)
{
    const GeometrieTuiles g = exemple();
    const ZoneImpression z = ordonne_zone(0, 0, 20000, 30000);
    EXPECT_EQ(nombre_feuilles(z, g), 4);
    const auto f = origines_feuilles(z, g);
    ASSERT_EQ(f.size(), 4u);
    const int attendu[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};   // top-left, bottom-left, top-right, bottom-right
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f[i].colonne, attendu[i][0]) << i;
        EXPECT_EQ(f[i].rangee, attendu[i][1]) << i;
        EXPECT_NEAR(f[i].x, attendu[i][0] * g.pas_x, 1e-6);
        EXPECT_NEAR(f[i].y, attendu[i][1] * g.pas_y, 1e-6);
    }
}

TEST(Tuiles, ZoneTraceeALEnvers)
{
    const GeometrieTuiles g = exemple();
    const ZoneImpression a = ordonne_zone(1000, 2000, 31000, 42000);
    const ZoneImpression b = ordonne_zone(31000, 42000, 1000, 2000);
    EXPECT_EQ(a.gauche, 1000);
    EXPECT_EQ(a.haut, 2000);
    EXPECT_EQ(a.droite, 31000);
    EXPECT_EQ(a.bas, 42000);
    const auto fa = origines_feuilles(a, g), fb = origines_feuilles(b, g);
    ASSERT_EQ(fa.size(), fb.size());
    ASSERT_EQ(fa.size(), 9u);
    for (std::size_t i = 0; i < fa.size(); ++i) {
        EXPECT_EQ(fa[i].x, fb[i].x);
        EXPECT_EQ(fa[i].y, fb[i].y);
    }
}

TEST(Tuiles, ZoneVideOuNonFinie)
{
    const GeometrieTuiles g = exemple();
    for (const ZoneImpression& z : {ordonne_zone(500, 100, 500, 9000), ordonne_zone(100, 700, 9000, 700),
                                    ordonne_zone(NAN, 0, 100, 100), ordonne_zone(0, 0, INFINITY, 100)}) {
        EXPECT_FALSE(z.utile());
        EXPECT_EQ(nombre_feuilles(z, g), 0);
        EXPECT_TRUE(origines_feuilles(z, g).empty());
    }
}

TEST(Tuiles, PasNonPositifsRefuses)
{
    struct Cas {
        double echelle, fx, fy, sw, sh;
        const char* mot;
    };
    const Cas cas[] = {
        {0, 1, 1, 19.5, 28.5, "échelle"},     {-567, 1, 1, 19.5, 28.5, "échelle"},
        {NAN, 1, 1, 19.5, 28.5, "échelle"},   {567, 0, 1, 19.5, 28.5, "facteurs"},
        {567, 1, -1, 19.5, 28.5, "facteurs"}, {567, NAN, 1, 19.5, 28.5, "facteurs"},
        {567, 1, 1, 2.0, 28.5, "imprimable"}, {567, 1, 1, 19.5, 1.5, "imprimable"},
        {1e308, 10, 10, 19.5, 28.5, "taille impossible"},
    };
    for (const Cas& c : cas) {
        const GeometrieTuiles g = calcule_tuiles(c.echelle, c.fx, c.fy, c.sw * k_twips_cm, c.sh * k_twips_cm,
                                                 21 * k_twips_cm, 29.7 * k_twips_cm);
        const QString m = verifie_tuiles(g);
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.mot))) << c.echelle << " " << c.fx << " " << m.toStdString();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Impression impossible")));
    }
}

TEST(Tuiles, LargesMargesNeLaissentPasDeBandeNonImprimee)
{
    // 2 cm margins on each side of an A4: 17 cm printable on 21. The visible part of a tile
    // is 17 × 17 / 21 = 13.76 cm of the object, less than 17 − 2 = 15.
    const GeometrieTuiles g = calcule_tuiles(500, 21.0 / 17, 29.7 / 25.7, 17 * k_twips_cm, 25.7 * k_twips_cm,
                                             21 * k_twips_cm, 29.7 * k_twips_cm);
    const double visible_x = g.largeur_tuile * g.largeur_imprimable / g.largeur_papier;
    const double visible_y = g.hauteur_tuile * g.hauteur_imprimable / g.hauteur_papier;
    EXPECT_LE(g.pas_x, visible_x + 1e-9);
    EXPECT_LE(g.pas_y, visible_y + 1e-9);
    EXPECT_GT(g.pas_x, 0.95 * visible_x);
    // Ordinary margins keep the printable size less 2 cm.
    const GeometrieTuiles o = exemple(21 / 19.5);
    EXPECT_NEAR(o.pas_x, 21 / 19.5 * 17.5 * 567, 1e-6);
}

TEST(Grille, EchelleUnLignesEtEtiquettes)
{
    // Centre at 10 cm, 567 twips per cm, a tile of 10 cm from 8 cm, on a sheet of 21 cm.
    const double ppcm = 567;
    const auto lignes = lignes_echelle1(10 * ppcm, -100, ppcm, 8 * ppcm, 10 * ppcm, 1e9, 21 * k_twips_cm);
    // Half-centimetre lines strictly inside the tile: -1.5 … 7.5.
    ASSERT_EQ(lignes.size(), 19u);
    EXPECT_DOUBLE_EQ(lignes.front().valeur, -1.5);
    EXPECT_DOUBLE_EQ(lignes.back().valeur, 7.5);
    for (const LigneGrille& l : lignes) {
        const bool entiere = std::floor(l.valeur) == l.valeur;
        EXPECT_EQ(l.etiquette, entiere) << l.valeur;
        EXPECT_EQ(l.largeur, entiere ? 6 : 1) << l.valeur;
        // The sheet position follows the stretch of the tile over the sheet.
        EXPECT_NEAR(l.position, 21 * k_twips_cm * (2 + l.valeur) / 10, 1e-6) << l.valeur;
    }
    // 3 cm right of the centre is labelled 3; the centre is labelled 0.
    const auto trouve = [&](double v) {
        return std::find_if(lignes.begin(), lignes.end(), [v](const LigneGrille& l) { return l.valeur == v; });
    };
    ASSERT_NE(trouve(3), lignes.end());
    ASSERT_NE(trouve(0), lignes.end());
    EXPECT_TRUE(trouve(0)->etiquette);
}

TEST(Grille, EchelleUnBornes)
{
    const double ppcm = 500;
    // The grid starts 100 cm left of the centre: a tile beyond gets no line there.
    auto l = lignes_echelle1(0, -100, ppcm, -150 * ppcm, 10 * ppcm, 1e9, 10000);
    EXPECT_TRUE(l.empty());
    l = lignes_echelle1(0, -100, ppcm, -105 * ppcm, 10 * ppcm, 1e9, 10000);
    ASSERT_FALSE(l.empty());
    EXPECT_DOUBLE_EQ(l.front().valeur, -100);
    // The zone's far edge plus a tile bounds the lines.
    l = lignes_echelle1(0, -100, ppcm, 0, 10 * ppcm, 3 * ppcm, 10000);
    ASSERT_FALSE(l.empty());
    EXPECT_DOUBLE_EQ(l.back().valeur, 2.5);
    // A far-away centre or a zero scale never hangs and gives nothing absurd.
    EXPECT_TRUE(lignes_echelle1(1e300, -100, ppcm, 0, 10 * ppcm, 1e9, 10000).empty());
    EXPECT_TRUE(lignes_echelle1(-1e300, -100, ppcm, 0, 10 * ppcm, 1e9, 10000).empty());
    EXPECT_TRUE(lignes_echelle1(0, -100, 0, 0, 10 * ppcm, 1e9, 10000).empty());
    EXPECT_TRUE(lignes_echelle1(NAN, -100, ppcm, 0, 10 * ppcm, 1e9, 10000).empty());
}

TEST(Grille, LargeursEtEtiquettesUnePage)
{
    struct Cas { double valeur; int largeur; };
    for (const Cas c : {Cas{-10, 6}, {-5, 3}, {-3, 1}, {0, 6}, {15, 3}, {20, 6}, {7, 1}})
        EXPECT_EQ(get_width(c.valeur), c.largeur) << c.valeur;
    EXPECT_EQ(get_width2(3), 6);
    EXPECT_EQ(get_width2(-2.5), 1);
    const auto lignes = lignes_une_page(1000, 100);
    ASSERT_EQ(lignes.size(), 301u);
    EXPECT_EQ(lignes.front().valeur, -200);
    EXPECT_EQ(lignes.back().valeur, 100);
    for (const LigneGrille& l : lignes) {
        EXPECT_DOUBLE_EQ(l.position, 1000 + l.valeur * 100);
        EXPECT_EQ(l.etiquette, std::fmod(l.valeur, 5) == 0) << l.valeur;
    }
    EXPECT_TRUE(lignes_une_page(1000, 0).empty());
}

TEST(Grille, AjustementSurLaPage)
{
    // Wider than tall fills the width; taller fills the height.
    Ajustement a = get_echelle(11000, 16000, 45000, 30000);
    EXPECT_DOUBLE_EQ(a.largeur, 11000);
    EXPECT_DOUBLE_EQ(a.rapport, 11000.0 / 45000);
    EXPECT_DOUBLE_EQ(a.hauteur, 30000 * 11000.0 / 45000);
    a = get_echelle(11000, 16000, 20000, 60000);
    EXPECT_DOUBLE_EQ(a.hauteur, 16000);
    EXPECT_DOUBLE_EQ(a.largeur, 20000 * 16000.0 / 60000);
    EXPECT_EQ(get_echelle(11000, 16000, 0, 100).rapport, 0);
}

TEST(Facteurs, PaireSuitLaFeuille)
{
    const FacteursCorrection f{1.01, 1.02, 1.03, 1.04};
    struct Cas { int taille, orientation; double x, y; };
    for (const Cas c : {Cas{9, 1, 1.01, 1.02}, {9, 2, 1.02, 1.01}, {8, 1, 1.03, 1.04}, {8, 2, 1.04, 1.03}}) {
        ReglagesImpression r;
        derive_paire_facteurs(r, f, c.taille, c.orientation);
        EXPECT_EQ(r.rectifx, c.x) << c.taille << " " << c.orientation;
        EXPECT_EQ(r.rectify, c.y) << c.taille << " " << c.orientation;
    }
}

TEST(Facteurs, LectureEtEcritureDeKvnIni)
{
    test::DossierAppliTemporaire dossier;
    // No section: all four are 1.
    FacteursCorrection f = lit_facteurs();
    EXPECT_EQ(f.rectifx_a4, 1);
    EXPECT_EQ(f.rectify_a4, 1);
    EXPECT_EQ(f.rectifx_a3, 1);
    EXPECT_EQ(f.rectify_a3, 1);
    // Saved in order, with the locale's decimal mark; read back whatever the mark.
    sauve_facteurs({1.0472, 1.5, 0.99, 2});
    const QByteArray octets = test::lit_octets(chemin_param());
    EXPECT_EQ(octets, QByteArray("[Corrections]\r\nRectifxA4=1,0472\r\nRectifyA4=1,5\r\nRectifxA3=0,99\r\nRectifyA3=2\r\n"))
        << octets.toStdString();
    ecrit_param(QStringLiteral("Corrections"), QStringLiteral("RectifyA3"), QStringLiteral("1.25"));
    ecrit_param(QStringLiteral("Corrections"), QStringLiteral("RectifxA3"), QStringLiteral("abc"));
    charge_facteurs_correction();
    EXPECT_EQ(facteurs_correction().rectifx_a4, 1.0472);
    EXPECT_EQ(facteurs_correction().rectify_a4, 1.5);
    EXPECT_EQ(facteurs_correction().rectifx_a3, 0);
    EXPECT_EQ(facteurs_correction().rectify_a3, 1.25);
    facteurs_correction() = {};
}
