// The ".tch" neck definition reader on arbitrary bytes: the fields read are set on a
// definition (names matched without regard to case, as the calculator does), then the
// fingerboard is drawn, the data sheet lines and cross-section positions are listed,
// the fanned-fret geometry is computed, and the definition is written and read back.
#include "appli_fuzz.h"
#include "coupes_touche.h"
#include "dessin_touche.h"
#include "fiche_touche.h"
#include "fichier_touche.h"
#include "multiechelle.h"
#include "surface.h"
#include <QFile>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvn::fuzz::demarre_appli();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString chemin = kvn::fuzz::dossier_temporaire().filePath(QStringLiteral("essai.tch"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(donnees), qint64(taille));
    }
    const auto lignes = kvn::lit_touche(chemin);
    if (!lignes)
        __builtin_trap();
    for (const kvn::LigneTouche& l : *lignes)
        if (l.texte.size() > kvn::k_longueur_valeur_max)
            __builtin_trap();
    const kvn::DefinitionTouche d = kvn::definition_lue(*lignes, kvn::DefinitionTouche()).value_or(kvn::DefinitionTouche());
    QImage image(120, 160, QImage::Format_RGB32);
    {
        kvn::Surface s(&image);
        (void)kvn::dessine_touche(s, d, 0xFFFFFF);
    }
    (void)kvn::lignes_fiche(d);
    (void)kvn::positions_coupes(d);
    (void)kvn::touche_multiechelle(d);

    if (kvn::ecrit_touche(chemin, d)) {
        const auto relues = kvn::lit_touche(chemin);
        const qsizetype attendues = kvn::DefinitionTouche::cles().size() +
                                    (kvn::est_multiechelle(d) ? kvn::DefinitionTouche::cles_multiechelle().size() : 0);
        if (!relues || relues->size() != attendues)
            __builtin_trap();
    }
    return 0;
}
