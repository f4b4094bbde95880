// A first look at a JPEG file before it is decoded: the decoders give a picture even when
// the file ends too soon, the missing part left grey. The file's segments are walked from
// its start to the end marker of the main picture, so that the end marker of a thumbnail
// embedded in its EXIF data is not taken for it.
#pragma once
#include <QByteArrayView>
#include <QString>

namespace kvn {
// False when the bytes start as a JPEG and end before the main picture's end marker (a
// segment longer than what is left, or no end marker after the last scan). True for any
// other content (other formats are checked by their own readers).
bool jpeg_complet(QByteArrayView octets);
bool jpeg_complet(const QString& chemin);
}
