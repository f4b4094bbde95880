// Field reading on arbitrary text: first byte chooses the field number, the next bytes up
// to the first newline are the separator, the rest is the text.
#include "texte.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille < 2)
        return 0;
    const int n = int(int8_t(donnees[0]));
    const QByteArray reste(reinterpret_cast<const char*>(donnees + 1), qsizetype(taille - 1));
    const qsizetype nl = reste.indexOf('\n');
    const QString sep = QString::fromUtf8(nl < 0 ? reste.left(1) : reste.left(nl));
    const QString texte = QString::fromUtf8(nl < 0 ? reste.mid(1) : reste.mid(nl + 1));
    (void)kvn::get_champ(texte, sep, n);
    int position = 0;
    for (int i = 0; i < 64; ++i) {
        (void)kvn::get_champ(texte, sep, n, &position);
        if (position <= 0)
            break;
    }
    (void)kvn::remplace_tout(texte, sep, QStringLiteral("x"));
    return 0;
}
