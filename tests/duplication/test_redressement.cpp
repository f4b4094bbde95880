// Perspective rectification: lengths read true anywhere in the plane of a photo taken at an
// angle, and corners that cannot be a rectangle are refused.
#include "photo_inclinee.h"
#include "redressement.h"
#include <QPolygonF>
#include <gtest/gtest.h>
#include <vector>

using aide::CameraInclinee;
using kvn::PhotoRedressee;

namespace {

constexpr double k_pas = 5;        // dots every 5 cm
constexpr double k_rayon = 0.5;    // of 1 cm across

// Black dots on white paper, on a 5 cm lattice.
int dessin_de_points(QPointF p)
{
    const double dx = p.x() - k_pas * std::round(p.x() / k_pas), dy = p.y() - k_pas * std::round(p.y() / k_pas);
    return dx * dx + dy * dy <= k_rayon * k_rayon ? 0 : 255;
}

// An A4 sheet lying on the drawing around the aimed point (cm), as the user sees its corners.
QPolygonF feuille_a4(QPointF haut_gauche = QPointF(4.5, 5.15))
{
    const double x = haut_gauche.x(), y = haut_gauche.y();
    return QPolygonF({QPointF(x, y), QPointF(x + 21, y), QPointF(x + 21, y + 29.7), QPointF(x, y + 29.7)});
}

QPolygonF dans_la_photo(const CameraInclinee& c, const QPolygonF& dessin)
{
    QPolygonF r;
    for (QPointF p : dessin)
        r << c.projette(p);
    return r;
}

// Centres of the dark dots of a picture whose area is that of a whole dot (±25 %).
std::vector<QPointF> centres_des_points(const QImage& im, double aire_attendue)
{
    std::vector<QPointF> centres;
    std::vector<uchar> vu(size_t(im.width()) * size_t(im.height()), 0);
    std::vector<QPoint> pile;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            if (vu[size_t(y) * size_t(im.width()) + size_t(x)] || qGray(im.pixel(x, y)) >= 128)
                continue;
            double sx = 0, sy = 0, poids = 0;
            pile.assign(1, QPoint(x, y));
            vu[size_t(y) * size_t(im.width()) + size_t(x)] = 1;
            while (!pile.empty()) {
                const QPoint q = pile.back();
                pile.pop_back();
                const double w = 255 - qGray(im.pixel(q));
                sx += w * q.x();
                sy += w * q.y();
                poids += w;
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = q + d;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= im.width() || n.y() >= im.height())
                        continue;
                    uchar& v = vu[size_t(n.y()) * size_t(im.width()) + size_t(n.x())];
                    if (!v && qGray(im.pixel(n)) < 250) {
                        v = 1;
                        pile.push_back(n);
                    }
                }
            }
            // Darkness-weighted: an antialiased dot of radius r weighs its area in full black.
            const double aire = poids / 255;
            if (aire > 0.75 * aire_attendue && aire < 1.25 * aire_attendue)
                centres.push_back(QPointF(sx / poids + 0.5, sy / poids + 0.5));
        }
    return centres;
}

struct Ecart {
    double pire = 0;      // largest relative error
    int paires = 0;
};

// Distances between lattice points compared with the truth, for pairs at least 10 cm apart.
Ecart ecart_des_longueurs(const std::vector<QPointF>& mesures_cm, const std::vector<QPoint>& indices)
{
    Ecart e;
    for (size_t i = 0; i < mesures_cm.size(); ++i)
        for (size_t j = i + 1; j < mesures_cm.size(); ++j) {
            const QPoint d = indices[i] - indices[j];
            const double vraie = k_pas * std::hypot(d.x(), d.y());
            if (vraie < 10)
                continue;
            const QPointF m = mesures_cm[i] - mesures_cm[j];
            e.pire = std::max(e.pire, std::fabs(std::hypot(m.x(), m.y()) - vraie) / vraie);
            ++e.paires;
        }
    return e;
}

} // namespace

