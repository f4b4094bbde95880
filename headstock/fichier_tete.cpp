/*
 * Reads and writes headstock definition files: ini text with a "General" section and one "Objet_i"
 * section per object. load_tete turns a name into a path and reads at most a bounded number of
 * bytes, then lit_tete parses them. lit_tete checks that the bytes look like a headstock and reads
 * the general values with defaults. It then bounds the string count and the object count and
 * builds objects 1 to n, leaving slot 0 unused. Every problem met is added to the result's remarks
 * rather than stopping the read. sauve_tete writes the document into the content of the existing
 * file and replaces that file atomically.
 */
#include "fichier_tete.h"
#include "chemins.h"
#include "dossiers.h"
#include "ini.h"
#include "lecture.h"
#include "texte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kvn {

namespace {
// Files beyond this size are not headstock files.
constexpr qint64 k_taille_fichier_max = k_taille_max_ini;

// Returns the bytes and sets ok and probleme; a file over the size cap gets its own message
// instead of the reader's.
QByteArray lit_fichier(const QString& chemin, bool& ok, QString& probleme)
{
    FichierLu lu = lit_fichier_borne(chemin, k_taille_fichier_max);
    ok = lu.ok();
    if (lu.etat == FichierLu::trop_gros)
        probleme = QStringLiteral("Le fichier « %1 » est trop gros pour être une définition de tête.")
                       .arg(QDir::toNativeSeparators(chemin));
    else if (!ok)
        probleme = lu.probleme(chemin);
    return std::move(lu.octets);
}

// The number i of a section named "Objet_" + i (letters without regard to case), or -1.
long long numero_section_objet(QByteArrayView nom)
{
    if (nom.size() < 6 || qstrnicmp(nom.data(), 6, "objet_", 6) != 0)
        return -1;
    QByteArrayView chiffres = nom.sliced(6);
    while (!chiffres.isEmpty() && (chiffres.front() == ' ' || uchar(chiffres.front()) == 0xA0 ||
                                   (chiffres.front() >= '\t' && chiffres.front() <= '\r')))
        chiffres = chiffres.sliced(1);
    bool ok = false;
    const long long i = chiffres.toLongLong(&ok);
    return ok ? i : -1;
}
} // namespace

// A name that already holds a folder is used as given, in native form; a bare name is placed in
// the data folder with its extension kept.
QString chemin_fichier_tete(const QString& nom)
{
    QString dossier, base, extension;
    decoupe_chemin(nom, dossier, base, extension);
    if (!dossier.isEmpty())
        return chemin_natif(nom);
    return termine_chemin(dossier_datas()) + base + (extension.isEmpty() ? QString() : u'.' + extension);
}

// Any one of the four general keys is enough. Failing that, an object section numbered 1 or more
// holding Type, Caracteristiques or Actif makes it a headstock file; Objet_0 never counts.
bool est_fichier_tete(const FichierIni& ini)
{
    const QString general = QStringLiteral("General");
    for (const char* cle : {"Nombre d'objets", "Marge", "Nbcordes", "Ecartement cordes"})
        if (ini.contient(general, QString::fromUtf8(cle)))
            return true;
    bool trouve = false;
    ini.pour_chaque_section_octets([&](QByteArrayView s) {
        if (trouve || numero_section_objet(s) < 1)
            return;
        const QString section = QString::fromLatin1(s.data(), s.size());
        for (const char* cle : {"Type", "Caracteristiques", "Actif"})
            trouve = trouve || ini.contient(section, QString::fromLatin1(cle));
    });
    return trouve;
}

ResultatChargement load_tete(DocumentTete& doc, const QString& nom)
{
    ResultatChargement r;
    bool ok = false;
    QString probleme;
    const QString chemin = chemin_fichier_tete(nom);
    const QByteArray octets = lit_fichier(chemin, ok, probleme);
    if (!ok) {
        r.remarques << probleme;
        return r;
    }
    r = lit_tete(doc, octets);
    // When the bytes are no headstock, the remarks are replaced by a single message that names the
    // file.
    if (!r.tete)
        r.remarques = QStringList{QStringLiteral("« %1 » n'est pas un fichier de tête.").arg(QFileInfo(chemin).fileName())};
    return r;
}

