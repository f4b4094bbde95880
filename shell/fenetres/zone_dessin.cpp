/*
 * A widget that keeps a persistent image and a Surface drawing into it. Drawing goes to the
 * surface, and termine() is called before the image is shown or resized. Resizing grows or crops
 * the image and keeps its content. Mouse positions are turned into the surface's units, and
 * buttons and modifiers become bit codes, all sent out as signals.
 */
#include "zone_dessin.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kvn {

int bouton_souris(Qt::MouseButtons b)
{
    // Example: left and middle held give 1 | 4 = 5.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int etat_shift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

ZoneDessin::ZoneDessin(QWidget* parent)
    : QWidget(parent), image_(1, 1, QImage::Format_RGB32), surface_(&image_)
{
    image_.fill(Qt::white);
    // Qt does not clear the background first, since paintEvent copies the image over the whole
    // region asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Key events arrive only once the area has been clicked.
    setFocusPolicy(Qt::ClickFocus);
}

void ZoneDessin::rafraichit()
{
    surface_.termine();
    update();
}

void ZoneDessin::ajuste_image()
{
    // A widget of zero width or height still keeps a 1×1 image.
    const QSize taille = size().expandedTo(QSize(1, 1));
    if (taille == image_.size())
        return;
    // termine() runs before the old image is read, as in paintEvent.
    surface_.termine();
    QImage nouvelle(taille, QImage::Format_RGB32);
    // Content is copied at the top-left. Example: going from 200×100 to 300×100 leaves a 100-pixel
    // strip at the right in the back colour; shrinking crops.
    nouvelle.fill(couleur_qt(surface_.couleur_fond()));
    {
        QPainter p(&nouvelle);
        p.drawImage(0, 0, image_);
    }
    // Assigning into image_ keeps its address, so the pointer the surface holds still refers to
    // it.
    image_ = std::move(nouvelle);
}

void ZoneDessin::paintEvent(QPaintEvent* e)
{
    surface_.termine();
    QPainter p(this);
    // Only the damaged rectangle is copied.
    p.drawImage(e->rect(), image_, e->rect());
}

void ZoneDessin::resizeEvent(QResizeEvent*)
{
    ajuste_image();
    Q_EMIT redimensionnee();
}

QPointF ZoneDessin::unites(const QPointF& px) const { return surface_.depuis_pixels(px.x(), px.y()); }

void ZoneDessin::mousePressEvent(QMouseEvent* e)
{
    const QPointF u = unites(e->position());
    // Press and release report the button that changed; a move reports all the buttons held.
    Q_EMIT souris_enfoncee(bouton_souris(e->button()), etat_shift(e->modifiers()), u.x(), u.y());
}

void ZoneDessin::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF u = unites(e->position());
    Q_EMIT souris_deplacee(bouton_souris(e->buttons()), etat_shift(e->modifiers()), u.x(), u.y());
}

void ZoneDessin::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF u = unites(e->position());
    Q_EMIT souris_relachee(bouton_souris(e->button()), etat_shift(e->modifiers()), u.x(), u.y());
    // Only a left release inside the widget counts as a click, so releasing after dragging outside
    // gives none.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clic();
}

void ZoneDessin::mouseDoubleClickEvent(QMouseEvent* e)
{
    // double_clic comes before the second press is sent out as souris_enfoncee.
    Q_EMIT double_clic();
    mousePressEvent(e);
}

void ZoneDessin::keyPressEvent(QKeyEvent* e) { Q_EMIT touche_enfoncee(e->key(), etat_shift(e->modifiers())); }
void ZoneDessin::keyReleaseEvent(QKeyEvent* e) { Q_EMIT touche_relachee(e->key(), etat_shift(e->modifiers())); }

}
