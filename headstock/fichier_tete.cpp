#include "fichier_tete.h"
#include "chemins.h"
#include "dossiers.h"
#include "ini.h"
#include "texte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kvn {

namespace {
// Files beyond this size are not headstock files.
constexpr qint64 k_taille_fichier_max = 64ll * 1024 * 1024;

// An INI document cut into its sections, each held as a small FichierIni, so that reading
// or writing one key costs the size of its section and not of the whole file. The rules
// are those of FichierIni: names without regard to case, the first section of a name wins.
class IniParSections {
public:
    explicit IniParSections(const QByteArray& octets)
    {
        qsizetype debut_morceau = 0, debut = 0;
        while (debut < octets.size()) {
            qsizetype i = debut;
            while (i < octets.size() && (octets[i] == ' ' || octets[i] == '\t' || octets[i] == '\v' ||
                                         octets[i] == '\f' || octets[i] == '\r' || uchar(octets[i]) == 0xA0))
                ++i;
            if (i < octets.size() && octets[i] == '[' && debut > debut_morceau) {
                ajoute(octets.mid(debut_morceau, debut - debut_morceau));
                debut_morceau = debut;
            }
            const qsizetype nl = octets.indexOf('\n', debut);
            debut = nl < 0 ? octets.size() : nl + 1;
        }
        if (debut_morceau < octets.size() || morceaux_.empty())
            ajoute(octets.mid(debut_morceau));
    }

    QString valeur(const QString& section, const QString& cle, const QString& defaut) const
    {
        const auto it = index_.find(section.trimmed().toLower());
        if (it == index_.end())
            return defaut;
        return morceaux_[it->second].valeur(section, cle, defaut, -1);
    }

    bool contient_section(const QString& section) const { return index_.count(section.trimmed().toLower()) > 0; }
    std::vector<QString> noms_sections() const
    {
        std::vector<QString> r;
        for (const auto& [nom, i] : index_)
            r.push_back(nom);
        return r;
    }

    void ecrit(const QString& section, const QString& cle, const QString& v)
    {
        const QString nom = section.trimmed().toLower();
        auto it = index_.find(nom);
        if (it == index_.end()) {
            FichierIni neuf;
            neuf.ecrit(section, cle, v);
            morceaux_.push_back(std::move(neuf));
            index_.emplace(nom, morceaux_.size() - 1);
            return;
        }
        morceaux_[it->second].ecrit(section, cle, v);
    }

    QByteArray octets() const
    {
        QByteArray b;
        for (const FichierIni& m : morceaux_) {
            if (!b.isEmpty() && !b.endsWith('\n'))
                b += "\r\n";
            b += m.octets();
        }
        return b;
    }

private:
    void ajoute(const QByteArray& morceau)
    {
        FichierIni m = FichierIni::depuis_octets(morceau);
        const QStringList s = m.sections();
        if (!s.isEmpty())
            index_.emplace(s.front().toLower(), morceaux_.size());   // keeps the first of a name
        morceaux_.push_back(std::move(m));
    }

    std::vector<FichierIni> morceaux_;
    std::unordered_map<QString, size_t> index_;
};

QByteArray lit_fichier(const QString& chemin, bool& ok, QString& probleme)
{
    ok = false;
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile()) {
        probleme = QStringLiteral("Le fichier « %1 » est introuvable.").arg(QDir::toNativeSeparators(chemin));
        return {};
    }
    if (f.size() > k_taille_fichier_max) {
        probleme = QStringLiteral("Le fichier « %1 » est trop gros pour être une définition de tête.")
                       .arg(QDir::toNativeSeparators(chemin));
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        probleme = QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(QDir::toNativeSeparators(chemin));
        return {};
    }
    ok = true;
    return f.readAll();
}

// The number i of a section named "Objet_" + i, or -1.
long long numero_section_objet(const QString& nom)
{
    if (!nom.startsWith(QStringLiteral("objet_")))
        return -1;
    bool ok = false;
    const long long i = nom.mid(6).trimmed().toLongLong(&ok);
    return ok ? i : -1;
}
} // namespace

QString chemin_fichier_tete(const QString& nom)
{
    QString dossier, base, extension;
    decoupe_chemin(nom, dossier, base, extension);
    if (!dossier.isEmpty())
        return chemin_natif(nom);
    return termine_chemin(dossier_datas()) + base + (extension.isEmpty() ? QString() : u'.' + extension);
}

