// Calibration maths, the view geometry, hit testing and the redraw of the visible part.
#include "calibrage.h"
#include "rendu_vue.h"
#include "surface.h"
#include "vecteurs.h"
#include "vue.h"
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

using namespace kvn::duplication;

TEST(Calibrage, ReponsesALaQuestion)
{
    struct Cas {
        const char* reponse;
        double longueur;
        std::optional<float> echelle;
    };
    const Cas cas[] = {
        {"2", 1134, 567.f},
        {"P1", 1440, float(1440 / 2.54)},
        {"p34", 3400 * 2.54, 100.f},
        {"3,34", 334, 100.f},
        {"3.34", 334, 100.f},
        {"P 1,5", 381, 100.f},
        {"0", 1134, std::nullopt},
        {"", 1134, std::nullopt},
        {"abc", 1134, std::nullopt},
        {"P", 1134, std::nullopt},
        {"-2", 1134, std::nullopt},
        {"2", 0, std::nullopt},
    };
    for (const Cas& c : cas) {
        const std::optional<float> e = calcule_echelle(c.longueur, lit_reponse_calibrage(QString::fromUtf8(c.reponse)));
        ASSERT_EQ(e.has_value(), c.echelle.has_value()) << c.reponse;
        if (e) {
            EXPECT_NEAR(*e, *c.echelle, 1e-3) << c.reponse;
        }
    }
    EXPECT_NEAR(*calcule_echelle(1440, lit_reponse_calibrage(QStringLiteral("P1"))), 566.929, 1e-3);
}

