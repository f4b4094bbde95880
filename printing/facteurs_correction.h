// The printer correction factors: two per paper size, stored in the "Corrections" section
// of kvn.ini, and the factor pair in force for the chosen paper and orientation.
#pragma once
#include "plan_impression.h"
#include "reglages_impression.h"

namespace kvn {

// The stored factors. "x" runs across the sheet held in portrait, "y" along it.
struct FacteursCorrection {
    double rectifx_a4 = 1.0;
    double rectify_a4 = 1.0;
    double rectifx_a3 = 1.0;
    double rectify_a3 = 1.0;
};

// The program's stored factors, alive for the whole run.
FacteursCorrection& facteurs_correction();

// Reads the four keys of kvn.ini (default 1, through val_nombre).
FacteursCorrection lit_facteurs();
// What the duplication screen calls on each first activation: lit_facteurs() into
// facteurs_correction().
void charge_facteurs_correction();
// Writes the four keys in the order RectifxA4, RectifyA4, RectifxA3, RectifyA3, each value
// through val_nombre and as decimal text with the locale's decimal mark.
void sauve_facteurs(const FacteursCorrection& f);

struct PaireFacteurs {
    double rectifx = 1.0;
    double rectify = 1.0;
};
// The pair for a paper size (8 A3, anything else A4) and an orientation: in landscape the
// factors follow the sheet, so they are exchanged.
PaireFacteurs paire_facteurs(const FacteursCorrection& f, int taille_papier, int orientation);
// Sets reglages.rectifx / rectify from the stored factors.
void derive_paire_facteurs(ReglagesImpression& reglages, const FacteursCorrection& f, int taille_papier,
                           int orientation);

// The assembly aids chosen in the print dialogs, kept in the "Impression" section of kvn.ini
// ("PlanAssemblage", "BarreControle", "CroixAlignement": 1 or 0). All on when missing.
AidesAssemblage lit_aides_assemblage();
void sauve_aides_assemblage(const AidesAssemblage& aides);

} // namespace kvn
