// Loops driven by numbers read or typed: each has a bound, so an absurd number costs at
// most the bound and never a hang. Headstock objects with absurd counts are drawn too.
#include "dessin.h"
#include "objets_tete.h"
#include "rendu_tete.h"
#include "surface.h"
#include "texte.h"
#include "tuiles.h"
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Boucles, SegmentsDeBezier)
{
    const std::array<QPoint, 4> c{QPoint(0, 0), QPoint(100, 0), QPoint(100, 100), QPoint(0, 100)};
    EXPECT_EQ(kvn::points_bezier(c, std::numeric_limits<int>::max()).size(), 100001u);
    for (int n : {0, -7, std::numeric_limits<int>::min()})
        EXPECT_TRUE(kvn::points_bezier(c, n).empty()) << n;
}

// The box of the pixels that are no longer white.
QRect encre(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(Boucles, PointsDuPolygone)
{
    // 2000 points announced with no bound: rows 0 to 39 of 50 points each. Only the first
    // 501 are read, rows 0 to 10, so nothing is drawn below row 11.
    QString coordonnees;
    for (int i = 0; i < 2000; ++i)
        coordonnees += QStringLiteral("%1;%2;").arg(i % 50).arg(i / 50);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        kvn::Surface s(&image);
        s.fixe_mode_echelle(kvn::echelle_pixels);
        kvn::dessine_polygone(s, coordonnees, std::numeric_limits<int>::max(), 0, 1, 0);
    }
    const QRect coupe = encre(image);
    EXPECT_FALSE(coupe.isEmpty());
    EXPECT_GE(coupe.bottom(), 9);
    EXPECT_LE(coupe.bottom(), 11);
    EXPECT_GE(coupe.right(), 48);

    // 400 points announced, three fields given: the polygon (1, 2) (3, 0) and nothing more.
    image.fill(Qt::white);
    {
        kvn::Surface s(&image);
        s.fixe_mode_echelle(kvn::echelle_pixels);
        kvn::dessine_polygone(s, QStringLiteral("1;2;3"), 400, 0, 1, 0);
    }
    const QRect court = encre(image);
    EXPECT_LE(court.right(), 4);
    EXPECT_LE(court.bottom(), 3);
}

TEST(Boucles, FeuillesEtQuadrillage)
{
    using kvn::GeometrieTuiles;
    GeometrieTuiles g;
    g.pas_x = g.pas_y = 1e-6;   // a scale or factor close to zero
    const kvn::ZoneImpression z = kvn::ordonne_zone(0, 0, 1e6, 1e6);
    EXPECT_GT(kvn::nombre_feuilles(z, g), kvn::k_feuilles_maxi);
    EXPECT_TRUE(kvn::origines_feuilles(z, g).empty());
    // Lines of a tile: tiny steps, huge tiles, non-finite places.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_LE(kvn::lignes_echelle1(0, -100, 1e-9, 0, 1e12, 1e300, 1000).size(), 100000u);
    EXPECT_TRUE(kvn::lignes_echelle1(nan, -100, 567, 0, 1e4, 1e300, 1000).empty());
    EXPECT_TRUE(kvn::lignes_echelle1(0, -100, 567, nan, 1e4, 1e300, 1000).empty());
    EXPECT_TRUE(kvn::lignes_echelle1(0, -100, 0, 0, 1e4, 1e300, 1000).empty());
    EXPECT_EQ(kvn::lignes_une_page(0, 1e-300).size(), 301u);
}

TEST(Boucles, RemplaceTout)
{
    // Each pass moves the occurrence by one place: a short text is done, a long one stops
    // after a bounded amount of reading.
    EXPECT_EQ(kvn::remplace_tout(QStringLiteral("aaaab"), QStringLiteral("ab"), QStringLiteral("ba")), QStringLiteral("baaaa"));
    const QString t = QString(1000000, u'a') + u'b';
    const QString r = kvn::remplace_tout(t, QStringLiteral("ab"), QStringLiteral("ba"));
    EXPECT_EQ(r.size(), t.size());
    EXPECT_NE(r, t);
}

// Headstock objects whose numbers come from a file: segment counts, sizes, radii, text
// sizes far out of range. Drawing returns and leaves the surface usable.
TEST(Boucles, ObjetsDeTeteAbsurdes)
{
    kvn::DocumentTete doc;
    doc.ajoute_objet(kvn::type_bezier, QStringLiteral("X0=0;Y0=0;X1=1e300;Y1=-1e300;X2=5;Y2=5;X3=9;Y3=9;Steps=1e12;Symetrie=1"));
    doc.ajoute_objet(kvn::type_bezier, QStringLiteral("X0=0;Y0=0;X1=10;Y1=10;X2=20;Y2=0;X3=30;Y3=10;Steps=2147483647"));
    doc.ajoute_objet(kvn::type_cercle, QStringLiteral("X=0;Y=0;Rayon=1e308;AngleDeb=-1e300;AngleFin=1e300;Symetrie=1"));
    doc.ajoute_objet(kvn::type_texte, QStringLiteral("txt=Korvane;X=0;Y=-10;fntsize=1e30;Orien=1e20"));
    doc.ajoute_objet(kvn::type_rectangle, QStringLiteral("X=-1e300;Y=0;Width=1e300;Height=-1e300"));
    doc.ajoute_objet(kvn::type_mecanique, QStringLiteral("X=1e9;Y=nan;Rayon=-1e9;Numcorde=1e12"));
    doc.ajoute_objet(kvn::type_logo, QStringLiteral("X=0;Y=0;w=1e9;h=1e9;fic=/dev/zero"));
    doc.nbcordes = 255;
    doc.ecartement = QStringLiteral("1e300");
    QImage image(200, 150, QImage::Format_RGB32);
    kvn::Surface s(&image);
    kvn::RenduTete rendu(doc);
    rendu.Drawbastete(s, 50);
    rendu.redessine_tous_objets(s);
    // Still drawing as asked after all of them.
    s.fixe_mode_echelle(kvn::echelle_pixels);
    s.fixe_mode_dessin(kvn::mode_copie);
    s.fixe_largeur_trait(1);
    s.ligne(0, 140, 199, 140, kvn::RGB(0, 0, 255));
    s.termine();
    EXPECT_EQ(image.pixel(100, 140), qRgb(0, 0, 255));
}

} // namespace
