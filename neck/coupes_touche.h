// Full-size cross-sections of neck and fingerboard, two per page: glue line, back of the
// neck, fingerboard top, its sides and the strings, with radii, thickness and width.
#pragma once
#include "geometrie_touche.h"
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <vector>

namespace kvn {

class Imprimante;
class Surface;

// Frets offered in the list of positions: far past any instrument.
inline constexpr int k_frettes_coupes_max = 200;
// Strings drawn on a section.
inline constexpr int k_cordes_max = 100;
// Radii beyond this are drawn at this value: flat to a fraction of a micrometre over a neck.
inline constexpr double k_rayon_trace_max = 1e7;

// The positions offered: " Sillet ", " frette num 1" ... " frette num F", " fin du manche ".
// The index of an entry is the fret number given to the geometry.
QStringList positions_coupes(const DefinitionTouche& d);
// The entries selected when the list opens: nut, frets 1, 12 and F when they exist, end.
QList<int> positions_preselectionnees(int nombre_entrees);

// What one section shows: the geometry at its place along the neck.
struct CoupeTouche {
    Mesure rayon_manche;
    Mesure rayon_touche;
    Mesure epaisseur_manche;
    Mesure largeur;
    // Single scale: the strings from txtmarge off the edge, this far apart.
    Mesure ecart_cordes;
    // Fanned frets: the section is square to the centre line, where the fret line (the nut,
    // the end of the fingerboard) crosses it; its distance from the nut's crossing along the
    // centre line, and each string's axis from the fingerboard's bass edge, bass first. The
    // radius and the thickness run along the centre line between the nut and their
    // reference frets' crossings, the width is taken square to the centre line.
    Mesure distance_axe;
    std::vector<double> cordes;
    // Fanned frets whose fingerboard cannot be made: why (no value is set).
    QString erreur;
};
// The section at fret number `position` (0 the nut, F + 1 the end of the neck).
CoupeTouche coupe_touche(const DefinitionTouche& d, int position);

// The fingerboard arc: points of the circle of radius R centred at (cx, cy), in the colour,
// within 10 mm beyond each edge of the fingerboard and on the surface; only its upper half,
// the top of the fingerboard.
void draw_touche(Surface& s, double cx, double cy, double rayon, double largeur, int couleur);

// One section at fret number `position` (0 the nut, F + 1 the end of the neck), in the top
// half of the page when `compteur` is even, else in the bottom half; adds 1 to compteur.
void print_arc(Surface& s, const DefinitionTouche& d, int position, const QString& libelle, int& compteur,
               const QString& nom_fichier, const QDateTime& quand);

// Prints the sections of the chosen positions, two per page, on the printer's job (the
// caller ends it). Returns the number of sections printed.
int imprime_coupes(Imprimante& imprimante, const DefinitionTouche& d, const QList<int>& positions,
                   const QString& nom_fichier, const QDateTime& quand);

} // namespace kvn
