#include "cercle_trois_points.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace kvn;

namespace {
struct CasCercle {
    double x1, y1, x2, y2, x3, y3;
    double rayon, a, b;
};
} // namespace

TEST(CercleTroisPoints, RayonEtCentre)
{
    const CasCercle cas[] = {
        {0, 10, 10, 0, 0, -10, 10, 0, 0},
        {-3, 4, 5, 0, 3, 4, 5, 0, 0},
        // The first two points share their X: the centre's X comes from another pair.
        {0, -3, 0, 3, -1, 0, 5, 4, 0},
        {5, 0, 5, 8, 1, 4, 4, 5, 4},
        {0, 10, 0, -10, 10, 0, 10, 0, 0},
        // Points of a circle of 5670 twips around (3000, 2000).
        {3000 + 5670, 2000, 3000, 2000 + 5670, 3000 - 5670, 2000, 5670, 3000, 2000},
        // Second and third points with the same X, and the first two with the same Y.
        {-7, 3, 13, 3, 13, 27, std::hypot(10, 12), 3, 15},
    };
    for (const CasCercle& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " " << c.x3 << ","
                                        << c.y3);
        const auto cercle = cercle_trois_points(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
        ASSERT_TRUE(cercle.has_value());
        EXPECT_NEAR(cercle->rayon, c.rayon, 1e-9 * c.rayon);
        EXPECT_NEAR(cercle->a, c.a, 1e-9 * c.rayon);
        EXPECT_NEAR(cercle->b, c.b, 1e-9 * c.rayon);
    }
}

TEST(CercleTroisPoints, PasDeCercle)
{
    const double cas[][6] = {
        {0, 0, 10, 10, 20, 20},       // on one line
        {0, 5, 0, 9, 0, -4},          // on one vertical line (all X equal)
        {1, 1, 1, 1, 5, 7},           // first two equal
        {1, 1, 5, 7, 5, 7},           // last two equal
        {2, 3, 2, 3, 2, 3},           // all equal
        {0.1, 0.2, 0.2, 0.4, 0.3, 0.6},   // aligned, not exactly representable
        {1e300, 1e300, -1e300, 1e300, 0, -1e300},   // overflowing arithmetic
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << " " << c[2] << "," << c[3] << " " << c[4] << ","
                                        << c[5]);
        EXPECT_FALSE(cercle_trois_points(c[0], c[1], c[2], c[3], c[4], c[5]).has_value());
        const RayonArc r = rayon_arc_cm(c[0], c[1], c[2], c[3], c[4], c[5], 1, 567);
        EXPECT_FALSE(r.rayon_cm.has_value());
        EXPECT_EQ(r.texte, QStringLiteral("Les trois points ne définissent pas un arc de cercle."));
    }
}

TEST(CercleTroisPoints, RayonEnCentimetres)
{
    struct Cas {
        double pts[6];
        float zoom, echelle;
        QString texte;
    };
    const Cas cas[] = {
        {{0, 10, 10, 0, 0, -10}, 1, 1, QStringLiteral("10")},
        {{-3, 4, 5, 0, 3, 4}, 1, 1, QStringLiteral("5")},
        {{5670, 0, 0, 5670, -5670, 0}, 1, 567, QStringLiteral("10")},
        // At zoom 200 % the same arc shows twice as large in view twips.
        {{11340, 0, 0, 11340, -11340, 0}, 2, 567, QStringLiteral("10")},
        {{0, 1134, 1134, 0, 0, -1134}, 0.5f, 567, QStringLiteral("4")},
        {{0, -3, 0, 3, -1, 0}, 1, 2, QStringLiteral("2,5")},
    };
    for (const Cas& c : cas) {
        const RayonArc r = rayon_arc_cm(c.pts[0], c.pts[1], c.pts[2], c.pts[3], c.pts[4], c.pts[5], c.zoom, c.echelle);
        ASSERT_TRUE(r.rayon_cm.has_value()) << c.texte.toStdString();
        EXPECT_EQ(r.texte, c.texte);
    }
}

TEST(CercleTroisPoints, ZoomOuEchelleInutilisable)
{
    const float cas[][2] = {{0, 567}, {1, 0}, {-1, 567}, {1, -567}, {NAN, 567}, {1, INFINITY}};
    for (const auto& c : cas) {
        const RayonArc r = rayon_arc_cm(0, 10, 10, 0, 0, -10, c[0], c[1]);
        EXPECT_FALSE(r.rayon_cm.has_value());
        EXPECT_EQ(r.texte, k_message_echelle_nulle);
    }
}
