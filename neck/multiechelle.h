// Fanned frets: a neck whose bass string is longer than its treble string. Each string has
// its own scale length, interpolated linearly across the strings; fret n lies on each string
// at 1 - (1 - 1/Q)^n of that string's length from its nut point (the divisor rule without
// the 4-decimal rounding of the single-scale table, so that a fractional fret has a place
// and Q = 17,8171537... gives exact equal temperament). The strings are shifted along the
// centre line so that the points of the perpendicular fret lie on one line square to it.
//
// Coordinates in millimetres, as the exports draw the fingerboard: the centre line is x = 0,
// y runs along it towards the bridge, the origin is where the nut line crosses the centre
// line. Looking at the fingerboard from above with the nut at the top, the bass string is
// on the left (x < 0) and the treble string on the right (x > 0).
//
// The same geometry answers for a single-scale neck: both strings then have the calculator's
// scale length, the frets are square to the centre line at the calculator's own distances
// (distance_from_nut) and every offset is 0, so one drawing code serves both.
#pragma once
#include "geometrie_touche.h"
#include <QLineF>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

namespace kvn {

// Strings placed at most.
inline constexpr int k_cordes_multiechelle_max = 100;

// The divisor of exact equal temperament: 1 / (1 - 2^(-1/12)).
double diviseur_temperament_egal();

// True when txtdiapasongrave holds a positive number different from txtdiapason.
bool est_multiechelle(const DefinitionTouche& d);

// One fret line (or the nut, or the end of the fingerboard).
struct FretteMultiechelle {
    int numero = 0;            // 0 the nut, 1 ... F the frets, F + 1 the end of the fingerboard
    QPointF aigu;              // on the treble string
    QPointF grave;             // on the bass string
    double distance_aigu = 0;  // from the nut point, along the treble string
    double distance_grave = 0; // from the nut point, along the bass string
    double decalage = 0;       // grave.y - aigu.y: 0 on the perpendicular fret
    QPointF gauche;            // the line through both points, extended to the bass edge
    QPointF droite;            // ... and to the treble edge
    // Where the line crosses the centre line (x = 0).
    double y_axe() const
    {
        const double dx = droite.x() - gauche.x();
        return dx == 0 ? gauche.y() : gauche.y() - gauche.x() * (droite.y() - gauche.y()) / dx;
    }
};

struct ToucheMultiechelle {
    bool multiechelle = false;
    double diviseur = 0;
    double diapason_aigu = 0;
    double diapason_grave = 0;
    double frette_perpendiculaire = 0;   // 0 for a single-scale neck
    // frettes[0] is the nut, frettes[i] fret i, frettes.back() the end of the fingerboard.
    std::vector<FretteMultiechelle> frettes;
    // Every string from its nut point to its bridge point, bass first.
    std::vector<QLineF> cordes;
    // Fingerboard edges from the nut line to the end line, bass side and treble side.
    QLineF bord_grave;
    QLineF bord_aigu;

    const FretteMultiechelle& sillet() const { return frettes.front(); }
    const FretteMultiechelle& fin() const { return frettes.back(); }
    int nombre_frettes() const { return int(frettes.size()) - 2; }
    // Where the line of fret n crosses the centre line, for any n past the drawn frets too:
    // fanned, at 1 - (1 - 1/Q)^n of each string (a fractional n has its place); single
    // scale, at the calculator's distance_from_nut (only the whole part of n counts).
    double y_axe_frette(double n) const;
    // The x of a line (a string, an edge) where it crosses y, or no value when it runs
    // square to the centre line.
    static Mesure x_a(const QLineF& ligne, double y);
};

// The frets of the definition (at most k_frettes_dessinees_max), or no value when the
// numbers cannot make a fingerboard: the reason in `erreur`, in French.
std::optional<ToucheMultiechelle> touche_multiechelle(const DefinitionTouche& d, QString* erreur = nullptr);

} // namespace kvn
