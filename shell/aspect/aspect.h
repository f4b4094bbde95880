// Window backgrounds and raised panels, drawn the same way by the program and by the
// Tamblet button library.
#pragma once
#include "surface.h"
#include <optional>

namespace kvn {

struct OptionsFond {
    std::optional<bool> rouge, vert, bleu;
    std::optional<bool> bandes_horizontales, bandes_verticales;
    std::optional<bool> inverse;
};
// A colour gradient of 256 two-unit bands over the whole surface.
void peint_fond(Surface& surface, const OptionsFond& options = {});

inline constexpr int biseau_haut = 2;
inline constexpr int biseau_bas = 3;
void dessine_biseau(Surface& surface, int sorte, bool enfonce, int pourcentage);
// The whole panel: bevels, edge lines and the centred caption (an empty caption shows the
// surface's tag; a non-empty one is stored in it).
void dessine_relief(Surface& surface, int pourcentage, const QString& legende, bool enfonce);

}
