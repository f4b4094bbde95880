// Pictures of a tracing: the usual formats, damaged files and very large pictures.
#include "image_duplication.h"
#include "outils_test.h"
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvn::duplication;

namespace {
// A GIF written by hand (Qt reads GIF but does not write it): 8 colours, LZW codes of 4
// bits kept fixed by a clear code every 5 pixels.
QByteArray gif(const QImage& image, const QList<QRgb>& palette)
{
    QByteArray g("GIF87a");
    // Writes a 16-bit value low byte first, as GIF requires.
    auto mot = [&g](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    mot(image.width());
    mot(image.height());
    g.append(char(0xF2)).append(char(0)).append(char(0));   // global table of 8 colours
    for (int i = 0; i < 8; ++i) {
        // Palette slots beyond the given colours are filled with black.
        const QRgb c = i < palette.size() ? palette[i] : 0;
        g.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    g.append(',');
    mot(0);
    mot(0);
    mot(image.width());
    mot(image.height());
    g.append(char(0)).append(char(3));                      // no local table; LZW minimum size 3
    QByteArray donnees;
    quint32 tampon = 0;
    int bits = 0;
    // Packs 4-bit codes from the lowest bit upward, and writes out each full byte as soon as it is
    // complete.
    auto code = [&](int c) {
        tampon |= quint32(c) << bits;
        bits += 4;
        while (bits >= 8) {
            donnees.append(char(tampon & 0xFF));
            tampon >>= 8;
            bits -= 8;
        }
    };
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // With a minimum size of 3, the clear code is 8 and the end code 9; a clear is written
            // before every fifth pixel.
            if (n++ % 5 == 0)
                code(8);
            code(int(palette.indexOf(image.pixel(x, y))));
        }
    code(9);
    // Flushes a last half-filled byte.
    if (bits > 0)
        donnees.append(char(tampon & 0xFF));
    // Image data goes out in sub-blocks of at most 255 bytes, each one preceded by its length.
    for (qsizetype i = 0; i < donnees.size(); i += 255) {
        const QByteArray bloc = donnees.mid(i, 255);
        g.append(char(bloc.size())).append(bloc);
    }
    // A zero-length block ends the image data, and ';' ends the file.
    g.append(char(0)).append(';');
    return g;
}

QImage motif(int l, int h)
{
    QImage im(l, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x)
            im.setPixel(x, y, (x / 8 + y / 8) % 2 ? qRgb(200, 30, 30) : qRgb(240, 240, 240));
    return im;
}
} // namespace

TEST(Image, FormatsUsuels)
{
    QTemporaryDir dir;
    const QImage source = motif(64, 48);
    for (const char* format : {"bmp", "gif", "jpg"}) {
        const QString chemin = dir.filePath(QStringLiteral("photo.") + QString::fromLatin1(format));
        if (QByteArray(format) == "gif")
            kvn::test::ecrit_octets(chemin, gif(source, {qRgb(200, 30, 30), qRgb(240, 240, 240)}));
        else
            ASSERT_TRUE(source.save(chemin, format)) << format;
        const ImageChargee r = charge_image(chemin);
        ASSERT_TRUE(r.ok()) << format << " " << r.erreur.toStdString();
        EXPECT_EQ(r.image.size(), QSize(64, 48));
        EXPECT_EQ(r.image.format(), QImage::Format_RGB32);
        // At (12, 4), x/8 + y/8 = 1, which is odd, so the square is red. The colour bounds are
        // loose enough to allow for JPEG loss.
        const QColor c = r.image.pixelColor(12, 4);   // a red square
        EXPECT_GT(c.red(), 150) << format;
        EXPECT_LT(c.green(), 90) << format;
    }
}

TEST(Image, TransparenceSurBlanc)
{
    QTemporaryDir dir;
    QImage im(4, 4, QImage::Format_ARGB32);
    im.fill(Qt::transparent);
    const QString chemin = dir.filePath(QStringLiteral("transparent.png"));
    ASSERT_TRUE(im.save(chemin));
    const ImageChargee r = charge_image(chemin);
    ASSERT_TRUE(r.ok());
    // A fully transparent pixel must come back white.
    EXPECT_EQ(r.image.pixel(1, 1), qRgb(255, 255, 255));
}

TEST(Image, FichiersIllisibles)
{
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("coupe.bmp"));
    ASSERT_TRUE(motif(300, 200).save(bmp, "bmp"));
    QByteArray octets = kvn::test::lit_octets(bmp);
    kvn::test::ecrit_octets(bmp, octets.left(40));
    const QString texte = dir.filePath(QStringLiteral("faux.jpg"));
    kvn::test::ecrit_octets(texte, "ceci n'est pas une image");
    const QString vide = dir.filePath(QStringLiteral("vide.gif"));
    kvn::test::ecrit_octets(vide, QByteArray());
    // Five unreadable cases: a BMP cut to 40 bytes, text under a .jpg name, an empty file, a file
    // that does not exist, and a directory. Each error must mention "image" or "introuvable".
    for (const QString& chemin : {bmp, texte, vide, dir.filePath(QStringLiteral("absent.jpg")), dir.path()}) {
        const ImageChargee r = charge_image(chemin);
        EXPECT_FALSE(r.ok()) << chemin.toStdString();
        EXPECT_FALSE(r.erreur.isEmpty());
        EXPECT_TRUE(r.erreur.contains(QStringLiteral("image")) || r.erreur.contains(QStringLiteral("introuvable")))
            << r.erreur.toStdString();
    }
}

