// A tool window that holds a document the user may not have saved. The main screen asks
// each open one before the program quits.
#pragma once

namespace kvn {

class FenetreDocument {
public:
    virtual ~FenetreDocument() = default;
    // Asks about unsaved work when there is some (saving when asked to); false when the
    // user cancels, or when the save asked for failed: the window must then stay open.
    virtual bool peut_fermer() = 0;
};

} // namespace kvn
