/*
 * Paints the duplication view: the ZoneDessin base draws the picture, then each measure line gets
 * dark outlines on both sides, and the vector labels go on top. Conversions from view twips to
 * widget pixels subtract the origin that place stored and divide by k_twips_par_pixel.
 */
#include "VueDuplication.h"
#include "document_duplication.h"
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

namespace kvn::duplication {

VueDuplication::VueDuplication(QWidget* parent) : ZoneDessin(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // Strong focus lets the view take keys, and mouse tracking sends moves with no button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void VueDuplication::place(const QRect& geometrie, const QPointF& origine)
{
    origine_ = origine;
    if (geometrie != this->geometry())
        setGeometry(geometrie);
    ajuste_image();
    const QSize t = image().size();
    // The surface scale maps the image's pixels to view twips, from origine to origine plus the
    // image's size in twips.
    surface().fixe_echelle(origine.x(), origine.y(), origine.x() + t.width() * k_twips_par_pixel,
                           origine.y() + t.height() * k_twips_par_pixel);
}

QFont VueDuplication::police_etiquettes() const
{
    QFont f = const_cast<VueDuplication*>(this)->surface().police();
    // Without a point size, 8.25 pt is assumed; at 96 dpi, 8.25 pt becomes 11 pixels.
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
    f.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    return f;
}

QRectF VueDuplication::rect_etiquette(const Etiquette& e) const
{
    const QFontMetricsF fm(police_etiquettes());
    const double l = fm.horizontalAdvance(e.texte) + 2, h = fm.height();
    const QPointF c((e.centre.x() - origine_.x()) / k_twips_par_pixel, (e.centre.y() - origine_.y()) / k_twips_par_pixel);
    return QRectF(c.x() - l / 2, c.y() - h / 2, l, h);
}

void VueDuplication::contoure_traits(QPainter& p, const QRectF& zone) const
{
    if (!traits_)
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 0, 0, 190), 1));
    for (const Trait& t : traits_()) {
        const QLineF l((t.ligne.p1() - origine_) / k_twips_par_pixel, (t.ligne.p2() - origine_) / k_twips_par_pixel);
        const double marge = std::max(1, t.largeur) / 2.0 + 1;
        // Lines whose box, widened by the margin plus 1, misses the repaint zone are skipped; the
        // margin is half the width plus 1, so a width of 3 gives 2.5 pixels.
        if (!QRectF(l.p1(), l.p2()).normalized().adjusted(-marge - 1, -marge - 1, marge + 1, marge + 1).intersects(zone))
            continue;
        // A line under half a pixel long is drawn as a circle.
        if (l.length() < 0.5) {
            p.drawEllipse(l.p1(), marge, marge);
            continue;
        }
        const QPointF n = QPointF(-l.dy(), l.dx()) / l.length() * marge;
        p.drawLine(l.translated(n));
        p.drawLine(l.translated(-n));
    }
}

void VueDuplication::paintEvent(QPaintEvent* e)
{
    ZoneDessin::paintEvent(e);
    QPainter p(this);
    contoure_traits(p, QRectF(e->rect()));
    // Labels are painted after the outlines so they cover them, and labels outside the repaint
    // zone are skipped.
    if (etiquettes_.empty())
        return;
    const QFont f = police_etiquettes();
    p.setFont(f);
    const QFontMetricsF fm(f);
    const QRectF zone(e->rect());
    const QColor fond = palette().color(QPalette::Window);
    for (const Etiquette& et : etiquettes_) {
        if (!et.visible)
            continue;
        const QPointF c((et.centre.x() - origine_.x()) / k_twips_par_pixel,
                        (et.centre.y() - origine_.y()) / k_twips_par_pixel);
        const double l = fm.horizontalAdvance(et.texte) + 2, h = fm.height();
        const QRectF r(c.x() - l / 2, c.y() - h / 2, l, h);
        if (!r.intersects(zone))
            continue;
        p.fillRect(r, fond);
        p.setPen(QColor(40, 40, 40));
        p.drawRect(r.adjusted(0, 0, -1, -1));   // a dark edge: the label stands out from any photo
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, et.texte);
    }
}

} // namespace kvn::duplication
