/*
 * Reads and writes a tracing's ".spec" INI file and holds the text rules its values pass through.
 * loadspec reads bounded bytes into a FichierIni, overwrites the six calibration coordinates and
 * the mirror flag, and takes the scale when it is usable. It then rebuilds the vector list from
 * "Mesures" and the "Vecteur_"n sections and reports what it found in a BilanSpec. savespec first
 * rereads an existing file and refuses when it cannot reread it whole; it then writes every key
 * and saves atomically. Names pass through encode_nom on writing and decode_nom on reading.
 */
#include "fichier_spec.h"
#include "ini.h"
#include "lecture.h"
#include "sauvegarde.h"
#include "texte.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace kvn::duplication {

namespace {

// Files beyond this size are no tracing of ours: not read, never rewritten.
constexpr qint64 k_taille_max_spec = k_taille_max_ini;
// Coordinates beyond this magnitude (picture twips) are no place on any picture.
constexpr double k_coordonnee_max = 1e8;

const QString k_calibrage = QStringLiteral("calibrage");
const QString k_cle_echelle = QStringLiteral("echelle_cm");
// Smallest scale taken from a file (picture twips per centimetre).
constexpr double k_echelle_min = 1e-6;
const QString k_mesures = QStringLiteral("Mesures");
const QString k_prefixe_vecteur = QStringLiteral("Vecteur_");
const QChar k_saut_nom = QChar(0x00B6);   // "¶" stands for a line break of a name in the file

// Values are read whole: a long vector name comes back entire.
QString lit(const FichierIni& ini, const QString& section, const QString& cle, const QString& defaut)
{
    return ini.valeur(section, cle, defaut, -1);
}

bool lit_drapeau(const QString& texte)
{
    const QString t = texte.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    // "True" in any letter case, or any nonzero number ("1", "-1", "0,5"), counts as set; "False",
    // "0", an empty text or any other text counts as unset.
    return est_nombre(t) && val_nombre(t) != 0;
}

quint8 lit_largeur(const QString& texte)
{
    const double w = std::nearbyint(val_nombre(texte));
    // After rounding (halves to even in the default mode, so 2,5 gives 2), any value outside
    // 0..255, NaN included, gives 0 rather than being clamped.
    return w >= 0 && w <= 255 ? quint8(w) : quint8(0);
}

QString section_vecteur(int i) { return k_prefixe_vecteur + QString::number(i); }

} // namespace

// ---- text forms ----------------------------------------------------------------------------

