/*
 * Holds a persistent image that a kvn::Surface draws into, and copies it to the screen. With
 * border style 1, the image is inset by one pixel and framed by a black line. Changing the size or
 * the border makes a new image at the inner size. The surface is finished with termine before its
 * image is replaced or shown.
 */
#include "pic.h"
#include <QPaintEvent>
#include <QPainter>

namespace tamblet {

ZonePic::ZonePic(QWidget* parent)
    : QWidget(parent), image_(1, 1, QImage::Format_RGB32), surface_(&image_)
{
    setObjectName(QStringLiteral("Pic"));
    image_.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

ZonePic::~ZonePic() { surface_.termine(); }

void ZonePic::fixe_bordure(int style)
{
    if (style == bordure_)
        return;
    bordure_ = style;
    ajuste_image();
    update();
}

void ZonePic::montre()
{
    surface_.termine();
    update();
}

void ZonePic::ajuste_image()
{
    const int marge = bordure_ == 1 ? 1 : 0;
    // Never smaller than 1x1: a 1x1 area with a border gives (-1,-1), which is expanded to 1x1.
    const QSize taille = (size() - QSize(2 * marge, 2 * marge)).expandedTo(QSize(1, 1));
    if (taille == image_.size())
        return;
    surface_.termine();
    image_ = QImage(taille, QImage::Format_RGB32);
    image_.fill(kvn::couleur_qt(surface_.couleur_fond()));
}

void ZonePic::paintEvent(QPaintEvent*)
{
    surface_.termine();
    QPainter p(this);
    const int marge = bordure_ == 1 ? 1 : 0;
    p.drawImage(marge, marge, image_);
    if (marge) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ZonePic::resizeEvent(QResizeEvent*) { ajuste_image(); }

} // namespace tamblet
