/*
 * Geometry helpers for tools that draw on a Surface: clipping a segment to a box, sampling a cubic
 * Bézier curve into integer points, drawing that curve as a polyline, and building a brushed
 * polygon from a ";"-separated coordinate text. trace_bezier takes its points from points_bezier,
 * so a caller that measures the curve gets exactly what is drawn. The polygon reader rounds each
 * coordinate to a whole number and caps the point count before anything reaches the surface.
 */
#include "dessin.h"
#include "texte.h"
#include <QRectF>
#include <cmath>

namespace kvn {

// Liang-Barsky: cuts the segment to the box; false when nothing of it lies inside.
bool coupe_segment(double& x1, double& y1, double& x2, double& y2, const QRectF& b)
{
    // A NaN or infinite end would make the comparisons below meaningless, so such a segment is
    // refused outright.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    // One p/q pair per edge (left, right, top, bottom); t0 is where the segment enters the box and
    // t1 where it leaves. Example: (-10,5) to (10,5) in the box 0..20 gives p0 = -20 and q0 = -10,
    // so r = 0.5, t0 = 0.5, and the start moves to (0,5).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - b.left(), b.right() - x1, y1 - b.top(), b.bottom() - y1};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge is either wholly outside it (q < 0) or leaves t
        // unchanged.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}


std::vector<QPoint> points_bezier(const std::array<QPoint, 4>& c, int n)
{
    std::vector<QPoint> points;
    if (n < 1)
        return points;   // t = i / n has no value: no curve
    // The cap bounds the vector at 100001 points whatever n the caller passes.
    n = std::min(n, 100000);
    points.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        const double u = 1.0 - double(t), td = double(t);
        const double poids[4] = {u * u * u, 3 * td * u * u, 3 * td * td * u, td * td * td};
        double x = 0, y = 0;
        for (int k = 0; k < 4; ++k) {
            // Rounding after each weighted term, not once at the end, is part of the result:
            // trace_bezier and any caller comparing points rely on this exact sequence.
            x = std::nearbyint(x + poids[k] * c[size_t(k)].x());   // halves to even (default mode)
            y = std::nearbyint(y + poids[k] * c[size_t(k)].y());
        }
        points.emplace_back(int(x), int(y));
    }
    return points;
}

void trace_bezier(Surface& surface, const std::array<QPoint, 4>& controles, int n)
{
    const auto points = points_bezier(controles, n);
    if (points.empty())
        return;
    surface.fixe_position(points.front().x(), points.front().y());
    for (const QPoint& p : points)
        surface.ligne_vers(p.x(), p.y());
}

void dessine_polygone(Surface& surface, const QString& coordonnees, int nombre_points, int couleur, int hachure,
                      int style_brosse)
{
    nombre_points = std::clamp(nombre_points, 0, k_points_polygone_max);
    QPolygonF poly;
    poly.reserve(nombre_points);
    int position = 0;
    // Reading field after field from the last separator keeps this linear in the text.
    for (int i = 0; i < nombre_points; ++i) {
        // The position handed back lets the next read start after the last separator; a position
        // of 0 after a read is taken as the end of the text.
        const QString x = get_champ(coordonnees, QStringLiteral(";"), 2 * i + 1, &position);
        if (position == 0 && x.isEmpty())
            break;
        const QString y = get_champ(coordonnees, QStringLiteral(";"), 2 * i + 2, &position);
        // Each value is rounded to the nearest whole number, halves away from zero: "2.5" becomes
        // 3 and "-2.5" becomes -3.
        poly << QPointF(double(std::llround(val_nombre(x))), double(std::llround(val_nombre(y))));
        if (position == 0)
            break;
    }
    Qt::BrushStyle brosse = Qt::NoBrush;
    if (style_brosse == 0)
        brosse = Qt::SolidPattern;
    else if (style_brosse == 2)
        brosse = hachure == 1 ? Qt::VerPattern : hachure == 0 ? Qt::HorPattern : Qt::CrossPattern;
    surface.polygone(poly, couleur, brosse);
}
}
