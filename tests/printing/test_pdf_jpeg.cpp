// A JPEG file put unchanged into a PDF: the frame header read from the bytes, and a PDF that
// is not as expected left alone.
#include "pdf_jpeg.h"
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QByteArray jpeg(int l, int h, bool gris = false)
{
    QImage i(l, h, gris ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    i.fill(Qt::darkYellow);
    QByteArray o;
    QBuffer b(&o);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    w.write(i);
    return o;
}
// A frame header alone: SOI, then SOFn with precision, height, width and components.
QByteArray entete(int marqueur, int precision, int h, int l, int composantes)
{
    QByteArray o("\xFF\xD8\xFF", 3);
    o += char(marqueur);
    const int longueur = 8 + 3 * composantes;
    o += char(longueur >> 8);
    o += char(longueur & 0xFF);
    o += char(precision);
    o += char(h >> 8);
    o += char(h & 0xFF);
    o += char(l >> 8);
    o += char(l & 0xFF);
    o += char(composantes);
    o += QByteArray(3 * composantes, '\1');
    return o;
}
} // namespace

TEST(PdfJpeg, EnteteDuFichier)
{
    struct Cas {
        QByteArray octets;
        int largeur, hauteur, composantes;
        bool progressif;
    };
    const Cas cas[] = {
        {jpeg(640, 480), 640, 480, 3, false},
        {jpeg(33, 17, true), 33, 17, 1, false},
        {entete(0xC2, 8, 3172, 5640, 3), 5640, 3172, 3, true},
        {entete(0xC0, 8, 100, 200, 4), 0, 0, 0, false},    // CMYK: left to the picture's pixels
        {entete(0xC0, 12, 100, 200, 3), 0, 0, 0, false},   // 12 bits
        {entete(0xC3, 8, 100, 200, 3), 0, 0, 0, false},    // lossless
        {QByteArray("\x89PNG\r\n\x1a\n", 8), 0, 0, 0, false},
        {QByteArray("\xFF\xD8\xFF", 3), 0, 0, 0, false},     // cut short
        {entete(0xC0, 8, 100, 200, 3).left(9), 0, 0, 0, false},
    };
    for (const Cas& c : cas) {
        const EnteteJpeg e = lit_entete_jpeg(c.octets);
        EXPECT_EQ(e.composantes, c.composantes) << c.octets.toHex().left(40).constData();
        if (c.composantes) {
            EXPECT_EQ(e.largeur, c.largeur);
            EXPECT_EQ(e.hauteur, c.hauteur);
            EXPECT_EQ(e.progressif, c.progressif);
        }
    }
}

TEST(PdfJpeg, PdfInattenduLaisseTelQuel)
{
    const QByteArray photo = jpeg(64, 48);
    std::vector<QByteArray> textes;
    const QByteArray image = "7 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width 8\n/Height 6\n/Length 8 0 R\n>>\n"
                             "stream\nABCD\nendstream\nendobj\n8 0 obj\n4\nendobj\n";
    const QByteArray cas[] = {
        QByteArray(),                                    // empty
        "%PDF-1.4\n" + image,                            // no cross-reference table
        "%PDF-1.4\n" + image + image,                    // two images of that size
        "%PDF-1.4\n" + image + "xref\n0 1\n0000000000 65535 f \ntrailer\n<<>>\nstartxref\n999999 \n%%EOF\n",
    };
    for (const QByteArray& pdf : cas)
        EXPECT_TRUE(remplace_image_par_jpeg(pdf, QSize(8, 6), photo, textes).empty()) << pdf.size();
    // Not a JPEG to embed.
    EXPECT_TRUE(remplace_image_par_jpeg("%PDF-1.4\n" + image, QSize(8, 6), QByteArray("pas une photo"), textes).empty());
}