TEST(Image, FichiersTronques)
{
    // Decoders would fill the missing part in grey or leave it blank: refused.
    QTemporaryDir dir;
    for (const char* format : {"jpg", "bmp"}) {
        const QString chemin = dir.filePath(QStringLiteral("coupe.") + QString::fromLatin1(format));
        ASSERT_TRUE(motif(300, 200).save(chemin, format));
        const QByteArray octets = kvn::test::lit_octets(chemin);
        // Three cuts are tried: half the file, all but the last byte, and only 60 bytes. Each
        // error must name the file.
        for (qsizetype garde : {octets.size() / 2, octets.size() - 1, qsizetype(60)}) {
            kvn::test::ecrit_octets(chemin, octets.left(garde));
            const ImageChargee r = charge_image(chemin);
            EXPECT_FALSE(r.ok()) << format << " " << garde;
            EXPECT_TRUE(r.erreur.contains(QStringLiteral("coupe."))) << r.erreur.toStdString();
        }
        kvn::test::ecrit_octets(chemin, octets + QByteArray(16, '\0'));   // padding after the end is fine
        EXPECT_TRUE(charge_image(chemin).ok()) << format;
    }
}

TEST(Image, TresGrandeImageOuverte)
{
    // 12 000 × 9 000 pixels: 432 MB decoded, beyond the reader's default allocation limit.
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("grande.jpg"));
    {
        // 12000 × 9000 × 4 bytes per pixel once decoded gives 432000000 bytes. The grey image is
        // saved at quality 50.
        QImage gris(12000, 9000, QImage::Format_Grayscale8);
        gris.fill(180);
        ASSERT_TRUE(gris.save(chemin, "jpg", 50));
    }
    const ImageChargee r = charge_image(chemin);
    ASSERT_TRUE(r.ok()) << r.erreur.toStdString();
    EXPECT_EQ(r.image.size(), QSize(12000, 9000));
}

TEST(Image, OrientationExifAppliqueeSurDemande)
{
    // A camera's portrait photo: the pixels lie on their side, the EXIF block says "turn a
    // quarter right" (orientation 6).
    QTemporaryDir dir;
    const QImage couchee = motif(80, 40);
    QByteArray jpeg;
    {
        QBuffer tampon(&jpeg);
        tampon.open(QIODevice::WriteOnly);
        ASSERT_TRUE(couchee.save(&tampon, "jpg", 95));
    }
    const QByteArray exif("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    // The segment length is written as two bytes, high byte first, and counts those two bytes
    // themselves, hence size + 2. The high byte is 0 because the block is shorter than 256 bytes.
    const QByteArray app1 = QByteArray("\xFF\xE1", 2) + char(0) + char(exif.size() + 2) + exif;
    const QString chemin = dir.filePath(QStringLiteral("portrait.jpg"));
    // The APP1 segment goes right after the first two bytes of the JPEG, before the rest of its
    // segments.
    kvn::test::ecrit_octets(chemin, jpeg.left(2) + app1 + jpeg.mid(2));
    // Without the second argument the EXIF orientation is ignored; passing true applies it.
    const ImageChargee telle_quelle = charge_image(chemin);
    ASSERT_TRUE(telle_quelle.ok()) << telle_quelle.erreur.toStdString();
    EXPECT_EQ(telle_quelle.image.size(), QSize(80, 40));
    const ImageChargee tournee = charge_image(chemin, true);
    ASSERT_TRUE(tournee.ok());
    EXPECT_EQ(tournee.image.size(), QSize(40, 80));
    // The top-left pixel of the turned picture is the bottom-left one of the stored pixels.
    EXPECT_EQ(qRed(tournee.image.pixel(0, 0)) > 220, qRed(couchee.pixel(0, 39)) > 220);
}
