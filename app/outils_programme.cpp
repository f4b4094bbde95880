#include "outils_programme.h"
#include "liaison_duplication.h"
#include "outils.h"
#include "outils_calculators.h"
#include "outils_headstock.h"
#include "outils_neck.h"
#include "outils_shell.h"

namespace kvn {
void enregistre_outils_programme()
{
    enregistre_outils_shell();
    enregistre_outils_neck();
    enregistre_outils_headstock();
    enregistre_duplication_liee();   // the photo screen, with its print dialogs and arc calculator
    enregistre_outils_calculators();
}
}
