/*
 * Registers the menu tool that opens the neck calculator, keeping one window at a time.
 */
#include "outils_neck.h"
#include "frm_positfrettes.h"
#include "outils.h"
#include <QPointer>

namespace kvn {

void enregistre_outils_neck()
{
    enregistre_outil(QStringLiteral("men_calcmanches"), [](QWidget* ecran) {
        // Turns null once the window, deleted on close, is destroyed, so the next call builds a
        // new one.
        static QPointer<frm_positfrettes> fenetre;
        if (!fenetre) {
            fenetre = new frm_positfrettes(ecran);
            fenetre->setAttribute(Qt::WA_DeleteOnClose);
        }
        fenetre->show();
        fenetre->raise();
        fenetre->activateWindow();
    });
}

} // namespace kvn
