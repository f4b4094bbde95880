// The ".spec" tracing reader on arbitrary bytes: read into a document, draw its vectors on a
// small view, write it back over the same file and read it again.
#include "appli_fuzz.h"
#include "fichier_spec.h"
#include "rendu_vue.h"
#include "surface.h"
#include <QFile>
#include <cstdint>

using namespace kvn::duplication;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvn::fuzz::demarre_appli();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString chemin = kvn::fuzz::dossier_temporaire().filePath(QStringLiteral("trace.spec"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(donnees), qint64(taille));
    }
    document_duplication doc;
    const BilanSpec bilan = loadspec(doc, chemin);
    if (!bilan.lu || doc.nombre_vecteurs() > k_max_vecteurs || doc.nombre_vecteurs() > bilan.annonces)
        __builtin_trap();

    // The view of a 64 x 48 pixel picture at a zoom the fuzzer cannot choose, and at 16x.
    doc.image = QImage(64, 48, QImage::Format_RGB32);
    doc.image.fill(Qt::white);
    QImage vue(96, 72, QImage::Format_RGB32);
    for (double zoom : {1.0, 16.0}) {
        kvn::Surface s(&vue);
        std::vector<Etiquette> etiquettes;
        redessine_vue(s, doc, zoom, false, &etiquettes);
        if (etiquettes.size() != doc.vecteurs.size())
            __builtin_trap();
    }

    // Written over the file it came from, then read back: the same vectors.
    if (savespec(doc, chemin)) {
        document_duplication relu;
        const BilanSpec b2 = loadspec(relu, chemin);
        if (relu.nombre_vecteurs() != doc.nombre_vecteurs() || relu.inverse != doc.inverse || !b2.lu
            || relu.echelle_calibree != doc.echelle_calibree)
            __builtin_trap();
    }
    return 0;
}
