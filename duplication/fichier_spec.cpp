#include "fichier_spec.h"
#include "cp1252.h"
#include "ini.h"
#include "sauvegarde.h"
#include "texte.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace kvn::duplication {

namespace {

// Files beyond this size are no tracing of ours: not read, never rewritten.
constexpr qint64 k_taille_max_spec = 64ll * 1024 * 1024;
// Coordinates beyond this magnitude (picture twips) are no place on any picture.
constexpr double k_coordonnee_max = 1e8;

const QString k_calibrage = QStringLiteral("calibrage");
const QString k_mesures = QStringLiteral("Mesures");
const QString k_prefixe_vecteur = QStringLiteral("Vecteur_");
const QChar k_saut_nom = QChar(0x00B6);   // "¶" stands for a line break of a name in the file

// The file cut at its section headers, each section its own small INI document, so that a
// tracing of thousands of vectors reads and writes in one pass. Reading and writing keep
// the rules of FichierIni: names without regard to case, the first of two sections of the
// same name is the one used, untouched lines keep their bytes.
class IniParSections {
public:
    static IniParSections depuis_octets(const QByteArray& octets)
    {
        IniParSections r;
        r.morceaux_.push_back({});   // lines before the first section
        QByteArray courant;
        QString nom_courant;
        bool section = false;
        auto ferme = [&] {
            Morceau& m = r.morceaux_.back();
            m.ini = FichierIni::depuis_octets(courant);
            if (section && !r.index_.contains(nom_courant))
                r.index_.insert(nom_courant, r.morceaux_.size() - 1);
            courant.clear();
        };
        qsizetype debut = 0;
        while (debut < octets.size()) {
            qsizetype nl = octets.indexOf('\n', debut);
            const qsizetype fin = nl < 0 ? octets.size() : nl + 1;
            const QByteArray ligne = octets.mid(debut, fin - debut);
            const QByteArray t = ligne.trimmed();
            if (t.startsWith('[')) {
                ferme();
                const QString texte = depuis_cp1252(t);
                const qsizetype f = texte.indexOf(u']');
                nom_courant = (f < 0 ? texte.mid(1) : texte.mid(1, f - 1)).trimmed().toLower();
                section = true;
                r.morceaux_.push_back({});
            }
            courant += ligne;
            debut = fin;
        }
        ferme();
        return r;
    }

    bool contient_section(const QString& section) const { return index_.contains(section.toLower()); }

    QString valeur(const QString& section, const QString& cle, const QString& defaut) const
    {
        const auto i = index_.constFind(section.toLower());
        if (i == index_.constEnd())
            return defaut;
        // Whole values: a long vector name comes back entire.
        return morceaux_[*i].ini.valeur(section, cle, defaut, -1);
    }

    void ecrit(const QString& section, const QString& cle, const QString& valeur)
    {
        const QString nom = section.toLower();
        auto i = index_.constFind(nom);
        if (i == index_.constEnd()) {
            morceaux_.push_back({});
            i = index_.insert(nom, morceaux_.size() - 1);
        }
        morceaux_[*i].ini.ecrit(section, cle, valeur);
    }

