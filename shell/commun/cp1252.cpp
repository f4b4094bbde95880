/*
 * Converts between Windows-1252 bytes and QString, one character per byte, through a table of the
 * 32 bytes 0x80..0x9F, the only range where this code page differs from Latin-1.
 */
#include "cp1252.h"
#include <array>

namespace kvn {
namespace {
// 0x80..0x9F; 0 marks the five unassigned bytes, read as the Latin-1 control of the same value.
constexpr std::array<char16_t, 32> k_haut = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}

QString depuis_cp1252(QByteArrayView octets)
{
    QString s;
    // Each byte gives exactly one UTF-16 unit, so the text is sized once and filled in place.
    s.resize(octets.size());
    QChar* d = s.data();
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto o = static_cast<unsigned char>(octets[i]);
        char16_t c = o;
        // Bytes outside 0x80..0x9F, and the unassigned ones, keep their own value: 0xE9 gives
        // U+00E9.
        if (o >= 0x80 && o <= 0x9F && k_haut[o - 0x80] != 0)
            c = k_haut[o - 0x80];
        d[i] = QChar(c);
    }
    return s;
}

QByteArray vers_cp1252(const QString& texte)
{
    QByteArray b;
    b.reserve(texte.size());
    for (QChar qc : texte) {
        const char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b.append(static_cast<char>(c));
            continue;
        }
        char o = '?';
        // The table is searched from character to byte: U+20AC is at index 0 and gives byte 0x80.
        for (int i = 0; i < 32; ++i)
            if (k_haut[i] == c && c != 0) { o = static_cast<char>(0x80 + i); break; }
        // A control character whose byte is unassigned goes back to that byte, so decoding then
        // encoding keeps every byte.
        if (o == '?' && c >= 0x80 && c <= 0x9F && k_haut[c - 0x80] == 0)
            o = static_cast<char>(c);
        b.append(o);
    }
    return b;
}
} // namespace kvn
