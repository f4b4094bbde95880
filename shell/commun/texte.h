// Texts in, numbers inside, texts out: the number parser, the field reader and the
// number-to-text rules shared by every screen and file.
#pragma once
#include <QString>
#include <QStringList>
#include <type_traits>

namespace kvn {

// Reads a number typed by the user or stored in a file: "," or "." as decimal mark, spaces,
// tabs and line feeds anywhere skipped (a carriage return ends the number), numeric prefix
// only ("12,5 cm" gives 12.5), "&H"/"&O" whole numbers, no digits gives 0. Never fails: a
// text too large for a double also gives 0.
double val_nombre(const QString& texte);
// A number is first written with the user's locale, as a typed value would be, then read.
double val_nombre(double valeur);

// Field n (from 1) of a text whose fields are separated by `separateur` (letters compared
// without regard to case). With a position above 0, the field after that position is
// returned whatever n is; the position receives the 1-based place of the separator that
// closed the returned field, or 0.
QString get_champ(const QString& texte, const QString& separateur, int n, int* position = nullptr);

// Replaces every occurrence (case-insensitive) until none is left. Always terminates: an
// empty searched text changes nothing, a replacement holding the searched text is applied
// once, and repetition stops at a fixed bound.
QString remplace_tout(const QString& texte, const QString& cherche, const QString& remplace);

template <class T>
    requires std::is_arithmetic_v<T>
T maxi(T a, T b) { return a > b ? a : b; }
template <class T>
    requires std::is_arithmetic_v<T>
T mini(T a, T b) { return a <= b ? a : b; }
QString maxi(const QString& a, const QString& b);
QString mini(const QString& a, const QString& b);

// Heap sort of liste[premier .. premier + nombre - 1] in ascending order.
// sorte 1 compares whole numbers, 0 and 2 compare texts without regard to case.
void tri_liste(QStringList& liste, int nombre, int sorte, int premier);

// The shortest text (at most 15 significant digits) that reads back as the same double,
// with the locale's decimal mark and no group separators: 863.6 / 25.4 gives "34".
QString texte_nombre(double valeur);
// Fixed decimals, rounded half away from zero on the 15-digit decimal value, locale mark.
// motif "#.0000" drops a lone leading zero (0.5 -> ",5000"), "0.0000" keeps it.
QString format_nombre(double valeur, const QString& motif);
// valeur rounded to 4 decimals the way format_nombre("#.0000") then val_nombre would.
double arrondi_4(double valeur);

// The text of a single-precision value, for every field and file that shows one: at most 7
// significant digits (so 1.3499999f shows 1,35), trailing zeros dropped, the locale's
// decimal mark, an exponent only below 1E-05 or from 1E+07 on ("1,234568E+07").
QString texte_simple(float valeur);

// Decimal mark of the user's locale.
QChar marque_decimale();

} // namespace kvn
