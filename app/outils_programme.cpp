#include "outils_programme.h"
#include "outils.h"

namespace kvn {
void enregistre_outils_programme()
{
}
}
