#include "cercle_trois_points.h"
#include "texte.h"
#include <algorithm>
#include <cmath>

namespace kvn {

namespace {
// Points closer to a line than this fraction of their spread are taken as aligned: the
// "circle" through them would only be rounding noise.
constexpr double k_tolerance_alignement = 1e-12;

bool fini(double v) { return std::isfinite(v); }
}

std::optional<Cercle> cercle_trois_points(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // Twice the signed area of the triangle: zero when two points meet or all three align.
    const double ux = x2 - x1, uy = y2 - y1, vx = x3 - x1, vy = y3 - y1, wx = x3 - x2, wy = y3 - y2;
    const double aire2 = ux * vy - uy * vx;
    const double etendue = std::max({ux * ux + uy * uy, vx * vx + vy * vy, wx * wx + wy * wy});
    if (!fini(aire2) || !fini(etendue) || etendue == 0 || std::fabs(aire2) <= k_tolerance_alignement * etendue)
        return std::nullopt;

    // Circle x² + y² − 2a·x − 2b·y + K = 0 through point i: A_i + a·B_i + b·C_i + K = 0.
    const double A1 = x1 * x1 + y1 * y1, A2 = x2 * x2 + y2 * y2, A3 = x3 * x3 + y3 * y3;
    const double B1 = -2 * x1, B2 = -2 * x2, B3 = -2 * x3;
    const double C1 = -2 * y1, C2 = -2 * y2, C3 = -2 * y3;
    const double denominateur = (B3 - B1) * (C2 - C1) + (B1 - B2) * (C3 - C1);
    if (denominateur == 0 || !fini(denominateur))
        return std::nullopt;
    Cercle c;
    c.b = ((A1 - A3) * (B1 - B2) + (A2 - A1) * (B1 - B3)) / denominateur;
    // The centre's X from the first two points, or from the first and third when the first
    // two share their X (they cannot all three share it: they would be aligned).
    if (B1 - B2 != 0)
        c.a = ((A2 - A1) + c.b * (C2 - C1)) / (B1 - B2);
    else
        c.a = ((A3 - A1) + c.b * (C3 - C1)) / (B1 - B3);
    c.rayon = std::sqrt((x1 - c.a) * (x1 - c.a) + (y1 - c.b) * (y1 - c.b));
    if (!fini(c.a) || !fini(c.b) || !fini(c.rayon) || c.rayon == 0)
        return std::nullopt;
    return c;
}

RayonArc rayon_arc_cm(double x1, double y1, double x2, double y2, double x3, double y3, float zoom, float echelle_cm)
{
    RayonArc r;
    const auto cercle = cercle_trois_points(x1, y1, x2, y2, x3, y3);
    if (!cercle) {
        r.texte = k_message_pas_d_arc;
        return r;
    }
    if (!(zoom > 0) || !(echelle_cm > 0) || !std::isfinite(zoom) || !std::isfinite(echelle_cm)) {
        r.texte = k_message_echelle_nulle;
        return r;
    }
    const double cm = cercle->rayon / double(zoom) / double(echelle_cm);
    if (!std::isfinite(cm)) {
        r.texte = k_message_pas_d_arc;
        return r;
    }
    r.rayon_cm = cm;
    r.texte = texte_nombre(cm);
    return r;
}

} // namespace kvn
