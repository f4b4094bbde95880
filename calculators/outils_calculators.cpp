#include "outils_calculators.h"
#include "defonceuse.h"
#include "outils.h"
#include <QWidget>

namespace kvn {
void enregistre_outils_calculators()
{
    enregistre_outil(QStringLiteral("men_defonce"), [](QWidget* ecran) {
        // One router dialog per main screen: a second choice brings it back to the front.
        defonceuse* d = ecran ? ecran->findChild<defonceuse*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!d) {
            d = new defonceuse(ecran);
            d->setAttribute(Qt::WA_DeleteOnClose);
        }
        d->show();
        d->raise();
        d->activateWindow();
    });
}
}
