/*
 * Keeps, in a function-local static hash, the routine that opens each tool under its menu name.
 * Registering with an empty routine or a name already taken throws OutilEnDouble.
 */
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

void enregistre_outil(const QString& nom_menu, OuvreOutil ouvre)
{
    if (!ouvre)
        throw OutilEnDouble("outil sans routine d'ouverture : " + nom_menu.toStdString());
    if (registre().contains(nom_menu))
        throw OutilEnDouble("outil enregistré deux fois : " + nom_menu.toStdString());
    registre().insert(nom_menu, std::move(ouvre));
}

void retire_outil(const QString& nom_menu) { registre().remove(nom_menu); }

// An unknown name gives an empty OuvreOutil, which callers must test.
OuvreOutil outil(const QString& nom_menu) { return registre().value(nom_menu); }
}
