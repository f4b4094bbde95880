// Picture1, the duplication view: only the part of the zoomed picture that the frame shows
// exists as pixels. Its surface is scaled in view twips (picture twips × zoom, origin at the
// view's top-left corner), so drawings and mouse positions use view twips whatever part is
// shown. The vector length labels are painted over the picture.
#pragma once
#include "vecteurs.h"
#include "zone_dessin.h"
#include <QLineF>
#include <functional>
#include <vector>

class QPainter;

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
    // The measure lines (view twips) and their widths, outlined in dark on each side so
    // that they show on any photo; asked for at every paint.
    struct Trait {
        QLineF ligne;
        int largeur = 1;
    };
    void fixe_traits(std::function<std::vector<Trait>()> traits) { traits_ = std::move(traits); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont police_etiquettes() const;
    void contoure_traits(QPainter& p, const QRectF& zone) const;
    QPointF origine_;
    std::vector<Etiquette> etiquettes_;
    std::function<std::vector<Trait>()> traits_;
};

} // namespace kvn::duplication
