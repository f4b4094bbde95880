// A drawing area: a persistent image with its drawing surface, painted on screen.
// Mouse and key events come out in the surface's units (twips unless a scale is set).
#pragma once
#include "surface.h"
#include <QImage>
#include <QWidget>

namespace kvn {

// Mouse buttons and Shift state as the routines expect them: 1 left, 2 right, 4 middle;
// shift 1 Shift, 2 Control, 4 Alt.
int bouton_souris(Qt::MouseButtons b);
int etat_shift(Qt::KeyboardModifiers m);

class ZoneDessin : public QWidget {
    Q_OBJECT
public:
    explicit ZoneDessin(QWidget* parent = nullptr);
    Surface& surface() { return surface_; }
    QImage& image() { return image_; }
    // Shows what was drawn since the last call.
    void rafraichit();
    // The image follows the widget's size (content kept, new parts in the back colour).
    void ajuste_image();

Q_SIGNALS:
    void souris_enfoncee(int bouton, int shift, double x, double y);
    void souris_deplacee(int bouton, int shift, double x, double y);
    void souris_relachee(int bouton, int shift, double x, double y);
    void double_clic();
    void clic();
    void redimensionnee();
    void touche_enfoncee(int code, int shift);
    void touche_relachee(int code, int shift);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;

private:
    QPointF unites(const QPointF& pixels) const;
    QImage image_;
    Surface surface_;
};

}
