// A tool window that holds a document the user may not have saved. The main screen asks
// each open one before the program quits.
#pragma once
#include <vector>

class QWidget;

namespace kvn {

class FenetreDocument {
public:
    virtual ~FenetreDocument() = default;
    // Asks about unsaved work when there is some (saving when asked to); false when the
    // user cancels, or when the save asked for failed: the window must then stay open.
    virtual bool peut_fermer() = 0;
};

// The visible windows that hold a document: those owned by `principale`, in the order
// they were opened, then any other top-level one.
std::vector<FenetreDocument*> fenetres_documents(QWidget* principale);

// Asks each of them in turn (peut_fermer); stops at the first that must stay open and
// returns false, leaving the windows after it unasked.
bool documents_peuvent_fermer(QWidget* principale);

} // namespace kvn
