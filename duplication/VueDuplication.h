// Picture1, the duplication view: only the part of the zoomed picture that the frame shows
// exists as pixels. Its surface is scaled in view twips (picture twips × zoom, origin at the
// view's top-left corner), so drawings and mouse positions use view twips whatever part is
// shown. The vector length labels are painted over the picture.
#pragma once
#include "vecteurs.h"
#include "zone_dessin.h"
#include <vector>

namespace kvn::duplication {

class VueDuplication : public ZoneDessin {
    Q_OBJECT
public:
    explicit VueDuplication(QWidget* parent);
    // geometrie: the widget's place in the frame (pixels); origine: the view twips of its
    // top-left corner.
    void place(const QRect& geometrie, const QPointF& origine);
    QPointF origine() const { return origine_; }
    // lblvect: one label per vector number (index 0 is vector 1).
    std::vector<Etiquette>& etiquettes() { return etiquettes_; }
    const std::vector<Etiquette>& etiquettes() const { return etiquettes_; }
    // The label's rectangle in widget pixels.
    QRectF rect_etiquette(const Etiquette& e) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont police_etiquettes() const;
    QPointF origine_;
    std::vector<Etiquette> etiquettes_;
};

} // namespace kvn::duplication
