/*
 * Builds the fingerboard layout from a definition: the outer strings as lines, every fret's points
 * on them, and the fret lines carried out to the fingerboard edges. touche_multiechelle runs the
 * shared checks of defaut_commun first. It then picks the single-scale builder, which places frets
 * by the rounded SuiteFrettes recursion, or the fanned-fret builder, which uses the closed form 1
 * - (1 - 1/Q)^n along each outer string. Both builders fill frets 0 to f + 1 and hand over to
 * termine, which derives the edges and the extended fret ends from those points. A failure returns
 * no value, with a French reason set through refuse.
 */
#include "multiechelle.h"
#include "dessin_touche.h"
#include "texte.h"
#include <algorithm>
#include <cmath>

namespace kvn {

// With this divisor each fret leaves 2^(-1/12) of the remaining length; the divisor is about
// 17.817, and twelve frets halve the string.
double diviseur_temperament_egal() { return 1.0 / (1.0 - std::exp2(-1.0 / 12.0)); }

bool est_multiechelle(const DefinitionTouche& d)
{
    // A bass scale length equal to the treble one, zero, negative or not finite keeps the
    // single-scale layout.
    const double grave = d.valeur(cle::diapason_grave);
    return grave > 0 && std::isfinite(grave) && grave != d.valeur(cle::diapason);
}

namespace {

bool a_portee(double v) { return std::isfinite(v) && std::fabs(v) <= k_limite_touche_mm; }

// The part of a string's length between its nut point and fret n.
double part_de_corde(double diviseur, double n) { return n <= 0 ? 0.0 : 1 - std::pow(1 - 1 / diviseur, n); }

// Where the line through a and b crosses x = 0.
double y_sur_l_axe(QPointF a, QPointF b)
{
    // A vertical line gives its first point's y instead of dividing by zero.
    const double dx = b.x() - a.x();
    return dx == 0 ? a.y() : a.y() - a.x() * (b.y() - a.y()) / dx;
}

std::optional<ToucheMultiechelle> refuse(QString* erreur, const QString& raison)
{
    if (erreur)
        *erreur = raison;
    return std::nullopt;
}

int nombre_frettes(const DefinitionTouche& d)
{
    const double f = d.valeur(cle::nb_frettes);
    // Only the whole part counts, capped at k_frettes_dessinees_max; anything below 1, or NaN,
    // gives no frets.
    return f >= 1 ? int(std::min(std::floor(f), double(k_frettes_dessinees_max))) : 0;
}

// The line through a and b, extended to meet `bord`; a itself when they never meet.
QPointF jusqu_au_bord(QPointF a, QPointF b, const QLineF& bord)
{
    QPointF p;
    // QLineF::intersects works on the extended lines, so only parallel lines or a non-finite
    // crossing fall back to a.
    if (QLineF(a, b).intersects(bord, &p) == QLineF::NoIntersection || !std::isfinite(p.x()) || !std::isfinite(p.y()))
        return a;
    return p;
}

// Both edges and every fret line extended to them; the fret points must be set.
void termine(ToucheMultiechelle& t, double marge_bord)
{
    // Both builders give at least two strings; the first is the bass outer string and the last is
    // the treble one.
    const QLineF& grave = t.cordes.front();
    const QLineF& aigu = t.cordes.back();
    // Each edge is its outer string shifted sideways by marge_bord, so the edges follow the
    // strings' taper; both callers pass (Wn - Sn) / 2.
    const QPointF vers_grave(-marge_bord, 0), vers_aigu(marge_bord, 0);
    const QLineF bord_g(grave.p1() + vers_grave, grave.p2() + vers_grave);
    const QLineF bord_a(aigu.p1() + vers_aigu, aigu.p2() + vers_aigu);
    for (FretteMultiechelle& f : t.frettes) {
        // The fallback for each end is the fret's own point on the nearer outer string.
        f.gauche = jusqu_au_bord(f.grave, f.aigu, bord_g);
        f.droite = jusqu_au_bord(f.aigu, f.grave, bord_a);
        // Positive when the bass point lies further along y than the treble point.
        f.decalage = f.grave.y() - f.aigu.y();
        if (std::fabs(f.decalage) < 1e-9)
            f.decalage = 0;   // the perpendicular fret, less the rounding of its two points
    }
    t.bord_grave = QLineF(t.sillet().gauche, t.fin().gauche);
    t.bord_aigu = QLineF(t.sillet().droite, t.fin().droite);
}

std::optional<QString> defaut_commun(const DefinitionTouche& d)
{
    const double l = d.valeur(cle::diapason);
    if (!(l > 0) || !a_portee(l))
        return QStringLiteral("Le diapason doit être un nombre positif d'au plus %1 mm.").arg(texte_nombre(k_limite_touche_mm));
    const double wn = d.valeur(cle::largeur_sillet);
    const double sn = d.valeur(cle::entraxe_sillet), sb = d.valeur(cle::entraxe_pont);
    // sb + wn - sn is the width at the full scale length, Wn + (Sb - Sn), and it must stay
    // positive.
    if (!(wn > 0) || !a_portee(wn) || !a_portee(sn) || !a_portee(sb) || !(sb + wn - sn > 0))
        return QStringLiteral("La largeur de la touche n'est pas utilisable : vérifiez la largeur au sillet et "
                              "l'entraxe des cordes au pont.");
    return std::nullopt;
}

std::optional<ToucheMultiechelle> un_diapason(const DefinitionTouche& d, QString* erreur)
{
    const double l = d.valeur(cle::diapason);
    const double sn = d.valeur(cle::entraxe_sillet), sb = d.valeur(cle::entraxe_pont);
    const int f = nombre_frettes(d);
    // The end of the fingerboard sits where fret f + 1 would be; with f = 0 that is fret 1.
    const double fin = distance_from_nut(d, l, f + 1);
    if (!(fin > 0) || !a_portee(fin))
        return refuse(erreur, QStringLiteral("La touche n'a pas de longueur utilisable : vérifiez le diviseur et le "
                                             "nombre de frettes."));
    ToucheMultiechelle t;
    t.diviseur = d.valeur(cle::diviseur);
    t.diapason_aigu = t.diapason_grave = l;
    // Strings run straight from ±Sn/2 at the nut to ±Sb/2 at y = L.
    t.cordes = {QLineF(-sn / 2, 0, -sb / 2, l), QLineF(sn / 2, 0, sb / 2, l)};
    // Gives the treble string's x at height y by linear interpolation; the bass string is its
    // mirror.
    auto x_corde = [&](double y) { return (sn + (sb - sn) * y / l) / 2; };
    SuiteFrettes suite(l, d.valeur(cle::diviseur));
    for (int i = 0; i <= f + 1; ++i) {
        FretteMultiechelle fr;
        fr.numero = i;
        // The rounded recursion is used, so these points agree with distance_from_nut.
        const double y = i == 0 ? 0 : suite.suivante();
        fr.distance_aigu = fr.distance_grave = y;
        fr.grave = QPointF(-x_corde(y), y);
        fr.aigu = QPointF(x_corde(y), y);
        t.frettes.push_back(fr);
    }
    termine(t, (d.valeur(cle::largeur_sillet) - sn) / 2);
    return t;
}

std::optional<ToucheMultiechelle> multi(const DefinitionTouche& d, QString* erreur)
{
    const double la = d.valeur(cle::diapason), lg = d.valeur(cle::diapason_grave);
    // multi runs only when est_multiechelle holds, so the bass length is already positive; only
    // its range is checked here.
    if (!a_portee(lg))
        return refuse(erreur, QStringLiteral("Le diapason grave doit être un nombre positif d'au plus %1 mm.")
                                  .arg(texte_nombre(k_limite_touche_mm)));
    const double q = d.valeur(cle::diviseur);
    // Q > 1 keeps 1 - 1/Q between 0 and 1, so part_de_corde grows from 0 towards 1 with n.
    if (!(q > 1) || !std::isfinite(q))
        return refuse(erreur, QStringLiteral("Le diviseur doit être un nombre supérieur à 1."));
    const double nb = d.valeur(cle::nb_cordes);
    if (!(nb >= 2))
        return refuse(erreur, QStringLiteral("Un manche multi-diapason demande au moins 2 cordes."));
    const double p = d.valeur(cle::frette_perpendiculaire);
    if (!(p >= 0) || !std::isfinite(p))
        return refuse(erreur, QStringLiteral("La frette perpendiculaire doit être un nombre positif ou nul."));

    // The count is capped at k_cordes_multiechelle_max; k = 0 is the bass string and the last k is
    // the treble string.
    const int nb_cordes = int(std::min(std::floor(nb), double(k_cordes_multiechelle_max)));
    const double sn = d.valeur(cle::entraxe_sillet), sb = d.valeur(cle::entraxe_pont);
    auto part = [q](double n) { return part_de_corde(q, n); };

    // Each string: its length and its run along the centre line.
    struct Corde {
        double longueur, xs, xp, dy;
    };
    std::vector<Corde> cordes;
    for (int k = 0; k < nb_cordes; ++k) {
        // t runs from 0 to 1 across the strings and interpolates the length between the two
        // scales, and the x position at both the nut and the bridge.
        const double t = double(k) / (nb_cordes - 1);
        const double lk = lg + (la - lg) * t;
        const double xs = -sn / 2 + t * sn, xp = -sb / 2 + t * sb;
        const double dx = xp - xs;
        // dy = √(L² − dx²) is the string's run along y; a string no longer than its sideways
        // offset has no run. For example, L 864 and dx 10 give dy ≈ 863.94.
        if (!(lk > std::fabs(dx)))
            return refuse(erreur, QStringLiteral("Les cordes sont plus courtes que leur écart entre sillet et pont : "
                                                 "vérifiez les diapasons et les entraxes."));
        cordes.push_back({lk, xs, xp, std::sqrt(lk * lk - dx * dx)});
    }
    // Nut points: the perpendicular fret at the same y on every string, the nut line
    // crossing the centre line at y = 0 (half-way between the outer strings' nut points).
    const double fp = part(p);
    const double y_perp = fp * (cordes.front().dy + cordes.back().dy) / 2;

    ToucheMultiechelle t;
    t.multiechelle = true;
    t.diviseur = q;
    t.diapason_aigu = la;
    t.diapason_grave = lg;
    t.frette_perpendiculaire = p;
    for (const Corde& c : cordes) {
        // The point at fraction fp along each string has y = ys + fp·dy = y_perp, so every string
        // meets the perpendicular fret at one height; p = 0 puts every nut point at y = 0.
        const double ys = y_perp - fp * c.dy;
        t.cordes.emplace_back(c.xs, ys, c.xp, ys + c.dy);
    }
    const int f = nombre_frettes(d);
    for (int i = 0; i <= f + 1; ++i) {
        FretteMultiechelle fr;
        fr.numero = i;
        const double part_i = part(i);
        // Fret points use the unrounded closed form, unlike the single-scale builder.
        fr.grave = t.cordes.front().pointAt(part_i);
        fr.aigu = t.cordes.back().pointAt(part_i);
        // Distances are measured along each string, not along y.
        fr.distance_grave = part_i * lg;
        fr.distance_aigu = part_i * la;
        t.frettes.push_back(fr);
    }
    termine(t, (d.valeur(cle::largeur_sillet) - sn) / 2);
    return t;
}

} // namespace

double ToucheMultiechelle::y_axe_frette(double n) const
{
    // Single-scale layouts use the rounded recursion on the treble length, whole part of n only.
    // Fanned layouts use the point where the line through the outer strings' points at that
    // fraction crosses x = 0, and non-whole n counts there.
    if (!multiechelle)
        return distance_from_nut(diapason_aigu, diviseur, n);
    const double part = part_de_corde(diviseur, n);
    return y_sur_l_axe(cordes.front().pointAt(part), cordes.back().pointAt(part));
}

Mesure ToucheMultiechelle::x_a(const QLineF& ligne, double y)
{
    // A horizontal line has dy = 0 and gives no value.
    const Mesure t = divise(y - ligne.y1(), ligne.dy());
    return t ? fini(ligne.x1() + *t * ligne.dx()) : std::nullopt;
}

std::optional<ToucheMultiechelle> touche_multiechelle(const DefinitionTouche& d, QString* erreur)
{
    // The common checks run first, so both builders can rely on a positive, bounded scale length
    // and a usable width.
    if (const std::optional<QString> defaut = defaut_commun(d))
        return refuse(erreur, *defaut);
    return est_multiechelle(d) ? multi(d, erreur) : un_diapason(d, erreur);
}

} // namespace kvn
