// The vectors on the view: hit test, drawing of a vector and of its grab handles, its
// length label and its tooltip. View positions are picture twips × the zoom factor.
#pragma once
#include "document_duplication.h"
#include <QPointF>
#include <QRectF>
#include <QString>

namespace kvn {
class Surface;
}

namespace kvn::duplication {

// Flags of Draw_mesure.
inline constexpr int ecrit_etiquette = 1;
inline constexpr int ecrit_trait = 2;
inline constexpr int k_couleur_vecteur = 255;       // red
inline constexpr double k_tolerance_prise = 100;    // view twips
inline constexpr double k_cote_poignee = 100;       // view twips

// The vector whose start (then end) lies strictly within 100 view twips of (X, Y), the
// lowest number first; -1 when none. debut: true for its start point.
int select_obj(const document_duplication& doc, double zoom, double X, double Y, bool& debut);

// Draws the vector's line (ecrit bit 2) in red with its width, in the surface's current
// drawing mode. Only the part inside the surface is drawn.
void dessine_trait_vecteur(Surface& ctrl, const vecteur& v, double zoom, int ecrit);
// The two handles of a vector, in invert mode (drawing them twice removes them).
void draw_poignee_obj(Surface& ctrl, const vecteur& v, double zoom);
// A line cut to the surface's visible extent (same result as the whole line there).
void ligne_coupee(Surface& s, double x1, double y1, double x2, double y2, int couleur);

// A length label: its text and the middle of its segment in view twips.
struct Etiquette {
    QString texte;
    QPointF centre;
    bool visible = false;
};
Etiquette etiquette_vecteur(const vecteur& v, double zoom, double echelle_cm);
// The view's tooltip over an end of the vector: first line of the name, " - ", the length.
QString infobulle_vecteur(const vecteur& v, double echelle_cm);
// The name up to its first line break, blanks trimmed.
QString premiere_ligne(const QString& nom);
// The tooltip and panel text of the distance from the centre.
QString infobulle_centre(double twips, double echelle_cm);

} // namespace kvn::duplication
