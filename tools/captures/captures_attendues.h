// The pictures of the user's guide (docs/images/), in the order the guide shows them.
#pragma once
#include <array>

namespace kvn::captures {

inline constexpr std::array<const char*, 18> k_captures_attendues = {
    "ecran_principal.png",
    "manche.png",
    "manche_schema.png",
    "manche_coupes.png",
    "tete.png",
    "tete_menu_impression.png",
    "tete_apercu.png",
    "duplication_calibrage.png",
    "duplication_nommer.png",
    "duplication.png",
    "impression_echelle1.png",
    "apercu_taille_reelle.png",
    "impression_une_page.png",
    "corrections.png",
    "calcul_arc.png",
    "defonceuse.png",
    "options.png",
    "a_propos.png",
};

} // namespace kvn::captures
