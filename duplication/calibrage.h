// Calibration of the tracing: the distance routines, the answer to the calibration
// prompt, the reference drawing shown before any picture and the left-right mirror.
#pragma once
#include "document_duplication.h"
#include <QString>
#include <optional>

namespace kvn::duplication {

// Euclidean distance between two points.
double get_distance_entre_2_points(double x1, double y1, double x2, double y2);
// The picture twips that make distance_en_cm real centimetres at the scale echelle_cm.
double get_nbppoints_pour_distance(double distance_en_cm, double echelle_cm);

inline const QString k_question_calibrage =
    QStringLiteral("dimension mesurée (Ex : 3.34 (pour des cm) ou bien P34 (pour 34 pouces) ");
// The real length typed in answer to the calibration prompt, in centimetres: a leading "P"
// (any case) means inches. "," and "." are both decimal marks. 0 when nothing usable.
double lit_reponse_calibrage(const QString& reponse);
// The new scale for a segment of longueur_twips that measures cm real centimetres, or
// nothing when it would not be a usable scale (no length typed, a segment of length 0).
std::optional<float> calcule_echelle(double longueur_twips, double cm);

// A length in picture twips as centimetres at the scale, with the number pattern
// ("0.00", "0.0000"); "#####" when it cannot be computed.
QString texte_longueur(double twips, double echelle_cm, const QString& motif);

// Size of the reference drawing's picture, in pixels.
inline constexpr int k_cote_reference = 457;
// Draws the reference drawing into a new picture and gives the document the preset
// values (centre, segment, scale, tag).
void dessine_reference(document_duplication& doc);
// Mirrors the picture left to right and inverts the flag (vectors and centre stay).
void inverse_image(document_duplication& doc);

} // namespace kvn::duplication
