// Opening a picture for a tracing on arbitrary bytes: the decoders chosen from the content,
// the checks of a cut file, then the document's picture mirrored, fitted and drawn.
// Pictures announcing more than 16 million pixels are left to the unit tests of the size
// limit: decoding them only measures the machine's memory.
#include "appli_fuzz.h"
#include "calibrage.h"
#include "image_duplication.h"
#include "jpeg_complet.h"
#include "redressement.h"
#include "rendu_vue.h"
#include "surface.h"
#include "vue.h"
#include <QFile>
#include <QImageReader>
#include <cstdint>

using namespace kvn::duplication;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvn::fuzz::demarre_appli();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString chemin = kvn::fuzz::dossier_temporaire().filePath(QStringLiteral("image"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(donnees), qint64(taille));
    }
    {
        QImageReader annonce(chemin);
        annonce.setDecideFormatFromContent(true);
        const QSize t = annonce.size();
        if (t.isValid() && qint64(t.width()) * t.height() > 16ll * 1024 * 1024)
            return 0;
    }
    // The segment walk alone, on the bytes as they are.
    (void)kvn::jpeg_complet(QByteArrayView(reinterpret_cast<const char*>(donnees), qsizetype(taille)));
    ImageChargee lue = charge_image(chemin);
    if (!lue.ok()) {
        if (lue.erreur.isEmpty())
            __builtin_trap();   // a refusal always says why
        return 0;
    }
    if (lue.image.format() != QImage::Format_RGB32)
        __builtin_trap();
    // A small picture rectified from a sheet seen in perspective inside it.
    if (lue.image.width() <= 256 && lue.image.height() <= 256) {
        const double l = lue.image.width(), h = lue.image.height();
        const QPolygonF coins({QPointF(0.2 * l, 0.1 * h), QPointF(0.8 * l, 0.15 * h), QPointF(0.9 * l, 0.9 * h),
                               QPointF(0.1 * l, 0.85 * h)});
        const kvn::PhotoRedressee r = redresse_photo(lue.image, coins, 21, 29.7, 1'000'000);
        if (r.erreur.isEmpty() == r.image.isNull())
            __builtin_trap();
    }
    document_duplication doc;
    doc.image = std::move(lue.image);
    inverse_image(doc);
    doc.ajoute_vecteur(0, 0, float(doc.largeur_twips()), float(doc.hauteur_twips()), 2);

    GeometrieVue geo;
    geo.fixe_cadre(96 * 15.0, 72 * 15.0);
    geo.fixe_image(doc.largeur_twips(), doc.hauteur_twips());
    geo.initdessin();
    QImage vue(96, 72, QImage::Format_RGB32);
    kvn::Surface s(&vue);
    redessine_vue(s, doc, geo.zoom(), false, nullptr);
    (void)dessine_image_seule(s, doc.image);
    return 0;
}
