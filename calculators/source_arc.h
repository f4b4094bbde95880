// What the arc calculator needs from the screen that feeds it clicked points: the zoom and
// calibration scale that turn view twips into centimetres, and the end of its arc-point mode.
#pragma once

namespace kvn {

class SourceArc {
public:
    virtual ~SourceArc() = default;
    // View twips per picture twips (1 is 100 %).
    virtual double facteur_zoom() const = 0;
    // Picture twips per real centimetre.
    virtual double echelle_cm() const = 0;
    // The calculator closes: clicks on the picture stop feeding it.
    virtual void fin_mode_arc() = 0;
};

} // namespace kvn
