// The two printing operations as the duplication screen runs them: the hourglass while
// printing, a question before a very long printing, a message when nothing could be printed.
// The screen's get_feuille and imprimesurunepage are one call each:
//
//     const ResultatImpression r = kvn::imprime_zone_taille_reelle(this, document_impression());
//     tailledebx = r.zone.gauche; tailledeby = r.zone.haut;      // the zone, ordered
//     taillefinx = r.zone.droite; taillefiny = r.zone.bas;
#pragma once
#include "impression_duplication.h"
#include "impression_fenetre.h"

class QWidget;

namespace kvn {

// Full size, with the program's print settings and correction factors.
ResultatImpression imprime_zone_taille_reelle(QWidget* ecran, const DocumentImpression& doc,
                                             SortieImpression sortie = SortieImpression::directe);
// The whole picture on one sheet, with the program's print settings.
ResultatImpression imprime_image_une_page(QWidget* ecran, const DocumentImpression& doc,
                                         SortieImpression sortie = SortieImpression::directe);

} // namespace kvn
