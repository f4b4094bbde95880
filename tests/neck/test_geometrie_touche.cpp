// Fret positions, widths, spacings, radii and thicknesses of a neck definition.
#include "dessin_touche.h"
#include "geometrie_touche.h"
#include "surface.h"
#include "texte.h"
#include <QImage>
#include <gtest/gtest.h>
#include <cmath>

using namespace kvn;

namespace {
// Starts from the default definition and applies each key/text pair through fixe in list order,
// converting the text from UTF-8.
DefinitionTouche avec(std::initializer_list<std::pair<QString, const char*>> valeurs)
{
    DefinitionTouche d;
    for (const auto& [c, v] : valeurs)
        d.fixe(c, QString::fromUtf8(v));
    return d;
}
} // namespace

TEST(GeometrieTouche, DefautsEtOrdreDesChamps)
{
    const QStringList& c = DefinitionTouche::cles();
    // The key order is checked exactly. The list opens with the inch scale field and closes with
    // the millimetre scale field.
    ASSERT_EQ(c.size(), 23);
    EXPECT_EQ(c.first(), QStringLiteral("txtdiapasonpouces"));
    EXPECT_EQ(c.last(), QStringLiteral("txtdiapason"));
    const DefinitionTouche d;
    EXPECT_EQ(d.texte(cle::diapason), QStringLiteral("863.60"));
    EXPECT_EQ(d.texte(cle::diviseur), QStringLiteral("17.835"));
    EXPECT_EQ(d.texte(cle::rayon_sillet), QStringLiteral("30.48"));
    EXPECT_EQ(d.texte(cle::rayon_pouces_sillet), QStringLiteral("12"));
    EXPECT_EQ(d.texte(cle::distance_frette), QStringLiteral("0"));
}

TEST(GeometrieTouche, DistanceDesFrettes)
{
    const DefinitionTouche d;
    // Each step is the remaining length divided by the divisor, rounded to four decimals. For
    // example, 863.6/17.835 gives 48.4216, then (863.6-48.4216)/17.835 gives 45.7067. Fret numbers
    // are truncated, so 2.5 counts as 2, and anything below 1 gives 0.
    const struct { double l, n, attendu; } cas[] = {
        {863.6, 1, 48.4216}, {863.6, 12, 431.4915}, {863.6, 24, 647.3915}, {863.6, 0, 0}, {650, 0, 0},
        {863.6, -3, 0}, {863.6, 0.99, 0}, {863.6, 2, 48.4216 + 45.7067}, {863.6, 2.5, 48.4216 + 45.7067},
    };
    for (const auto& c : cas)
        EXPECT_NEAR(distance_from_nut(d, c.l, c.n), c.attendu, 1e-9) << c.l << " " << c.n;
    // A sum of 4-decimal steps, not half the scale length at the octave.
    EXPECT_NE(distance_from_nut(d, 863.6, 12), 431.8);
    // A divisor of 0 puts every fret at 0.
    const DefinitionTouche zero = avec({{cle::diviseur, "0"}});
    for (double n : {1.0, 12.0, 24.0, 1e9})
        EXPECT_EQ(distance_from_nut(zero, 863.6, n), 0) << n;
}

TEST(GeometrieTouche, LargeursEcartementsRayonsEpaisseurs)
{
    const DefinitionTouche d;
    EXPECT_NEAR(*getlargeur_toucheAt(d, 0), 47.62, 1e-12);
    EXPECT_NEAR(*largeur_a_distance(d, 863.6), 47.62 + 36.38, 1e-12);
    EXPECT_NEAR(*getecartement_cordesAt(d, 0), 8.905, 1e-12);
    EXPECT_NEAR(*getrayon_mancheAt(d, 0), (361 + 566.9161) / 38, 1e-12);
    // texte_fiche writes four decimals with a comma, so 24.41884… prints as 24,4188.
    EXPECT_EQ(texte_fiche(*getrayon_mancheAt(d, 0)), QStringLiteral("24,4188"));

    // Radius 250 at the nut and 400 at reference fret 12, so fret 24 is extrapolated by distance
    // from the nut: 250 + 150 × 647.3915/431.4915 ≈ 475.05.
    const DefinitionTouche r = avec({{cle::rayon_sillet, "250"}, {cle::rayon_frette, "400"}, {cle::frette_rayon, "12"},
                                     {cle::epaisseur_sillet, "19"}, {cle::epaisseur_frette, "22"},
                                     {cle::frette_epaisseur, "12"}});
    EXPECT_DOUBLE_EQ(*getrayon_ToucheAt(r, 0), 250);
    EXPECT_DOUBLE_EQ(*getrayon_ToucheAt(r, 12), 400);
    EXPECT_NEAR(*getrayon_ToucheAt(r, 24), 250 + 150 * 647.3915 / 431.4915, 1e-9);
    EXPECT_DOUBLE_EQ(*getepaisseur_mancheat(r, 0), 19);
    EXPECT_DOUBLE_EQ(*getepaisseur_mancheat(r, 12), 22);
}

