/*
 * Holds a neck definition as texts keyed by field name, seeded from two default tables, and
 * computes fret positions, fingerboard width, string spacing and radius or thickness profiles from
 * those texts. Fret positions come from the SuiteFrettes recursion, which distance_from_nut runs
 * up to the wanted fret. Width, radius and thickness are then taken at that distance from the nut.
 * Every numeric result passes through divise or fini, so a zero divisor or a non-finite result
 * becomes no value instead of a number. verifie_saisie classifies a field's text by shape and sign
 * without changing how it is read.
 */
#include "geometrie_touche.h"
#include "texte.h"
#include <QRegularExpression>
#include <cmath>

namespace kvn {

namespace {
// One field: a reference to its name constant and its default text, converted with fromLatin1
// where used.
struct Defaut {
    const QString& cle;
    const char* texte;
};
// The writing order of the definition files (the order of the calculator's fields).
const Defaut k_defauts[] = {
    {cle::diapason_pouces, "34"},        {cle::frette_rayon, "24"},
    {cle::rayon_pouces_frette, "12"},    {cle::rayon_frette, "30.48"},
    {cle::rayon_pouces_sillet, "12"},    {cle::rayon_sillet, "30.48"},
    {cle::epaisseur_touche, "6"},        {cle::frette_epaisseur, "24"},
    {cle::epaisseur_frette, "19"},       {cle::epaisseur_sillet, "19"},
    {cle::distance_frette, "0"},         {cle::largeur_sillet, "47.62"},
    {cle::entraxe_sillet, "35.62"},      {cle::entraxe_pont, "72"},
    {cle::largeur_frette, "0"},          {cle::frette_largeur, "24"},
    {cle::marge, "6"},                   {cle::nb_cordes, "5"},
    {cle::ecart_pont, "18"},             {cle::ecart_sillet, "8.905"},
    {cle::nb_frettes, "24"},             {cle::diviseur, "17.835"},
    {cle::diapason, "863.60"},
};
// A single-scale neck: no bass scale length.
const Defaut k_defauts_multiechelle[] = {
    {cle::diapason_grave_pouces, ""},
    {cle::diapason_grave, ""},
    {cle::frette_perpendiculaire, "8"},
};
} // namespace

// Both tables are inserted, so a fresh definition holds every listed key, the fanned-fret ones
// included.
DefinitionTouche::DefinitionTouche()
{
    for (const Defaut& d : k_defauts)
        textes_.insert(d.cle, QString::fromLatin1(d.texte));
    for (const Defaut& d : k_defauts_multiechelle)
        textes_.insert(d.cle, QString::fromLatin1(d.texte));
}

const QStringList& DefinitionTouche::cles()
{
    // Built once on the first call, from k_defauts in table order; the multiscale keys are left
    // out and listed by cles_multiechelle instead.
    static const QStringList liste = [] {
        QStringList l;
        for (const Defaut& d : k_defauts)
            l << d.cle;
        return l;
    }();
    return liste;
}

const QStringList& DefinitionTouche::cles_multiechelle()
{
    static const QStringList liste = [] {
        QStringList l;
        for (const Defaut& d : k_defauts_multiechelle)
            l << d.cle;
        return l;
    }();
    return liste;
}

// Linear search through both tables; a name found in neither gives an empty QString.
QString DefinitionTouche::defaut(const QString& c)
{
    for (const Defaut& d : k_defauts)
        if (d.cle == c)
            return QString::fromLatin1(d.texte);
    for (const Defaut& d : k_defauts_multiechelle)
        if (d.cle == c)
            return QString::fromLatin1(d.texte);
    return {};
}

// The text is parsed anew at each call and nothing numeric is cached, so a fixe() takes effect on
// the next read.
double DefinitionTouche::valeur(const QString& c) const { return val_nombre(texte(c)); }

Mesure fini(double v) { return std::isfinite(v) ? Mesure(v) : std::nullopt; }

// Both operands are checked as well as the quotient, because a finite dividend over an infinite
// divisor gives a finite 0 (5 / inf) that fini alone would let through.
Mesure divise(double a, double b)
{
    if (b == 0 || !std::isfinite(a) || !std::isfinite(b))
        return std::nullopt;
    return fini(a / b);
}

// ---- frets ------------------------------------------------------------------------------

double SuiteFrettes::suivante()
{
    // Once stable, the total is frozen and reste_ is no longer touched.
    if (stable_)
        return total_;
    // The step is 1/Q of the unrounded remainder; for an 863.6 mm scale and Q = 17.835 the first
    // step is 863.6 / 17.835, about 48.42 mm.
    const Mesure d = divise(reste_, diviseur_);
    if (!d) {
        stable_ = true;   // every following step fails the same way
        return total_;
    }
    // The remainder and the total change only when the result stays finite, so an overflowing step
    // leaves the previous values in place.
    if (std::isfinite(reste_ - *d))
        reste_ -= *d;
    // Only the step added to the total is rounded; reste_ keeps full precision, so rounding does
    // not compound through the remainder.
    const double pas = arrondi_4(*d);
    if (std::isfinite(total_ + pas))
        total_ += pas;
    // With Q >= 0.5 the remaining length never grows: once a step rounds to 0, all do.
    if (pas == 0 && std::fabs(1.0 - 1.0 / diviseur_) <= 1.0)
        stable_ = true;
    return total_;
}

double distance_from_nut(double diapason, double diviseur, double n)
{
    // The negated test also sends NaN to 0, since NaN fails every comparison.
    if (!(n >= 1))
        return 0;
    // The cap is tested before the cast, so a huge or infinite n is never converted to long long;
    // n = 12.7 gives 12 steps.
    const long long etapes = n >= double(k_etapes_frettes_max) ? k_etapes_frettes_max : (long long)std::floor(n);
    SuiteFrettes suite(diapason, diviseur);
    // The loop stops as soon as the sequence is stable, so a divisor of 0 costs one step and
    // returns 0.
    for (long long i = 1; i <= etapes && !suite.stable(); ++i)
        suite.suivante();
    return suite.total();
}

double distance_from_nut(const DefinitionTouche& d, double diapason, double n)
{
    return distance_from_nut(diapason, d.valeur(cle::diviseur), n);
}

// ---- widths, radii, thicknesses ----------------------------------------------------------

Mesure largeur_a_distance(const DefinitionTouche& d, double x)
{
    const double wn = d.valeur(cle::largeur_sillet);
    const double ecart = d.valeur(cle::entraxe_pont) - d.valeur(cle::entraxe_sillet);
    // The width grows with the change in outer-string span and reaches Wn + Sb - Sn at the full
    // scale length; L = 0 gives no value.
    const Mesure q = divise(ecart * x, d.valeur(cle::diapason));
    return q ? fini(wn + *q) : std::nullopt;
}

// Fret n is located on the txtdiapason scale length, and the width is taken at that distance.
Mesure getlargeur_toucheAt(const DefinitionTouche& d, double n)
{
    const double l = d.valeur(cle::diapason);
    return largeur_a_distance(d, distance_from_nut(d, l, n));
}

Mesure getecartement_cordesAt(const DefinitionTouche& d, double n)
{
    const Mesure w = getlargeur_toucheAt(d, n);
    if (!w)
        return std::nullopt;
    // Spacing between adjacent strings once both margins are removed. For example, W 48, m 6 and 5
    // strings give (48 - 12) / 4 = 9. A single string makes the divisor 0 and gives no value.
    return divise(*w - 2 * d.valeur(cle::marge), d.valeur(cle::nb_cordes) - 1);
}

namespace {
// v0 + (vk - v0) × x / D(k): linear in the distance from the nut, anchored at fret k.
Mesure interpole(double v0, double vk, double x, double distance_reference)
{
    // The reference distance D(k) is 0 when k is below 1, and the interpolation then fails instead
    // of dividing by zero.
    const Mesure q = divise((vk - v0) * x, distance_reference);
    return q ? fini(v0 + *q) : std::nullopt;
}
} // namespace

Mesure rayon_touche_a_distance(const DefinitionTouche& d, double x, double distance_reference)
{
    return interpole(d.valeur(cle::rayon_sillet), d.valeur(cle::rayon_frette), x, distance_reference);
}

Mesure getrayon_ToucheAt(const DefinitionTouche& d, double n)
{
    const double l = d.valeur(cle::diapason);
    // Anchored at fret txtnbfretterayon: the radius runs from the nut radius at x = 0 to the fret
    // radius at that fret, and keeps the same slope beyond it.
    return rayon_touche_a_distance(d, distance_from_nut(d, l, n), distance_from_nut(d, l, d.valeur(cle::frette_rayon)));
}

Mesure epaisseur_a_distance(const DefinitionTouche& d, double x, double distance_reference)
{
    return interpole(d.valeur(cle::epaisseur_sillet), d.valeur(cle::epaisseur_frette), x, distance_reference);
}

Mesure getepaisseur_mancheat(const DefinitionTouche& d, double n)
{
    const double l = d.valeur(cle::diapason);
    return epaisseur_a_distance(d, distance_from_nut(d, l, n), distance_from_nut(d, l, d.valeur(cle::frette_epaisseur)));
}

// Sagitta relation R = (h² + (w/2)²) / 2h. For example, h 6 and w 48 give (36 + 576) / 12 = 51. h
// = 0 gives no value.
Mesure rayon_arc(double h, double w)
{
    const double demi = w / 2;
    return divise(h * h + demi * demi, 2 * h);
}

Mesure getrayon_mancheAt(const DefinitionTouche& d, double n)
{
    // The neck thickness at fret n serves as the arc height over the fingerboard width at the same
    // fret.
    const Mesure h = getepaisseur_mancheat(d, n);
    const Mesure w = getlargeur_toucheAt(d, n);
    if (!h || !w)
        return std::nullopt;
    return rayon_arc(*h, *w);
}

// ---- derived values ----------------------------------------------------------------------

namespace derive {
Mesure en_pouces(double mm) { return divise(mm, mm_par_pouce); }
Mesure en_mm(double pouces) { return fini(pouces * mm_par_pouce); }
// A count of 1 string divides by 0 and gives no value.
Mesure ecart_depuis_entraxe(double entraxe, double nb_cordes) { return divise(entraxe, nb_cordes - 1); }
Mesure ecart_depuis_largeur(double largeur, double marge, double nb_cordes)
{
    return divise(largeur - 2 * marge, nb_cordes - 1);
}
Mesure entraxe_depuis_ecart(double ecart, double nb_cordes) { return fini(ecart * (nb_cordes - 1)); }
Mesure largeur_depuis_entraxe(double entraxe, double marge) { return fini(entraxe + 2 * marge); }
Mesure frette_suivante(double nb_frettes) { return fini(nb_frettes + 1); }
} // namespace derive

// ---- input checks -----------------------------------------------------------------------

namespace {
enum class Domaine { strictement_positif, positif_ou_nul, facultatif_positif };

Domaine domaine(const QString& c)
{
    // Counts and positions that may be 0: no fret, the nut, a margin or span of nothing.
    for (const QString* n : {&cle::nb_frettes, &cle::marge, &cle::ecart_sillet, &cle::entraxe_sillet, &cle::ecart_pont,
                             &cle::entraxe_pont, &cle::frette_largeur, &cle::distance_frette, &cle::largeur_frette,
                             &cle::frette_perpendiculaire})
        if (c == *n)
            return Domaine::positif_ou_nul;
    // An empty bass scale length is a single-scale neck.
    if (c == cle::diapason_grave || c == cle::diapason_grave_pouces)
        return Domaine::facultatif_positif;
    return Domaine::strictement_positif;
}
} // namespace

Saisie verifie_saisie(const QString& c, const QString& texte)
{
    QString t = texte;
    // Spaces, tabs and newlines are removed for the shape test below.
    t.remove(u' ').remove(u'\t').remove(u'\n');
    const Domaine dom = domaine(c);
    // An empty optional field is accepted before the shape test, which would otherwise reject it.
    if (t.isEmpty() && dom == Domaine::facultatif_positif)
        return Saisie::correcte;
    // Accepts an optional sign, then digits with an optional point or comma and fraction ("12."
    // too) or a bare fraction (",5"), then an optional exponent; the expression is compiled once.
    static const QRegularExpression nombre(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    if (!nombre.match(t).hasMatch())
        return Saisie::pas_un_nombre;
    const double v = val_nombre(texte);
    // Optional fields that are filled in fall to the strict test, so a bass scale length of 0 is
    // pas_positif.
    const bool ok = dom == Domaine::positif_ou_nul ? v >= 0 : v > 0;
    return ok ? Saisie::correcte : Saisie::pas_positif;
}

QString texte_derive(double v) { return texte_nombre(v); }
QString texte_table(double v) { return format_nombre(v, QStringLiteral("#.0000")); }
QString texte_fiche(double v) { return format_nombre(v, QStringLiteral("0.0000")); }

} // namespace kvn
