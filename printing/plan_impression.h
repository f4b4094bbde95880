// The whole plan of a full-size printout, computed once as plain numbers before anything is
// drawn: the sheets in printing order with the piece of the object each one shows, the grid
// lines and their labels, the 10 cm check bar and the alignment crosses. The drawing
// (dessin_plan.h) only walks this plan; a photo, a fret template or any other object drawn
// in its own units prints through the same plan.
//
// Two kinds of coordinates:
//  - object units: those of the thing printed (picture twips for a photo, millimetres for a
//    template), with `unites_par_cm` of them per real centimetre;
//  - page twips: 1440 per inch on the sheet, from the printable area's top-left corner.
#pragma once
#include "tuiles.h"
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace kvn {

// The assembly aids a full-size printout can carry, each a choice of the print dialog.
struct AidesAssemblage {
    bool plan = false;    // a first page "Plan d'assemblage" (of two sheets or more): the zone in
                          // miniature, the sheets numbered
    bool barre = false;   // a 10 cm check bar with millimetre ticks in the overlap band of every sheet
    bool croix = false;   // alignment crosses at the corners of the overlaps
    bool operator==(const AidesAssemblage&) const = default;
};

struct DemandePlan {
    ZoneImpression zone;             // object units (ordered)
    double unites_par_cm = 0;        // object units per real centimetre
    double rectifx = 1, rectify = 1; // correction factor pair of the paper and orientation
    MesurePage page;                 // the job's page, twips
    bool quadrillage = false;        // the half-centimetre grid
    double centrex = 0, centrey = 0; // the grid's 0, object units
    AidesAssemblage aides;
};

// One grid line of a sheet.
struct TraitPlan {
    double position = 0;   // page twips: x of a vertical line, y of a horizontal one
    double objet = 0;      // the same line in object units
    double valeur = 0;     // centimetres from the grid's 0
    int largeur = 1;       // pen width in printer pixels (600 per inch)
    bool etiquette = false;// whole centimetres carry their value
};

// The check bar of a sheet, page twips. It is 10 cm of the object long, so it measures
// 10 cm on paper exactly when the sheet is printed true to size.
struct BarreControle {
    QLineF barre;                    // the bar itself (left to right)
    std::vector<QLineF> graduations; // one per millimetre, longer every 5 and 10 mm
    QRectF fond;                     // a white box behind it, so it reads on any picture
    QPointF texte;                   // top-centre of "Cette barre doit mesurer 10 cm"
};

inline constexpr double k_twips_par_mm = 1440.0 / 25.4;
inline constexpr double k_bras_croix_mm = 4;   // half the length of a cross's arm

struct FeuillePlan {
    int numero = 0;             // 1, 2... in printing order (page number when there is no plan page)
    int colonne = 0, rangee = 0;
    QRectF tuile;               // object units stretched over the whole sheet from the printable corner
    QRectF visible;             // the part of the tile that lands on the printable area
    std::vector<TraitPlan> verticales, horizontales;
    std::vector<QPointF> croix; // centres, page twips
    bool avec_barre = false;
    BarreControle barre;
};

struct PlanImpression {
    QString refus;              // why nothing can be printed, in French ("" when it can)
    double nombre_feuilles = 0; // as a double: a bad zone may ask for an absurd number
    GeometrieTuiles geometrie;  // ppcm = unites_par_cm
    ZoneImpression zone;
    AidesAssemblage aides;
    int colonnes = 0, rangees = 0;
    std::vector<FeuillePlan> feuilles;  // empty when refused or above k_feuilles_maxi
    std::vector<QPointF> croix;         // every alignment cross, object units

    bool imprimable() const { return refus.isEmpty() && !feuilles.empty(); }
    // Page twips per object unit, across and down (1 cm of the object per real cm when the
    // factors are exact).
    double echelle_x() const;
    double echelle_y() const;
    QPointF vers_page(const FeuillePlan& f, const QPointF& objet) const;
    QPointF vers_objet(const FeuillePlan& f, const QPointF& page) const;
};

// The plan, or its refusal: a scale, factors or printable area that give no positive step,
// an empty zone, or more than k_feuilles_maxi sheets.
PlanImpression calcule_plan(const DemandePlan& demande);

// The number of sheets a zone needs on a page (0 when it cannot be printed), for comparing
// the two orientations before printing.
double compte_feuilles(const ZoneImpression& zone, double unites_par_cm, double rectifx, double rectify,
                       const MesurePage& page);

} // namespace kvn
