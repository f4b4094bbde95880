#include "jpeg_complet.h"
#include <QFile>
#include <cstring>

namespace kvn {

bool jpeg_complet(QByteArrayView octets)
{
    const auto* d = reinterpret_cast<const uchar*>(octets.data());
    const qsizetype n = octets.size();
    if (n < 2 || d[0] != 0xFF || d[1] != 0xD8)
        return true;
    qsizetype i = 2;
    while (true) {
        // The next marker: bytes that are not one are skipped, as the decoders do; fill
        // bytes (0xFF) may precede it.
        const void* ff = i < n ? std::memchr(d + i, 0xFF, size_t(n - i)) : nullptr;
        if (!ff)
            return false;
        i = static_cast<const uchar*>(ff) - d;
        while (i < n && d[i] == 0xFF)
            ++i;
        if (i >= n)
            return false;
        const uchar marqueur = d[i++];
        if (marqueur == 0xD9)
            return true;   // the main picture's end
        if (marqueur == 0x00 || marqueur == 0x01 || marqueur == 0xD8 || (marqueur >= 0xD0 && marqueur <= 0xD7))
            continue;      // no length follows
        if (i + 2 > n)
            return false;
        const qsizetype longueur = qsizetype(d[i]) << 8 | d[i + 1];
        if (longueur < 2 || i + longueur > n)
            return false;
        i += longueur;
        if (marqueur != 0xDA)
            continue;
        // After a scan header, the coded data: a 0xFF in it is followed by 0x00 (a stuffed
        // byte) or a restart marker; anything else is the next marker.
        while (true) {
            const void* p = i < n ? std::memchr(d + i, 0xFF, size_t(n - i)) : nullptr;
            if (!p)
                return false;
            i = static_cast<const uchar*>(p) - d;
            if (i + 1 >= n)
                return false;
            const uchar suivant = d[i + 1];
            if (suivant == 0x00 || (suivant >= 0xD0 && suivant <= 0xD7)) {
                i += 2;
                continue;
            }
            if (suivant == 0xFF) {
                ++i;
                continue;
            }
            break;
        }
    }
}

bool jpeg_complet(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return true;   // the decoder reports what cannot be read
    if (f.peek(2) != QByteArray("\xFF\xD8", 2))
        return true;
    const qint64 taille = f.size();
    if (uchar* vue = f.map(0, taille)) {
        const bool r = jpeg_complet(QByteArrayView(reinterpret_cast<const char*>(vue), taille));
        f.unmap(vue);
        return r;
    }
    return jpeg_complet(QByteArrayView(f.readAll()));
}

} // namespace kvn
