// Prints a photo at full size into a PDF, as the duplication screen does, for the side-by-side
// comparison with a poster tool (scripts/compare_impression.sh):
//   kvn_imprime_photo photo.jpg largeur_cm sortie.pdf [--sans-grille] [--aides]
// A4 portrait, 5 mm margins, the factors that print true to size, the grid on. Prints the
// sheets, the decoded picture's size and the times of decoding and printing.
#include "facteurs_correction.h"
#include "feuille_composee.h"
#include "image_duplication.h"
#include "impression_duplication.h"
#include "imprimante.h"
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "usage : kvn_imprime_photo photo largeur_cm sortie.pdf [--sans-grille] [--aides]\n");
        return 2;
    }
    kvn::fixe_messager_impression([](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); });
    QElapsedTimer montre;
    montre.start();
    // Read as the duplication screen opens a picture (a JPEG with its fingerprint).
    kvn::duplication::ImageChargee lue = kvn::duplication::charge_image(a[1]);
    if (!lue.ok()) {
        std::fprintf(stderr, "lecture impossible : %s\n", qPrintable(lue.erreur));
        return 1;
    }
    const QImage image = std::move(lue.image);
    const qint64 decodage = montre.elapsed();
    kvn::destination_impression().pdf_force = a[3];
    kvn::destination_impression().marges_pdf_mm = QMarginsF(5, 5, 5, 5);
    kvn::DocumentImpression doc;
    doc.image = &image;
    doc.chemin_image = a[1];
    doc.empreinte_image = lue.empreinte;
    doc.taillefinx = image.width() * 15.0;
    doc.taillefiny = image.height() * 15.0;
    doc.echelle_cm = doc.taillefinx / a[2].toDouble();
    kvn::ReglagesImpression reglages;
    reglages.imprime_quadrillage = !a.contains(QStringLiteral("--sans-grille"));
    const kvn::MesurePage m = kvn::mesure_page(kvn::papier_a4, kvn::orientation_portrait);
    const kvn::FacteursCorrection f{m.largeur_papier / m.largeur_imprimable, m.hauteur_papier / m.hauteur_imprimable, 1, 1};
    kvn::AidesAssemblage aides;
    if (a.contains(QStringLiteral("--aides")))
        aides = {true, true, true};
    const kvn::ResultatImpression r = kvn::imprime_taille_reelle(doc, reglages, f, [](const QString&) { return true; },
                                                                 nullptr, aides);
    if (!r.imprime) {
        std::fprintf(stderr, "impression refusée : %s\n", qPrintable(r.message));
        return 1;
    }
    std::printf("feuilles %d\nimage_decodee_octets %lld\ndecodage_ms %lld\nimpression_ms %lld\n", r.feuilles,
                static_cast<long long>(image.sizeInBytes()), static_cast<long long>(decodage),
                static_cast<long long>(montre.elapsed() - decodage));
    return 0;
}
