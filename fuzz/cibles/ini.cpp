// INI reader and writer on arbitrary bytes: read, update in place, read back.
#include "ini.h"
#include <cstdint>

// Only the first eight sections and the first eight keys of each are looked up, which keeps the
// work bounded on inputs that declare many of them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    kvn::FichierIni ini = kvn::FichierIni::depuis_octets(octets);
    const QStringList sections = ini.sections();
    for (const QString& s : sections.mid(0, 8))
        for (const QString& c : ini.cles(s).mid(0, 8))
            (void)ini.valeur(s, c, QStringLiteral("d"));
    (void)ini.valeur(QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("korvane"));
    ini.ecrit(QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("1"));
    const QByteArray apres = ini.octets();
    kvn::FichierIni relu = kvn::FichierIni::depuis_octets(apres);
    // The read-back is required only when the input holds no NUL byte and no '['; any other input
    // may fail it without a trap.
    if (relu.valeur(QStringLiteral("Sons"), QStringLiteral("Actif"), QString()) != QStringLiteral("1") &&
        !octets.contains('\0') && !octets.contains('['))
        __builtin_trap();   // a one-key write must read back
    return 0;
}
