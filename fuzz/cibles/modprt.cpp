// The markup text printer on arbitrary text: the first byte chooses the left position of
// continuation lines, the rest (UTF-8) is printed on a small picture surface.
#include "appli_fuzz.h"
#include "modprt_print.h"
#include "surface.h"
#include <QImage>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvn::fuzz::demarre_appli();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille < 1)
        return 0;
    // Continuation lines from -1000 twips to beyond the right edge (the picture is 3000 twips wide).
    const double gauche = (int(donnees[0]) - 16) * 60.0;
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(donnees + 1), qsizetype(taille - 1));
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    kvn::Surface s(&image);
    s.fixe_police(QStringLiteral("Liberation Sans"), 10, false, false, false);
    kvn::choisit_sortie(s);
    const double y0 = s.y_courant();
    kvn::imprime_texte(texte, gauche);
    if (!(s.y_courant() > y0))
        __builtin_trap();   // the line was ended
    kvn::oublie_sortie(s);
    if (kvn::sortie() != nullptr)
        __builtin_trap();
    return 0;
}
