// What the print dialogs of the duplication screen call back: the screen implements it.
#pragma once
#include "impression_fenetre.h"

namespace kvn {

class EcranImpression {
public:
    virtual ~EcranImpression() = default;
    // Prints the chosen zone at full size over as many sheets as it needs (on the default
    // printer, in a print preview or into a PDF file).
    virtual void get_feuille(SortieImpression sortie = SortieImpression::directe) = 0;
    // Prints the whole picture fitted on one sheet.
    virtual void imprimesurunepage(SortieImpression sortie = SortieImpression::directe) = 0;
    // The sheets the chosen zone needs at full size on a paper size (9 A4, 8 A3) and an
    // orientation (1 portrait, 2 landscape); 0 when nothing can be printed yet.
    virtual double feuilles_necessaires(int taille_papier, int orientation) const
    {
        (void)taille_papier;
        (void)orientation;
        return 0;
    }
};

} // namespace kvn
