// The fingerboard drawn to scale with its fret table, and the explanatory neck diagram.
#pragma once
#include "geometrie_touche.h"
#include <vector>

namespace kvn {

class Surface;

// Frets listed and drawn in the table: far past any instrument; more would only overlap.
inline constexpr int k_frettes_dessinees_max = 200;

// One row of the fret table.
struct LigneFrette {
    int numero = 0;
    double distance = 0;     // from the nut
    double ecart = 0;        // from the previous fret (from the nut for fret 1)
    Mesure largeur;          // fingerboard width at the fret
    Mesure epaisseur;        // neck and fingerboard together at the fret
};

// The fret table of the definition: frets 1 to F (at most k_frettes_dessinees_max), by the
// fret recursion continued from fret to fret.
std::vector<LigneFrette> table_frettes(const DefinitionTouche& d);

// The texts of the table's cells; a value that could not be computed gives an empty cell.
QString cellule_distance(double distance);     // shortest round trip
QString cellule_mesure(const Mesure& valeur);  // "#.0000"

// Clears the surface to `couleur_fond` and draws the fingerboard, nut at the top, scaled to
// the surface's height, with the table of fret distances, widths and thicknesses. Returns
// the scale (twips per millimetre), or no value when the fingerboard has no length.
Mesure dessine_touche(Surface& s, const DefinitionTouche& d, int couleur_fond);

// The neck diagram of the calculator: scale length S, outer string spans A (nut) and
// B (bridge), margin d between the edge of the fingerboard and the nearest string.
void dessine_schema(Surface& s);

} // namespace kvn
