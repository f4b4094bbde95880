// The fingerprint of a file's bytes, to know later that a file is still the very one that was
// read (a picture printed from its own bytes rather than from its decoded pixels).
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kvn {
// BLAKE2b, 256 bits: the same bytes give the same fingerprint, other bytes another one.
// About 0.3 GB per second.
QByteArray empreinte_octets(QByteArrayView octets);
// The fingerprint of a file's bytes, read piece by piece (empty when it cannot be read).
QByteArray empreinte_fichier(const QString& chemin);
}
