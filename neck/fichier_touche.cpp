/*
 * Reads and writes neck definition files as lines of name "=" text. A name without a folder
 * resolves to the data folder. Writing builds the whole text in octets_touche, encodes it to
 * Windows-1252 and hands the bytes to ecrit_fichier_atomique. Reading has two steps: lit_touche
 * splits the file into raw name/text pairs, then definition_lue applies those pairs over a base
 * definition, so a caller can also use the raw pairs.
 */
#include "fichier_touche.h"
#include "chemins.h"
#include "cp1252.h"
#include "dossiers.h"
#include "multiechelle.h"
#include "texte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kvn {

QString chemin_touche(const QString& nom)
{
    QString dossier, base, extension;
    // Any folder part, relative or absolute, returns the name unchanged; otherwise "Defaut.tch"
    // becomes the data folder path, then "Defaut", then ".tch", with the dot added only when there
    // is an extension.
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
    if (est_multiechelle(d))
        for (const QString& c : DefinitionTouche::cles_multiechelle())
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
    // Only the first k_octets_touche_max bytes are decoded; anything after them is ignored.
    const QString texte = depuis_cp1252(f.read(k_octets_touche_max));
    QList<LigneTouche> lignes;
    const QString egal = QStringLiteral("=");
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte[fin] != u'\r' && texte[fin] != u'\n')
            ++fin;
        const QString ligne = texte.mid(debut, fin - debut);
        // A CR LF pair ends one line; a lone CR or LF also ends a line, so an empty line between
        // them has no "=" and is skipped.
        if (fin < texte.size() && texte[fin] == u'\r' && fin + 1 < texte.size() && texte[fin + 1] == u'\n')
            ++fin;
        debut = fin + 1;
        if (!ligne.contains(u'='))
            continue;
        lignes.append({get_champ(ligne, egal, 1), get_champ(ligne, egal, 2).left(k_longueur_valeur_max)});
    }
    return lignes;
}

std::optional<DefinitionTouche> definition_lue(const QList<LigneTouche>& lignes, const DefinitionTouche& base)
{
    DefinitionTouche d = base;
    bool connu = false, grave = false;
    auto applique = [&](const QStringList& cles, const LigneTouche& l) {
        for (const QString& c : cles)
            if (c.compare(l.nom, Qt::CaseInsensitive) == 0) {
                d.fixe(c, l.texte);
                connu = true;
                // Records whether the file named the bass scale length, which decides the reset
                // below.
                grave = grave || c == cle::diapason_grave;
            }
    };
    for (const LigneTouche& l : lignes) {
        applique(DefinitionTouche::cles(), l);
        applique(DefinitionTouche::cles_multiechelle(), l);
    }
    if (!connu)
        return std::nullopt;
    // Without a bass scale line, every multiscale field goes back to its default, even one the
    // file named.
    if (!grave)
        for (const QString& c : DefinitionTouche::cles_multiechelle())
            d.fixe(c, DefinitionTouche::defaut(c));
    return d;
}

} // namespace kvn
