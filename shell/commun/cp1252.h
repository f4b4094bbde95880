// Windows-1252, the 8-bit code page of the settings and document files.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kvn {
QString depuis_cp1252(QByteArrayView octets);
QByteArray vers_cp1252(const QString& texte);   // characters outside the code page become '?'
}
