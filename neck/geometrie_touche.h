// Fret and fingerboard geometry: fret positions from the nut, fingerboard width, string
// spacing, radii and thicknesses along the neck, and the derived values that the
// calculator keeps in step. All lengths in millimetres.
//
// A computation that divides by zero or overflows fails: it gives no value (std::nullopt),
// and the caller leaves its target field or table cell as it was.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace kvn {

using Mesure = std::optional<double>;

// The values of one neck definition, one text per field, keyed by the field names. Every
// computation reads the text through val_nombre at each use.
class DefinitionTouche {
public:
    DefinitionTouche();   // the defaults of a fresh calculator

    // The 23 field names, in the writing order of the definition files.
    static const QStringList& cles();
    // The fields of a fanned-fret neck, written after those only when the neck has them.
    static const QStringList& cles_multiechelle();
    static QString defaut(const QString& cle);

    QString texte(const QString& cle) const { return textes_.value(cle); }
    double valeur(const QString& cle) const;
    void fixe(const QString& cle, const QString& texte) { textes_.insert(cle, texte); }
    bool operator==(const DefinitionTouche& autre) const { return textes_ == autre.textes_; }

private:
    QHash<QString, QString> textes_;
};

// Field names, as constants for the code that reads them.
namespace cle {
inline const QString diapason = QStringLiteral("txtdiapason");
inline const QString diapason_pouces = QStringLiteral("txtdiapasonpouces");
inline const QString diviseur = QStringLiteral("txtdiviseurfrettes");
inline const QString nb_frettes = QStringLiteral("txtnbfrettes");
inline const QString nb_cordes = QStringLiteral("txtnbcordes");
inline const QString marge = QStringLiteral("txtmarge");
inline const QString ecart_sillet = QStringLiteral("txtentrecordesprochessillet");
inline const QString entraxe_sillet = QStringLiteral("txtentrecordesextremessillet");
inline const QString largeur_sillet = QStringLiteral("txtlargeurtouchesillet");
inline const QString ecart_pont = QStringLiteral("txtentrecordesprochespont");
inline const QString entraxe_pont = QStringLiteral("txtentrecordesextremespont");
inline const QString frette_largeur = QStringLiteral("txttouchenbfrettes");
inline const QString distance_frette = QStringLiteral("txtdistancefrettedusillet");
inline const QString largeur_frette = QStringLiteral("txtlargeurtouchefrette");
inline const QString epaisseur_touche = QStringLiteral("txtepaisseurtouche");
inline const QString rayon_sillet = QStringLiteral("txtrayontouchesillet");
inline const QString rayon_pouces_sillet = QStringLiteral("txtrayontouchepoucesillet");
inline const QString frette_rayon = QStringLiteral("txtnbfretterayon");
inline const QString rayon_frette = QStringLiteral("txtrayontouchefrette");
inline const QString rayon_pouces_frette = QStringLiteral("txtrayontouchepoucefrette");
inline const QString epaisseur_sillet = QStringLiteral("txtepaisseurmanchesillet");
inline const QString frette_epaisseur = QStringLiteral("txtepaisseurmanchenumerofrette");
inline const QString epaisseur_frette = QStringLiteral("txtepaisseurmanchefrette");
// Fanned frets: the bass string's scale length (txtdiapason is then the treble's), its inch
// twin, and the fret that stays square to the centre line (0 is the nut).
inline const QString diapason_grave = QStringLiteral("txtdiapasongrave");
inline const QString diapason_grave_pouces = QStringLiteral("txtdiapasongravepouces");
inline const QString frette_perpendiculaire = QStringLiteral("txtfretteperpendiculaire");
} // namespace cle

inline constexpr double mm_par_pouce = 25.4;

// Lengths beyond this (mm) come from damaged values: no drawing is made of them.
inline constexpr double k_limite_touche_mm = 10000.0;

// Steps of the fret recursion beyond which a fret number is not followed: far past any
// instrument; the steps have long been rounded to 0 for any divisor below about 1300.
inline constexpr long long k_etapes_frettes_max = 10000;

// The quotient, or no value when the divisor is 0 or the result is not finite.
Mesure divise(double a, double b);
// The value when finite, else no value.
Mesure fini(double v);

// Fret recursion: each fret lies at 1/Q of the string length that remains beyond the
// previous one, each step rounded to 4 decimals. Continue it fret after fret.
class SuiteFrettes {
public:
    SuiteFrettes(double diapason, double diviseur) : reste_(diapason), diviseur_(diviseur) {}
    // Advances to the next fret; returns its distance from the nut.
    double suivante();
    double total() const { return total_; }
    // True when no further step can change the total (0 steps from here on).
    bool stable() const { return stable_; }

private:
    double reste_;
    double diviseur_;
    double total_ = 0;
    bool stable_ = false;
};

// Distance of fret n from the nut (only the whole part of n counts; n below 1 gives 0;
// a divisor of 0 gives 0).
double distance_from_nut(const DefinitionTouche& d, double diapason, double n);
double distance_from_nut(double diapason, double diviseur, double n);

// Fingerboard width at a distance x from the nut: W(x) = Wn + (Sb - Sn) x / L.
Mesure largeur_a_distance(const DefinitionTouche& d, double x);
Mesure getlargeur_toucheAt(const DefinitionTouche& d, double n);
Mesure getecartement_cordesAt(const DefinitionTouche& d, double n);
Mesure getrayon_ToucheAt(const DefinitionTouche& d, double n);
Mesure getepaisseur_mancheat(const DefinitionTouche& d, double n);
Mesure getrayon_mancheAt(const DefinitionTouche& d, double n);
// Radius of the arc through both edges of a chord w and a point h below them.
Mesure rayon_arc(double h, double w);
// Thickness at a distance x from the nut, given the reference distance D(k_t).
Mesure epaisseur_a_distance(const DefinitionTouche& d, double x, double distance_reference);
// Fingerboard radius at a distance x from the nut, given the reference distance D(k_r).
Mesure rayon_touche_a_distance(const DefinitionTouche& d, double x, double distance_reference);

// Derived values written back by the calculator when a field is edited.
namespace derive {
Mesure en_pouces(double mm);
Mesure en_mm(double pouces);
Mesure ecart_depuis_entraxe(double entraxe, double nb_cordes);     // span / (C - 1)
Mesure ecart_depuis_largeur(double largeur, double marge, double nb_cordes);   // (W - 2m) / (C - 1)
Mesure entraxe_depuis_ecart(double ecart, double nb_cordes);       // spacing × (C - 1)
Mesure largeur_depuis_entraxe(double entraxe, double marge);       // span + 2m
Mesure frette_suivante(double nb_frettes);                         // F + 1
} // namespace derive

// How a field's text serves its computation. Every text is read all the same (val_nombre);
// this only says whether what is read is what the user meant.
enum class Saisie {
    correcte,
    pas_un_nombre,   // "abc", "", "12 cm": read as its numeric prefix, or 0
    pas_positif,     // a length of 0 or below, a negative count...
};
Saisie verifie_saisie(const QString& cle, const QString& texte);

// A derived value as written into a field (shortest round trip, locale decimal mark).
QString texte_derive(double v);
// Table cells: fixed 4 decimals; "#.0000" drops a lone leading zero, "0.0000" keeps it.
QString texte_table(double v);
QString texte_fiche(double v);

} // namespace kvn
