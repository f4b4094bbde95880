/*
 * Walks the chunk headers of a file that starts with the PNG signature, checking that each
 * announced length fits in the file, until it reaches the IEND chunk.
 */
#include "png_sur.h"
#include <QFile>

namespace kvn {
bool png_sur(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return true;   // the decoder reports what cannot be read
    if (f.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return true;
    const qint64 taille = f.size();
    qint64 position = 8;
    while (position + 8 <= taille) {
        f.seek(position);
        const QByteArray tete = f.read(8);
        if (tete.size() < 8)
            return false;
        // The length is big-endian on four bytes; the 12 added below counts the length, type and
        // CRC fields around the data.
        const quint32 longueur = quint32(quint8(tete[0])) << 24 | quint32(quint8(tete[1])) << 16 |
                                 quint32(quint8(tete[2])) << 8 | quint32(quint8(tete[3]));
        const qint64 fin = position + 12 + qint64(longueur);   // length, type, data, CRC
        if (fin > taille)
            return false;
        if (tete.mid(4, 4) == "IEND")
            return true;
        position = fin;
    }
    return false;   // no end chunk
}
}
