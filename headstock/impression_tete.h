// Printing the headstock at true size on one page of the printer.
#pragma once
#include "objets_tete.h"
#include "rendu_tete.h"

namespace kvn {
class Imprimante;

// Draws the base and every object on one page of `imprimante` (1 mm of the headstock = 1 mm
// of paper), with the program's paper size and orientation. The document is not changed;
// the pictures of logos come from `logos`. The same drawing serves the printer, the print
// preview and the PDF export.
bool dessine_impression_tete(const DocumentTete& doc, CacheLogos& logos, Imprimante& imprimante);

// Prints directly on the default printer (or its PDF fallback). False when nothing could be
// printed.
bool imprime_tete(const DocumentTete& doc, CacheLogos& logos);
}
