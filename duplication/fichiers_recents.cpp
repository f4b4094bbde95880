/*
 * Keeps the duplication screen's recent pictures and picture folder in kvn.ini, and builds the
 * open dialog's filters. The list is read from keys Recent1..Recent8 with blanks trimmed and empty
 * or repeated entries dropped. ajoute_recent and retire_recent rewrite all eight keys in one save
 * through ecrit_recents. Only paths that survive the code-page round trip and fit in 149
 * characters are stored.
 */
#include "fichiers_recents.h"
#include "cp1252.h"
#include "dossiers.h"
#include "ini.h"
#include "lecture.h"
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace kvn::duplication {

namespace {
const QString k_section = QStringLiteral("Duplication");
constexpr int k_longueur_max = 149;   // what a value of kvn.ini gives back

bool gardable(const QString& chemin)
{
    // The cp1252 round trip refuses any character the code page cannot hold; a path with a Chinese
    // character, for example, is not kept.
    return !chemin.isEmpty() && chemin.size() <= k_longueur_max && depuis_cp1252(vers_cp1252(chemin)) == chemin;
}

// The eight keys in one save of kvn.ini (left alone, as by ecrit_param, when it is not a
// file of ours to rewrite).
void ecrit_recents(const QStringList& liste)
{
    const QString chemin = chemin_param();
    FichierIni ini;
    if (QFileInfo::exists(chemin)) {
        const FichierLu lu = lit_fichier_borne(chemin, k_taille_max_ini);
        if (!lu.ok())
            return;
        ini = FichierIni::depuis_octets(lu.octets);
        if (ini.tronque())
            return;
    }
    for (int i = 0; i < k_nombre_recents; ++i)
        ini.ecrit(k_section, QStringLiteral("Recent%1").arg(i + 1), liste.value(i));
    ini.sauve(chemin);
}
} // namespace

QStringList lit_recents()
{
    QStringList liste;
    for (int i = 1; i <= k_nombre_recents; ++i) {
        const QString c = lit_param(k_section, QStringLiteral("Recent%1").arg(i), QString()).trimmed();
        if (!c.isEmpty() && !liste.contains(c))
            liste << c;
    }
    return liste;
}

void ajoute_recent(const QString& chemin)
{
    if (!gardable(chemin))
        return;
    QStringList liste = lit_recents();
    // Removing the path first moves an existing entry to the top instead of listing it twice; mid
    // then keeps the first eight.
    liste.removeAll(chemin);
    liste.prepend(chemin);
    ecrit_recents(liste.mid(0, k_nombre_recents));
}

void retire_recent(const QString& chemin)
{
    QStringList liste = lit_recents();
    // Nothing is written when the path was not in the list.
    if (liste.removeAll(chemin) > 0)
        ecrit_recents(liste);
}

QString dossier_images()
{
    const QString d = lit_param(k_section, QStringLiteral("DossierImages"), QString());
    return !d.isEmpty() && QFileInfo(d).isDir() ? d : dossier_datas();
}

void retient_dossier_images(const QString& dossier)
{
    if (gardable(dossier))
        ecrit_param(k_section, QStringLiteral("DossierImages"), dossier);
}

QStringList filtres_images()
{
    QStringList motifs;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        motifs << QStringLiteral("*.") + QString::fromLatin1(f).toLower();
    // Lower-casing can make two format names equal; the duplicates are dropped and the patterns
    // are sorted into one filter text.
    motifs.removeDuplicates();
    std::sort(motifs.begin(), motifs.end());
    return {QStringLiteral("tous Fichiers Images (%1)").arg(motifs.join(u' ')), QStringLiteral("tous les fichiers (*)")};
}

} // namespace kvn::duplication
