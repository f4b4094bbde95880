// The full-size fret template: the fingerboard at 1:1 (outline, nut, end, fret lines 0.2 mm
// wide with their numbers, centre line), printed over overlapping sheets by the full-size
// tiled printing with what it takes to assemble them at the bench: a plan, page labels, a
// 10 cm check bar and alignment crosses.
//
// gabarit_frettes is plain geometry in millimetres; imprime_gabarit draws it. Template coordinates are those of the fingerboard
// drawing: origin in the middle of the nut, x across, y along the centre line towards the end.
#pragma once
#include "geometrie_touche.h"
#include "plan_impression.h"
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace kvn {
class Imprimante;

inline constexpr double k_trait_frette_mm = 0.2;     // fret lines, nut and end of the fingerboard
inline constexpr double k_trait_contour_mm = 0.3;    // fingerboard edges
inline constexpr double k_trait_axe_mm = 0.1;        // centre line (dashed)
inline constexpr double k_hauteur_numero_mm = 3.0;   // fret numbers
inline constexpr double k_bord_gabarit_mm = 12.0;    // free band beside the drawing (crosses)
inline constexpr double k_bord_long_mm = 3.0;        // free band before the nut and after the end
inline constexpr double k_limite_gabarit_mm = 10000.0;   // beyond: damaged values, no template

struct TraitGabarit {
    enum class Sorte { frette, sillet, fin, contour, axe } sorte = Sorte::frette;
    QPointF a, b;
    double epaisseur = k_trait_frette_mm;   // mm
};

struct TexteGabarit {
    QPointF ancre;      // mm; the text's right end (numbers) or left end, vertically centred
    QString texte;
    bool a_droite = true;   // the anchor is the text's right end
};

struct Gabarit {
    QString titre;
    std::vector<TraitGabarit> traits;
    std::vector<TexteGabarit> textes;
    double longueur = 0;    // nut to end of the fingerboard along the centre line, mm
    int frettes = 0;
    QRectF limites;         // the drawing and a free band of k_bord_gabarit_mm around it
};

// The template of the definition, single-scale or multiscale, or no value when the
// fingerboard cannot be drawn (the reason in `erreur`, in French). Each fret is the line
// through its points on the outer strings, from edge to edge of the fingerboard.
std::optional<Gabarit> gabarit_frettes(const DefinitionTouche& d, const QString& titre, QString* erreur = nullptr);

// Prints the template at 1:1 through the program's full-size tiled printing, on the printer as
// it is set (paper, orientation): the assembly plan first when there is more than one sheet,
// then the sheets, overlapping, each with its label lines, alignment crosses and 10 cm check
// bar. The scale comes from the job's own page, so 1 mm of the template is 1 mm of paper
// whatever the printer's margins. False when nothing could be drawn (the reason in `erreur`).
bool imprime_gabarit(Imprimante& imprimante, const Gabarit& g, QString* erreur = nullptr);
// The plan imprime_gabarit prints on that job (object units: template millimetres).
PlanImpression plan_gabarit(const Gabarit& g, Imprimante& imprimante);

// The paper orientation (1 portrait, 2 landscape) that needs fewer sheets for the template
// on the paper size (9 A4, 8 A3) of the next job; portrait on a tie.
int orientation_gabarit(const Gabarit& g, int taille_papier);

} // namespace kvn
