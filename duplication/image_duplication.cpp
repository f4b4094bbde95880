#include "image_duplication.h"
#include "empreinte.h"
#include "jpeg_complet.h"
#include "png_sur.h"
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <QImageReader>

namespace kvn::duplication {

namespace {
quint32 mot32(const QByteArray& b, int i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16
           | quint32(quint8(b[i + 3])) << 24;
}

// The decoders give a picture even when the file ends too soon (the missing part left
// blank or grey): a cut BMP or JPEG is refused instead.
bool fichier_complet(const QString& chemin, const QByteArray& format)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 taille = f.size();
    if (format == "bmp") {
        const QByteArray tete = f.read(34);
        if (tete.size() < 34)
            return false;
        const qint64 debut = mot32(tete, 10);
        const qint64 largeur = qint32(mot32(tete, 18)), hauteur = qint32(mot32(tete, 22));
        const int bits = quint8(tete[28]) | quint8(tete[29]) << 8;
        const quint32 compression = mot32(tete, 30);
        if (compression != 0 && compression != 3)
            return true;   // compressed rows: their length is not known here
        const qint64 ligne = ((std::abs(largeur) * bits + 31) / 32) * 4;
        return debut + ligne * std::abs(hauteur) <= taille;
    }
    // By their signatures: a file cut before its picture's header has no format for the
    // reader.
    return jpeg_complet(chemin) && png_sur(chemin);
}
} // namespace

void rend_opaque(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32);   // in place when the depth allows
    if (image.isNull())
        return;
    const bool premultiplie = image.format() == QImage::Format_ARGB32_Premultiplied;
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = ligne[x];
            const int a = qAlpha(c);
            if (a == 255)
                continue;
            const int fond = 255 - a;   // the white showing through
            auto canal = [&](int v) { return premultiplie ? v + fond : (v * a + 255 * fond + 127) / 255; };
            ligne[x] = qRgb(canal(qRed(c)), canal(qGreen(c)), canal(qBlue(c)));
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

ImageChargee charge_image(const QString& chemin, bool orientation_exif)
{
    ImageChargee r;
    QImageReader::setAllocationLimit(k_limite_allocation_mo);
    const QString nom = QFileInfo(chemin).fileName();
    if (!QFileInfo(chemin).isFile()) {
        r.erreur = QStringLiteral("Le fichier « %1 » est introuvable.").arg(nom);
        return r;
    }
    QImageReader lecteur(chemin);
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAutoTransform(orientation_exif);
    const QSize taille = lecteur.size();
    if (taille.isValid()) {
        const double octets = double(taille.width()) * taille.height() * 4;
        if (octets > double(k_limite_allocation_mo) * 1024 * 1024) {
            r.erreur = QStringLiteral("L'image « %1 » est trop grande pour être ouverte (%2 × %3 pixels).")
                           .arg(nom).arg(taille.width()).arg(taille.height());
            return r;
        }
    }
    const QByteArray format = lecteur.format().toLower();
    QImage image;
    if (!fichier_complet(chemin, format)) {
        r.erreur = QStringLiteral("L'image « %1 » est incomplète : le fichier a été tronqué ou endommagé.").arg(nom);
        return r;
    }
    const QFileInfo avant(chemin);
    if (!lecteur.read(&image) || image.isNull()) {
        r.erreur = QStringLiteral("Le fichier « %1 » n'est pas une image lisible (BMP, GIF ou JPEG), "
                                  "ou il est endommagé.").arg(nom);
        return r;
    }
    // A JPEG read as it is: the fingerprint of its file, so that printing can take the file
    // itself while the picture is still exactly what it decoded to. Read after decoding (not
    // kept in memory beside the picture), and only if the file did not change meanwhile.
    if (format == "jpeg" && !orientation_exif) {
        QByteArray empreinte = empreinte_fichier(chemin);
        const QFileInfo apres(chemin);
        if (apres.size() == avant.size() && apres.lastModified() == avant.lastModified())
            r.empreinte = std::move(empreinte);
    }
    if (image.hasAlphaChannel()) {
        // Transparent parts show on white, as on paper: converted in place.
        rend_opaque(image);
    } else if (image.format() != QImage::Format_RGB32) {
        image.convertTo(QImage::Format_RGB32);
    }
    if (image.isNull()) {
        r.erreur = QStringLiteral("La mémoire manque pour ouvrir l'image « %1 ».").arg(nom);
        return r;
    }
    r.image = std::move(image);
    return r;
}

} // namespace kvn::duplication
