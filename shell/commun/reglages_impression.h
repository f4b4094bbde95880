// The print settings shared by the printing dialogs, set at start-up.
#pragma once

namespace kvn {
struct ReglagesImpression {
    int taille_papier = 9;          // 9 A4, 8 A3
    int orientation_papier = 1;     // 1 portrait, 2 landscape
    bool imprime_quadrillage = true;
    double rectifx = 1.0;           // correction factor pair of the current paper and orientation
    double rectify = 1.0;
};
ReglagesImpression& reglages_impression();
}
