#include "fichier_touche.h"
#include "chemins.h"
#include "cp1252.h"
#include "dossiers.h"
#include "texte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kvn {

QString chemin_touche(const QString& nom)
{
    QString dossier, base, extension;
    decoupe_chemin(nom, dossier, base, extension);
    if (!dossier.isEmpty())
        return nom;
    QString chemin = termine_chemin(dossier_datas()) + base;
    if (!extension.isEmpty())
        chemin += u'.' + extension;
    return chemin;
}

QStringList fichiers_touche()
{
    const QDir dossier(dossier_datas());
    return dossier.entryList({QStringLiteral("*.tch")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QByteArray octets_touche(const DefinitionTouche& d)
{
    QString texte;
    for (const QString& c : DefinitionTouche::cles())
        texte += c + u'=' + d.texte(c) + QStringLiteral("\r\n");
    return vers_cp1252(texte);
}

ResultatSauvegarde ecrit_touche(const QString& chemin, const DefinitionTouche& d)
{
    return ecrit_fichier_atomique(chemin, octets_touche(d));
}

std::optional<QList<LigneTouche>> lit_touche(const QString& chemin)
{
    QFile f(chemin);
    // A pipe or a device is no definition: opening one could wait forever.
    if (!QFileInfo(chemin).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString texte = depuis_cp1252(f.read(k_octets_touche_max));
    QList<LigneTouche> lignes;
    const QString egal = QStringLiteral("=");
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte[fin] != u'\r' && texte[fin] != u'\n')
            ++fin;
        const QString ligne = texte.mid(debut, fin - debut);
        if (fin < texte.size() && texte[fin] == u'\r' && fin + 1 < texte.size() && texte[fin + 1] == u'\n')
            ++fin;
        debut = fin + 1;
        if (!ligne.contains(u'='))
            continue;
        lignes.append({get_champ(ligne, egal, 1), get_champ(ligne, egal, 2).left(k_longueur_valeur_max)});
    }
    return lignes;
}

} // namespace kvn
