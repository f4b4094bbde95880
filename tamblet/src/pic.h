// The inner picture area of the raised button: a persistent image with its drawing surface,
// covering the whole control. It only shows its image; input is read by the control.
#pragma once
#include "surface.h"
#include <QImage>
#include <QWidget>

namespace tamblet {

class ZonePic : public QWidget {
    Q_OBJECT
public:
    explicit ZonePic(QWidget* parent);
    ~ZonePic() override;

    kvn::Surface& surface() { return surface_; }
    const QImage& image() const { return image_; }
    // 1 draws a single black line around the image, which then fills the inside.
    void fixe_bordure(int style);
    int bordure() const { return bordure_; }
    // Shows what was drawn on the surface.
    void montre();
    // The image follows the area's size, inside the border.
    void ajuste_image();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QImage image_;
    kvn::Surface surface_;
    int bordure_ = 0;
};

} // namespace tamblet
