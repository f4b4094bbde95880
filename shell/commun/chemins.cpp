/*
 * Path helpers that read both "/" and "\" as separators and drive prefixes such as "C:" on input,
 * and write "/" themselves. decoupe_chemin splits a path at its last point and its last separator.
 * dossiers_de_chemin turns a folder path into the list of its growing prefixes, and cree_chemin
 * makes those folders in that order, so each parent exists before its child.
 */
#include "chemins.h"
#include "texte.h"
#include <QDir>

namespace kvn {

QString termine_chemin(const QString& dossier)
{
    // An empty folder is read as the root.
    if (dossier.isEmpty())
        return QStringLiteral("/");
    if (dossier.endsWith(u'/') || dossier.endsWith(u'\\'))
        return dossier;
    return dossier + u'/';
}

void decoupe_chemin(const QString& chemin, QString& dossier, QString& nom, QString& extension)
{
    QString reste = chemin;
    // The point is looked for before the separator, so it is the last point of the whole path,
    // wherever it lies.
    const qsizetype point = reste.lastIndexOf(u'.');
    if (point >= 0) {
        extension = reste.mid(point + 1);
        reste.truncate(point);
    }
    dossier.clear();
    nom.clear();
    qsizetype sep = -1;
    // Scans back for the last "/", "\" or ":", so "C:x" gives folder "C:" and name "x".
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

QStringList dossiers_de_chemin(const QString& dossier)
{
    QStringList dossiers;
    const QStringList champs = chemin_natif(dossier).split(u'/');   // field n is champs[n - 1]
    QString prefixe;
    qsizetype premier = 0;
    // A path starting "//server/share/" keeps those fields as one prefix: "//s/p/a" splits into
    // "", "", "s", "p", "a" and gives only "//s/p/a".
    if (dossier.size() >= 2 && champs.size() >= 4 && champs[0].isEmpty() && champs[1].isEmpty()) {
        prefixe = QStringLiteral("//") + champs[2] + u'/' + champs[3] + u'/';   // server and share
        premier = 4;
    } else if (!champs.isEmpty() && champs[0].isEmpty() && dossier.size() > 0) {
        prefixe = QStringLiteral("/");
        premier = 1;
    }
    QString cumul;
    // The loop stops at the first empty field, so a trailing "/" or a doubled "//" ends the list
    // there.
    for (qsizetype i = premier; i < champs.size() && !champs[i].isEmpty(); ++i) {
        const QString& f = champs[i];
        if (f.size() >= 2 && f[1] == u':') {
            prefixe = f.left(2) + u'/';   // a drive letter stored on Windows: no meaning here
            continue;
        }
        cumul += f;
        dossiers << prefixe + cumul;
        cumul += u'/';
    }
    return dossiers;
}

void cree_chemin(const QString& dossier)
{
    // A default QDir is the current folder, so a relative path is made from there.
    QDir racine;
    for (const QString& d : dossiers_de_chemin(dossier))
        racine.mkdir(d);
}

} // namespace kvn
