// The component server of libTamblet.so: four C entry points, in the roles of an
// in-process server (register, unregister, get class object, can unload now), and the
// class factory they hand out. A host never names the control's class: it asks the server
// for the factory registered under an identifier and creates the control through it.
//
//     DllRegisterServer();
//     const TambletFabrique* f = nullptr;
//     if (DllGetClassObject("Tamblet.Tamblet", &f) == TAMBLET_S_OK)
//         QWidget* bouton = f->cree_instance(parent);
#pragma once
#include "export.h"

class QWidget;

// Results of the entry points.
#define TAMBLET_S_OK 0                                   // done
#define TAMBLET_S_FALSE 1                                // done, answer "no"
#define TAMBLET_E_POINTEUR (int(0x80004003u))            // null output pointer
#define TAMBLET_E_CLASSE_INCONNUE (int(0x80040111u))     // identifier not registered

// The identifier under which the raised button is registered.
#define TAMBLET_IDENTIFIANT "Tamblet.Tamblet"

extern "C" {

// A class factory: creates one instance as a child of `parent` (which owns it).
struct TambletFabrique {
    int version;                               // 1
    const char* identifiant;                   // the identifier it is registered under
    QWidget* (*cree_instance)(QWidget* parent);
};

// Puts the factory of every class of this library under its identifier in the registry.
TAMBLET_EXPORT int DllRegisterServer(void);
// Removes them; instances already created live on.
TAMBLET_EXPORT int DllUnregisterServer(void);
// The factory registered under `identifiant` (letters compared without regard to case):
// TAMBLET_S_OK and *fabrique set, or TAMBLET_E_CLASSE_INCONNUE and *fabrique null.
TAMBLET_EXPORT int DllGetClassObject(const char* identifiant, const TambletFabrique** fabrique);
// TAMBLET_S_OK when no instance created by this library is alive, else TAMBLET_S_FALSE.
TAMBLET_EXPORT int DllCanUnloadNow(void);

}
