// The number parser on arbitrary text: never fails, never returns a non-finite value.
#include "texte.h"
#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const double v = kvn::val_nombre(t);
    if (!std::isfinite(v))
        __builtin_trap();
    const double w = kvn::val_nombre(kvn::texte_nombre(v));
    if (!std::isfinite(w))
        __builtin_trap();
    (void)kvn::format_nombre(v, QStringLiteral("#.0000"));
    (void)kvn::arrondi_4(v);
    return 0;
}
