/*
 * Finds the windows holding a document and asks them before quitting. The main window's own child
 * windows come first, then every other top-level window not already listed. Only the visible ones
 * that are FenetreDocument, found by dynamic_cast, are kept, and documents_peuvent_fermer asks
 * each in that order.
 */
#include "fenetre_document.h"
#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace kvn {

std::vector<FenetreDocument*> fenetres_documents(QWidget* principale)
{
    QList<QWidget*> fenetres;
    // With a null principale only the top-level windows are searched.
    if (principale)
        for (QWidget* w : principale->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isWindow())
                fenetres << w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != principale && !fenetres.contains(w))
            fenetres << w;

    std::vector<FenetreDocument*> documents;
    for (QWidget* w : std::as_const(fenetres))
        if (auto* d = dynamic_cast<FenetreDocument*>(w); d && w->isVisible())
            documents.push_back(d);
    return documents;
}

bool documents_peuvent_fermer(QWidget* principale)
{
    const std::vector<FenetreDocument*> documents = fenetres_documents(principale);
    // all_of stops at the first false, so later windows are not asked; with no document window the
    // result is true.
    return std::all_of(documents.begin(), documents.end(), [](FenetreDocument* d) { return d->peut_fermer(); });
}

} // namespace kvn