ResultatChargement load_tete(DocumentTete& doc, const QString& nom)
{
    ResultatChargement r;
    bool ok = false;
    QString probleme;
    const QByteArray octets = lit_fichier(chemin_fichier_tete(nom), ok, probleme);
    if (!ok) {
        r.remarques << probleme;
        return r;
    }
    return lit_tete(doc, octets);
}

ResultatChargement lit_tete(DocumentTete& doc, const QByteArray& octets)
{
    ResultatChargement r;
    const IniParSections ini(octets);
    const QString general = QStringLiteral("General");
    const QString texte_n = ini.valeur(general, QStringLiteral("Nombre d'objets"), QString());
    const QString marge = ini.valeur(general, QStringLiteral("Marge"), QStringLiteral("6"));
    const QString texte_cordes = ini.valeur(general, QStringLiteral("Nbcordes"), QStringLiteral("5"));
    const QString ecart = ini.valeur(general, QStringLiteral("Ecartement cordes"), QStringLiteral("1"));

    int cordes = 5;
    const double vc = val_nombre(texte_cordes);
    if (std::isfinite(vc) && vc >= -0.5 && vc < 255.5)
        cordes = int(std::nearbyint(vc));
    else
        r.remarques << QStringLiteral("Le nombre de cordes « %1 » n'est pas entre 0 et 255 : 5 cordes sont prises.")
                           .arg(texte_cordes.left(40));

    // The object count: what the file says, within the cap, and no further than its last
    // object section.
    long long n = -1;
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
    long long dernier = 0;
    for (const QString& s : ini.noms_sections())
        dernier = std::max(dernier, numero_section_objet(s));
    if (n > dernier) {
        r.remarques << QStringLiteral("Le fichier annonce %1 objets mais n'en décrit que %2.").arg(n).arg(dernier);
        n = dernier;
    }

    std::vector<ObjetTete> objets;
    int inconnus = 0, coupes = 0;
    if (n >= 0) {
        objets.resize(size_t(n) + 1);
        for (int i = 1; i <= int(n); ++i) {
            const QString section = QStringLiteral("Objet_") + QString::number(i);
            ObjetTete& o = objets[size_t(i)];
            o.Actif = vrai_sur(ini.valeur(section, QStringLiteral("actif"), QStringLiteral("False")));
            o.Type = entier_sur(val_nombre(ini.valeur(section, QStringLiteral("Type"), QStringLiteral("3"))),
                                std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
            o.Caracteristiques = ini.valeur(section, QStringLiteral("Caracteristiques"), QString());
            if (o.Caracteristiques.size() > k_caracteristiques_max) {
                o.Caracteristiques.truncate(k_caracteristiques_max);
                ++coupes;
            }
            switch (o.Type) {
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
    if (QFileInfo(chemin).isFile()) {
        bool ok = false;
        QString probleme;
        existant = lit_fichier(chemin, ok, probleme);
        if (!ok)
            existant.clear();   // the user chose to replace it: start from nothing
    }
    IniParSections ini(existant);
    const QString general = QStringLiteral("General");
    const int n = doc.indice_max();
    ini.ecrit(general, QStringLiteral("Nombre d'objets"), QString::number(n));
    ini.ecrit(general, QStringLiteral("Marge"), doc.marge);
    ini.ecrit(general, QStringLiteral("Nbcordes"), QString::number(doc.nbcordes));
    ini.ecrit(general, QStringLiteral("Ecartement cordes"), doc.ecartement);
    for (int i = 1; i <= n; ++i) {
        const ObjetTete& o = doc.objets[size_t(i)];
        const QString section = QStringLiteral("Objet_") + QString::number(i);
        ini.ecrit(section, QStringLiteral("Actif"), o.Actif ? QStringLiteral("True") : QStringLiteral("False"));
        ini.ecrit(section, QStringLiteral("Type"), QString::number(o.Type));
        ini.ecrit(section, QStringLiteral("Caracteristiques"), o.Caracteristiques);
    }
    return ecrit_fichier_atomique(chemin, ini.octets());
}

QStringList charge_lstfics()
{
    const QDir d(dossier_datas());
    return d.entryList({QStringLiteral("*.tte")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace kvn
