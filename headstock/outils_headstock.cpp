#include "outils_headstock.h"
#include "frmtete2.h"
#include "outils.h"
#include <QPointer>

namespace kvn {

void enregistre_outils_headstock()
{
    enregistre_outil(QStringLiteral("men_tete"), [](QWidget* ecran) {
        // One designer at a time: a second choice brings the open one forward.
        static QPointer<frmtete2> fenetre;
        if (!fenetre)
            fenetre = new frmtete2(ecran);
        fenetre->show();
        fenetre->raise();
        fenetre->activateWindow();
    });
}

}