TEST(Redressement, LongueursJustesPartoutDansLePlan)
{
    const CameraInclinee camera;
    const QImage photo = camera.photographie(dessin_de_points);
    const QPolygonF coins = dans_la_photo(camera, feuille_a4());

    // Before: read with one scale taken along the sheet's top edge, lengths are far off.
    {
        const double echelle = QLineF(coins[0], coins[1]).length() / 21;
        std::vector<QPointF> mesures;
        std::vector<QPoint> indices;
        for (int j = -8; j <= 11; ++j)
            for (int i = -16; i <= 22; ++i) {
                const QPointF p = camera.projette(QPointF(i * k_pas, j * k_pas));
                if (p.x() > 20 && p.y() > 20 && p.x() < photo.width() - 20 && p.y() < photo.height() - 20) {
                    mesures.push_back(p / echelle);
                    indices.push_back(QPoint(i, j));
                }
            }
        const Ecart avant = ecart_des_longueurs(mesures, indices);
        EXPECT_GT(avant.paires, 100);
        EXPECT_GT(avant.pire, 0.05);
    }

    const PhotoRedressee r = kvn::redresse_photo(photo, coins, 21, 29.7);
    ASSERT_TRUE(r.erreur.isEmpty()) << r.erreur.toStdString();
    ASSERT_FALSE(r.image.isNull());
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(r.image.format(), QImage::Format_RGB888);
    // No loss in the sheet: at least the photo's density along each of its sides.
    for (int i = 0; i < 4; ++i) {
        const double cote_cm = i % 2 ? 29.7 : 21;
        EXPECT_GE(r.pixels_par_cm * cote_cm, QLineF(coins[i], coins[(i + 1) % 4]).length() - 1) << i;
    }

    // After: the dots found in the rectified picture, placed on the lattice from the one
    // nearest the middle.
    const std::vector<QPointF> centres =
        centres_des_points(r.image, M_PI * std::pow(k_rayon * r.pixels_par_cm, 2));
    ASSERT_GT(centres.size(), 60u);
    const QPointF milieu(r.image.width() / 2.0, r.image.height() / 2.0);
    const QPointF origine = *std::min_element(centres.begin(), centres.end(), [&](QPointF a, QPointF b) {
        return QLineF(a, milieu).length() < QLineF(b, milieu).length();
    });
    std::vector<QPointF> mesures;
    std::vector<QPoint> indices;
    double hors_feuille = 0;
    for (QPointF c : centres) {
        const QPointF cm = (c - origine) / r.pixels_par_cm;
        mesures.push_back(cm);
        indices.push_back(QPoint(int(std::lround(cm.x() / k_pas)), int(std::lround(cm.y() / k_pas))));
        hors_feuille = std::max(hors_feuille, std::hypot(cm.x(), cm.y()));
    }
    // The whole photo is there, not only the sheet (whose diagonal is 36 cm).
    EXPECT_GT(hors_feuille, 45);
    const Ecart apres = ecart_des_longueurs(mesures, indices);
    EXPECT_GT(apres.paires, 1000);
    EXPECT_LT(apres.pire, 0.003) << "sur " << apres.paires << " paires";
}

TEST(Redressement, CoinsRefuses)
{
    const QImage photo(400, 300, QImage::Format_RGB32);
    struct Cas {
        const char* nom;
        QPolygonF coins;
        double largeur, hauteur;
        const char* dans_le_message;
    };
    const double nan = std::nan("");
    const Cas cas[] = {
        {"trois coins alignés", QPolygonF({{10, 10}, {200, 10}, {390, 10}, {100, 250}}), 21, 29.7, "aligné"},
        {"presque alignés", QPolygonF({{10, 10}, {200, 10.5}, {390, 11}, {100, 250}}), 21, 29.7, "aligné"},
        {"croisé", QPolygonF({{10, 10}, {300, 250}, {300, 10}, {10, 250}}), 21, 29.7, "croisée"},
        {"rentrant", QPolygonF({{10, 10}, {300, 10}, {100, 60}, {10, 250}}), 21, 29.7, "rentrante"},
        {"sens inverse", QPolygonF({{10, 10}, {10, 250}, {300, 250}, {300, 10}}), 21, 29.7, "ordre"},
        {"coins confondus", QPolygonF({{10, 10}, {10.2, 10.2}, {300, 250}, {10, 250}}), 21, 29.7, "confondus"},
        {"hors de la photo", QPolygonF({{10, 10}, {300, 10}, {300, 250}, {-401, 250}}), 21, 29.7, "hors de la photo"},
        {"bien au-dessous", QPolygonF({{10, 10}, {300, 10}, {300, 601}, {10, 250}}), 21, 29.7, "hors de la photo"},
        {"coin sans position", QPolygonF({{10, 10}, {300, 10}, {nan, 250}, {10, 250}}), 21, 29.7, "position"},
        {"trois coins", QPolygonF({{10, 10}, {300, 10}, {300, 250}}), 21, 29.7, "quatre coins"},
        {"largeur nulle", QPolygonF({{10, 10}, {300, 10}, {300, 250}, {10, 250}}), 0, 29.7, "positives"},
        {"hauteur négative", QPolygonF({{10, 10}, {300, 10}, {300, 250}, {10, 250}}), 21, -1, "positives"},
        {"hauteur non nombre", QPolygonF({{10, 10}, {300, 10}, {300, 250}, {10, 250}}), 21, nan, "positives"},
    };
    for (const Cas& c : cas) {
        const PhotoRedressee r = kvn::redresse_photo(photo, c.coins, c.largeur, c.hauteur);
        EXPECT_TRUE(r.image.isNull()) << c.nom;
        EXPECT_EQ(r.pixels_par_cm, 0) << c.nom;
        EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(c.dans_le_message))) << c.nom << " : " << r.erreur.toStdString();
    }
    // A corner just outside the photo (less than its size) is fine: a sheet may be cut.
    const PhotoRedressee coupe = kvn::redresse_photo(photo, QPolygonF({{10, 10}, {300, 10}, {300, 250}, {-300, 290}}), 21, 29.7);
    EXPECT_TRUE(coupe.erreur.isEmpty()) << coupe.erreur.toStdString();
    EXPECT_TRUE(kvn::redresse_photo(QImage(), QPolygonF({{10, 10}, {300, 10}, {300, 250}, {10, 250}}), 21, 29.7)
                    .erreur.contains(QStringLiteral("Aucune photo")));
}