TEST(GeometrieTouche, DivisionsParZeroSansValeur)
{
    // Each case breaks one denominator, and it is checked only against the getter that divides by
    // it.
    const struct { DefinitionTouche d; const char* quoi; } cas[] = {
        {avec({{cle::nb_cordes, "1"}}), "une corde"},
        {avec({{cle::frette_rayon, "0"}, {cle::frette_epaisseur, "0,5"}}), "frettes de reference sous 1"},
        {avec({{cle::diapason, "0"}}), "diapason nul"},
        {avec({{cle::diviseur, "abc"}}), "diviseur non numerique"},
        {avec({{cle::epaisseur_sillet, ""}, {cle::epaisseur_frette, "0"}}), "epaisseur nulle"},
    };
    EXPECT_FALSE(getecartement_cordesAt(cas[0].d, 3)) << cas[0].quoi;
    EXPECT_FALSE(getrayon_ToucheAt(cas[1].d, 3)) << cas[1].quoi;
    EXPECT_FALSE(getepaisseur_mancheat(cas[1].d, 3)) << cas[1].quoi;
    EXPECT_FALSE(getlargeur_toucheAt(cas[2].d, 3)) << cas[2].quoi;
    // A non-numeric divisor puts the reference fret at distance 0, which then becomes the divisor.
    EXPECT_FALSE(getrayon_ToucheAt(cas[3].d, 3)) << cas[3].quoi;   // D(k_r) = 0
    EXPECT_FALSE(getrayon_mancheAt(cas[4].d, 3)) << cas[4].quoi;
    // The same broken definition still yields a width, so a failure stays confined to the values
    // that depend on it.
    EXPECT_TRUE(getlargeur_toucheAt(cas[3].d, 3)) << "the width does not need the divisor";
    EXPECT_FALSE(derive::ecart_depuis_entraxe(40, 1));
    EXPECT_FALSE(derive::ecart_depuis_largeur(40, 6, 1));
    // divise gives no value when the quotient is not finite, not only when the denominator is
    // zero.
    EXPECT_FALSE(divise(1e308, 1e-308));   // overflow fails too
}

TEST(GeometrieTouche, ValeursDeriveesEnTexte)
{
    // texte_derive uses a comma, drops trailing zeros and keeps up to 15 significant digits.
    // 863.6/25.4 is exactly 34.
    EXPECT_EQ(texte_derive(*derive::en_pouces(650)), QStringLiteral("25,5905511811024"));
    EXPECT_EQ(texte_derive(*derive::en_pouces(863.6)), QStringLiteral("34"));
    EXPECT_EQ(texte_derive(*derive::en_mm(12)), QStringLiteral("304,8"));
    // Six strings have five gaps: 8.905 × 5 = 44.525.
    EXPECT_EQ(texte_derive(*derive::entraxe_depuis_ecart(8.905, 6)), QStringLiteral("44,525"));
    EXPECT_EQ(texte_derive(*derive::largeur_depuis_entraxe(44.525, 6)), QStringLiteral("56,525"));
    EXPECT_EQ(texte_derive(*derive::frette_suivante(24)), QStringLiteral("25"));
    EXPECT_EQ(texte_derive(val_nombre(QStringLiteral("863.60"))), QStringLiteral("863,6"));
    // texte_table drops the leading zero of values below 1, while texte_fiche keeps it. Both round
    // half up at the fourth decimal, so 48.42155 becomes 48,4216.
    EXPECT_EQ(texte_table(0.5), QStringLiteral(",5000"));
    EXPECT_EQ(texte_fiche(0.5), QStringLiteral("0,5000"));
    EXPECT_EQ(texte_table(48.42155), QStringLiteral("48,4216"));
}