bool est_nombre(const QString& texte)
{
    // Allows an optional sign, then digits with an optional point or comma and decimals, or a
    // point or comma followed by digits, then an optional exponent. "5." and ",5" pass; ".", "1e"
    // and "1 2" do not.
    static const QRegularExpression motif(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
    return motif.match(texte).hasMatch();
}

bool lit_coordonnee(const QString& texte, float& v)
{
    const double d = val_nombre(texte);
    // A rejected value leaves v as it was: in loadspec a calibration field keeps the document's
    // previous value and a vector coordinate keeps its default 0.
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
    // The negated form also rejects NaN, which fails both comparisons.
    if (!(d >= 0 && d <= 255))
        return false;
    v = quint8(d);
    return true;
}

QString encode_nom(const QString& nom)
{
    QString t = nom;
    // CRLF is turned into one break first, so that a Windows line break becomes a single "¶" and
    // not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', k_saut_nom);
    // Blanks at the ends, or quotes around, would be stripped on reading: a pair of quotes
    // keeps them.
    const bool blancs = !t.isEmpty() && (t.front().isSpace() || t.back().isSpace());
    // A name such as "  a" or 'x' (quotes included) gets one more pair of double quotes, so that
    // the pair stripped on reading gives the name back unchanged.
    const bool guillemets = t.size() >= 2 && (t.front() == u'"' || t.front() == u'\'') && t.back() == t.front();
    if (blancs || guillemets)
        t = u'"' + t + u'"';
    return t;
}

QString decode_nom(const QString& valeur)
{
    QString t = valeur;
    // Only "¶" is turned back; a name that held a "¶" of its own when saved comes back with a line
    // break there.
    t.replace(k_saut_nom, u'\n');
    return t;
}

// ---- reading and writing -------------------------------------------------------------------

BilanSpec loadspec(document_duplication& doc, const QString& nomfic)
{
    BilanSpec bilan;
    // Reading goes on whatever lu.ok() says; bilan.lu only records the outcome for the caller.
    const FichierLu lu = lit_fichier_borne(nomfic, k_taille_max_spec);
    bilan.lu = lu.ok();
    const FichierIni ini = FichierIni::depuis_octets(lu.octets);
    bilan.tronque = ini.tronque();

    // Pointers into the document let one loop read all six coordinates; a missing key reads as "0"
    // and sets the field to 0.
    const std::pair<const char*, float*> calibrage[] = {
        {"centrex", &doc.centrex},       {"centrey", &doc.centrey},       {"tailledebx", &doc.tailledebx},
        {"tailledeby", &doc.tailledeby}, {"taillefinx", &doc.taillefinx}, {"taillefiny", &doc.taillefiny},
    };
    for (const auto& [cle, champ] : calibrage)
        lit_coordonnee(lit(ini, k_calibrage, QString::fromLatin1(cle), QStringLiteral("0")), *champ);
    doc.inverse = lit_drapeau(lit(ini, k_calibrage, QStringLiteral("inverse"), QStringLiteral("False")));
    // A missing key gives an empty text, which est_nombre refuses, so the scale stays as it was
    // and echelle_calibree turns false.
    const std::optional<float> echelle = lit_echelle(lit(ini, k_calibrage, k_cle_echelle, QString()));
    doc.echelle_calibree = echelle.has_value();
    bilan.echelle = echelle.has_value();
    if (echelle)
        doc.echelle_cm = *echelle;

    // The list is emptied before the count is checked, so a file without "Nbvecteurs" (default -1)
    // leaves an empty list with liste_effacee true, which nbvecteurs_fichier writes back as -1.
    doc.efface_vecteurs();
    doc.vecteur_selectionne = -1;
    const double annonce = val_nombre(lit(ini, k_mesures, QStringLiteral("Nbvecteurs"), QStringLiteral("-1")));
    // The negated test also sends NaN to the early return.
    if (!(annonce > -1))
        return bilan;
    doc.liste_effacee = false;
    // A count between -1 and 1 (say -0,5) announces no vector.
    int nombre = annonce < 1 ? 0 : annonce >= k_max_vecteurs ? k_max_vecteurs : int(std::floor(annonce));
    // The report keeps the announced count, capped only to fit an int: 7000 stays 7000 and 2e9
    // gives 1000000000.
    bilan.annonces = annonce < 1 ? 0 : annonce >= 1e9 ? 1000000000 : int(std::floor(annonce));
    // Exactly 5000 is not capped. Above it, the count walks down from 5000 to the highest section
    // present: 9000 announced with Vecteur_1..Vecteur_120 present loads 120.
    if (annonce > k_max_vecteurs) {
        // More than a tracing may hold: keep what the file really has, up to the cap.
        bilan.plafonne = true;
        while (nombre > 0 && !ini.contient_section(section_vecteur(nombre)))
            --nombre;
    }
    doc.vecteurs.reserve(size_t(std::max(nombre, 0)));
    // Without the cap, a section missing from the file still gives a vector with the defaults: an
    // empty name, width 2 and coordinates 0.
    for (int i = 1; i <= nombre; ++i) {
        const QString s = section_vecteur(i);
        vecteur v;
        v.Nom = decode_nom(lit(ini, s, QStringLiteral("Nom"), QString()));
        lit_octet(lit(ini, s, QStringLiteral("quadrillage"), QStringLiteral("0")), v.quadrillage);
        // An unusable width becomes 0, whereas an unusable "quadrillage" keeps the default 0
        // because lit_octet leaves it untouched.
        v.LargeurTrait = lit_largeur(lit(ini, s, QStringLiteral("LargeurTrait"), QStringLiteral("2")));
        lit_coordonnee(lit(ini, s, QStringLiteral("Xd"), QStringLiteral("0")), v.Xd);
        lit_coordonnee(lit(ini, s, QStringLiteral("Yd"), QStringLiteral("0")), v.Yd);
        lit_coordonnee(lit(ini, s, QStringLiteral("Xf"), QStringLiteral("0")), v.Xf);
        lit_coordonnee(lit(ini, s, QStringLiteral("Yf"), QStringLiteral("0")), v.Yf);
        doc.vecteurs.push_back(std::move(v));
    }
    bilan.charges = doc.nombre_vecteurs();
    return bilan;
}

std::optional<float> lit_echelle(const QString& texte)
{
    if (!est_nombre(texte))
        return std::nullopt;
    const double e = val_nombre(texte);
    // From a millionth of a twip per centimetre to a hundred million: beyond, no picture.
    if (!std::isfinite(e) || e < k_echelle_min || e > k_coordonnee_max)
        return std::nullopt;
    return float(e);
}

ResultatSauvegarde savespec(const document_duplication& doc, const QString& nomfic)
{
    ResultatSauvegarde refus;
    // An empty path is what chemin_spec gives while no picture file is opened.
    if (nomfic.isEmpty()) {
        refus.erreur = QStringLiteral("Impossible d'enregistrer le relevé : aucune image n'est ouverte.");
        return refus;
    }
    FichierIni ini;
    // Without this reread, the save would replace the file with one holding only the keys written
    // here; refusing keeps an unreadable file intact.
    if (QFileInfo::exists(nomfic)) {
        // A file we cannot read whole, too large to be ours, or not a regular file, is left
        // as it is; so is one longer than the lines read, where keys written could not be
        // read back.
        const FichierLu lu = lit_fichier_borne(nomfic, k_taille_max_spec);
        if (!lu.ok()) {
            refus.erreur = QStringLiteral("Impossible d'enregistrer « %1 » : le fichier existant ne peut pas "
                                          "être relu (trop grand, illisible, ou ce n'est pas un fichier) ; "
                                          "il est conservé tel quel.").arg(QDir::toNativeSeparators(nomfic));
            return refus;
        }
        ini = FichierIni::depuis_octets(lu.octets);
        if (ini.tronque()) {
            refus.erreur = QStringLiteral("Impossible d'enregistrer « %1 » : le fichier existant est trop long "
                                          "pour être relu entier ; il est conservé tel quel.")
                               .arg(QDir::toNativeSeparators(nomfic));
            return refus;
        }
    }
    const std::pair<const char*, float> calibrage[] = {
        {"centrex", doc.centrex},       {"centrey", doc.centrey},       {"tailledebx", doc.tailledebx},
        {"tailledeby", doc.tailledeby}, {"taillefinx", doc.taillefinx}, {"taillefiny", doc.taillefiny},
    };
    for (const auto& [cle, valeur] : calibrage)
        ini.ecrit(k_calibrage, QString::fromLatin1(cle), texte_simple(valeur));
    ini.ecrit(k_calibrage, QStringLiteral("inverse"), doc.inverse ? QStringLiteral("True") : QStringLiteral("False"));
    // The scale is written only when lit_echelle would accept it on reading; otherwise any
    // "echelle_cm" already in the file stays, since this function removes no key.
    if (doc.echelle_calibree && lit_echelle(texte_simple(doc.echelle_cm)))
        ini.ecrit(k_calibrage, k_cle_echelle, texte_simple(doc.echelle_cm));
    ini.ecrit(k_mesures, QStringLiteral("Nbvecteurs"), QString::number(doc.nbvecteurs_fichier()));
    // Sections of higher numbers left by an earlier, longer list stay in the file; loadspec reads
    // none past "Nbvecteurs" unless that count is above the cap.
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
    return ecrit_fichier_atomique(nomfic, ini.octets());
}

} // namespace kvn::duplication
