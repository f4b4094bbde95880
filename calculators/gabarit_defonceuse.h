// The router template offset: by how much a template must be smaller or larger than the
// shape to cut, for a cutter guided by a bearing or bushing of another diameter, with the
// sentence that states the rule and the schematic side view of the router.
#pragma once
#include "surface.h"
#include "texte.h"
#include <QString>

namespace kvn {

// Captions of the two kinds of template; the sentence quotes them.
inline const QString k_gabarit_interieur =
    QStringLiteral("Gabarit à l'intérieur de la forme à obtenir (corps de guitare pas exemple)");
inline const QString k_gabarit_exterieur =
    QStringLiteral("Gabarit à l'extérieur de la forme à obtenir (ouies de guitare par exemple)");

// Which template option is selected: none when the dialog opens.
enum class SorteGabarit { aucune = -1, interieur = 0, exterieur = 1 };

// Where the guide sits: the index of the guide option.
enum PositionGuide : int { guide_semelle = 0, guide_dessus = 1, guide_dessous = 2 };

// The largest diameter or depth taken from a field, in millimetres.
inline constexpr float k_cote_max_mm = 1000.0f;

// A diameter or depth typed in a field: a whole number text (sign, digits, one "," or "."
// decimal mark, exponent) between 0 and k_cote_max_mm. Anything else leaves the previous
// value in force.
float lit_cote(const QString& texte, float precedente);

// Why a field's text is not taken as typed (what lit_cote then does is unchanged).
enum class EtatCote { correcte, pas_un_nombre, pas_positive, trop_grande };
EtatCote etat_cote(const QString& texte);

// The offset (Dg − Dc) / 2 in single precision.
float decalage_gabarit(float diametre_fraise, float diametre_guide);

// The rule sentence for the offset x read back from its field.
QString explication_gabarit(double x, SorteGabarit sorte);

struct ReglageDefonceuse {
    float diametre_fraise = 13;   // mm
    float profondeur = 20;        // mm
    float diametre_guide = 10;    // mm
    int position_guide = guide_semelle;
};

// The schematic side view of the router, drawn over the whole surface (cleared first):
// body, shank, cutter and the guide at its position. couleur_face is the colour of the
// metal parts (the desktop's button face).
void dessine_schema_defonceuse(Surface& surface, const ReglageDefonceuse& reglage,
                               int couleur_face = RGB(240, 240, 240));

// The static legend: a sample line beside "Forme à obtenir" and one beside "Gabarit".
inline constexpr int k_couleur_forme = RGB(0, 0, 0);
inline constexpr int k_couleur_gabarit = RGB(255, 0, 0);
void dessine_legende_defonceuse(Surface& surface);

} // namespace kvn
