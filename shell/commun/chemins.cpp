#include "chemins.h"
#include "texte.h"
#include <QDir>

namespace kvn {

QString termine_chemin(const QString& dossier)
{
    if (dossier.isEmpty())
        return QStringLiteral("/");
    if (dossier.endsWith(u'/') || dossier.endsWith(u'\\'))
        return dossier;
    return dossier + u'/';
}

void decoupe_chemin(const QString& chemin, QString& dossier, QString& nom, QString& extension)
{
    QString reste = chemin;
    const qsizetype point = reste.lastIndexOf(u'.');
    if (point >= 0) {
        extension = reste.mid(point + 1);
        reste.truncate(point);
    }
    dossier.clear();
    nom.clear();
    qsizetype sep = -1;
    for (qsizetype i = reste.size() - 1; i >= 0; --i)
        if (reste[i] == u'/' || reste[i] == u'\\' || reste[i] == u':') {
            sep = i;
            break;
        }
    if (sep >= 0) {
        dossier = reste.left(sep + 1);
        nom = reste.mid(sep + 1);
    } else {
        nom = reste;
    }
}

QString chemin_natif(const QString& chemin)
{
    QString c = chemin;
    return c.replace(u'\\', u'/');
}

void cree_chemin(const QString& dossier)
{
    const QString p = chemin_natif(dossier);
    QString prefixe;
    int champ = 1;
    if (p.startsWith(QStringLiteral("//"))) {
        prefixe = QStringLiteral("//") + get_champ(p, QStringLiteral("/"), 3) + u'/' +
                  get_champ(p, QStringLiteral("/"), 4) + u'/';
        champ = 5;
    } else if (p.startsWith(u'/')) {
        prefixe = QStringLiteral("/");
        champ = 2;
    }
    QString cumul;
    QDir racine;
    for (int garde = 0; garde < 4096; ++garde, ++champ) {
        const QString f = get_champ(p, QStringLiteral("/"), champ);
        if (f.isEmpty())
            break;
        if (f.size() >= 2 && f[1] == u':') {
            prefixe = f.left(2) + u'/';   // a drive letter: kept for the record, no meaning here
            continue;
        }
        cumul += f;
        racine.mkdir(prefixe + cumul);
        cumul += u'/';
    }
}

} // namespace kvn