TEST(Redressement, SansPerspectiveLaPhotoGardeSesPixels)
{
    // A square-on photo of a 20 × 10 cm rectangle at 10 px/cm: the same picture comes back,
    // pixel for pixel, with its scale.
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            photo.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    const PhotoRedressee r = kvn::redresse_photo(photo, QPolygonF({{50, 50}, {250, 50}, {250, 150}, {50, 150}}), 20, 10);
    ASSERT_TRUE(r.erreur.isEmpty());
    EXPECT_DOUBLE_EQ(r.pixels_par_cm, 10);
    ASSERT_EQ(r.image.size(), photo.size());
    EXPECT_EQ(r.image, photo.convertToFormat(QImage::Format_RGB888));
}

TEST(Redressement, SortieTropGrandeReduite)
{
    const CameraInclinee camera;
    const QImage photo = camera.photographie([](QPointF) { return 200; }, 1);
    const QPolygonF coins = dans_la_photo(camera, feuille_a4());
    const PhotoRedressee entiere = kvn::duplication::redresse_photo(photo, coins, 21, 29.7, 1'000'000'000);
    ASSERT_TRUE(entiere.erreur.isEmpty());
    const qint64 pixels = qint64(entiere.image.width()) * entiere.image.height();
    const PhotoRedressee reduite = kvn::duplication::redresse_photo(photo, coins, 21, 29.7, pixels / 4);
    ASSERT_TRUE(reduite.erreur.isEmpty());
    EXPECT_LE(qint64(reduite.image.width()) * reduite.image.height(), pixels / 4);
    EXPECT_NEAR(reduite.pixels_par_cm, entiere.pixels_par_cm / 2, entiere.pixels_par_cm * 0.01);
    EXPECT_NEAR(reduite.image.width(), entiere.image.width() / 2.0, 2);
    EXPECT_TRUE(reduite.message.contains(QStringLiteral("réduite"))) << reduite.message.toStdString();
    EXPECT_TRUE(entiere.message.isEmpty());
}

TEST(Redressement, HorizonDansLaPhoto)
{
    // A sheet seen very low: the plane's horizon crosses the photo just above it. What lies
    // beyond it is no part of the plane, and the plane shown stops a few sheets away.
    QImage photo(200, 150, QImage::Format_RGB32);
    photo.fill(QColor(90, 90, 90));
    const QPolygonF coins({{95, 37.5}, {105, 37.5}, {175, 147.5}, {25, 147.5}});
    const PhotoRedressee r = kvn::duplication::redresse_photo(photo, coins, 21, 29.7, 2'000'000);
    ASSERT_TRUE(r.erreur.isEmpty()) << r.erreur.toStdString();
    ASSERT_FALSE(r.image.isNull());
    EXPECT_LE(r.image.width(), std::ceil(9 * 21 * r.pixels_par_cm) + 1);
    EXPECT_LE(r.image.height(), std::ceil(9 * 29.7 * r.pixels_par_cm) + 1);
    // The sheet itself is all photo.
    const QRect feuille = r.rectangle.toAlignedRect().adjusted(2, 2, -2, -2);
    ASSERT_TRUE(r.image.rect().contains(feuille));
    for (QPoint p : {feuille.topLeft(), feuille.topRight(), feuille.bottomLeft(), feuille.bottomRight(), feuille.center()})
        EXPECT_EQ(r.image.pixel(p), qRgb(90, 90, 90)) << p.x() << "," << p.y();
}
