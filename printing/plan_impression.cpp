#include "plan_impression.h"
#include <algorithm>
#include <cmath>

namespace kvn {

namespace {

// Check bar layout on the page, in millimetres of paper.
constexpr double k_hauteur_boite_barre_mm = 8.5;
constexpr double k_marge_boite_barre_mm = 3;
constexpr double k_base_barre_mm = 1.5;      // from the box's bottom to the bar
constexpr double k_texte_barre_mm = 7.2;     // from the box's bottom to the text's top

GeometrieTuiles geometrie_de(const DemandePlan& d)
{
    return calcule_tuiles(d.unites_par_cm, d.rectifx, d.rectify, d.page.largeur_imprimable,
                          d.page.hauteur_imprimable, d.page.largeur_papier, d.page.hauteur_papier);
}

// The part of a tile that lands on the printable area, object units.
double visible_x(const GeometrieTuiles& g) { return g.largeur_tuile * g.largeur_imprimable / g.largeur_papier; }
double visible_y(const GeometrieTuiles& g) { return g.hauteur_tuile * g.hauteur_imprimable / g.hauteur_papier; }

std::vector<TraitPlan> traits(const std::vector<LigneGrille>& lignes)
{
    std::vector<TraitPlan> t;
    t.reserve(lignes.size());
    for (const LigneGrille& l : lignes)
        t.push_back({l.position, l.objet, l.valeur, l.largeur, l.etiquette});
    return t;
}

// The crosses of every overlap between two neighbours: at the middle of the overlap band,
// half a band in from each of the overlap's ends, so that every cross shows on the sheets
// on both sides of the band (and the four-sheet corners carry one shared by all four).
std::vector<QPointF> croix_du_plan(const PlanImpression& p)
{
    const GeometrieTuiles& g = p.geometrie;
    const double vx = visible_x(g), vy = visible_y(g);
    const double bande_x = vx - g.pas_x, bande_y = vy - g.pas_y;   // overlap widths, object units
    std::vector<QPointF> croix;
    auto ajoute = [&](double x, double y) {
        const double tolerance = p.geometrie.ppcm / 100;   // 0.1 mm
        for (const QPointF& c : croix)
            if (std::fabs(c.x() - x) < tolerance && std::fabs(c.y() - y) < tolerance)
                return;
        croix.emplace_back(x, y);
    };
    const double x0 = p.zone.gauche, y0 = p.zone.haut;
    if (bande_x > 0)
        for (int c = 0; c + 1 < p.colonnes; ++c) {
            const double x = x0 + (c + 1) * g.pas_x + bande_x / 2;
            for (int r = 0; r < p.rangees; ++r) {
                const double haut = y0 + r * g.pas_y, marge = bande_y > 0 ? bande_y / 2 : g.ppcm / 2;
                ajoute(x, haut + marge);
                ajoute(x, haut + vy - marge);
            }
        }
    if (bande_y > 0)
        for (int r = 0; r + 1 < p.rangees; ++r) {
            const double y = y0 + (r + 1) * g.pas_y + bande_y / 2;
            for (int c = 0; c < p.colonnes; ++c) {
                const double gauche = x0 + c * g.pas_x, marge = bande_x > 0 ? bande_x / 2 : g.ppcm / 2;
                ajoute(gauche + marge, y);
                ajoute(gauche + vx - marge, y);
            }
        }
    return croix;
}

// The check bar in the band that the next row covers, centred across the sheet.
BarreControle barre_de(const PlanImpression& p)
{
    const GeometrieTuiles& g = p.geometrie;
    const double mm = k_twips_par_mm;
    const double longueur = 10 * g.ppcm * p.echelle_x();   // 10 cm of the object
    const double haut_bande = g.pas_y * p.echelle_y();      // where the next row starts on this sheet
    const double h_boite = k_hauteur_boite_barre_mm * mm;
    double bas = g.hauteur_imprimable - 0.5 * mm;
    if (bas - haut_bande > h_boite)   // a wide band: in its middle
        bas = haut_bande + (g.hauteur_imprimable - haut_bande + h_boite) / 2;
    BarreControle b;
    const double gauche = (g.largeur_imprimable - longueur) / 2;
    const double base = bas - k_base_barre_mm * mm;
    b.barre = QLineF(gauche, base, gauche + longueur, base);
    b.fond = QRectF(gauche - k_marge_boite_barre_mm * mm, bas - h_boite, longueur + 2 * k_marge_boite_barre_mm * mm,
                    h_boite);
    b.graduations.reserve(101);
    for (int i = 0; i <= 100; ++i) {
        const double x = gauche + longueur * i / 100;
        const double l = (i % 10 == 0 ? 3.5 : i % 5 == 0 ? 2.5 : 1.5) * mm;
        b.graduations.emplace_back(x, base, x, base - l);
    }
    b.texte = QPointF(gauche + longueur / 2, bas - k_texte_barre_mm * mm);
    return b;
}

} // namespace

double PlanImpression::echelle_x() const { return geometrie.largeur_papier / geometrie.largeur_tuile; }
double PlanImpression::echelle_y() const { return geometrie.hauteur_papier / geometrie.hauteur_tuile; }

QPointF PlanImpression::vers_page(const FeuillePlan& f, const QPointF& objet) const
{
    return {(objet.x() - f.tuile.left()) * echelle_x(), (objet.y() - f.tuile.top()) * echelle_y()};
}

QPointF PlanImpression::vers_objet(const FeuillePlan& f, const QPointF& page) const
{
    return {f.tuile.left() + page.x() / echelle_x(), f.tuile.top() + page.y() / echelle_y()};
}

double compte_feuilles(const ZoneImpression& zone, double unites_par_cm, double rectifx, double rectify,
                       const MesurePage& page)
{
    const GeometrieTuiles g = calcule_tuiles(unites_par_cm, rectifx, rectify, page.largeur_imprimable,
                                             page.hauteur_imprimable, page.largeur_papier, page.hauteur_papier);
    if (!verifie_tuiles(g).isEmpty() || !zone.utile())
        return 0;
    return nombre_feuilles(zone, g);
}

PlanImpression calcule_plan(const DemandePlan& d)
{
    PlanImpression p;
    p.zone = d.zone;
    p.aides = d.aides;
    p.geometrie = geometrie_de(d);
    const GeometrieTuiles& g = p.geometrie;
    p.refus = verifie_tuiles(g);
    if (!p.refus.isEmpty())
        return p;
    if (!d.zone.utile()) {
        p.refus = QStringLiteral("Rien à imprimer : la zone choisie n'a pas de largeur ou pas de hauteur. "
                                 "Faites glisser la souris sur l'image pour choisir la zone.");
        return p;
    }
    p.nombre_feuilles = nombre_feuilles(d.zone, g);
    if (p.nombre_feuilles > k_feuilles_maxi)
        return p;   // the caller says how many it would be
    const std::vector<OrigineFeuille> origines = origines_feuilles(d.zone, g);
    if (origines.empty())
        return p;
    p.aides.plan = d.aides.plan && origines.size() > 1;   // nothing to assemble on one sheet
    p.colonnes = origines.back().colonne + 1;
    p.rangees = origines.back().rangee + 1;
    if (d.aides.croix)
        p.croix = croix_du_plan(p);
    BarreControle barre;
    if (d.aides.barre)
        barre = barre_de(p);

    const double vx = visible_x(g), vy = visible_y(g);
    p.feuilles.reserve(origines.size());
    for (std::size_t i = 0; i < origines.size(); ++i) {
        const OrigineFeuille& o = origines[i];
        FeuillePlan f;
        f.numero = int(i) + 1;
        f.colonne = o.colonne;
        f.rangee = o.rangee;
        f.tuile = QRectF(o.x, o.y, g.largeur_tuile, g.hauteur_tuile);
        f.visible = QRectF(o.x, o.y, vx, vy);
        if (d.quadrillage) {
            f.verticales = traits(lignes_echelle1(d.centrex, -100, g.ppcm, o.x, g.largeur_tuile,
                                                  d.zone.droite + g.largeur_tuile, g.largeur_papier));
            f.horizontales = traits(lignes_echelle1(d.centrey, -200, g.ppcm, o.y, g.hauteur_tuile,
                                                    d.zone.bas + g.hauteur_tuile, g.hauteur_papier));
        }
        for (const QPointF& c : p.croix)
            if (f.visible.contains(c))
                f.croix.push_back(p.vers_page(f, c));
        f.avec_barre = d.aides.barre;
        if (f.avec_barre)
            f.barre = barre;
        p.feuilles.push_back(std::move(f));
    }
    return p;
}

} // namespace kvn
