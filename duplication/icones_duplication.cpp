/*
 * Draws each toolbar icon in code on a 32 × 32 transparent pixmap. Every public function hands a
 * drawing lambda to dessine, which prepares an antialiased painter, runs the lambda and wraps the
 * finished pixmap in a QIcon. The shared helpers give a round-capped pen (stylo), a printer body
 * (imprimante) and a ruler with ticks (regle). All coordinates are pixels inside that square.
 */
#include "icones_duplication.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace kvn::duplication::icones {

namespace {
// The drawing coordinates below are fixed numbers for a 32-pixel square, so changing this size
// does not scale the drawings.
constexpr int k_cote = 32;

// The transparent fill leaves every pixel the lambda does not touch see-through, and the painter
// is ended before the QIcon is made, so the icon holds the finished drawing.
QIcon dessine(const std::function<void(QPainter&)>& trace)
{
    QPixmap pm(k_cote, k_cote);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    trace(p);
    p.end();
    return QIcon(pm);
}

// Round caps and joins keep short strokes and corners soft at this size; the width defaults to 2
// pixels.
QPen stylo(const QColor& c, double largeur = 2) { return QPen(c, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The grey body spans x 3 to 29 and y 13 to 24, and the white sheet (x 8 to 24, y 20 to 29) is
// drawn after it, so it overlaps the body and sticks out below. Callers draw this last so that it
// covers the bottom of whatever page they drew first.
void imprimante(QPainter& p)
{
    p.setPen(stylo(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 20, 16, 9));
}

// Seven inner ticks fall at each eighth of the width: odd ones are a third of the height tall,
// even ones half. For QRectF(2, 17, 28, 9) the first tick is at x 5.5 and 3 pixels tall, the
// second at x 9 and 4.5 pixels tall.
void regle(QPainter& p, const QRectF& r)
{
    p.setPen(stylo(QColor(90, 60, 10), 1.2));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(r);
    for (int i = 1; i < 8; ++i) {
        const double x = r.left() + i * r.width() / 8;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.top() + (i % 2 ? r.height() / 3 : r.height() / 2)));
    }
}
} // namespace

// The path is closed back to (8, 4), which gives the arrow's outline its last edge.
QIcon mode_normal()
{
    return dessine([](QPainter& p) {
        QPainterPath fleche;
        fleche.moveTo(8, 4);
        fleche.lineTo(8, 26);
        fleche.lineTo(13, 21);
        fleche.lineTo(17, 29);
        fleche.lineTo(21, 27);
        fleche.lineTo(17, 19);
        fleche.lineTo(24, 19);
        fleche.closeSubpath();
        p.setPen(stylo(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(fleche);
    });
}

// A ruler across the bottom, with a red horizontal line at y 9 above it that has a two-stroke head
// at each end.
QIcon calibrage()
{
    return dessine([](QPainter& p) {
        regle(p, QRectF(2, 17, 28, 9));
        p.setPen(stylo(QColor(200, 0, 0)));
        p.drawLine(QPointF(4, 9), QPointF(28, 9));
        p.drawLine(QPointF(4, 9), QPointF(8, 5));
        p.drawLine(QPointF(4, 9), QPointF(8, 13));
        p.drawLine(QPointF(28, 9), QPointF(24, 5));
        p.drawLine(QPointF(28, 9), QPointF(24, 13));
    });
}

// Two dark legs meet at (16, 4), with a red dot at the joint and a red crossbar at y 22.
QIcon mesures()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(40, 40, 40), 2));
        p.drawLine(QPointF(16, 4), QPointF(6, 28));
        p.drawLine(QPointF(16, 4), QPointF(26, 28));
        p.setBrush(QColor(200, 0, 0));
        p.drawEllipse(QPointF(16, 5), 3, 3);
        p.setPen(stylo(QColor(200, 0, 0), 1.5));
        p.drawLine(QPointF(9, 22), QPointF(23, 22));
    });
}

// Arc angles are in sixteenths of a degree: the arc starts at 60° and runs 280°, ending at 340°.
// This leaves an 80° gap at the upper right, where the filled triangle sits.
QIcon rafraichir()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(0, 110, 0), 3));
        p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
        p.setBrush(QColor(0, 110, 0));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(19, 2), QPointF(27, 8), QPointF(18, 12)}));
    });
}

// The page (y 2 to 16) overlaps the printer body (from y 13), so the printer drawn afterwards
// hides the bottom of the page.
QIcon imprime_une_page()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(60, 60, 60), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 2, 14, 14));
        p.setPen(stylo(QColor(0, 0, 180), 1));
        p.drawLine(QPointF(11, 6), QPointF(21, 6));
        p.drawLine(QPointF(11, 9), QPointF(21, 9));
        p.drawLine(QPointF(11, 12), QPointF(18, 12));
        imprimante(p);
    });
}

// The font is set to 9 bold pixels on this painter only, which is enough for "1:1" to fit the 16 ×
// 15 page; imprimante draws no text, so the change does not affect it.
QIcon imprime_echelle_un()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(60, 60, 60), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 1, 16, 15));
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(180, 0, 0));
        p.drawText(QRectF(8, 1, 16, 15), Qt::AlignCenter, QStringLiteral("1:1"));
        imprimante(p);
    });
}

