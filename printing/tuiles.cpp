/*
 * Computes the numbers behind the tracing printouts and draws nothing. calcule_tuiles turns a
 * scale, the correction factors and the page sizes into tile and step sizes. verifie_tuiles gives
 * the first reason those sizes cannot be printed. The counting functions return 0 or infinity for
 * bad input instead of failing, and origines_feuilles turns an infinite count into an empty
 * layout. The two grid builders place lines in page twips, and get_echelle fits a picture into a
 * surface.
 */
#include "tuiles.h"
#include "texte.h"
#include <algorithm>
#include <cmath>

namespace kvn {

namespace {
constexpr double k_twips_par_cm = 1440.0 / 2.54;
// Rejects zero, negatives, NaN and both infinities; a plain v <= 0 test would let NaN through.
bool positif(double v) { return std::isfinite(v) && v > 0; }
// A grid never holds more lines than this per direction, whatever the numbers.
constexpr double k_lignes_maxi = 100000;
} // namespace

bool ZoneImpression::utile() const
{
    // Each comparison is false for NaN, so a corner that is not finite, or a zone of zero width or
    // height, is not useful.
    return std::isfinite(gauche) && std::isfinite(haut) && std::isfinite(droite) && std::isfinite(bas) &&
           droite > gauche && bas > haut;
}

ZoneImpression ordonne_zone(double x1, double y1, double x2, double y2)
{
    ZoneImpression z;
    // Nothing here checks for finite values; utile() does that later.
    z.gauche = std::min(x1, x2);
    z.droite = std::max(x1, x2);
    z.haut = std::min(y1, y2);
    z.bas = std::max(y1, y2);
    return z;
}

GeometrieTuiles calcule_tuiles(double echelle_cm, double rectifx, double rectify, double largeur_imprimable,
                               double hauteur_imprimable, double largeur_papier, double hauteur_papier)
{
    GeometrieTuiles g;
    g.ppcm = echelle_cm;
    g.rectifx = rectifx;
    g.rectify = rectify;
    g.largeur_imprimable = largeur_imprimable;
    g.hauteur_imprimable = hauteur_imprimable;
    g.largeur_papier = largeur_papier;
    g.hauteur_papier = hauteur_papier;
    // sw and sh are centimetres, printable twips divided by 1440/2.54: 10772 twips gives about 19
    // cm.
    g.sw = largeur_imprimable / k_twips_par_cm;
    g.sh = hauteur_imprimable / k_twips_par_cm;
    g.largeur_tuile = rectifx * g.sw * g.ppcm;
    g.hauteur_tuile = rectify * g.sh * g.ppcm;
    // The part of a tile that lands on the printable area: sw of the pw centimetres of the
    // sheet over which the tile is stretched.
    const double pw = largeur_papier / k_twips_par_cm, ph = hauteur_papier / k_twips_par_cm;
    // Example: with sw = 10 and pw = 21, the visible part is 10 × 10 ÷ 21 ≈ 4.76 cm, below sw − 2
    // = 8, so the step shrinks to 4.76 cm of the object. With sw = 19 and pw = 21, the visible
    // 17.19 is above 17 and the 2 cm overlap holds. A paper size of zero falls back to the whole
    // printable width.
    const double visible_x = pw > 0 ? g.sw * g.sw / pw : g.sw;
    const double visible_y = ph > 0 ? g.sh * g.sh / ph : g.sh;
    g.pas_x = rectifx * std::min(g.sw - 2, visible_x) * g.ppcm;
    g.pas_y = rectify * std::min(g.sh - 2, visible_y) * g.ppcm;
    return g;
}

QString verifie_tuiles(const GeometrieTuiles& g)
{
    // The checks run in this order and only the first failure is reported, so a bad scale hides
    // bad factors.
    if (!positif(g.ppcm))
        return QStringLiteral("Impression impossible : l'échelle de l'image (%1 points par centimètre) doit être "
                              "supérieure à 0. Calibrez l'image avant d'imprimer.")
            .arg(texte_nombre(g.ppcm));
    if (!positif(g.rectifx) || !positif(g.rectify))
        return QStringLiteral("Impression impossible : les facteurs de correction de l'imprimante doivent être "
                              "supérieurs à 0 (horizontal %1, vertical %2). Corrigez-les dans la fenêtre "
                              "« Corrections ».")
            .arg(texte_nombre(g.rectifx), texte_nombre(g.rectify));
    // Written as !(x > 2) so that a NaN size is refused too; exactly 2 cm would give a step of 0.
    if (!(g.sw > 2) || !(g.sh > 2))
        return QStringLiteral("Impression impossible : la zone imprimable de la feuille (%1 × %2 cm) doit dépasser "
                              "2 cm dans chaque sens.")
            .arg(format_nombre(g.sw, QStringLiteral("0.00")), format_nombre(g.sh, QStringLiteral("0.00")));
    // Still needed after the checks above: a huge but finite scale or factor can overflow to
    // infinity in the products, and positif refuses that.
    if (!positif(g.pas_x) || !positif(g.pas_y) || !positif(g.largeur_tuile) || !positif(g.hauteur_tuile))
        return QStringLiteral("Impression impossible : l'échelle et les facteurs de correction donnent des "
                              "feuilles de taille impossible.");
    return {};
}

double nombre_pas(double debut, double fin, double pas)
{
    // An empty or reversed span counts 0 steps before the step is even looked at.
    if (!std::isfinite(debut) || !std::isfinite(fin) || !(fin > debut))
        return 0;
    // A step that is not positive, over a real span, counts as infinite, so the k_feuilles_maxi
    // test refuses it. A normal example: 0 to 10000 with a step of 3000 gives ceil(3.33) = 4.
    if (!positif(pas))
        return HUGE_VAL;
    return std::ceil((fin - debut) / pas);
}

double nombre_feuilles(const ZoneImpression& z, const GeometrieTuiles& g)
{
    if (!z.utile())
        return 0;
    // Columns times rows; an infinite count in either direction makes the product infinite.
    return nombre_pas(z.gauche, z.droite, g.pas_x) * nombre_pas(z.haut, z.bas, g.pas_y);
}

std::vector<OrigineFeuille> origines_feuilles(const ZoneImpression& z, const GeometrieTuiles& g)
{
    std::vector<OrigineFeuille> feuilles;
    const double n = nombre_feuilles(z, g);
    // This test comes before the int conversions below, so they never see an infinite or oversized
    // count, and colonnes × rangees stays within k_feuilles_maxi.
    if (!(n > 0) || n > k_feuilles_maxi)
        return feuilles;
    const int colonnes = int(nombre_pas(z.gauche, z.droite, g.pas_x));
    const int rangees = int(nombre_pas(z.haut, z.bas, g.pas_y));
    feuilles.reserve(std::size_t(colonnes) * std::size_t(rangees));
    // Columns are the outer loop and rows the inner one, so the order runs down each column first.
    // Origins advance by the step while each tile spans largeur_tuile, so neighbouring tiles
    // overlap.
    for (int c = 0; c < colonnes; ++c)
        for (int r = 0; r < rangees; ++r)
            feuilles.push_back({z.gauche + c * g.pas_x, z.haut + r * g.pas_y, c, r});
    return feuilles;
}

int get_width2(double valeur) { return std::floor(valeur) == valeur ? 6 : 1; }

int get_width(double valeur)
{
    // fmod of a negative multiple gives −0, which compares equal to 0, so −10 and −5 also get the
    // wider pens.
    if (std::fmod(valeur, 10.0) == 0)
        return 6;
    if (std::fmod(valeur, 5.0) == 0)
        return 3;
    return 1;
}

std::vector<LigneGrille> lignes_echelle1(double centre, double valeur_depart, double ppcm, double debut_tuile,
                                         double taille_tuile, double limite, double taille_feuille)
{
    std::vector<LigneGrille> lignes;
    // There is one line every half centimetre of the object, and step k lies at depart + k × pas.
    // For example, centre 0, valeur_depart −100 and ppcm 567 put k = 0 at −56700, with a step of
    // 283.5.
    const double pas = ppcm / 2;
    const double depart = centre + valeur_depart * ppcm;
    if (!positif(pas) || !positif(taille_tuile) || !std::isfinite(depart) || !std::isfinite(debut_tuile))
        return lignes;
    // First step k (from 0) that can reach the tile, then the lines inside it.
    const double k0 = std::max(0.0, std::floor((debut_tuile - depart) / pas));
    // The steps that fit in the tile plus two, capped at k_lignes_maxi so that a tiny step cannot
    // build a huge vector.
    const double nombre = std::min(std::ceil(taille_tuile / pas) + 2, k_lignes_maxi);
    if (!std::isfinite(k0) || k0 > 1e15 || !std::isfinite(nombre))
        return lignes;
    const double fin_tuile = debut_tuile + taille_tuile;
    for (double j = 0; j < nombre; ++j) {
        const double k = k0 + j;
        const double u = depart + k * pas;
        // Lines come in increasing order, so the first one past the limit or the tile end ends the
        // loop. A line at or before the tile start is skipped.
        if (!(u < limite) || !(u < fin_tuile))
            break;
        if (!(u > debut_tuile))
            continue;
        LigneGrille l;
        // k/2 turns half-centimetre steps into centimetres: in the example above, k = 201 gives
        // −100 + 100.5 = 0.5.
        l.valeur = valeur_depart + k / 2;
        // Maps the tile linearly onto the sheet: a u halfway through the tile lands at half of
        // taille_feuille.
        l.position = taille_feuille * (u - debut_tuile) / taille_tuile;
        l.objet = u;
        l.largeur = get_width2(l.valeur);
        l.etiquette = std::floor(l.valeur) == l.valeur;
        lignes.push_back(l);
    }
    return lignes;
}

std::vector<LigneGrille> lignes_une_page(double centre, double ppcm)
{
    std::vector<LigneGrille> lignes;
    if (!std::isfinite(centre) || !positif(ppcm))
        return lignes;
    // Values from −200 to 100 inclusive give 301 lines.
    lignes.reserve(301);
    for (int i = -200; i <= 100; ++i) {
        LigneGrille l;
        l.valeur = i;
        l.position = centre + i * ppcm;
        l.objet = l.position;
        l.largeur = get_width(i);
        // Labels every 5 cm; % also gives 0 for negative multiples such as −15.
        l.etiquette = i % 5 == 0;
        lignes.push_back(l);
    }
    return lignes;
}

Ajustement get_echelle(double largeur_surface, double hauteur_surface, double largeur_image, double hauteur_image)
{
    Ajustement a;
    // A picture without a positive size returns a fit of all zeros.
    if (!positif(largeur_image) || !positif(hauteur_image))
        return a;
    // Fits by height first and switches to width only when the width overflows. Example: a 100 ×
    // 100 surface and a 200 × 100 picture give rapport 1 and width 200, then rapport 0.5 and a fit
    // of 100 × 50.
    a.rapport = hauteur_surface / hauteur_image;
    a.largeur = a.rapport * largeur_image;
    a.hauteur = hauteur_surface;
    if (a.largeur > largeur_surface) {
        a.rapport = largeur_surface / largeur_image;
        a.largeur = largeur_surface;
        a.hauteur = a.rapport * hauteur_image;
    }
    return a;
}

} // namespace kvn
