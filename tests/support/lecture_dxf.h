// A small reader of ASCII DXF files for the tests: the entities of the ENTITIES section
// with their layer and group codes, and the layer table.
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace kvn::test {
struct EntiteDxf {
    QString sorte;                      // LINE, CIRCLE, ARC, POLYLINE, VERTEX, TEXT...
    QMap<int, QStringList> codes;       // group code -> values in order
    QString calque() const { return codes.value(8).value(0); }
    double nombre(int code, int i = 0) const { return codes.value(code).value(i).toDouble(); }
};
struct FichierDxf {
    bool valide = false;                // pairs well formed, sections closed, ends with EOF
    QStringList calques;
    std::vector<EntiteDxf> entites;
};
FichierDxf lit_dxf(const QByteArray& octets);
}