// A 4-pixel stroke, then an arc from −45° running 270°, then "%" in the painter's default font at
// the upper left.
QIcon corrections()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(70, 70, 90), 4));
        p.drawLine(QPointF(8, 24), QPointF(20, 12));
        p.setPen(stylo(QColor(70, 70, 90), 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(17, 3, 12, 12), -45 * 16, 270 * 16);
        p.setPen(stylo(QColor(0, 0, 180), 1.5));
        p.drawText(QRectF(2, 2, 14, 12), Qt::AlignCenter, QStringLiteral("%"));
    });
}

// A red rounded square with a white cross 3 pixels thick.
QIcon fermer()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(90, 0, 0), 1.5));
        p.setBrush(QColor(220, 60, 50));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
        p.setPen(stylo(Qt::white, 3));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
    });
}

// Unlike calibrage, the ruler sits lower (y 20), with a black cross and a circle of radius 4
// centred at (16, 9) above it.
QIcon calibrer()
{
    return dessine([](QPainter& p) {
        regle(p, QRectF(2, 20, 28, 9));
        p.setPen(stylo(Qt::black, 1.5));
        p.drawLine(QPointF(16, 2), QPointF(16, 16));
        p.drawLine(QPointF(9, 9), QPointF(23, 9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 9), 4, 4);
    });
}

// Two blue circles (radii 11 and 6) around the centre, crossed by red lines running from 2 to 30
// both ways.
QIcon centrer()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(0, 0, 200), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        p.drawEllipse(QPointF(16, 16), 6, 6);
        p.setPen(stylo(QColor(200, 0, 0), 1.5));
        p.drawLine(QPointF(16, 2), QPointF(16, 30));
        p.drawLine(QPointF(2, 16), QPointF(30, 16));
    });
}

// Two triangles mirrored across x 16, a darker one on the left and a paler one on the right, with
// a dashed 1-pixel line on the axis.
QIcon inverser()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(60, 60, 60), 1.2));
        p.setBrush(QColor(90, 140, 220));
        p.drawPolygon(QPolygonF({QPointF(14, 6), QPointF(14, 26), QPointF(3, 26)}));
        p.setBrush(QColor(220, 230, 250));
        p.drawPolygon(QPolygonF({QPointF(18, 6), QPointF(18, 26), QPointF(29, 26)}));
        p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
        p.drawLine(QPointF(16, 2), QPointF(16, 30));
    });
}

// A pink quadrilateral leaning over a red base line at y 30.
QIcon effacer()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(80, 80, 80), 1.2));
        p.setBrush(QColor(240, 150, 170));
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(16, 8), QPointF(28, 18), QPointF(16, 28)}));
        p.setPen(stylo(QColor(200, 0, 0), 2));
        p.drawLine(QPointF(2, 30), QPointF(30, 30));
    });
}

// The ellipse's rectangle runs down to y 38, but only its top from 20° to 160° is drawn. The
// centre is (16, 23) with radii 12 and 15, so the ends fall near (27.3, 17.9) and (4.7, 17.9) and
// the top at (16, 8), which is where the three red dots sit.
QIcon arc()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(0, 0, 160), 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(4, 8, 24, 30), 20 * 16, 140 * 16);
        p.setBrush(QColor(200, 0, 0));
        p.setPen(Qt::NoPen);
        for (const QPointF c : {QPointF(6, 18), QPointF(16, 8), QPointF(26, 18)})
            p.drawEllipse(c, 2.5, 2.5);
    });
}

// Two quadratic curves between (3, 16) and (29, 16), one bending up through the control point (16,
// 4) and one down through (16, 28), close a white almond shape; a blue disc of radius 5 sits at
// its centre.
QIcon masquer()
{
    return dessine([](QPainter& p) {
        p.setPen(stylo(Qt::black, 1.5));
        p.setBrush(Qt::white);
        QPainterPath oeil;
        oeil.moveTo(3, 16);
        oeil.quadTo(16, 4, 29, 16);
        oeil.quadTo(16, 28, 3, 16);
        p.drawPath(oeil);
        p.setBrush(QColor(60, 90, 160));
        p.drawEllipse(QPointF(16, 16), 5, 5);
    });
}

QIcon redresser()
{
    // A sheet seen in perspective, and the same sheet square.
    return dessine([](QPainter& p) {
        p.setPen(stylo(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(235, 235, 235));
        // The grey trapezoid is 8 pixels wide at the top and 14 at the bottom. The white 13 × 13
        // square sits at the lower right, and a blue stroke from (8, 18) to (12, 24) carries two
        // head strokes pointing toward it.
        p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(14, 3), QPointF(17, 14), QPointF(3, 14)}));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(15, 16, 13, 13));
        p.setPen(stylo(QColor(20, 110, 200), 2));
        p.drawLine(QPointF(8, 18), QPointF(12, 24));
        p.drawLine(QPointF(12, 24), QPointF(12, 19));
        p.drawLine(QPointF(12, 24), QPointF(7, 23));
    });
}

} // namespace kvn::duplication::icones