// Absurd numbers typed in any field end in bounded time with finite results.
TEST(GeometrieTouche, NombresAbsurdesBornes)
{
    // Every divisor text is paired with every fret text, 100 combinations, and each result must be
    // finite.
    const char* valeurs[] = {"0", "-5", "1e308", "-1e308", "10000", "0,5", "0,3", "1", "abc", ""};
    for (const char* q : valeurs)
        for (const char* n : valeurs) {
            const DefinitionTouche d = avec({{cle::diviseur, q}});
            const double t = distance_from_nut(d, 863.6, val_nombre(QString::fromUtf8(n)));
            EXPECT_TRUE(std::isfinite(t)) << q << " " << n;
        }
    // The steps die out long before the bound: 10 000 frets equal a billion.
    const DefinitionTouche d;
    // Past some fret count the rounded steps reach zero, so 1e4 and 1e308 give the same total,
    // which lies within 0.01 of the scale length.
    EXPECT_EQ(distance_from_nut(d, 863.6, 1e4), distance_from_nut(d, 863.6, 1e308));
    EXPECT_NEAR(distance_from_nut(d, 863.6, 1e4), 863.6, 0.01);

    // Drawing with every field absurd stays on the image and ends.
    QImage im(300, 400, QImage::Format_RGB32);
    // Every key gets the same absurd text. The check is only that drawing returns.
    for (const char* v : valeurs) {
        DefinitionTouche a;
        for (const QString& c : DefinitionTouche::cles())
            a.fixe(c, QString::fromUtf8(v));
        Surface s(&im);
        dessine_touche(s, a, RGB(255, 255, 255));
    }
}

TEST(GeometrieTouche, DessinDeLaTouche)
{
    QImage im(450, 700, QImage::Format_RGB32);
    // Draws the fingerboard, then calls termine before the pixels are read, and counts the brown
    // runs down the centre column.
    auto lignes_de_frettes = [&](const DefinitionTouche& d) {
        Surface s(&im);
        const Mesure e = dessine_touche(s, d, RGB(255, 255, 255));
        s.termine();
        EXPECT_TRUE(e);
        // Along the centre line (2000 twips), between the nut and the end line.
        int n = 0;
        bool brun = false;
        // Skips 40 pixels (600 twips at 15 per pixel) plus 3 at each end, so the nut and end lines
        // are not counted.
        for (int y = 600 / 15 + 3; y < 700 - 600 / 15 - 3; ++y) {
            // The mask removes the alpha byte before comparing against the brown colour.
            const bool b = (im.pixel(133, y) & 0xFFFFFF) == 0x804000;
            n += b && !brun;
            brun = b;
        }
        // Each run rising from white to brown is counted. The gaps between the nut and the
        // following frets form one more run than there are frets, hence the minus 1.
        return n - 1;   // the runs of brown between white fret lines
    };
    EXPECT_EQ(lignes_de_frettes(DefinitionTouche()), 24);
    EXPECT_EQ(lignes_de_frettes(avec({{cle::nb_frettes, "22"}})), 22);
    // No frets: the fingerboard down to the first fret position and no fret row.
    EXPECT_EQ(lignes_de_frettes(avec({{cle::nb_frettes, "0"}})), 0);
    Surface s(&im);
    const Mesure e = dessine_touche(s, avec({{cle::nb_frettes, "0"}}), RGB(255, 255, 255));
    // The returned measure is the drawable height in twips, 10500 minus the two 600 margins,
    // divided by the 48.4216 mm length being drawn.
    EXPECT_NEAR(*e, (700 * 15 - 1200) / 48.4216, 1e-9);
    // Many frets: the table is capped, the drawing ends.
    EXPECT_EQ(lignes_de_frettes(avec({{cle::nb_frettes, "10000"}})) <= k_frettes_dessinees_max, true);
}
