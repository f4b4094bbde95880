// The full redraw of the duplication view onto a surface whose scale is in view twips:
// the visible part of the picture, then every vector. Nothing larger than the surface is
// ever made, whatever the zoom.
#pragma once
#include "document_duplication.h"
#include "vecteurs.h"
#include <vector>

namespace kvn {
class Surface;
}

namespace kvn::duplication {

// Copies the part of the picture that falls on the surface, the picture being stretched
// over (0, 0) .. (zoom × width, zoom × height) view twips. The rest of the surface is
// cleared to its back colour.
void copie_image_visible(Surface& s, const QImage& image, double zoom);
// Picture (copy pen), then every vector (not-xor pen) with the flags 3, or 2 when the
// labels are hidden. The labels go to `etiquettes` (one per vector, in order).
void redessine_vue(Surface& s, const document_duplication& doc, double zoom, bool etiquettes_masquees,
                   std::vector<Etiquette>* etiquettes);
// The picture alone fitted onto the surface at its top-left corner (twips); the ratio.
double dessine_image_seule(Surface& s, const QImage& image);

} // namespace kvn::duplication