    QByteArray octets() const
    {
        QByteArray b;
        for (const Morceau& m : morceaux_) {
            if (!b.isEmpty() && !b.endsWith('\n'))
                b += "\r\n";
            b += m.ini.octets();
        }
        return b;
    }

private:
    struct Morceau {
        FichierIni ini;
    };
    std::vector<Morceau> morceaux_;
    QHash<QString, size_t> index_;
};

// The file's bytes, or nothing when it is missing, unreadable or too large to be ours.
std::optional<QByteArray> lit_fichier(const QString& chemin)
{
    // A pipe or a device is no tracing: opening one could wait forever.
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile() || f.size() > k_taille_max_spec || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool lit_drapeau(const QString& texte)
{
    const QString t = texte.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    return est_nombre(t) && val_nombre(t) != 0;
}

quint8 lit_largeur(const QString& texte)
{
    const double w = std::nearbyint(val_nombre(texte));
    return w >= 0 && w <= 255 ? quint8(w) : quint8(0);
}

QString section_vecteur(int i) { return k_prefixe_vecteur + QString::number(i); }

} // namespace

// ---- text forms ----------------------------------------------------------------------------

bool est_nombre(const QString& texte)
{
    static const QRegularExpression motif(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
    return motif.match(texte).hasMatch();
}

bool lit_coordonnee(const QString& texte, float& v)
{
    const double d = val_nombre(texte);
    if (!std::isfinite(d) || std::fabs(d) > k_coordonnee_max)
        return false;
    v = float(d);
    return true;
}

bool lit_octet(const QString& texte, quint8& v)
{
    if (!est_nombre(texte))
        return false;
    const double d = std::nearbyint(val_nombre(texte));
    if (!(d >= 0 && d <= 255))
        return false;
    v = quint8(d);
    return true;
}

QString encode_nom(const QString& nom)
{
    QString t = nom;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', k_saut_nom);
    // Blanks at the ends, or quotes around, would be stripped on reading: a pair of quotes
    // keeps them.
    const bool blancs = !t.isEmpty() && (t.front().isSpace() || t.back().isSpace());
    const bool guillemets = t.size() >= 2 && (t.front() == u'"' || t.front() == u'\'') && t.back() == t.front();
    if (blancs || guillemets)
        t = u'"' + t + u'"';
    return t;
}

QString decode_nom(const QString& valeur)
{
    QString t = valeur;
    t.replace(k_saut_nom, u'\n');
    return t;
}

// ---- reading and writing -------------------------------------------------------------------

BilanSpec loadspec(document_duplication& doc, const QString& nomfic)
{
    BilanSpec bilan;
    const std::optional<QByteArray> octets = lit_fichier(nomfic);
    bilan.lu = octets.has_value();
    const IniParSections ini = IniParSections::depuis_octets(octets.value_or(QByteArray()));

    const std::pair<const char*, float*> calibrage[] = {
        {"centrex", &doc.centrex},       {"centrey", &doc.centrey},       {"tailledebx", &doc.tailledebx},
        {"tailledeby", &doc.tailledeby}, {"taillefinx", &doc.taillefinx}, {"taillefiny", &doc.taillefiny},
    };
    for (const auto& [cle, champ] : calibrage)
        lit_coordonnee(ini.valeur(k_calibrage, QString::fromLatin1(cle), QStringLiteral("0")), *champ);
    doc.inverse = lit_drapeau(ini.valeur(k_calibrage, QStringLiteral("inverse"), QStringLiteral("False")));

    doc.efface_vecteurs();
    doc.vecteur_selectionne = -1;
    const double annonce = val_nombre(ini.valeur(k_mesures, QStringLiteral("Nbvecteurs"), QStringLiteral("-1")));
    if (!(annonce > -1))
        return bilan;
    doc.liste_effacee = false;
    int nombre = annonce >= k_max_vecteurs ? k_max_vecteurs : int(std::floor(annonce));
    bilan.annonces = annonce >= 1e9 ? 1000000000 : int(std::floor(annonce));
    if (annonce > k_max_vecteurs) {
        // More than a tracing may hold: keep what the file really has, up to the cap.
        bilan.plafonne = true;
        while (nombre > 0 && !ini.contient_section(section_vecteur(nombre)))
            --nombre;
    }
    doc.vecteurs.reserve(size_t(std::max(nombre, 0)));
    for (int i = 1; i <= nombre; ++i) {
        const QString s = section_vecteur(i);
        vecteur v;
        v.Nom = decode_nom(ini.valeur(s, QStringLiteral("Nom"), QString()));
        lit_octet(ini.valeur(s, QStringLiteral("quadrillage"), QStringLiteral("0")), v.quadrillage);
        v.LargeurTrait = lit_largeur(ini.valeur(s, QStringLiteral("LargeurTrait"), QStringLiteral("2")));
        lit_coordonnee(ini.valeur(s, QStringLiteral("Xd"), QStringLiteral("0")), v.Xd);
        lit_coordonnee(ini.valeur(s, QStringLiteral("Yd"), QStringLiteral("0")), v.Yd);
        lit_coordonnee(ini.valeur(s, QStringLiteral("Xf"), QStringLiteral("0")), v.Xf);
        lit_coordonnee(ini.valeur(s, QStringLiteral("Yf"), QStringLiteral("0")), v.Yf);
        doc.vecteurs.push_back(std::move(v));
    }
    bilan.charges = doc.nombre_vecteurs();
    return bilan;
}

bool savespec(const document_duplication& doc, const QString& nomfic)
{
    if (nomfic.isEmpty())
        return false;
    QFile f(nomfic);
    QByteArray existant;
    if (f.exists()) {
        // A file we cannot read whole, too large to be ours, or not a regular file, is left
        // as it is.
        if (!QFileInfo(nomfic).isFile() || f.size() > k_taille_max_spec || !f.open(QIODevice::ReadOnly))
            return false;
        existant = f.readAll();
        f.close();
    }
    IniParSections ini = IniParSections::depuis_octets(existant);
    const std::pair<const char*, float> calibrage[] = {
        {"centrex", doc.centrex},       {"centrey", doc.centrey},       {"tailledebx", doc.tailledebx},
        {"tailledeby", doc.tailledeby}, {"taillefinx", doc.taillefinx}, {"taillefiny", doc.taillefiny},
    };
    for (const auto& [cle, valeur] : calibrage)
        ini.ecrit(k_calibrage, QString::fromLatin1(cle), texte_simple(valeur));
    ini.ecrit(k_calibrage, QStringLiteral("inverse"), doc.inverse ? QStringLiteral("True") : QStringLiteral("False"));
    ini.ecrit(k_mesures, QStringLiteral("Nbvecteurs"), QString::number(doc.nbvecteurs_fichier()));
    for (int i = 1; i <= doc.nombre_vecteurs(); ++i) {
        const vecteur& v = doc.vecteurs[size_t(i - 1)];
        const QString s = section_vecteur(i);
        ini.ecrit(s, QStringLiteral("Nom"), encode_nom(v.Nom));
        ini.ecrit(s, QStringLiteral("quadrillage"), QString::number(v.quadrillage));
        ini.ecrit(s, QStringLiteral("LargeurTrait"), QString::number(v.LargeurTrait));
        ini.ecrit(s, QStringLiteral("Xd"), texte_simple(v.Xd));
        ini.ecrit(s, QStringLiteral("Yd"), texte_simple(v.Yd));
        ini.ecrit(s, QStringLiteral("Xf"), texte_simple(v.Xf));
        ini.ecrit(s, QStringLiteral("Yf"), texte_simple(v.Yf));
    }
    return bool(ecrit_fichier_atomique(nomfic, ini.octets()));
}

} // namespace kvn::duplication
