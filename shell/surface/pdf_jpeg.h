// A JPEG file put unchanged into a PDF in place of a stand-in picture: the photo keeps every
// byte of the camera's file (no second compression, no loss) and the PDF weighs what the
// JPEG weighs. The PDF is the one the program's print back end writes.
#pragma once
#include <QByteArray>
#include <QSize>
#include <QByteArrayView>
#include <vector>

namespace kvn {

// What the file's frame header says (0 components when it is not a JPEG this can embed:
// one or three components, 8 bits).
struct EnteteJpeg {
    int largeur = 0, hauteur = 0, composantes = 0;
    bool progressif = false;
};
EnteteJpeg lit_entete_jpeg(const QByteArray& jpeg);

// The PDF with the one image of the size `marque` replaced by the JPEG, its dictionary, its
// length, the cross-reference table and its offset put right, as pieces to write one after
// the other: slices of `pdf` and `jpeg` (which must outlive them) and the new parts, kept in
// `textes`. Empty when the PDF does not hold exactly one such image or is not laid out as
// expected.
std::vector<QByteArrayView> remplace_image_par_jpeg(const QByteArray& pdf, QSize marque, const QByteArray& jpeg,
                                                    std::vector<QByteArray>& textes);

} // namespace kvn
