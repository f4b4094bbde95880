/*
 * Draws the main screen's pictures in code, each onto a transparent pixmap of fixed size. The
 * helpers guitare, note and cle_accord draw in the 36×56 frame that flottante picks among. Colour,
 * shape and guitar scale each cycle with the index. curseur_main wraps the hand picture as a
 * cursor.
 */
#include "images_ecranpal.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kvn::images {
namespace {
QPixmap vide(int l, int h)
{
    // Transparent, so only the shapes drawn show over the screen behind.
    QPixmap p(l, h);
    p.fill(Qt::transparent);
    return p;
}

void guitare(QPainter& p, const QColor& corps, double echelle)
{
    p.save();
    p.scale(echelle, echelle);
    QPainterPath caisse;
    caisse.addEllipse(QRectF(4, 30, 26, 24));
    caisse.addEllipse(QRectF(7, 16, 20, 19));
    p.setPen(QPen(corps.darker(180), 1));
    p.setBrush(corps);
    // simplified() merges the two overlapping ellipses into one outline, so their inner edges are
    // not stroked.
    p.drawPath(caisse.simplified());
    p.setBrush(QColor(30, 20, 10));
    p.drawEllipse(QRectF(13, 32, 8, 8));
    p.setBrush(QColor(90, 55, 25));
    p.drawRect(QRectF(15.5, 2, 3, 30));
    p.drawRect(QRectF(14, 0, 6, 5));
    p.setPen(QPen(QColor(230, 230, 230), 0.4));
    // Three strings 0.8 apart, at x 16.2, 17.0 and 17.8.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(16.2 + i * 0.8, 3), QPointF(16.2 + i * 0.8, 48));
    p.restore();
}

void note(QPainter& p, const QColor& c)
{
    // Pen and brush are left set; flottante draws nothing after.
    p.setPen(QPen(c, 3));
    p.setBrush(c);
    p.drawEllipse(QRectF(4, 26, 12, 9));
    p.drawLine(QPointF(15, 30), QPointF(15, 4));
    p.drawLine(QPointF(15, 4), QPointF(26, 10));
}

void cle_accord(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c.darker(150), 1.5));
    p.setBrush(c);
    p.drawEllipse(QRectF(2, 8, 18, 14));
    p.drawRect(QRectF(20, 13, 12, 4));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QRectF(28, 11, 6, 8));
}
} // namespace

QPixmap flottante(int indice)
{
    QPixmap pm = vide(36, 56);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor teintes[] = {QColor(214, 140, 60), QColor(170, 90, 40), QColor(230, 190, 90),
                                     QColor(120, 170, 230), QColor(240, 120, 90), QColor(200, 200, 210),
                                     QColor(150, 210, 150)};
    // The colour repeats every 7 indices and the shape every 3, so the pair repeats every 21.
    // Example: 10 gives colour 3 and shape 1, a note.
    const QColor c = teintes[indice % 7];
    switch (indice % 3) {
    // The guitar scale cycles every 4: index 0 gives 0.95, index 3 gives 0.95 + 3 × 0.02 = 1.01.
    case 0: guitare(p, c, 0.95 + (indice % 4) * 0.02); break;
    case 1: note(p, c.lighter(130)); break;
    default: cle_accord(p, c); break;
    }
    return pm;
}

QPixmap titre()
{
    QPixmap pm = vide(420, 90);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Liberation Serif"), 54, QFont::Bold, true);
    QPainterPath texte;
    // The text is turned into a path, baseline at y 72, so it can be filled with the gradient and
    // outlined.
    texte.addText(10, 72, f, QStringLiteral("Korvane"));
    // Vertical gradient from light at y 10 to dark at y 80.
    QLinearGradient g(0, 10, 0, 80);
    g.setColorAt(0, QColor(255, 230, 150));
    g.setColorAt(1, QColor(200, 110, 20));
    p.setPen(QPen(QColor(60, 20, 0), 2));
    p.setBrush(g);
    p.drawPath(texte);
    return pm;
}

QPixmap sous_titre()
{
    QPixmap pm = vide(380, 36);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 16, QFont::Normal, true));
    p.setPen(QColor(220, 230, 255));
    // Left-aligned and centred vertically over the whole pixmap.
    p.drawText(pm.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("L'atelier du luthier amateur"));
    return pm;
}

