#include "outils_shell.h"
#include "frmAbout.h"
#include "frmOptions.h"
#include "outils.h"

namespace kvn {
void enregistre_outils_shell()
{
    // Both open modal over the main screen; the main screen has already played
    // "frmApropos" before the About box opens.
    enregistre_outil(QStringLiteral("men_param"), [](QWidget* ecran) {
        frmOptions f(ecran);
        f.exec();
    });
    enregistre_outil(QStringLiteral("men_apropos"), [](QWidget* ecran) {
        frmAbout f(ecran);
        f.exec();
    });
}
}
