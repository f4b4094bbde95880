// The markup text printer: lines of text with inline "¤" codes (bold, underline, italic)
// printed on the current output surface, wrapped character by character at its right edge.
//
// Codes: ¤B bold on, ¤b off; ¤S underline on, ¤s off; ¤I italic on, ¤i off; ¤n or ¤N all
// three off. "¤" followed by any other character does nothing and that character is not
// printed.
#pragma once
#include <QChar>
#include <QString>

namespace kvn {

class Imprimante;
class Surface;

// Makes the surface the current output. The surface must outlive its use as the output,
// or be released with oublie_sortie before it goes.
void choisit_sortie(Surface& surface);
// Releases the surface if it is the current output (the next print falls back to the printer).
void oublie_sortie(const Surface& surface);
// The current output, or nullptr when none is chosen.
Surface* sortie();

// Prints the text from the current position, wrapping at the right edge of the output;
// continuation lines (wraps and carriage returns) start at `gauche`. Ends the line.
void imprime_texte(const QString& texte, double gauche);
// Applies one code letter to the output's font.
void applique_code(QChar code);
// The usable width (scale width) of the output.
double largeur_sortie();
// True when the surface cannot be printed on (unset, no device, or no area).
bool sortie_invalide(const Surface* surface);

// The printer that becomes the output when none is usable: created on first need, ended by
// termine_imprimante_sortie (or when the application ends).
Imprimante& imprimante_sortie();
// Ends the job of the fallback printer, if one was started. Returns false if none was.
bool termine_imprimante_sortie();

} // namespace kvn
