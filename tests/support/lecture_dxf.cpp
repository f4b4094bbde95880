/*
 * Reads the bytes as pairs of lines, a group code then its value. The current section is the name
 * that follows SECTION. Each code 0 inside ENTITIES appends an entity, and each LAYER entry inside
 * TABLES adds a layer name. valide is set only when EOF is reached with no section left open.
 */
#include "lecture_dxf.h"

namespace kvn::test {
FichierDxf lit_dxf(const QByteArray& octets)
{
    FichierDxf f;
    const QList<QByteArray> lignes = octets.split('\n');
    if (lignes.size() < 2)
        return f;
    QString section;
    bool dans_table_calques = false;
    EntiteDxf* courante = nullptr;
    bool fin = false;
    for (qsizetype i = 0; i + 1 < lignes.size(); i += 2) {
        bool ok = false;
        const int code = lignes[i].trimmed().toInt(&ok);
        // A code line that is not a number stops the reading, with valide still false.
        if (!ok)
            return f;
        // Removing \r lets files with CRLF line endings compare equal to EOF, ENDSEC and the
        // section names.
        const QString valeur = QString::fromLatin1(lignes[i + 1]).remove(u'\r');
        if (code == 0) {
            courante = nullptr;
            if (valeur == QStringLiteral("EOF")) {
                fin = true;
                break;
            }
            if (valeur == QStringLiteral("ENDSEC")) {
                section.clear();
                continue;
            }
            if (valeur == QStringLiteral("SECTION"))
                continue;
            if (section == QStringLiteral("ENTITIES")) {
                f.entites.push_back({valeur, {}});
                courante = &f.entites.back();
            }
            dans_table_calques = section == QStringLiteral("TABLES") && valeur == QStringLiteral("LAYER");
            continue;
        }
        if (code == 2 && section.isEmpty()) {
            section = valeur;
            continue;
        }
        if (code == 2 && dans_table_calques)
            f.calques << valeur;
        if (courante)
            courante->codes[code] << valeur.trimmed();
    }
    f.valide = fin && section.isEmpty();
    return f;
}
}
