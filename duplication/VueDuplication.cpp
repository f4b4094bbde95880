#include "VueDuplication.h"
#include "document_duplication.h"
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

namespace kvn::duplication {

VueDuplication::VueDuplication(QWidget* parent) : ZoneDessin(parent)
{
    setObjectName(QStringLiteral("Picture1"));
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
    surface().fixe_echelle(origine.x(), origine.y(), origine.x() + t.width() * k_twips_par_pixel,
                           origine.y() + t.height() * k_twips_par_pixel);
}

QFont VueDuplication::police_etiquettes() const
{
    QFont f = const_cast<VueDuplication*>(this)->surface().police();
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

void VueDuplication::paintEvent(QPaintEvent* e)
{
    ZoneDessin::paintEvent(e);
    if (etiquettes_.empty())
        return;
    QPainter p(this);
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
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, et.texte);
    }
}

} // namespace kvn::duplication
