/*
 * Fingerprints bytes or a file's content with BLAKE2b-256, the file fed to the hash from its
 * device.
 */
#include "empreinte.h"
#include <QCryptographicHash>
#include <QFile>

namespace kvn {
QByteArray empreinte_octets(QByteArrayView octets)
{
    return QCryptographicHash::hash(octets, QCryptographicHash::Blake2b_256);
}

QByteArray empreinte_fichier(const QString& chemin)
{
    QFile f(chemin);
    QCryptographicHash h(QCryptographicHash::Blake2b_256);
    // atEnd rejects a read that stopped early.
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f) || !f.atEnd())
        return {};
    return h.result();
}
}
