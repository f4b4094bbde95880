// What the print dialogs of the duplication screen call back: the screen implements it.
#pragma once

namespace kvn {

class EcranImpression {
public:
    virtual ~EcranImpression() = default;
    // Prints the chosen zone at full size over as many sheets as it needs.
    virtual void get_feuille() = 0;
    // Prints the whole picture fitted on one sheet.
    virtual void imprimesurunepage() = 0;
};

} // namespace kvn
