// The ".spec" file of a tracing: INI format, sections "calibrage", "Mesures" and
// "Vecteur_"n, beside the picture.
#pragma once
#include "document_duplication.h"
#include "sauvegarde.h"
#include "texte.h"
#include <QString>
#include <optional>

namespace kvn::duplication {

// What a reading found.
struct BilanSpec {
    bool lu = false;             // the file was there and readable
    int annonces = 0;            // "Nbvecteurs" as read (0 when below 1)
    int charges = 0;             // vectors now in the document
    bool plafonne = false;       // more were announced than a tracing may hold
    bool tronque = false;        // the file had more lines than are read: the rest was not
    bool echelle = false;        // the file gave the picture's scale
};

// Replaces the centre, the dragged segment, the mirrored flag and the vector list with the
// file's values. A missing or unreadable file reads as all defaults. The scale is taken
// from "echelle_cm" when the file holds a usable one (echelle_calibree tells which); without
// it the scale stays as it was. The picture and the zoom are left alone.
BilanSpec loadspec(document_duplication& doc, const QString& nomfic);
// Writes the document key by key into the file (created when missing; keys in place;
// sections and keys it does not write are kept), atomically. The scale is written after the
// seven keys of "calibrage" only when it belongs to the picture. The result says why a save
// failed.
ResultatSauvegarde savespec(const document_duplication& doc, const QString& nomfic);
// A scale read from a file: finite and within what a picture can have; nothing otherwise.
std::optional<float> lit_echelle(const QString& texte);

// Coordinates are written with the shared single-precision text rule.
using kvn::texte_simple;
// A decimal text read by val_nombre into a single; false (and v untouched) when the value
// does not fit a coordinate (beyond ±1e8 picture twips, or not finite).
bool lit_coordonnee(const QString& texte, float& v);
// True when the whole text is one number ("12", "-3,5", "1e3"; blanks around allowed).
bool est_nombre(const QString& texte);
// A whole text converted to 0..255 (halves to even), or false.
bool lit_octet(const QString& texte, quint8& v);

// Line breaks of a multi-line vector name in the file, and back.
QString encode_nom(const QString& nom);
QString decode_nom(const QString& valeur);

} // namespace kvn::duplication
