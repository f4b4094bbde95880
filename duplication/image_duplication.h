// Loading the picture of a tracing (BMP, GIF, JPEG...), with a clear French message when it
// cannot be read.
#pragma once
#include <QImage>
#include <QString>

namespace kvn::duplication {

// Largest decoded picture accepted (bytes, as QImageReader's allocation limit).
inline constexpr int k_limite_allocation_mo = 2048;

struct ImageChargee {
    QImage image;     // RGB32 at its natural size; null on failure
    QString erreur;   // French message when image is null
    // A JPEG read as it is (not turned by its EXIF orientation): the fingerprint of its file
    // (empreinte_octets of its bytes), unchanged while it was decoded. Empty otherwise.
    QByteArray empreinte;
    bool ok() const { return !image.isNull(); }
};
// orientation_exif: the picture turned as its EXIF orientation says (as a camera shows it).
ImageChargee charge_image(const QString& chemin, bool orientation_exif = false);
// A picture with transparency laid on white, in place (no second picture beside it): RGB32
// afterwards. A picture of another depth is converted first (in place where Qt can).
void rend_opaque(QImage& image);

} // namespace kvn::duplication
