// kvn_verifie_captures <dossier>: checks that every picture of the user's guide is in the
// folder, is a readable PNG of a window's size and shows something (not one flat colour).
#include "captures_attendues.h"
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <cstdio>

namespace {

// "" when the picture looks like a real screenshot, else what is wrong with it.
QString defaut(const QString& chemin)
{
    QImageReader lecteur(chemin);
    if (QString::fromLatin1(lecteur.format()) != QStringLiteral("png"))
        return QStringLiteral("absente ou pas au format PNG");
    const QImage image = lecteur.read().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return QStringLiteral("illisible");
    if (image.width() < 150 || image.height() < 100)
        return QStringLiteral("trop petite (%1 x %2)").arg(image.width()).arg(image.height());
    QHash<QRgb, qint64> couleurs;
    qint64 total = 0;
    for (int y = 0; y < image.height(); y += 2) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            ++couleurs[ligne[x] & 0xFFFFFF];
            ++total;
        }
    }
    qint64 dominante = 0;
    for (qint64 n : couleurs)
        dominante = std::max(dominante, n);
    if (couleurs.size() < 16)
        return QStringLiteral("presque vide (%1 couleurs)").arg(couleurs.size());
    if (dominante * 100 > total * 97)
        return QStringLiteral("presque vide (une couleur couvre %1 %)").arg(dominante * 100 / total);
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage : kvn_verifie_captures <dossier des images>\n");
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    int problemes = 0;
    for (const char* nom : kvn::captures::k_captures_attendues) {
        const QString d = defaut(dossier.filePath(QString::fromLatin1(nom)));
        if (!d.isEmpty()) {
            std::fprintf(stderr, "%s : %s\n", nom, qPrintable(d));
            ++problemes;
        }
    }
    if (problemes == 0)
        std::printf("%d images vérifiées\n", int(kvn::captures::k_captures_attendues.size()));
    return problemes == 0 ? 0 : 1;
}
