// Printing the headstock at true size on one page of the printer.
#pragma once
#include "objets_tete.h"
#include "rendu_tete.h"

namespace kvn {
// Draws the base and every object on one page (1 mm of the headstock = 1 mm of paper),
// with the program's paper size and orientation. The screen's origin and scale are kept.
// False when nothing could be printed.
bool imprime_tete(DocumentTete& doc, RenduTete& rendu);
}