ResultatChargement lit_tete(DocumentTete& doc, const QByteArray& octets)
{
    ResultatChargement r;
    const FichierIni ini = FichierIni::depuis_octets(octets);
    // Returning here, before any assignment, leaves the document untouched.
    if (!est_fichier_tete(ini)) {
        // Nothing of a headstock: the document stays as it is.
        r.tete = false;
        r.remarques << QStringLiteral("Ce fichier n'est pas un fichier de tête.");
        return r;
    }
    if (ini.tronque())
        r.remarques << QStringLiteral("Le fichier a plus de %1 lignes : la suite n'est pas lue.").arg(k_lignes_max_ini);
    const QString general = QStringLiteral("General");
    // Values are read whole, however long.
    auto lit = [&ini](const QString& section, const QString& cle, const QString& defaut) {
        // -1 is passed as the length, so values are not cut.
        return ini.valeur(section, cle, defaut, -1);
    };
    const QString texte_n = lit(general, QStringLiteral("Nombre d'objets"), QString());
    const QString marge = lit(general, QStringLiteral("Marge"), QStringLiteral("6"));
    const QString texte_cordes = lit(general, QStringLiteral("Nbcordes"), QStringLiteral("5"));
    const QString ecart = lit(general, QStringLiteral("Ecartement cordes"), QStringLiteral("1"));

    int cordes = 5;
    const double vc = val_nombre(texte_cordes);
    // The accepted range -0.5 to 255.5 rounds to 0..255. Example: "6.4" gives 6, while "300" adds
    // a remark and keeps 5.
    if (std::isfinite(vc) && vc >= -0.5 && vc < 255.5)
        cordes = int(std::nearbyint(vc));
    else
        r.remarques << QStringLiteral("Le nombre de cordes « %1 » n'est pas entre 0 et 255 : 5 cordes sont prises.")
                           .arg(texte_cordes.left(40));

    // The object count: what the file says, within the cap, and no further than its last
    // object section.
    long long n = -1;
    // An empty count leaves n at -1, so no object is read and the object list ends up empty. The
    // value is capped at 1e15 before std::llround so the rounding cannot overflow. A value between
    // -1 and -0.5 also leaves n at -1, without a remark.
    if (!texte_n.trimmed().isEmpty()) {
        const double v = val_nombre(texte_n);
        const bool chiffres = std::any_of(texte_n.begin(), texte_n.end(), [](QChar c) { return c.isDigit(); });
        if (std::isfinite(v) && v >= -0.5)
            n = std::llround(std::min(v, 1e15));
        if (!chiffres || !std::isfinite(v) || v < -1)
            r.remarques << QStringLiteral("Le nombre d'objets « %1 » n'est pas un nombre possible : %2.")
                               .arg(texte_n.trimmed().left(40),
                                    n >= 0 ? QStringLiteral("%1 objet(s) lu(s)").arg(n) : QStringLiteral("aucun objet n'est lu"));
    }
    if (n > k_objets_max) {
        r.remarques << QStringLiteral("Le fichier annonce %1 objets : seuls les objets 1 à %2 sont lus.")
                           .arg(texte_n.trimmed().left(40))
                           .arg(k_objets_max);
        n = k_objets_max;
    }
    // Example: a file that claims 10 objects but whose last section is Objet_7 reads 7 objects,
    // with a remark. With no object section at all, dernier stays 0 and the count becomes 0.
    long long dernier = 0;
    ini.pour_chaque_section_octets([&dernier](QByteArrayView s) { dernier = std::max(dernier, numero_section_objet(s)); });
    if (n > dernier) {
        r.remarques << QStringLiteral("Le fichier annonce %1 objets mais n'en décrit que %2.").arg(n).arg(dernier);
        n = dernier;
    }

    std::vector<ObjetTete> objets;
    int inconnus = 0, coupes = 0;
    if (n >= 0) {
        // Slot 0 is unused so that indices match section numbers. A missing section in between
        // still gets an entry, built from the defaults: inactive, Type 3, no characteristics.
        objets.resize(size_t(n) + 1);
        for (int i = 1; i <= int(n); ++i) {
            const QString section = QStringLiteral("Objet_") + QString::number(i);
            const bool actif = vrai_sur(lit(section, QStringLiteral("actif"), QStringLiteral("False")));
            const int type = entier_sur(val_nombre(lit(section, QStringLiteral("Type"), QStringLiteral("3"))),
                                        std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
            // One character more than kept tells a record that was cut.
            QString caracteristiques =
                ini.valeur(section, QStringLiteral("Caracteristiques"), QString(), k_caracteristiques_max + 1);
            if (caracteristiques.size() > k_caracteristiques_max) {
                caracteristiques.truncate(k_caracteristiques_max);
                ++coupes;
            }
            objets[size_t(i)] = ObjetTete(type, std::move(caracteristiques), actif);
            // An object of an unknown type is still stored, so it survives a save; it is only
            // counted for the remark.
            switch (type) {
            case type_trait: case type_cercle: case type_texte: case type_rectangle:
            case type_mecanique: case type_bezier: case type_logo: break;
            default: ++inconnus;
            }
        }
    }
    if (inconnus > 0)
        r.remarques << QStringLiteral("%1 objet(s) d'un type inconnu sont gardés sans être dessinés.").arg(inconnus);
    if (coupes > 0)
        r.remarques << QStringLiteral("%1 objet(s) avaient des caractéristiques de plus de %2 caractères : elles sont coupées.")
                           .arg(coupes)
                           .arg(k_caracteristiques_max);

    // The document is assigned only here, after all parsing, so the earlier return leaves it as it
    // was.
    doc.objets = std::move(objets);
    doc.marge = marge;
    doc.nbcordes = cordes;
    doc.ecartement = ecart;
    r.lu = true;
    return r;
}

ResultatSauvegarde sauve_tete(const DocumentTete& doc, const QString& chemin)
{
    QByteArray existant;
    // The existing file's content is the starting point, so keys and sections the document does
    // not write survive the save. An unreadable file is replaced from nothing.
    if (QFileInfo(chemin).isFile()) {
        bool ok = false;
        QString probleme;
        existant = lit_fichier(chemin, ok, probleme);
        if (!ok)
            existant.clear();   // the user chose to replace it: start from nothing
    }
    FichierIni ini = FichierIni::depuis_octets(existant);
    // Keys written beyond the lines read could not be read back: a file that long is no
    // headstock of ours, and the user chose to replace it.
    if (ini.tronque())
        ini = FichierIni();
    const QString general = QStringLiteral("General");
    // Objects 1 to indice_max() are written, and that same number is written as the count.
    const int n = doc.indice_max();
    ini.ecrit(general, QStringLiteral("Nombre d'objets"), QString::number(n));
    ini.ecrit(general, QStringLiteral("Marge"), doc.marge);
    ini.ecrit(general, QStringLiteral("Nbcordes"), QString::number(doc.nbcordes));
    ini.ecrit(general, QStringLiteral("Ecartement cordes"), doc.ecartement);
    for (int i = 1; i <= n; ++i) {
        const ObjetTete& o = doc.objets[size_t(i)];
        const QString section = QStringLiteral("Objet_") + QString::number(i);
        ini.ecrit(section, QStringLiteral("Actif"), o.Actif ? QStringLiteral("True") : QStringLiteral("False"));
        ini.ecrit(section, QStringLiteral("Type"), QString::number(o.Type()));
        ini.ecrit(section, QStringLiteral("Caracteristiques"), o.Caracteristiques());
    }
    // Written atomically, so a failure leaves the previous file as it was.
    return ecrit_fichier_atomique(chemin, ini.octets());
}

QStringList charge_lstfics()
{
    const QDir d(dossier_datas());
    // Only file names are returned, sorted by name without regard to case.
    return d.entryList({QStringLiteral("*.tte")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace kvn
