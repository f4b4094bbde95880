// Draws the application icon (the same picture as icone.svg) as PNG files of the usual
// sizes: genere_icone <output folder>.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// Draws on a 256 × 256 canvas; main scales the painter, so every size uses these coordinates. Each
// shape paints over the ones drawn before it.
void dessine(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fond(0, 0, 256, 256);
    fond.setColorAt(0, QColor(0x3c, 0x78, 0xff));
    fond.setColorAt(1, QColor(0x00, 0x10, 0x40));
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    // The 8-unit margin and round corners leave the outside of the square transparent.
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);

    QLinearGradient bois(100, 0, 156, 0);
    bois.setColorAt(0, QColor(0xb8, 0x69, 0x2a));
    bois.setColorAt(0.5, QColor(0xe3, 0xa0, 0x55));
    bois.setColorAt(1, QColor(0x8a, 0x4a, 0x18));
    // A closed outline, symmetric about x = 128, rises from the bottom edge between x 104 and 152
    // to a point at (128, 18).
    QPainterPath tete;
    tete.moveTo(104, 248);
    tete.lineTo(100, 112);
    tete.cubicTo(88, 70, 104, 26, 128, 18);
    tete.cubicTo(152, 26, 168, 70, 156, 112);
    tete.lineTo(152, 248);
    tete.closeSubpath();
    p.setPen(QPen(QColor(0x3a, 0x1a, 0x05), 4));
    p.setBrush(bois);
    p.drawPath(tete);

    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    p.setBrush(QColor(0xe6, 0xe6, 0xee));
    // Six circles of radius 10, three on each side, mirrored about x = 128.
    for (const QPointF& c : {QPointF(82, 60), QPointF(78, 92), QPointF(82, 124), QPointF(174, 60), QPointF(178, 92),
                             QPointF(174, 124)})
        p.drawEllipse(c, 10, 10);
    p.fillRect(QRectF(100, 150, 56, 8), QColor(0xf5, 0xf0, 0xdc));
    p.setPen(QPen(QColor(0xf4, 0xf4, 0xf4), 2));
    const double haut[] = {110, 119, 128, 137, 146}, bas[] = {108, 118, 128, 138, 148};
    // Five lines run from the band at y 150–158 down to the bottom edge, spreading slightly: their
    // tops go from x 110 to 146 and their feet from 108 to 148.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(haut[i], 154), QPointF(bas[i], 248));
    p.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 3));
    p.drawLine(QPointF(102, 190), QPointF(154, 190));
    p.drawLine(QPointF(102, 222), QPointF(154, 222));
}
} // namespace

int main(int argc, char** argv)
{
    // Without an output folder the program returns 2. A failed save returns 1 and stops at that
    // size.
    if (argc < 2)
        return 2;
    const QString sortie = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(sortie);
    for (int taille : {16, 24, 32, 48, 64, 128, 256}) {
        QImage im(taille, taille, QImage::Format_ARGB32_Premultiplied);
        // Filling with transparent first keeps every pixel outside the drawing transparent in the
        // PNG.
        im.fill(Qt::transparent);
        QPainter p(&im);
        p.scale(taille / 256.0, taille / 256.0);
        dessine(p);
        // The painter is ended before the save, so the image holds the finished drawing.
        p.end();
        if (!im.save(sortie + QStringLiteral("/korvane-%1.png").arg(taille)))
            return 1;
    }
    return 0;
}
