// The radius of an arc measured on the tracing screen: the circle through three points,
// then the conversion of its radius from view twips to real centimetres.
#pragma once
#include <QString>
#include <optional>

namespace kvn {

// A circle: centre (a, b) and radius, in the units of the points.
struct Cercle {
    double a = 0;
    double b = 0;
    double rayon = 0;
};

// The circle through three points, or nothing when the points admit none (two of them
// equal, all three on one line, or coordinates so large that the arithmetic overflows).
std::optional<Cercle> cercle_trois_points(double x1, double y1, double x2, double y2, double x3, double y3);

// Shown in place of the radius when the three points admit no circle.
inline const QString k_message_pas_d_arc = QStringLiteral("Les trois points ne définissent pas un arc de cercle.");
// Shown in place of the radius when the zoom or the calibration scale cannot convert it.
inline const QString k_message_echelle_nulle =
    QStringLiteral("Le zoom ou l'échelle de l'image n'est pas valable : le rayon ne peut pas être converti en centimètres.");

// The radius in real centimetres of the arc through three points given in view twips, with
// the screen's zoom factor (view twips per picture twips) and its calibration scale
// (picture twips per centimetre), both single precision as the screen holds them.
struct RayonArc {
    std::optional<double> rayon_cm;   // the radius, when it exists
    QString texte;                    // the radius as text, or the French message
};
RayonArc rayon_arc_cm(double x1, double y1, double x2, double y2, double x3, double y3, float zoom,
                      float echelle_cm);

} // namespace kvn