QPixmap lien_site()
{
    QPixmap pm = vide(56, 56);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre (22,20) sits up and left of the circle's centre (28,28), which
    // lightens that side.
    QRadialGradient g(22, 20, 30);
    g.setColorAt(0, QColor(170, 220, 255));
    g.setColorAt(1, QColor(20, 80, 170));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 240, 255), 2));
    p.drawEllipse(QRectF(4, 4, 48, 48));
    p.setBrush(Qt::NoBrush);
    // With no brush, the narrow ellipse and the three lines are drawn as strokes over the disc.
    p.drawEllipse(QRectF(16, 4, 24, 48));
    p.drawLine(QPointF(4, 28), QPointF(52, 28));
    p.drawLine(QPointF(8, 16), QPointF(48, 16));
    p.drawLine(QPointF(8, 40), QPointF(48, 40));
    return pm;
}

QPixmap lien_groupe()
{
    QPixmap pm = vide(56, 56);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(255, 220, 120));
    p.drawRoundedRect(QRectF(2, 6, 38, 26), 8, 8);
    p.drawPolygon(QPolygonF({QPointF(10, 31), QPointF(8, 42), QPointF(20, 31)}));
    p.setBrush(QColor(150, 230, 160));
    // The second bubble is drawn after the first, so it covers it where they overlap.
    p.drawRoundedRect(QRectF(18, 24, 36, 24), 8, 8);
    p.drawPolygon(QPolygonF({QPointF(44, 47), QPointF(48, 55), QPointF(36, 47)}));
    return pm;
}

QPixmap decoration_gauche()
{
    QPixmap pm = vide(90, 160);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tete;
    tete.moveTo(30, 160);
    tete.lineTo(28, 60);
    tete.cubicTo(20, 30, 30, 5, 45, 2);
    tete.cubicTo(60, 5, 70, 30, 62, 60);
    tete.lineTo(60, 160);
    p.setPen(QPen(QColor(60, 30, 10), 2));
    p.setBrush(QColor(150, 85, 35));
    p.drawPath(tete);
    p.setBrush(QColor(210, 210, 220));
    for (int i = 0; i < 3; ++i) {
        // Three pairs of round shapes on either side, 28 apart, at y 30, 58 and 86.
        p.drawEllipse(QRectF(14, 30 + i * 28, 10, 10));
        p.drawEllipse(QRectF(66, 30 + i * 28, 10, 10));
    }
    p.setPen(QPen(QColor(240, 240, 240), 1));
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(36 + i * 3.5, 100), QPointF(36 + i * 3.5, 160));
    // Drawn after the six lines, this light band covers their top ends.
    p.fillRect(QRectF(30, 98, 30, 4), QColor(245, 240, 220));
    return pm;
}

QPixmap decoration_droite()
{
    QPixmap pm = vide(220, 40);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 30, 10), 1));
    p.setBrush(QColor(70, 40, 20));
    p.drawRect(QRectF(1, 8, 217, 24));
    p.setPen(QPen(QColor(220, 220, 220), 2));
    // Each step takes reste/17.817 of what remains, so the gaps shrink. The first step is
    // 400/17.817 ≈ 22.45 (x 6 to 28.45), the second 377.55/17.817 ≈ 21.19. The loop stops after 14
    // lines or past x 216.
    double x = 6, reste = 400;
    for (int i = 0; i < 14 && x < 216; ++i) {
        p.drawLine(QPointF(x, 8), QPointF(x, 32));
        const double pas = reste / 17.817;
        reste -= pas;
        x += pas;
    }
    return pm;
}

QPixmap main_pointeur()
{
    QPixmap pm = vide(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath main;
    main.moveTo(10, 2);
    main.cubicTo(12, 0, 15, 1, 15, 4);
    main.lineTo(15, 13);
    main.lineTo(26, 15);
    main.cubicTo(29, 16, 29, 20, 28, 22);
    main.lineTo(25, 30);
    main.lineTo(11, 30);
    main.lineTo(4, 19);
    main.cubicTo(3, 16, 6, 15, 8, 17);
    main.lineTo(10, 20);
    main.closeSubpath();
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(main);
    p.drawLine(QPointF(19, 14), QPointF(19, 20));
    p.drawLine(QPointF(23, 15), QPointF(23, 21));
    return pm;
}

// The hotspot (11,1) is at the top of the raised finger, drawn from (10,2) to (15,4).
QCursor curseur_main() { return QCursor(main_pointeur(), 11, 1); }
}
