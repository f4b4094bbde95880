// Undo and redo of the changes of a tracing: each change keeps the tracing as it was before
// and as it is after; undoing puts the first back, redoing the second (a mirrored picture
// is mirrored back).
#pragma once
#include "document_duplication.h"
#include <QUndoCommand>
#include <functional>

namespace kvn::duplication {

// Puts the tracing back as it was in `e`; the picture is mirrored when its flag differs.
void retablit_etat(document_duplication& doc, const EtatTrace& e);
// The same tracing: centre, flag, vectors and scale.
bool meme_etat(const EtatTrace& a, const EtatTrace& b);

class ModificationTrace : public QUndoCommand {
public:
    // The document has already changed: `avant` is how it was. `rafraichit` runs after each
    // undo or redo (the screen redraws).
    ModificationTrace(document_duplication& doc, EtatTrace avant, const QString& texte,
                      std::function<void()> rafraichit);
    void undo() override;
    void redo() override;

private:
    document_duplication& doc_;
    EtatTrace avant_, apres_;
    std::function<void()> rafraichit_;
    bool fait_ = true;   // the change is already in the document when the command is pushed
};

} // namespace kvn::duplication
