// Drawing routines shared by the tools, on the drawing surface.
#pragma once
#include "surface.h"
#include <QPoint>
#include <QRectF>
#include <array>

namespace kvn {
// Cuts the segment to the box (Liang-Barsky); false when nothing of it lies inside or a
// coordinate is not finite. Keeps absurd coordinates away from the painter.
bool coupe_segment(double& x1, double& y1, double& x2, double& y2, const QRectF& boite);
// A cubic Bézier curve as n straight segments, points rounded half to even after each
// weighted addition; the current position ends on the last point. Fewer than one segment
// draws nothing and leaves the current position.
void trace_bezier(Surface& surface, const std::array<QPoint, 4>& controles, int n);
// The points of that curve (n + 1 points, none when n < 1), as trace_bezier computes them.
std::vector<QPoint> points_bezier(const std::array<QPoint, 4>& controles, int n);

// A polygon from the text "x0;y0;x1;y1;..." (whole numbers), at most 501 points, filled
// with a brush: style 0 solid, 2 hatched (hachure 1: vertical lines), other: none.
inline constexpr int k_points_polygone_max = 501;
void dessine_polygone(Surface& surface, const QString& coordonnees, int nombre_points, int couleur,
                      int hachure, int style_brosse);
}
