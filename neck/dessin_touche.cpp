/*
 * Draws the fingerboard to scale with its fret table beside it, builds and formats that table, and
 * draws the fixed neck diagram. dessine_touche clears the surface, sets twips and the table font,
 * then either hands over to dessine_multiechelle for fanned frets or draws the straight outline
 * and one row per entry of table_frettes. Both paths fill the brown outline through
 * remplit_touche, which leaves a white pen of width 2 in twips for the edges drawn next. A row's y
 * is the top margin plus scale times distance, so the nut sits on the top margin and fret F + 1 on
 * the bottom one. dessine_schema uses its own 100 by 130 units and reads no definition.
 */
#include "dessin_touche.h"
#include "multiechelle.h"
#include "surface.h"
#include "texte.h"
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kvn {

namespace {
constexpr double k_axe = 2000;            // centre line of the fingerboard (twips)
constexpr double k_marge = 600;           // top and bottom margins (twips)
constexpr double k_borne = 1e6;           // coordinates kept within reach of the device
constexpr int k_brun = RGB(128, 64, 0);
constexpr int k_bleu = RGB(0, 0, 255);
constexpr int k_blanc = RGB(255, 255, 255);

// Each computed coordinate passes through here, so a huge scale or width still gives values within
// k_borne of zero.
double borne(double v) { return std::clamp(v, -k_borne, k_borne); }

// The pen colour set here stays in force for later lines drawn without a colour, which is why the
// drawing functions set it back to 0 at their end.
void texte_a(Surface& s, double x, double y, const QString& t, int couleur)
{
    s.fixe_couleur_trait(couleur);
    s.fixe_position(x, y);
    s.imprime(t, false);
}

// A distance as the table shows it: a blank in place of a plus sign, a blank after.
QString nombre_table(double v) { return (v < 0 ? QString() : QStringLiteral(" ")) + cellule_distance(v) + u' '; }

// The brown fingerboard goes to the device in whole pixels, halves to even; the white lines
// drawn over it are then in twips.
void remplit_touche(Surface& s, std::initializer_list<QPointF> coins_twips)
{
    // The corners are in twips and are divided by 15 to give pixels; for example 2037 twips gives
    // 135.8, which becomes 136.
    QPolygonF pixels;
    for (const QPointF& p : coins_twips)
        pixels << QPointF(std::nearbyint(p.x() / 15), std::nearbyint(p.y() / 15));
    s.fixe_mode_echelle(echelle_pixels);
    s.fixe_largeur_trait(1);
    s.fixe_couleur_trait(0);
    s.polygone(pixels, k_brun, Qt::SolidPattern);
    // Back in twips with a white pen of width 2, so the outline segments that callers draw next
    // come out white over the brown fill.
    s.fixe_mode_echelle(echelle_twips);
    s.fixe_largeur_trait(2);
    s.fixe_couleur_trait(k_blanc);
}
} // namespace

// Frets 1 to F come from one SuiteFrettes called once per fret. The count is capped at
// k_frettes_dessinees_max, and because the bound is a double, 12.5 frets gives 12 rows. The
// reference fret's distance for the thickness is found once, before the loop.
std::vector<LigneFrette> table_frettes(const DefinitionTouche& d)
{
    std::vector<LigneFrette> table;
    const double l = d.valeur(cle::diapason);
    const double nb = std::min(d.valeur(cle::nb_frettes), double(k_frettes_dessinees_max));
    const double tt = d.valeur(cle::epaisseur_touche);
    const double ref_epaisseur = distance_from_nut(d, l, d.valeur(cle::frette_epaisseur));
    SuiteFrettes suite(l, d.valeur(cle::diviseur));
    double precedente = 0;
    for (int i = 1; i <= nb; ++i) {
        LigneFrette f;
        f.numero = i;
        f.distance = suite.suivante();
        // Both distances are sums of 4-decimal steps: their difference is the step itself.
        f.ecart = arrondi_4(f.distance - precedente);
        precedente = f.distance;
        f.largeur = largeur_a_distance(d, f.distance);
        // The row's thickness is the neck's thickness at the fret plus the fingerboard thickness
        // tt; when the neck's thickness has no value, the row's epaisseur stays empty.
        if (const Mesure ep = epaisseur_a_distance(d, f.distance, ref_epaisseur))
            f.epaisseur = fini(*ep + tt);
        table.push_back(f);
    }
    return table;
}

QString cellule_distance(double distance) { return texte_derive(distance); }
QString cellule_mesure(const Mesure& valeur) { return valeur ? texte_table(*valeur) : QString(); }

namespace {
// Fanned frets: the same layout, the fingerboard between its slanted nut and end lines, the
// frets slanted, the table giving each fret's distances along the treble and bass strings
// and the offset between them, on the row where the fret crosses the centre line.
Mesure dessine_multiechelle(Surface& s, const DefinitionTouche& d, double h, double hh, int couleur_fond)
{
    texte_a(s, 3200, hh, QStringLiteral("Aigu"), 0);
    texte_a(s, 4500, hh, QStringLiteral("Grave"), 0);
    texte_a(s, 5500, hh, QStringLiteral("Décalage"), 0);
    const std::optional<ToucheMultiechelle> t = touche_multiechelle(d);
    if (!t)
        return std::nullopt;
    const FretteMultiechelle &sillet = t->sillet(), &fin = t->fin();
    const double haut = std::min({sillet.gauche.y(), sillet.droite.y()});
    const double bas = std::max({fin.gauche.y(), fin.droite.y()});
    // The scale spreads the vertical extent of the fingerboard, from the higher end of the nut to
    // the lower end of the end line, over the height between the margins. For example, 16000 twips
    // and 500 mm give (16000 - 1200) / 500 = 29.6 twips per mm.
    const Mesure echelle = divise(h - 2 * k_marge, bas - haut);
    if (!echelle)
        return std::nullopt;
    const double e = *echelle;
    // Millimetres to twips: x is measured from the centre line at k_axe, y from the top margin
    // relative to haut, and both are clamped.
    auto vers = [&](QPointF p) { return QPointF(borne(k_axe + e * p.x()), borne(k_marge + e * (p.y() - haut))); };
    remplit_touche(s, {vers(sillet.gauche), vers(fin.gauche), vers(fin.droite), vers(sillet.droite)});
    auto segment = [&](QPointF a, QPointF b) {
        const QPointF p = vers(a), q = vers(b);
        s.ligne(p.x(), p.y(), q.x(), q.y());
    };
    segment(sillet.gauche, sillet.droite);
    segment(sillet.gauche, fin.gauche);
    segment(sillet.droite, fin.droite);
    segment(fin.gauche, fin.droite);
    s.fixe_largeur_trait(1);
    // The nut and end entries of t->frettes are skipped; each real fret gets its text row at the
    // height where it crosses the centre line and a line of width 1 in the background colour.
    for (const FretteMultiechelle& f : t->frettes) {
        if (f.numero < 1 || f.numero > t->nombre_frettes())
            continue;
        const double y = vers(QPointF(0, f.y_axe())).y();
        // hh is half the height of "X", so subtracting it centres the text vertically on the fret.
        texte_a(s, 100, y - hh, QStringLiteral("Frette :") + QString::number(f.numero), k_bleu);
        texte_a(s, 3200, y - hh, texte_table(f.distance_aigu), k_bleu);
        texte_a(s, 4500, y - hh, texte_table(f.distance_grave), k_bleu);
        texte_a(s, 5500, y - hh, texte_table(f.decalage), 0);
        const QPointF a = vers(f.gauche), b = vers(f.droite);
        s.ligne(a.x(), a.y(), b.x(), b.y(), couleur_fond);
    }
    s.fixe_couleur_trait(0);
    return echelle;
}
} // namespace

// The end of the fingerboard is the distance of fret F + 1, and the scale is the usable height
// divided by it. The font is set before the fanned branch so that both branches use the same hh.
Mesure dessine_touche(Surface& s, const DefinitionTouche& d, int couleur_fond)
{
    s.fixe_mode_echelle(echelle_twips);
    s.fixe_mode_dessin(mode_copie);
    s.fixe_style_trait(trait_plein);
    s.fixe_couleur_fond(couleur_fond);
    s.efface();
    const double h = s.hauteur_echelle();
    const double hu = h - 2 * k_marge;

    const double l = d.valeur(cle::diapason);
    const double f = d.valeur(cle::nb_frettes);
    const double fin = distance_from_nut(d, l, f + 1);
    const Mesure w0 = largeur_a_distance(d, 0);
    const Mesure we = largeur_a_distance(d, fin);
    const Mesure echelle = divise(hu, fin);

    s.fixe_police(QStringLiteral("Arial"), 7);
    const double hh = s.hauteur_texte(QStringLiteral("X")) / 2;
    if (est_multiechelle(d))
        return dessine_multiechelle(s, d, h, hh, couleur_fond);

    // The outline needs the scale and both widths; without a width the rows are still written
    // below.
    if (echelle && w0 && we) {
        const double e = *echelle;
        const QPointF haut_g(borne(k_axe - e * *w0 / 2), k_marge), bas_g(borne(k_axe - e * *we / 2), borne(h - k_marge));
        const QPointF bas_d(borne(k_axe + e * *we / 2), borne(h - k_marge)), haut_d(borne(k_axe + e * *w0 / 2), k_marge);
        remplit_touche(s, {haut_g, bas_g, bas_d, haut_d});
        s.ligne(haut_g.x(), haut_g.y(), haut_d.x(), haut_d.y());
        s.ligne(haut_g.x(), haut_g.y(), bas_g.x(), bas_g.y());
        s.ligne(haut_d.x(), haut_d.y(), bas_d.x(), bas_d.y());
        s.ligne(bas_g.x(), bas_g.y(), bas_d.x(), bas_d.y());
    }

    s.fixe_largeur_trait(1);
    texte_a(s, 3200, hh, QStringLiteral("Distance"), 0);
    texte_a(s, 4500, hh, QStringLiteral("Largeur"), 0);
    texte_a(s, 5500, hh, QStringLiteral("Epaisseur"), 0);

    if (echelle) {
        const double e = *echelle;
        for (const LigneFrette& f : table_frettes(d)) {
            const double y = k_marge + e * f.distance;
            // Rows whose y is not finite or lies more than one margin outside the surface are
            // skipped, which covers an infinite distance or a scale far too large.
            if (!std::isfinite(y) || y < -k_marge || y > h + k_marge)
                continue;   // off the drawing area
            texte_a(s, 100, y - hh, QStringLiteral("Frette :") + QString::number(f.numero), k_bleu);
            texte_a(s, 3200, y - hh, nombre_table(f.distance), k_bleu);
            if (f.largeur)
                texte_a(s, 4500, y - hh, cellule_mesure(f.largeur), 0);
            if (f.epaisseur)
                texte_a(s, 5500, y - hh, cellule_mesure(f.epaisseur), 0);
            if (we)
                s.ligne(borne(k_axe - e * *we / 2), y, borne(k_axe + e * *we / 2), y, couleur_fond);
        }
    }
    s.fixe_couleur_trait(0);
    return echelle;
}

// ---- the diagram -------------------------------------------------------------------------

namespace {
// A dimension line with arrow heads at both ends and its letter beside the middle.
void cote(Surface& s, QPointF a, QPointF b, const QString& lettre, QPointF decalage)
{
    s.ligne(a.x(), a.y(), b.x(), b.y());
    const double lg = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (lg > 0) {
        const double ux = (b.x() - a.x()) / lg, uy = (b.y() - a.y()) / lg, f = 2.0;
        for (const auto& [p, sens] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
            s.ligne(p.x(), p.y(), p.x() + sens * f * ux - f * 0.5 * uy, p.y() + sens * f * uy + f * 0.5 * ux);
            s.ligne(p.x(), p.y(), p.x() + sens * f * ux + f * 0.5 * uy, p.y() + sens * f * uy - f * 0.5 * ux);
        }
    }
    const QPointF m((a.x() + b.x()) / 2 + decalage.x(), (a.y() + b.y()) / 2 + decalage.y());
    // The letter is centred on the midpoint of the line, shifted by decalage so that it clears the
    // line.
    s.fixe_position(m.x() - s.largeur_texte(lettre) / 2, m.y() - s.hauteur_texte(lettre) / 2);
    s.imprime(lettre, false);
}
} // namespace

void dessine_schema(Surface& s)
{
    s.fixe_couleur_fond(k_blanc);
    s.efface();
    // A fixed layout in its own units: 100 wide, 130 high.
    s.fixe_echelle(0, 0, 100, 130);
    s.fixe_mode_dessin(mode_copie);
    const double axe = 45, y_sillet = 18, y_fin = 84, y_pont = 102;
    const double a = 16, b = 30, marge = 4;   // outer spans at nut and bridge, margin
    // The span between the outer strings grows linearly from a at the nut to b at the bridge: the
    // slope is 14 / 84, about 0.167, so the span at y_fin 84 is 16 + 66 × 14 / 84 = 27, and w_fin
    // is 35 against w_sillet 24.
    const double pente = (b - a) / (y_pont - y_sillet);
    auto entraxe = [&](double y) { return a + pente * (y - y_sillet); };
    const double w_sillet = a + 2 * marge, w_fin = entraxe(y_fin) + 2 * marge;

    s.fixe_largeur_trait(1);
    s.fixe_couleur_trait(0);
    s.polygone(QPolygonF({QPointF(axe - w_sillet / 2, y_sillet), QPointF(axe - w_fin / 2, y_fin),
                          QPointF(axe + w_fin / 2, y_fin), QPointF(axe + w_sillet / 2, y_sillet)}),
               k_brun, Qt::SolidPattern);
    s.fixe_largeur_trait(3);
    s.ligne(axe - w_sillet / 2, y_sillet, axe + w_sillet / 2, y_sillet, RGB(230, 230, 210));   // nut
    s.ligne(axe - b / 2 - 4, y_pont, axe + b / 2 + 4, y_pont, RGB(60, 60, 60));                // bridge
    s.fixe_largeur_trait(1);
    // Five strings, each at t from -0.5 to 0.5 of the span, run straight from the nut span a to
    // the bridge span b.
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0 - 0.5;
        s.ligne(axe + t * a, y_sillet, axe + t * b, y_pont, RGB(200, 200, 200));
    }

    s.fixe_police(QStringLiteral("Arial"), 11, true);
    s.fixe_couleur_trait(RGB(0, 0, 160));
    cote(s, QPointF(axe - a / 2, y_sillet - 6), QPointF(axe + a / 2, y_sillet - 6), QStringLiteral("A"), QPointF(0, -4));
    cote(s, QPointF(axe - b / 2, y_pont + 6), QPointF(axe + b / 2, y_pont + 6), QStringLiteral("B"), QPointF(0, 4));
    cote(s, QPointF(axe + w_sillet / 2 + 14, y_sillet), QPointF(axe + w_sillet / 2 + 14, y_pont), QStringLiteral("S"),
         QPointF(4, 0));
    cote(s, QPointF(axe - w_sillet / 2, y_sillet + 5), QPointF(axe - a / 2, y_sillet + 5), QStringLiteral("d"),
         QPointF(-7, 0));
    s.fixe_largeur_trait(1);
    // The dotted extension lines join the ends of each dimension line to the features it measures.
    s.fixe_style_trait(trait_points);
    s.ligne(axe - a / 2, y_sillet - 8, axe - a / 2, y_sillet + 7, RGB(0, 0, 160));
    s.ligne(axe + a / 2, y_sillet - 8, axe + a / 2, y_sillet, RGB(0, 0, 160));
    s.ligne(axe - b / 2, y_pont, axe - b / 2, y_pont + 8, RGB(0, 0, 160));
    s.ligne(axe + b / 2, y_pont, axe + b / 2, y_pont + 8, RGB(0, 0, 160));
    s.ligne(axe + w_sillet / 2, y_sillet, axe + w_sillet / 2 + 16, y_sillet, RGB(0, 0, 160));
    s.ligne(axe + b / 2 + 4, y_pont, axe + w_sillet / 2 + 16, y_pont, RGB(0, 0, 160));
    s.fixe_style_trait(trait_plein);

    s.fixe_police(QStringLiteral("Arial"), 8);
    s.fixe_couleur_trait(0);
    auto legende = [&](double x, double y, const QString& t) {
        s.fixe_position(x, y);
        s.imprime(t, false);
    };
    legende(2, 2, QStringLiteral("S : diapason (sillet - pont)"));
    legende(2, 117, QStringLiteral("A, B : entraxe des cordes extrêmes"));
    legende(2, 123, QStringLiteral("d : bord de touche - corde   largeur au sillet = A+(2*d)"));
    legende(axe - w_sillet / 2 - 16, y_sillet - 2, QStringLiteral("Sillet"));
    legende(axe - b / 2 - 14, y_pont - 2, QStringLiteral("Pont"));
}

} // namespace kvn
