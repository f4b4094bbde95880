#include "outils.h"
#include <QHash>

namespace kvn {
namespace {
QHash<QString, OuvreOutil>& registre()
{
    static QHash<QString, OuvreOutil> r;
    return r;
}
}
void enregistre_outil(const QString& nom_menu, OuvreOutil ouvre) { registre().insert(nom_menu, std::move(ouvre)); }
OuvreOutil outil(const QString& nom_menu) { return registre().value(nom_menu); }
}
