/*
 * Computes and prints cross-sections of a neck at positions chosen from a list: the nut, each
 * fret, then the end of the neck. coupe_touche gathers the neck and fingerboard radii, the
 * thickness, the width and the string positions. It takes them from the multi-scale geometry for a
 * fanned neck, or from the per-position getters otherwise. print_arc writes a caption and draws
 * the section in millimetres, choosing the top or bottom half of the page by the counter it shares
 * with imprime_coupes. imprime_coupes checks positions against the list and starts new pages. Each
 * measure is optional, and an absent one skips its line of text or its drawing.
 */
#include "coupes_touche.h"
#include "fiche_touche.h"
#include "imprimante.h"
#include "modprt_print.h"
#include "multiechelle.h"
#include "surface.h"
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace kvn {

namespace {
constexpr double k_pi = 3.14159265358979;
constexpr int k_rouge = RGB(255, 0, 0);

int nombre_frettes_liste(const DefinitionTouche& d)
{
    // The !(f >= 1) test also catches NaN. The count is floored and capped at
    // k_frettes_coupes_max.
    const double f = d.valeur(cle::nb_frettes);
    if (!(f >= 1))
        return 0;
    return int(std::min(std::floor(f), double(k_frettes_coupes_max)));
}

// A length kept within a few page widths of the page, so the device never sees absurd values.
double sur_page(double v, double etendue) { return std::clamp(v, -2 * etendue, 3 * etendue); }

// The lower half of a circle whose lowest point is `bas`, drawn as a polyline over the part
// that can fall on the page. Exact for any radius: the depth below the chord is computed
// without subtracting large numbers.
void arc_bas(Surface& s, double cx, double bas, double rayon, double sw)
{
    // The bounds are the page's left and right edges as a fraction of the radius, limited to [-1,
    // 1]. When they cross, the circle does not reach the page horizontally.
    const double gauche = std::max(-1.0, (0 - cx) / rayon), droite = std::min(1.0, (sw - cx) / rayon);
    if (gauche >= droite)
        return;
    // ψ is the angle from the lowest point: x = cx + R sin ψ, y = bas - 2R sin²(ψ/2).
    const double psi0 = std::asin(gauche), psi1 = std::asin(droite);
    const double sh = s.hauteur_echelle();
    QPainter& p = s.peintre();
    p.setPen(QPen(couleur_qt(s.couleur_trait()), s.largeur_trait(), Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    // Only the runs of points near the page go to the device.
    constexpr int k_segments = 2000;
    QPolygonF troncon;
    auto trace = [&] {
        if (troncon.size() > 1)
            p.drawPolyline(troncon);
        troncon.clear();
    };
    for (int i = 0; i <= k_segments; ++i) {
        const double psi = psi0 + (psi1 - psi0) * i / k_segments;
        const double sd = std::sin(psi / 2);
        // The depth below the lowest point, R - R cos ψ, is written as 2R sin²(ψ/2). That avoids
        // subtracting two nearly equal large numbers when R is huge.
        const double x = cx + rayon * std::sin(psi), y = bas - 2 * rayon * sd * sd;
        // Points outside [-sh, 2sh] vertically break the polyline, so only separate runs near the
        // page are drawn.
        if (std::isfinite(y) && y > -sh && y < 2 * sh)
            troncon << s.vers_pixels(x, y);
        else
            trace();
    }
    trace();
}
} // namespace

namespace {
CoupeTouche coupe_multiechelle(const DefinitionTouche& d, int position)
{
    CoupeTouche c;
    const std::optional<ToucheMultiechelle> t = touche_multiechelle(d, &c.erreur);
    if (!t)
        return c;
    // Every distance is measured along the axis from fret 0, the nut.
    const double y0 = t->y_axe_frette(0);
    const double y = t->y_axe_frette(position);
    c.distance_axe = fini(y - y0);
    // Without a distance, the section keeps no other values.
    if (!c.distance_axe)
        return c;
    // The reference frets count by their whole part, as on a single-scale neck.
    auto reference = [&](const QString& cle) { return t->y_axe_frette(std::floor(d.valeur(cle))) - y0; };
    c.epaisseur_manche = epaisseur_a_distance(d, *c.distance_axe, reference(cle::frette_epaisseur));
    c.rayon_touche = rayon_touche_a_distance(d, *c.distance_axe, reference(cle::frette_rayon));
    const Mesure gauche = ToucheMultiechelle::x_a(t->bord_grave, y);
    const Mesure droite = ToucheMultiechelle::x_a(t->bord_aigu, y);
    if (!gauche || !droite)
        return c;
    // The width runs from the bass edge to the treble edge at this height. Strings are then given
    // as offsets from the bass edge.
    c.largeur = fini(*droite - *gauche);
    if (c.largeur && c.epaisseur_manche)
        c.rayon_manche = rayon_arc(*c.epaisseur_manche, *c.largeur);
    for (const QLineF& corde : t->cordes)
        if (const Mesure x = ToucheMultiechelle::x_a(corde, y))
            c.cordes.push_back(*x - *gauche);
    return c;
}

// The caption's lines telling where a fanned neck's section lies.
QStringList lignes_position_multiechelle(const CoupeTouche& c, int position, int derniere)
{
    // An error is the only line shown.
    if (!c.erreur.isEmpty())
        return {QStringLiteral("¤b- ") + c.erreur};
    if (!c.distance_axe)
        return {};
    // derniere is the last list index, the end of the fingerboard, as positions_coupes builds the
    // list.
    const QString ligne = position == 0 ? QStringLiteral("le sillet")
                          : position == derniere ? QStringLiteral("la fin de la touche")
                                                 : QStringLiteral("la frette");
    QString ou = QStringLiteral("¤b- Coupe perpendiculaire à l'axe du manche, là où ") + ligne + QStringLiteral(" croise l'axe");
    if (position != 0)
        ou += QStringLiteral(", à ¤B") + texte_fiche(*c.distance_axe) + QStringLiteral(" mm¤b du sillet mesurés sur l'axe");
    return {ou + u'.', QStringLiteral("¤b- Vue du côté du pont : cordes graves à gauche.")};
}
} // namespace

CoupeTouche coupe_touche(const DefinitionTouche& d, int position)
{
    // Only the single-scale path fills ecart_cordes, and only the multi-scale path fills cordes.
    if (est_multiechelle(d))
        return coupe_multiechelle(d, position);
    CoupeTouche c;
    c.rayon_manche = getrayon_mancheAt(d, position);
    c.rayon_touche = getrayon_ToucheAt(d, position);
    c.epaisseur_manche = getepaisseur_mancheat(d, position);
    c.largeur = getlargeur_toucheAt(d, position);
    c.ecart_cordes = getecartement_cordesAt(d, position);
    return c;
}

QStringList positions_coupes(const DefinitionTouche& d)
{
    // Index 0 is the nut, indices 1 to f are frets, and f + 1 is the end. For example, 22 frets
    // give 24 entries.
    QStringList l{QStringLiteral(" Sillet ")};
    const int f = nombre_frettes_liste(d);
    for (int i = 1; i <= f; ++i)
        l << QStringLiteral(" frette num ") + QString::number(i);
    l << QStringLiteral(" fin du manche ");
    return l;
}

QList<int> positions_preselectionnees(int nombre_entrees)
{
    QList<int> r;
    // For example, 24 entries give derniere_frette 22, so the result is {0, 1, 12, 22, 23}. With 3
    // entries it is {0, 1, 2}. With 1 entry it is {0}, and with 0 entries it is empty. Indices out
    // of range and duplicates are dropped.
    const int derniere_frette = nombre_entrees - 2;
    for (int i : {0, 1, 12, derniere_frette})
        if (i >= 0 && i <= derniere_frette && !r.contains(i))
            r << i;
    if (nombre_entrees >= 1)
        r << nombre_entrees - 1;
    return r;
}

void draw_touche(Surface& s, double cx, double cy, double rayon, double largeur, int couleur)
{
    const double sh = s.hauteur_echelle();
    const double xmin = cx - largeur / 2 - 10, xmax = cx + largeur / 2 + 10;
    QPolygonF points;
    // The loop takes 0.01° steps over a full turn, 36000 angles. The half it keeps has y ≤ cy, so
    // it reaches up to cy - rayon, the fingerboard's top.
    for (int i = 1; i <= 36000; ++i) {
        const double theta = (i / 100.0) * k_pi / 180;
        const double c = std::cos(theta);
        if (c > 0)
            continue;   // lower half: not the fingerboard's top
        const double x = cx + rayon * std::sin(theta), y = cy + rayon * c;
        // Only points within 10 units of the fingerboard's width and inside the page height are
        // kept. They are drawn as separate dots.
        if (x >= xmin && x <= xmax && y > 0 && y < sh)
            points << s.vers_pixels(x, y);
    }
    if (points.isEmpty())
        return;
    QPainter& p = s.peintre();
    p.setPen(QPen(couleur_qt(couleur), s.largeur_trait(), Qt::SolidLine, Qt::SquareCap));
    p.drawPoints(points);
}

void print_arc(Surface& s, const DefinitionTouche& d, int position, const QString& libelle, int& compteur,
               const QString& nom_fichier, const QDateTime& quand)
{
    s.fixe_mode_echelle(echelle_millimetres);
    QFont police = s.police();
    police.setFamily(QStringLiteral("Arial"));
    s.fixe_police(police);
    s.fixe_mode_dessin(mode_copie);
    s.fixe_style_trait(trait_plein);
    s.fixe_couleur_trait(0);
    choisit_sortie(s);

    const CoupeTouche coupe = coupe_touche(d, position);
    const Mesure& rn = coupe.rayon_manche;
    const Mesure& rt = coupe.rayon_touche;
    const Mesure& tn = coupe.epaisseur_manche;
    const Mesure& w = coupe.largeur;
    const double tt = d.valeur(cle::epaisseur_touche);
    const double sw = s.largeur_echelle(), sh = s.hauteur_echelle();
    // An odd counter puts the section on the bottom half of the page.
    const bool bas_de_page = compteur % 2 != 0;

    s.fixe_position(0, bas_de_page ? sh / 2 : 0);
    fixe_taille_police(s, 12);
    imprime_texte(QStringLiteral("¤B¤SCoupe à la position :") + libelle + QStringLiteral("¤n    édité le ") + date_generale(quand), 0);
    imprime_texte(QString(), 0);
    fixe_taille_police(s, 8);
    imprime_texte(QStringLiteral("Fichier de définition de touche :¤B") + nom_fichier, 0);
    if (est_multiechelle(d))
        for (const QString& ligne : lignes_position_multiechelle(coupe, position, nombre_frettes_liste(d) + 1))
            imprime_texte(ligne, 0);
    if (rn)
        imprime_texte(QStringLiteral("¤b- Rayon du manche  = ¤B") + texte_fiche(*rn) + QStringLiteral("(soit ") +
                          texte_fiche(*rn / mm_par_pouce) + QStringLiteral(" pouces)"), 0);
    if (rt)
        imprime_texte(QStringLiteral("¤b- Rayon de la touche  = ¤B") + texte_fiche(*rt) + QStringLiteral("(soit ") +
                          texte_fiche(*rt / mm_par_pouce) + QStringLiteral(" pouces)"), 0);
    if (tn)
        imprime_texte(QStringLiteral("¤b- Epaisseur manche =¤B ") + texte_fiche(*tn), 0);
    if (w)
        imprime_texte(QStringLiteral("¤b- Largeur manche =¤B ") + texte_fiche(*w), 0);
    // oublie_sortie ends the text output that choisit_sortie opened above, before any drawing
    // starts.
    oublie_sortie(s);

    const double cx = sw / 2;
    // The fingerboard's base line sits a quarter of the way into its half page.
    const double y0 = bas_de_page ? 3 * sh / 4 : sh / 4;
    s.fixe_largeur_trait(2);
    s.fixe_couleur_trait(0);

    // The neck's arc has its lowest point one neck thickness below the base line. Its radius is
    // capped at k_rayon_trace_max.
    if (rn && tn && *rn > 0)
        arc_bas(s, cx, y0 + *tn, std::min(*rn, k_rayon_trace_max), sw);
    if (w) {
        const double g = sur_page(cx - *w / 2, sw), dr = sur_page(cx + *w / 2, sw);
        // The side lines rise from the base line to the fingerboard's top, one fingerboard
        // thickness above it.
        const double haut = sur_page(y0 - tt, sh);
        s.ligne(g, y0, dr, y0);
        if (rt && *rt > 0) {
            const double r = std::min(*rt, k_rayon_trace_max);
            draw_touche(s, cx, y0 - tt + r, r, *w, k_rouge);
        }
        // Strings are drawn as circles of radius 1, 2 units above the fingerboard's top. Any
        // string more than 10 units off the page is skipped.
        const double y_cordes = y0 - tt - 2;
        auto corde = [&](double x) {
            if (std::isfinite(x) && x > -10 && x < sw + 10 && y_cordes > -10 && y_cordes < sh + 10)
                s.cercle(x, y_cordes, 1);
        };
        if (est_multiechelle(d)) {
            for (double depuis_le_bord : coupe.cordes)
                corde(cx - *w / 2 + depuis_le_bord);
        } else {
            const Mesure& ecart = coupe.ecart_cordes;
            const double c = d.valeur(cle::nb_cordes);
            // The string count is floored and capped at k_cordes_max. A count below 1 or NaN draws
            // no strings.
            const int nb = c >= 1 ? int(std::min(std::floor(c), double(k_cordes_max))) : 0;
            double x = cx - *w / 2 + d.valeur(cle::marge);
            for (int i = 0; i < nb; ++i) {
                corde(x);
                if (ecart)
                    x += *ecart;
            }
        }
        s.ligne(g, y0, g, haut);
        s.ligne(dr, y0, dr, haut);
    }
    // The counter rises for every section printed, including one whose measures were absent.
    ++compteur;
}

int imprime_coupes(Imprimante& imprimante, const DefinitionTouche& d, const QList<int>& positions,
                   const QString& nom_fichier, const QDateTime& quand)
{
    const QStringList libelles = positions_coupes(d);
    int compteur = 0;
    for (int p : positions) {
        // Positions outside the label list are skipped and do not count.
        if (p < 0 || p >= libelles.size())
            continue;
        // A new page before every odd section but the first: an even count leaves no blank page.
        if (compteur > 0 && compteur % 2 == 0)
            imprimante.nouvelle_page();
        print_arc(imprimante.surface(), d, p, libelles.at(p), compteur, nom_fichier, quand);
    }
    return compteur;
}

} // namespace kvn
