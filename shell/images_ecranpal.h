// The pictures of the main screen, drawn by the program itself.
#pragma once
#include <QCursor>
#include <QPixmap>

namespace kvn::images {
QPixmap flottante(int indice);          // the 21 floating pictures (guitars, notes, tuning keys)
QPixmap titre();                        // "Korvane"
QPixmap sous_titre();                   // the subtitle under the title
QPixmap lien_site();                    // globe
QPixmap lien_groupe();                  // speech bubbles
QPixmap decoration_gauche();            // a headstock
QPixmap decoration_droite();            // a fret ruler
QPixmap main_pointeur();                // the hand pointer picture
QCursor curseur_main();
}
