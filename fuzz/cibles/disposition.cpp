// The Tamblet layout reader on arbitrary bytes: read, look up, write and read back.
#include <tamblet/sac_proprietes.h>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const tamblet::Disposition d = tamblet::Disposition::depuis_octets(octets);
    const QStringList controles = d.controles();
    for (const QString& c : controles.mid(0, 16)) {
        const tamblet::SacProprietes sac = d.sac(c);
        for (const QString& p : sac.proprietes().mid(0, 16))
            (void)sac.lit(p);
    }
    // Written and read back: the same controls with the same values.
    const tamblet::Disposition relue = tamblet::Disposition::depuis_octets(d.octets());
    if (relue.controles() != controles)
        __builtin_trap();
    for (const QString& c : controles.mid(0, 16)) {
        const tamblet::SacProprietes a = d.sac(c), b = relue.sac(c);
        if (a.proprietes() != b.proprietes())
            __builtin_trap();
        for (const QString& p : a.proprietes())
            if (a.lit(p) != b.lit(p))
                __builtin_trap();
    }
    return 0;
}
