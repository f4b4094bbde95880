/*
 * Rectifies a photo onto the plane of a rectangle of known size. coins_refuses checks the corners,
 * rectangle_vers_quadrilatere gives the map from the plane (cm) to the photo, and its inverse
 * bounds the part of the plane the photo shows. redresse_photo then picks a pixel density, sizes
 * and caps the output, and chains three 3 × 3 matrices into one map from output pixels to photo
 * sampling positions. remplit_lignes samples the photo bilinearly along that map, with bands of
 * rows shared among up to eight threads that only read the photo and each write their own rows.
 */
#include "redressement.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace kvn {

namespace duplication {

namespace {

// Corner names for the French messages, in the order the corners are expected: coins[i] is named
// by k_noms_coins[i].
const char* const k_noms_coins[4] = {"haut gauche", "haut droit", "bas droit", "bas gauche"};
// Sine of the smallest angle accepted at a corner (half a degree): below, three corners
// are taken as lying on one line.
const double k_sinus_min = std::sin(0.5 * M_PI / 180);
// Largest side of the rectangle (cm) and most of the plane shown around it (in rectangle
// sizes on each side): beyond, the photo nears its horizon and carries nothing useful.
constexpr double k_cote_max_cm = 10000;
constexpr double k_marge_rectangles = 4;

// The z of the cross product: positive when b turns clockwise from a on screen, where y grows
// downwards.
double produit_vectoriel(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }
double longueur(QPointF a) { return std::hypot(a.x(), a.y()); }

// Two colours mixed with weights a + b = 256, two channels at a time.
inline quint32 melange(quint32 x, quint32 a, quint32 y, quint32 b)
{
    // Red and blue sit 16 bits apart, and each weighted channel is at most 255 × 256 = 0xff00, so
    // the two products never carry into each other. Example: x = 0x00ff0000, y = 0, a = b = 128
    // gives red 127.
    quint32 t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
    t = (t >> 8) & 0xff00ff;
    // Green and the top byte are brought down by 8 bits and weighted the same way; the × 256 of
    // the weights puts their results back in place, so only the mask is needed.
    x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
    return (x & 0xff00ff00) | t;
}

// What each worker reads: the map, plus both images' pixels, row strides and sizes. Rows are
// located through the strides, not the widths, so padded rows are handled.
struct Plan {
    // Row-major, applied as (m0 u + m1 v + m2, m3 u + m4 v + m5) / (m6 u + m7 v + m8).
    std::array<double, 9> m;   // output pixel (u, v, 1) -> source position (x, y, w)
    // Four-byte pixels (RGB32 or ARGB32), read as 0xAARRGGBB words; the top byte is dropped when
    // writing.
    const uchar* source;
    qsizetype pas_source;
    int largeur_source, hauteur_source;
    uchar* sortie;
    qsizetype pas_sortie;
    int largeur_sortie;
};

// Output pixels are computed exactly every few pixels and linearly in between (the
// perspective bends a row by far less than a 256th of a pixel over that span); positions
// are then fixed-point, 16 bits of fraction.
constexpr int k_bloc = 16;
constexpr qint64 k_un = 65536;

// Writes the colour's red, green and blue bytes in RGB888 order, dropping the top byte.
inline void ecrit_pixel(uchar* o, quint32 c)
{
    o[0] = uchar(c >> 16);
    o[1] = uchar(c >> 8);
    o[2] = uchar(c);
}

// Fills output rows debut up to fin excluded; several threads may call it at once on disjoint row
// ranges of the same Plan.
void remplit_lignes(const Plan& p, int debut, int fin)
{
    const int l = p.largeur_sortie;
    // Largest sample positions in fixed point: the last pixel's centre on each axis.
    const qint64 xmax = qint64(p.largeur_source - 1) * k_un, ymax = qint64(p.hauteur_source - 1) * k_un;
    const qint64 demi = k_un / 2;
    // Positions beyond this are outside the photo anyway (and stay far from overflow).
    const double borne = 4.0 * std::max(p.largeur_source, p.hauteur_source) + 16;
    // Clamping before the conversion keeps qint64 from overflowing near the horizon, where the
    // division grows without bound.
    auto fixe = [borne](double v) { return qint64(std::clamp(v, -borne, borne) * k_un); };
    for (int v = debut; v < fin; ++v) {
        uchar* ligne = p.sortie + v * p.pas_sortie;
        // The row's share of the three map rows, so only the u terms change along the row.
        const double bx = p.m[1] * v + p.m[2], by = p.m[4] * v + p.m[5], bw = p.m[7] * v + p.m[8];
        for (int u0 = 0; u0 < l; u0 += k_bloc) {
            const int u1 = std::min(u0 + k_bloc, l);
            // Exact map at both ends of the block; u1 is the first pixel of the next block, so
            // stepping over u1 - u0 pixels lands on it.
            const double w0 = p.m[6] * u0 + bw, w1 = p.m[6] * u1 + bw;
            if (w0 <= 0 || w1 <= 0) {
                // Beyond the photo's horizon (or reaching it): the paper's white.
                std::memset(ligne + 3 * u0, 0xff, size_t(3 * (u1 - u0)));
                continue;
            }
            qint64 x = fixe((p.m[0] * u0 + bx) / w0), y = fixe((p.m[3] * u0 + by) / w0);
            // Per-pixel step in fixed point; the integer division drops less than one 65536th of a
            // pixel from each step.
            const qint64 dx = (fixe((p.m[0] * u1 + bx) / w1) - x) / (u1 - u0);
            const qint64 dy = (fixe((p.m[3] * u1 + by) / w1) - y) / (u1 - u0);
            for (int u = u0; u < u1; ++u, x += dx, y += dy) {
                uchar* o = ligne + 3 * u;
                // Outside by more than half a pixel: the paper's white.
                if (x < -demi || x > xmax + demi || y < -demi || y > ymax + demi) {
                    o[0] = o[1] = o[2] = 0xff;
                    continue;
                }
                const qint64 xc = std::clamp<qint64>(x, 0, xmax), yc = std::clamp<qint64>(y, 0, ymax);
                const int x0 = int(xc >> 16), y0 = int(yc >> 16);
                // On the last column or row, x1 (y1) equals x0 (y0), so no pixel beyond the photo
                // is read.
                const int x1 = std::min(x0 + 1, p.largeur_source - 1), y1 = std::min(y0 + 1, p.hauteur_source - 1);
                // Weights in 256ths, rounded: a position on a pixel centre takes that pixel alone.
                const quint32 fx = quint32(((xc & 0xffff) + 128) >> 8), fy = quint32(((yc & 0xffff) + 128) >> 8);
                const auto* l0 = reinterpret_cast<const quint32*>(p.source + y0 * p.pas_source);
                const auto* l1 = reinterpret_cast<const quint32*>(p.source + y1 * p.pas_source);
                // Horizontal mixes on both rows, then a vertical mix of the two.
                const quint32 haut = melange(l0[x0], 256 - fx, l0[x1], fx);
                const quint32 bas = melange(l1[x0], 256 - fx, l1[x1], fx);
                ecrit_pixel(o, melange(haut, 256 - fy, bas, fy));
            }
        }
    }
}

// The product a · b of row-major 3 × 3 matrices: as a map, b applies first, then a.
std::array<double, 9> produit(const std::array<double, 9>& a, const std::array<double, 9>& b)
{
    std::array<double, 9> r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[size_t(3 * i + j)] += a[size_t(3 * i + k)] * b[size_t(3 * k + j)];
    return r;
}

// The photo's outline cut to the side of the plane it sees (w above `seuil`).
std::vector<QPointF> contour_visible(const Homographie& inverse, QSize photo, double seuil)
{
    const std::vector<QPointF> coins = {QPointF(0, 0), QPointF(photo.width(), 0),
                                        QPointF(photo.width(), photo.height()), QPointF(0, photo.height())};
    std::vector<QPointF> r;
    for (size_t i = 0; i < coins.size(); ++i) {
        const QPointF a = coins[i], b = coins[(i + 1) % coins.size()];
        // w of the inverse is affine in photo coordinates, so along an edge it changes linearly
        // and the crossing point below is exact. Each corner on the visible side is kept, plus
        // each point where an edge crosses the threshold; four corners below it give an empty
        // outline.
        const double wa = inverse.w(a) - seuil, wb = inverse.w(b) - seuil;
        if (wa >= 0)
            r.push_back(a);
        if ((wa >= 0) != (wb >= 0))
            r.push_back(a + (b - a) * (wa / (wa - wb)));
    }
    return r;
}

// Formats with the default locale's decimal mark.
QString nombre(double v, int decimales) { return QLocale().toString(v, 'f', decimales); }

} // namespace

QPointF Homographie::applique(QPointF p) const
{
    const double d = w(p);
    return QPointF((h[0] * p.x() + h[1] * p.y() + h[2]) / d, (h[3] * p.x() + h[4] * p.y() + h[5]) / d);
}

double Homographie::w(QPointF p) const { return h[6] * p.x() + h[7] * p.y() + h[8]; }

// Adjugate over determinant; the result is not rescaled to h[8] = 1. A near-zero or non-finite
// determinant gives nullopt.
std::optional<Homographie> Homographie::inverse() const
{
    const auto& m = h;
    // Cofactors of the first row; they also form the first column of the adjugate below.
    const double a = m[4] * m[8] - m[5] * m[7], b = m[5] * m[6] - m[3] * m[8], c = m[3] * m[7] - m[4] * m[6];
    const double det = m[0] * a + m[1] * b + m[2] * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-300)
        return std::nullopt;
    Homographie r;
    r.h = {a, m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
           b, m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
           c, m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    for (double& v : r.h)
        v /= det;
    return r;
}

// Needs four points (indexed without checks) that coins_refuses accepts; otherwise det below can
// be zero.
Homographie rectangle_vers_quadrilatere(const QPolygonF& coins, double largeur, double hauteur)
{
    // The unit square onto the corners, then the rectangle onto the unit square.
    const double x0 = coins[0].x(), y0 = coins[0].y(), x1 = coins[1].x(), y1 = coins[1].y();
    const double x2 = coins[2].x(), y2 = coins[2].y(), x3 = coins[3].x(), y3 = coins[3].y();
    // Zero for a parallelogram: the map is then affine and g = h = 0, e.g. (0,0), (2,0), (3,1),
    // (1,1) gives sx = 0 - 2 + 3 - 1 = 0 and sy = 0. Corners 0 to 3 are unit-square (0,0), (1,0),
    // (1,1), (0,1).
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    double g = 0, h = 0;
    if (sx != 0 || sy != 0) {
        const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        const double det = dx1 * dy2 - dx2 * dy1;
        g = (sx * dy2 - dx2 * sy) / det;
        h = (dx1 * sy - sx * dy1) / det;
    }
    Homographie carre;
    // With these rows, (1, 0) goes to (x1 - x0 + g x1 + x0) / (g + 1) = x1, and likewise each
    // unit-square corner goes to its point.
    carre.h = {x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1};
    // Applied first: shrinks the rectangle in cm onto the unit square.
    const std::array<double, 9> echelle = {1 / largeur, 0, 0, 0, 1 / hauteur, 0, 0, 0, 1};
    Homographie r;
    r.h = produit(carre.h, echelle);
    return r;
}

// Returns the first failure, checked in order: count, finite positions, no corner more than one
// photo size outside, no two corners within a pixel, no near-straight corner, then a convex
// outline turning the expected way.
QString coins_refuses(const QPolygonF& coins, QSize photo)
{
    if (coins.size() != 4)
        return QStringLiteral("Il faut les quatre coins du rectangle.");
    for (int i = 0; i < 4; ++i) {
        const QPointF c = coins[i];
        if (!std::isfinite(c.x()) || !std::isfinite(c.y()))
            return QStringLiteral("Le coin %1 n'a pas de position.").arg(QString::fromLatin1(k_noms_coins[i]));
        if (c.x() < -photo.width() || c.x() > 2.0 * photo.width() || c.y() < -photo.height()
            || c.y() > 2.0 * photo.height())
            return QStringLiteral("Le coin %1 est hors de la photo de plus que la taille de la photo.")
                .arg(QString::fromLatin1(k_noms_coins[i]));
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (longueur(coins[i] - coins[j]) < 1)
                return QStringLiteral("Les coins %1 et %2 sont confondus.")
                    .arg(QString::fromLatin1(k_noms_coins[i]), QString::fromLatin1(k_noms_coins[j]));
    // With y downwards, top-left (0,0), top-right (1,0), bottom-right (1,1), bottom-left (0,1)
    // turn positive: at top-left avant = (0,-1), apres = (1,0), cross = 1.
    int positifs = 0, negatifs = 0;
    for (int i = 0; i < 4; ++i) {
        // The edges into and out of corner i; their cross product over both lengths is the sine of
        // the turn there.
        const QPointF avant = coins[i] - coins[(i + 3) % 4], apres = coins[(i + 1) % 4] - coins[i];
        const double s = produit_vectoriel(avant, apres) / (longueur(avant) * longueur(apres));
        if (std::fabs(s) < k_sinus_min)
            return QStringLiteral("Le coin %1 est aligné avec ses deux voisins : ce n'est pas un rectangle vu en "
                                  "perspective.").arg(QString::fromLatin1(k_noms_coins[i]));
        (s > 0 ? positifs : negatifs)++;
    }
    if (positifs != 4 && negatifs != 4)
        return QStringLiteral("Les quatre coins forment une figure croisée ou rentrante : un rectangle vu en "
                              "perspective reste une figure convexe. Replacez les coins.");
    // All turns negative: convex but walked the other way, as when the corners are given right to
    // left.
    if (negatifs == 4)
        return QStringLiteral("Les coins ne sont pas dans l'ordre haut gauche, haut droit, bas droit, bas gauche "
                              "(tel que la photo les montre).");
    return {};
}

// Each refusal returns with erreur set and a null image; message is cleared on the refusals that
// come after it may have been set.
PhotoRedressee redresse_photo(const QImage& photo, const QPolygonF& coins, double largeur_cm, double hauteur_cm,
                              qint64 pixels_max)
{
    PhotoRedressee r;
    if (photo.isNull()) {
        r.erreur = QStringLiteral("Aucune photo à redresser.");
        return r;
    }
    // Written as a negation so that a NaN size is refused too.
    if (!(largeur_cm > 0 && largeur_cm <= k_cote_max_cm && hauteur_cm > 0 && hauteur_cm <= k_cote_max_cm)) {
        r.erreur = QStringLiteral("La largeur et la hauteur du rectangle doivent être des longueurs positives "
                                  "(au plus %1 cm).").arg(nombre(k_cote_max_cm, 0));
        return r;
    }
    r.erreur = coins_refuses(coins, photo.size());
    if (!r.erreur.isEmpty())
        return r;

    // vers_photo maps plane cm to photo pixels; vers_plan maps back.
    const Homographie vers_photo = rectangle_vers_quadrilatere(coins, largeur_cm, hauteur_cm);
    const std::optional<Homographie> vers_plan = vers_photo.inverse();
    if (!vers_plan) {
        r.erreur = QStringLiteral("Ces quatre coins ne donnent pas de redressement : replacez-les.");
        return r;
    }
    // The finest density of the rectangle: at one of its corners, along one of its sides.
    double p = 0, w_max = 0;
    // For s = (h0 x + h1 y + h2) / w, the derivative along x is ((h0 - s.x h6) / w, (h3 - s.y h6)
    // / w). Its length is photo pixels per cm along the rectangle's width; the second hypot is the
    // same along its height. p keeps the largest over the four corners.
    for (QPointF c : {QPointF(0, 0), QPointF(largeur_cm, 0), QPointF(largeur_cm, hauteur_cm), QPointF(0, hauteur_cm)}) {
        const auto& h = vers_photo.h;
        const QPointF s = vers_photo.applique(c);
        const double w = vers_photo.w(c);
        p = std::max({p, std::hypot(h[0] - s.x() * h[6], h[3] - s.y() * h[6]) / w,
                      std::hypot(h[1] - s.x() * h[7], h[4] - s.y() * h[7]) / w});
        // w_max sets the scale of the horizon threshold: photo points whose inverse w is below a
        // millionth of it are cut off.
        w_max = std::max(w_max, std::fabs(vers_plan->w(s)));
    }
    // The part of the plane the photo shows, within a few rectangles around the rectangle.
    double gauche = INFINITY, haut = INFINITY, droite = -INFINITY, bas = -INFINITY;
    // Bounding box in cm of the visible photo outline mapped onto the plane.
    for (QPointF s : contour_visible(*vers_plan, photo.size(), w_max * 1e-6)) {
        const QPointF c = vers_plan->applique(s);
        gauche = std::min(gauche, c.x());
        droite = std::max(droite, c.x());
        haut = std::min(haut, c.y());
        bas = std::max(bas, c.y());
    }
    QRectF plan;
    // An empty outline leaves the bounds infinite and plan null, which the empty test below
    // refuses. The box is kept from -4 to 5 rectangle sizes on each axis, 9 sizes across.
    if (gauche < droite && haut < bas)
        plan = QRectF(QPointF(gauche, haut), QPointF(droite, bas)).intersected(QRectF(-k_marge_rectangles * largeur_cm, -k_marge_rectangles * hauteur_cm,
                                                (2 * k_marge_rectangles + 1) * largeur_cm,
                                                (2 * k_marge_rectangles + 1) * hauteur_cm));
    if (!(p > 0) || !std::isfinite(p) || plan.isEmpty()) {
        r.erreur = QStringLiteral("Ces quatre coins ne donnent pas de redressement : replacez-les.");
        return r;
    }
    // (A width that is a whole number of pixels but for rounding stays that number.)
    double nx = std::max(1.0, std::ceil(plan.width() * p - 1e-6)), ny = std::max(1.0, std::ceil(plan.height() * p - 1e-6));
    if (nx * ny > double(pixels_max)) {
        // Scaling p by the square root of the ratio cuts the pixel count by the ratio: 160
        // megapixels with an 80 megapixel cap gives about 0.707 per axis. The floor below keeps
        // the product within the cap.
        const double reduction = std::sqrt(double(pixels_max) / (nx * ny));
        // Only %1 is filled now, with the size before reduction; the other three are filled once
        // the reduced size is known.
        r.message = QStringLiteral("La photo redressée aurait fait %1 mégapixels : elle est réduite à %2 "
                                   "mégapixels (%3 pixels par cm au lieu de %4).")
                        .arg(nombre(nx * ny / 1e6, 1));
        p *= reduction;
        nx = std::max(1.0, std::floor(plan.width() * p));
        ny = std::max(1.0, std::floor(plan.height() * p));
        r.message = r.message.arg(nombre(nx * ny / 1e6, 1), nombre(p, 1), nombre(p / reduction, 1));
    }
    QImage sortie(int(nx), int(ny), QImage::Format_RGB888);
    if (sortie.isNull()) {
        r.erreur = QStringLiteral("La mémoire manque pour redresser la photo (%1 × %2 pixels).").arg(int(nx)).arg(int(ny));
        r.message.clear();
        return r;
    }
    QImage convertie;
    const QImage* source = &photo;
    // remplit_lignes reads four-byte pixels, so every other format is converted; RGB32 and ARGB32
    // are read as they stand.
    if (photo.format() != QImage::Format_RGB32 && photo.format() != QImage::Format_ARGB32) {
        convertie = photo.convertToFormat(QImage::Format_RGB32);
        if (convertie.isNull()) {
            r.erreur = QStringLiteral("La mémoire manque pour redresser la photo.");
            r.message.clear();
            return r;
        }
        source = &convertie;
    }

    // Output pixel centre -> plane (cm) -> photo pixel -> sampling position (pixel centres).
    const std::array<double, 9> vers_cm = {1 / p, 0, plan.left() + 0.5 / p, 0, 1 / p, plan.top() + 0.5 / p, 0, 0, 1};
    // Photo pixel i has its centre at i + 0.5 in the map but at i in remplit_lignes, hence the
    // shift. The product applies vers_cm, then vers_photo, then this.
    const std::array<double, 9> centres = {1, 0, -0.5, 0, 1, -0.5, 0, 0, 1};
    const Plan plan_calcul{produit(centres, produit(vers_photo.h, vers_cm)),
                           source->constBits(), source->bytesPerLine(), source->width(), source->height(),
                           sortie.bits(), sortie.bytesPerLine(), sortie.width()};
    // hardware_concurrency may report 0; the clamp makes that one thread.
    const int fils = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const int hauteur = sortie.height();
    if (fils == 1 || hauteur < 64) {
        remplit_lignes(plan_calcul, 0, hauteur);
    } else {
        std::vector<std::thread> travail;
        for (int i = 0; i < fils; ++i)
            travail.emplace_back(remplit_lignes, std::cref(plan_calcul), hauteur * i / fils, hauteur * (i + 1) / fils);
        for (std::thread& t : travail)
            t.join();
    }
    r.image = std::move(sortie);
    r.pixels_par_cm = p;
    // The plane origin is at -plan.left() × p in the output. With the full margin, left = -4 ×
    // width, so the rectangle starts 4 × width × p pixels in.
    r.rectangle = QRectF(-plan.left() * p, -plan.top() * p, largeur_cm * p, hauteur_cm * p);
    return r;
}

} // namespace duplication

// The overload with the default cap of 80 megapixels.
PhotoRedressee redresse_photo(const QImage& photo, const QPolygonF& coins, double largeur_cm, double hauteur_cm)
{
    return duplication::redresse_photo(photo, coins, largeur_cm, hauteur_cm, duplication::k_pixels_redresses_max);
}

} // namespace kvn
