// A first look at a PNG file before it is decoded: the decoder allocates what each chunk
// announces, so a chunk longer than the file (a damaged or hostile file of a few hundred
// bytes) would cost gigabytes of memory before the decoder notices the end of the file.
#pragma once
#include <QString>

namespace kvn {
// False when the file starts as a PNG and one of its chunks announces more bytes than the
// file still holds, or the file ends before its end chunk. True for any other file (other
// formats are checked by their own decoders).
bool png_sur(const QString& chemin);
}
