#include "outils_programme.h"
#include "outils.h"

// Each tool folder's window library offers outils_<folder>.h with its registration.
#if __has_include("outils_shell.h")
#include "outils_shell.h"
#define KVN_OUTILS_SHELL 1
#endif
#if __has_include("outils_neck.h")
#include "outils_neck.h"
#define KVN_OUTILS_NECK 1
#endif
#if __has_include("outils_headstock.h")
#include "outils_headstock.h"
#define KVN_OUTILS_HEADSTOCK 1
#endif
#if __has_include("outils_duplication.h")
#include "outils_duplication.h"
#define KVN_OUTILS_DUPLICATION 1
#endif
#ifdef KVN_LIAISONS
#include "liaison_duplication.h"
#endif
#if __has_include("outils_calculators.h")
#include "outils_calculators.h"
#define KVN_OUTILS_CALCULATORS 1
#endif

namespace kvn {
void enregistre_outils_programme()
{
#ifdef KVN_OUTILS_SHELL
    enregistre_outils_shell();
#endif
#ifdef KVN_OUTILS_NECK
    enregistre_outils_neck();
#endif
#ifdef KVN_OUTILS_HEADSTOCK
    enregistre_outils_headstock();
#endif
#ifdef KVN_OUTILS_DUPLICATION
    enregistre_outils_duplication();
#endif
#ifdef KVN_LIAISONS
    enregistre_duplication_liee();   // the same screen, with its print dialogs and arc calculator
#endif
#ifdef KVN_OUTILS_CALCULATORS
    enregistre_outils_calculators();
#endif
}
}
