// Symbol export of the Tamblet library: only what carries this mark leaves libTamblet.so.
#pragma once
#include <QtCore/qglobal.h>

#if defined(TAMBLET_CONSTRUCTION)
#  define TAMBLET_EXPORT Q_DECL_EXPORT
#else
#  define TAMBLET_EXPORT Q_DECL_IMPORT
#endif
