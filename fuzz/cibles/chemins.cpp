// Path splitting and the folder walk on arbitrary path texts (nothing is created).
#include "chemins.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString p = QString::fromUtf8(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    QString dossier, nom, extension;
    kvn::decoupe_chemin(p, dossier, nom, extension);
    if (dossier.size() + nom.size() > p.size())
        __builtin_trap();
    (void)kvn::termine_chemin(p);
    (void)kvn::dossiers_de_chemin(p);
    return 0;
}
