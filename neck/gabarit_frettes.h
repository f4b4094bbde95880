// The full-size fret template: the fingerboard of the calculator's drawing at 1:1 (outline,
// nut, end, fret lines 0.2 mm wide with their numbers, centre line), cut into overlapping
// sheets with what it takes to assemble them at the bench: a plan, page labels, a 10 cm
// check bar and alignment crosses on every sheet.
//
// Everything here is plain geometry in millimetres except imprime_gabarit, which draws the
// computed sheets on a printer (or PDF). Template coordinates are those of the fingerboard
// drawing: origin in the middle of the nut, x across, y along the centre line towards the end.
#pragma once
#include "geometrie_touche.h"
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace kvn {
class Imprimante;

inline constexpr double k_trait_frette_mm = 0.2;     // fret lines, nut and end of the fingerboard
inline constexpr double k_trait_contour_mm = 0.3;    // fingerboard edges
inline constexpr double k_trait_axe_mm = 0.1;        // centre line (dashed)
inline constexpr double k_hauteur_numero_mm = 3.0;   // fret numbers
inline constexpr double k_recouvrement_mm = 10.0;    // overlap of neighbouring sheets
inline constexpr double k_bord_gabarit_mm = 12.0;    // free band beside the drawing (crosses)
inline constexpr double k_bord_long_mm = 3.0;        // free band before the nut and after the end
inline constexpr double k_feuilles_gabarit_max = 200;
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

// One sheet: the part of the template it shows at 1:1 in its useful area.
struct FeuilleGabarit {
    QRectF zone;        // template mm
    int colonne = 0, rangee = 0;
    int numero = 0;     // 1-based, down each column first
};

struct DecoupeGabarit {
    QSizeF utile;               // useful area of a sheet, mm
    double recouvrement = 0;    // mm
    int colonnes = 0, rangees = 0;
    std::vector<FeuilleGabarit> feuilles;
};

// Cuts the template's extent into sheets of the useful size, neighbours overlapping by
// `recouvrement`. Empty when the useful area is not larger than the overlap or the count
// would pass k_feuilles_gabarit_max.
DecoupeGabarit decoupe_gabarit(const QRectF& limites, const QSizeF& utile, double recouvrement);

// The alignment crosses a sheet shows (template mm): at both ends of the middle line of each
// band it shares with a neighbour, so that the neighbour shows the same crosses.
std::vector<QPointF> croix_feuille(const DecoupeGabarit& decoupe, const FeuilleGabarit& feuille);

// How a sheet of the printer is used, mm from the printable area's top-left corner.
struct MiseEnPageGabarit {
    QRectF utile;        // where the template is drawn at 1:1
    QRectF entete;       // page label
    QRectF barre;        // check bar and its caption
};
// From the printable size and the margins the printer keeps on each side (mm): every mark
// at least 7 mm from the paper's edge, a label above, the check bar below.
MiseEnPageGabarit mise_en_page_gabarit(const QSizeF& imprimable, double marge_gauche, double marge_haut,
                                       double marge_droite, double marge_bas);

// Prints the template on the printer as it is set (paper, orientation): a plan first when
// there is more than one sheet, then the sheets. False when nothing could be drawn (the
// reason in `erreur`).
bool imprime_gabarit(Imprimante& imprimante, const Gabarit& g, QString* erreur = nullptr);

// The paper orientation (1 portrait, 2 landscape) that needs fewer sheets for the template
// on the paper size (9 A4, 8 A3); portrait on a tie.
int orientation_gabarit(const Gabarit& g, int taille_papier);

} // namespace kvn
