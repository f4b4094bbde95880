#include "empreinte.h"
#include <QCryptographicHash>

namespace kvn {
QByteArray empreinte_octets(QByteArrayView octets)
{
    return QCryptographicHash::hash(octets, QCryptographicHash::Blake2b_256);
}
}