TEST(Calibrage, Distances)
{
    EXPECT_DOUBLE_EQ(get_distance_entre_2_points(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(get_distance_entre_2_points(10, 10, 10, 10), 0);
    EXPECT_DOUBLE_EQ(get_nbppoints_pour_distance(1, 567), 567);
    EXPECT_NEAR(get_nbppoints_pour_distance(2.5, 569.7728271484375), 1424.432, 1e-3);
    EXPECT_EQ(texte_longueur(1134, 567, QStringLiteral("0.00")), QStringLiteral("2,00"));
    EXPECT_EQ(texte_longueur(1134, 0, QStringLiteral("0.00")), QStringLiteral("#####"));
    EXPECT_EQ(infobulle_centre(56.7, 567), QStringLiteral("0,10"));
}

TEST(Calibrage, DessinDeReference)
{
    document_duplication d;
    d.centrex = d.echelle_cm = 1;
    dessine_reference(d);
    EXPECT_EQ(d.chemin_image, QStringLiteral("Dessin de calibrage"));
    EXPECT_EQ(d.centrex, 3427.5f);
    EXPECT_EQ(d.centrey, 3425.625f);
    EXPECT_EQ(d.echelle_cm, 569.7728271484375f);
    EXPECT_EQ(d.tailledebx, 3420.1298828125f);
    EXPECT_EQ(d.taillefiny, 6496.7529296875f);
    ASSERT_EQ(d.image.size(), QSize(k_cote_reference, k_cote_reference));
    // The black square: 10 cm a side (1440 / 2.54 twips per cm, 15 per pixel).
    int gauche = 10000, droite = -1, haut = 10000, bas = -1, bleus = 0;
    for (int y = 0; y < d.image.height(); ++y)
        for (int x = 0; x < d.image.width(); ++x) {
            const QRgb p = d.image.pixel(x, y) & 0xFFFFFF;
            if (p == 0) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            } else if (p == 0x0000FF) {
                ++bleus;
            }
        }
    const double cote = 10 * 1440 / 2.54 / 15;
    EXPECT_NEAR(droite - gauche, cote, 2);
    EXPECT_NEAR(bas - haut, cote, 2);
    EXPECT_GT(bleus, 2 * int(cote));   // the blue cross, 12 cm each way, partly under the square
}

TEST(Calibrage, MiroirDeLImage)
{
    document_duplication d;
    d.image = QImage(20, 10, QImage::Format_RGB32);
    d.image.fill(Qt::white);
    d.image.setPixel(0, 3, qRgb(255, 0, 0));
    d.centrex = 15;
    inverse_image(d);
    EXPECT_TRUE(d.inverse);
    EXPECT_EQ(d.image.pixel(19, 3), qRgb(255, 0, 0));
    EXPECT_EQ(d.image.pixel(0, 3), qRgb(255, 255, 255));
    EXPECT_EQ(d.centrex, 15.f);
    inverse_image(d);
    EXPECT_FALSE(d.inverse);
    EXPECT_EQ(d.image.pixel(0, 3), qRgb(255, 0, 0));
}

// Frame 9000 × 6000 and picture 45000 × 30000 give the same ratio, 9000 / 45000 = 6000 / 30000 =
// 0.2, on both axes. initdessin takes that ratio as the zoom, and at that zoom the picture fills
// the frame exactly, so neither scroll bar is shown.
TEST(Vue, AjustementEtTexteDuZoom)
{
    GeometrieVue g;
    g.fixe_cadre(9000, 6000);
    g.fixe_image(45000, 30000);
    g.initdessin();
    EXPECT_EQ(g.zoom(), 0.2f);
    EXPECT_EQ(g.zoom_ajuste(), 0.2f);
    // The percentage is padded to three digits before the decimal comma and always shows four
    // decimals: 0.2 gives 020,0000 and 0.075 gives 007,5000. A value of four digits such as 1600
    // keeps all of them.
    EXPECT_EQ(texte_zoom(g.zoom()), QStringLiteral("Zoom=020,0000%"));
    EXPECT_FALSE(g.HScroll1().visible);
    EXPECT_FALSE(g.VScroll1().visible);

    const std::pair<double, const char*> textes[] = {
        {0.4f, "Zoom=040,0000%"}, {16, "Zoom=1600,0000%"}, {0.075, "Zoom=007,5000%"}, {1, "Zoom=100,0000%"}};
    for (const auto& [z, t] : textes)
        EXPECT_EQ(texte_zoom(z), QString::fromUtf8(t));
    EXPECT_EQ(message_zoom_incorrect(QStringLiteral("5")),
              QStringLiteral("5 est une valeur de zoom incorrecte. \n Plage de valeurs correcte de 10% à 1600%."));
    // Both bounds, 10 % and 1600 %, are accepted; anything just outside them is refused.
    EXPECT_TRUE(zoom_valide(10));
    EXPECT_TRUE(zoom_valide(1600));
    EXPECT_FALSE(zoom_valide(9.99));
    EXPECT_FALSE(zoom_valide(1600.01));

    // A tall picture fits the height.
    g.fixe_image(3000, 30000);
    // With a 3000 × 30000 picture the ratios are 3 across and 0.2 down, and the smaller one wins.
    // The shown width is then 3000 × 0.2 = 600, and the left edge is placed at (9000 − 600) / 2 =
    // 4200.
    g.initdessin();
    EXPECT_EQ(g.zoom(), 0.2f);
    EXPECT_DOUBLE_EQ(g.largeur(), 600);
    EXPECT_DOUBLE_EQ(g.gauche(), 9000 / 2.0 - 300);   // centred
}

// The result is the smaller of the two frame-to-picture ratios, and the shown size comes back
// through l and h. For example 9000 / 45000 gives 0.2 with l = 9000. A picture of zero size yields
// 0 instead of a division by zero.
TEST(Vue, GetEchelle)
{
    double l = 0, h = 0;
    EXPECT_DOUBLE_EQ(get_echelle(9000, 6000, 45000, 30000, l, h), 0.2);
    EXPECT_DOUBLE_EQ(l, 9000);
    EXPECT_DOUBLE_EQ(get_echelle(9000, 6000, 9000, 3000, l, h), 1);
    EXPECT_DOUBLE_EQ(h, 3000);
    EXPECT_DOUBLE_EQ(get_echelle(9000, 6000, 300, 6000, l, h), 1);
    EXPECT_DOUBLE_EQ(l, 300);
    EXPECT_DOUBLE_EQ(get_echelle(9000, 6000, 0, 0, l, h), 0);
}

TEST(Vue, CentrageEtDefilement)
{
    GeometrieVue g;
    g.fixe_cadre(9000, 6000);
    g.fixe_image(1500, 1500);
    g.fixe_zoom(1);
    // At zoom 1, a 1500 × 1500 picture is smaller than the frame, so it is centred: left (9000 −
    // 1500) / 2 = 3750, top (6000 − 1500) / 2 = 2250.
    g.Picture1_Posit();
    EXPECT_FALSE(g.HScroll1().visible);
    EXPECT_DOUBLE_EQ(g.gauche(), 3750);
    EXPECT_DOUBLE_EQ(g.haut(), 2250);

    // Scrolled to the end, the right edge meets the frame's within one unit, for any frame.
    for (double cadre : {9000.0, 9005.0, 9014.0, 8997.0}) {
        // The frame widths that are not multiples of 10 check the rounding of the steps and of the
        // scroll maximum.
        g.fixe_cadre(cadre, 6000);
        g.fixe_image(45000, 30000);
        g.fixe_zoom(1);
        g.Picture1_Posit();
        ASSERT_TRUE(g.HScroll1().visible);
        // The large step is a tenth of the frame width and the small step a hundredth, each
        // rounded to the nearest integer.
        EXPECT_EQ(g.HScroll1().grand_pas, int(std::nearbyint(cadre / 10)));
        EXPECT_EQ(g.HScroll1().petit_pas, int(std::nearbyint(cadre / 100)));
        g.defile_horizontal(g.HScroll1().maximum);
        EXPECT_LE(std::fabs(g.gauche() + g.largeur() - cadre), 10) << cadre;
        g.defile_horizontal(g.HScroll1().maximum + 50);   // clamped
        EXPECT_LE(std::fabs(g.gauche() + g.largeur() - cadre), 10) << cadre;
    }
    // One scroll unit moves the picture by 10 twips: (30000 − 6000) / 10 = 2400, and 100 units put
    // the top at −1000.
    EXPECT_EQ(g.VScroll1().maximum, 2400);
    g.defile_vertical(100);
    EXPECT_DOUBLE_EQ(g.haut(), -1000);

    // Zooming out: a left beyond the right end comes back to it; beyond the view, to 0.
    g.fixe_cadre(9000, 6000);
    g.defile_horizontal(500);
    // At zoom 1, the value 500 set just before puts the left edge at −5000. At 25 % the picture is
    // 11250 wide, so the maximum becomes (11250 − 9000) / 10 = 225. The value is brought back to
    // 225, which puts the left edge at −2250.
    g.fixe_zoom(0.25f);
    g.Picture1_Posit();
    EXPECT_EQ(g.HScroll1().maximum, 225);
    EXPECT_EQ(g.HScroll1().valeur, 225);
    EXPECT_DOUBLE_EQ(g.gauche(), -2250);
    g.fixe_zoom(1);
    g.Picture1_Posit();
    // The value 3600 is the maximum at zoom 1 and puts the left edge at −36000. That lies beyond
    // the whole 11250-wide picture at 25 %, so the position resets to 0 instead of stopping at the
    // maximum.
    g.defile_horizontal(3600);
    g.fixe_zoom(0.25f);
    g.Picture1_Posit();
    EXPECT_DOUBLE_EQ(g.gauche(), 0);
}

TEST(Vue, PartieVisibleBorneeParLeCadre)
{
    GeometrieVue g;
    g.fixe_cadre(18000, 12000);
    // At 1600 % a 90000-wide picture spans 1440000 view twips. Scrolled by 5000 units, the visible
    // part starts at 50000 and is exactly the size of the frame.
    g.fixe_image(6000 * 15.0, 4000 * 15.0);
    g.fixe_zoom(16);
    g.Picture1_Posit();
    g.defile_horizontal(5000);
    const QRectF v = g.partie_visible();
    EXPECT_DOUBLE_EQ(v.width(), 18000);
    EXPECT_DOUBLE_EQ(v.height(), 12000);
    EXPECT_DOUBLE_EQ(v.left(), 50000);
}

TEST(Vecteurs, SelectObj)
{
    // select_obj returns the vector's number counted from 1, or −1 when nothing is hit, and sets
    // debut to tell whether the start was hit. The reach is strict and shrinks or grows as 1/zoom
    // in picture twips.
    document_duplication d;
    d.ajoute_vecteur(0, 0, 1000, 0, 2);
    d.ajoute_vecteur(50, 50, 2000, 2000, 2);
    struct Cas {
        double zoom, x, y;
        int attendu;
        bool debut;
    };
    const Cas cas[] = {
        {1, 60, 60, 1, true},          // both starts within reach: the lower number
        {1, 1000, 50, 1, false},       // the end of vector 1
        {1, 100, 0, 2, true},          // 100 is not within 100 of vector 1's start
        {1, 2100, 1901, -1, false},      // strictly within 100
        {1, 2050, 1950, 2, false},
        {2, 2098, 0, 1, false},        // at 200 %: within 50 picture twips
        {2, 2102, 0, -1, false},
        {0.5, 599.5, 0, 1, false},     // at 50 %: within 200 picture twips
        {0.5, 600.5, 0, -1, false},
    };
    for (const Cas& c : cas) {
        // debut starts as the opposite of the expected value, so the check below proves that
        // select_obj wrote it.
        bool debut = !c.debut;
        EXPECT_EQ(select_obj(d, c.zoom, c.x, c.y, debut), c.attendu) << c.x << "," << c.y << " @" << c.zoom;
        if (c.attendu > 0) {
            EXPECT_EQ(debut, c.debut) << c.x;
        }
    }
}

TEST(Vecteurs, EtiquettesEtInfobulles)
{
    vecteur v;
    v.Xf = 1134;
    // The length is 1134 / 567 = 2 cm, written with four decimals. The label centre is the
    // segment's midpoint (567, 0) multiplied by the zoom of 2.
    const Etiquette e = etiquette_vecteur(v, 2, 567);
    EXPECT_EQ(e.texte, QStringLiteral("2,0000Cm"));
    EXPECT_EQ(e.centre, QPointF(1134, 0));
    // Only the part before the first line break is kept, with its spaces trimmed, and it is joined
    // to the distance by " - ". An empty name leaves the distance alone, and a zero scale shows
    // ##### in place of the number.
    v.Nom = QStringLiteral("  Manche \r\nsuite");
    EXPECT_EQ(infobulle_vecteur(v, 567), QStringLiteral("Manche - Distance mesurée =2,0000Cm"));
    v.Nom = QStringLiteral("Caisse\nbas");
    EXPECT_EQ(infobulle_vecteur(v, 567), QStringLiteral("Caisse - Distance mesurée =2,0000Cm"));
    v.Nom.clear();
    EXPECT_EQ(infobulle_vecteur(v, 567), QStringLiteral("Distance mesurée =2,0000Cm"));
    EXPECT_EQ(infobulle_vecteur(v, 0), QStringLiteral("Distance mesurée =#####Cm"));
}

namespace {
QImage image_degrade(int l, int h)
{
    // Red is x mod 256 and green is y mod 256, so within 256 pixels each colour identifies the
    // picture pixel it came from.
    QImage im(l, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x)
            im.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    return im;
}
} // namespace

TEST(Rendu, SeuleLaPartieVisibleEstPeinte)
{
    document_duplication d;
    d.image = image_degrade(100, 80);
    QImage vue(50, 40, QImage::Format_RGB32);
    kvn::Surface s(&vue);
    // At 200 %, the view's corner shown is at 300, 150 view twips (20, 10 view pixels).
    s.fixe_echelle(300, 150, 300 + 50 * 15, 150 + 40 * 15);
    redessine_vue(s, d, 2, false, nullptr);
    s.termine();
    // At 200 % each picture pixel covers two view pixels. View pixel i is sampled at its centre
    // and maps to picture column (20 + i + 0.5) / 2, truncated; for example, i = 0 reads column 10
    // and j = 0 reads row 5.
    for (const auto& [i, j] : {std::pair{0, 0}, {1, 0}, {2, 3}, {49, 39}, {17, 22}}) {
        const int px = int((20 + i + 0.5) / 2), py = int((10 + j + 0.5) / 2);
        EXPECT_EQ(vue.pixel(i, j), d.image.pixel(px, py)) << i << "," << j;
    }
}

TEST(Rendu, VecteursEtPoigneesEnOuExclusif)
{
    document_duplication d;
    d.image = image_degrade(200, 100);
    d.echelle_cm = 567;
    d.ajoute_vecteur(150, 150, 2500, 1200, 2);
    d.ajoute_vecteur(-1e8f, 600, 1e8f, 600, 3);    // far beyond the picture both ways
    QImage vue(200, 100, QImage::Format_RGB32);
    kvn::Surface s(&vue);
    std::vector<Etiquette> etiquettes;
    redessine_vue(s, d, 1, false, &etiquettes);
    s.termine();
    ASSERT_EQ(etiquettes.size(), 2u);
    EXPECT_TRUE(etiquettes[0].visible);
    // The midpoint of (150, 150)–(2500, 1200) at zoom 1 is (1325, 675).
    EXPECT_EQ(etiquettes[0].centre, QPointF(1325, 675));
    // The second line crosses the whole view at 40 pixels down.
    EXPECT_NE(vue.pixel(5, 40), d.image.pixel(5, 40));
    EXPECT_NE(vue.pixel(195, 40), d.image.pixel(195, 40));

    // In this mode a stroke drawn twice must leave the view exactly as it was; this is checked for
    // both the line and the handles.
    const QImage avant = vue;
    s.fixe_mode_dessin(kvn::mode_non_xor);
    dessine_trait_vecteur(s, d.vecteurs[0], 1, ecrit_trait);
    s.termine();
    EXPECT_NE(vue, avant);
    dessine_trait_vecteur(s, d.vecteurs[0], 1, ecrit_trait);
    s.termine();
    EXPECT_EQ(vue, avant);
    draw_poignee_obj(s, d.vecteurs[0], 1);
    s.termine();
    EXPECT_NE(vue, avant);
    draw_poignee_obj(s, d.vecteurs[0], 1);
    s.termine();
    EXPECT_EQ(vue, avant);

    // With the flag set to true, the labels of both vectors are reported as hidden.
    redessine_vue(s, d, 1, true, &etiquettes);
    EXPECT_FALSE(etiquettes[0].visible);
    EXPECT_FALSE(etiquettes[1].visible);
}

TEST(Rendu, ImageSeuleAjusteeALaSurface)
{
    QImage page(300, 300, QImage::Format_RGB32);
    kvn::Surface s(&page);
    s.fixe_couleur_fond(0xFFFFFF);
    QImage im(200, 100, QImage::Format_RGB32);
    im.fill(Qt::black);
    // A 200 × 100 picture on a 300 × 300 page scales by min(300 / 200, 300 / 100) = 1.5 and covers
    // 300 × 150. The pixel (299, 149) is therefore black, and (10, 151), just below the picture,
    // keeps the white background.
    const double r = dessine_image_seule(s, im);
    s.termine();
    EXPECT_DOUBLE_EQ(r, 1.5);
    EXPECT_EQ(page.pixel(299, 149) & 0xFFFFFF, 0u);
    EXPECT_EQ(page.pixel(10, 151) & 0xFFFFFF, 0xFFFFFFu);
}
