// Perspective rectification of a photo: from the four corners of a rectangle of known size
// lying in the instrument's plane, the whole photo is mapped as if taken square to that
// plane, at one density on both axes, so that lengths anywhere in the plane read true.
#pragma once
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace kvn {

struct PhotoRedressee {
    QImage image;               // RGB888 (three bytes a pixel: the output is often larger than the photo); null when refused
    double pixels_par_cm = 0;   // the same on both axes
    QString erreur;             // French, empty on success
    QString message;            // French note on success (the picture was reduced), else empty
    QRectF rectangle;           // where the rectangle lies in the image (pixels)
};

// `coins`: the rectangle's corners in picture pixels (0, 0 is the picture's top-left
// corner), in the order top-left, top-right, bottom-right, bottom-left as the user sees
// them. The output takes the rectangle's finest pixel density; an output above 80
// megapixels is reduced (and `message` says so). Degenerate corners are refused.
PhotoRedressee redresse_photo(const QImage& photo, const QPolygonF& coins, double largeur_cm, double hauteur_cm);

namespace duplication {

inline constexpr qint64 k_pixels_redresses_max = 80'000'000;
// The same with another cap on the output's pixels.
PhotoRedressee redresse_photo(const QImage& photo, const QPolygonF& coins, double largeur_cm, double hauteur_cm,
                              qint64 pixels_max);

// A plane projective map (3 × 3, row-major, h[8] = 1 after normalisation).
struct Homographie {
    std::array<double, 9> h{};
    QPointF applique(QPointF p) const;
    // The denominator at p: positive on the side of the plane the photo sees.
    double w(QPointF p) const;
    std::optional<Homographie> inverse() const;
};
// The map that takes the rectangle (0, 0)–(largeur, hauteur) onto the four corners
// (top-left, top-right, bottom-right, bottom-left).
Homographie rectangle_vers_quadrilatere(const QPolygonF& coins, double largeur, double hauteur);
// Why these corners cannot be a rectangle seen in perspective in a photo of that size, in
// French; empty when they can.
QString coins_refuses(const QPolygonF& coins, QSize photo);

} // namespace duplication
} // namespace kvn
