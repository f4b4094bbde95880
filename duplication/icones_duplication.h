// The icons of the duplication screen's toolbars, drawn by the program.
#pragma once
#include <QIcon>

namespace kvn::duplication::icones {
QIcon mode_normal();
QIcon calibrage();
QIcon mesures();
QIcon rafraichir();
QIcon imprime_une_page();
QIcon imprime_echelle_un();
QIcon corrections();
QIcon fermer();
QIcon calibrer();
QIcon centrer();
QIcon inverser();
QIcon effacer();
QIcon arc();
QIcon masquer();
QIcon redresser();
}
