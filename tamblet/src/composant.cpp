// The component server: a small registry of class factories by identifier, reached only
// through the four C entry points.
#include "tamblet/composant.h"
#include "instances.h"
#include "tamblet/tamblet.h"
#include <QByteArray>
#include <QMutex>
#include <atomic>
#include <map>

namespace tamblet {

namespace {
// The count of live controls behind DllCanUnloadNow; it is atomic because compte_instance changes
// it without taking the registry lock.
std::atomic<int> g_instances{0};

QWidget* cree_tamblet(QWidget* parent) { return new Tamblet(parent); }

// Version 1 factory of the raised button; k_classes lists the factories that registering and
// unregistering walk.
constexpr TambletFabrique k_fabrique_tamblet{1, TAMBLET_IDENTIFIANT, &cree_tamblet};
// Every class this library serves.
constexpr const TambletFabrique* k_classes[] = {&k_fabrique_tamblet};

struct Registre {
    QMutex verrou;
    std::map<QByteArray, const TambletFabrique*> table;    // identifier in lower case
};
Registre& registre()
{
    // Built on the first call, so the registry exists before any entry point uses it, whatever the
    // order of static initialisation.
    static Registre r;
    return r;
}
} // namespace

void compte_instance(int delta) { g_instances += delta; }
int nombre_instances() { return g_instances.load(); }

} // namespace tamblet

using namespace tamblet;

extern "C" {

int DllRegisterServer(void)
{
    QMutexLocker verrou(&registre().verrou);
    // Keys are lower-cased so that lookups ignore case; registering again overwrites the same
    // entries.
    for (const TambletFabrique* f : k_classes)
        registre().table[QByteArray(f->identifiant).toLower()] = f;
    return TAMBLET_S_OK;
}

int DllUnregisterServer(void)
{
    QMutexLocker verrou(&registre().verrou);
    for (const TambletFabrique* f : k_classes)
        registre().table.erase(QByteArray(f->identifiant).toLower());
    return TAMBLET_S_OK;
}

int DllGetClassObject(const char* identifiant, const TambletFabrique** fabrique)
{
    if (!fabrique)
        return TAMBLET_E_POINTEUR;
    *fabrique = nullptr;
    if (!identifiant)
        return TAMBLET_E_CLASSE_INCONNUE;
    QMutexLocker verrou(&registre().verrou);
    // The request is trimmed and lower-cased to match the keys: " TAMBLET.tamblet " finds
    // "tamblet.tamblet".
    const auto it = registre().table.find(QByteArray(identifiant).trimmed().toLower());
    if (it == registre().table.end())
        return TAMBLET_E_CLASSE_INCONNUE;
    *fabrique = it->second;
    // The factory has static storage, so the pointer stays valid after the lock is released.
    return TAMBLET_S_OK;
}

int DllCanUnloadNow(void) { return nombre_instances() == 0 ? TAMBLET_S_OK : TAMBLET_S_FALSE; }

}
