// The ".tch" neck definition reader on arbitrary bytes: the fields read are set on a
// definition (names matched without regard to case, as the calculator does), then the
// fingerboard is drawn, the data sheet lines and cross-section positions are listed, and
// the definition is written and read back.
#include "appli_fuzz.h"
#include "coupes_touche.h"
#include "dessin_touche.h"
#include "fiche_touche.h"
#include "fichier_touche.h"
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
    kvn::DefinitionTouche d;
    for (const kvn::LigneTouche& l : *lignes) {
        if (l.texte.size() > kvn::k_longueur_valeur_max)
            __builtin_trap();
        for (const QString& c : kvn::DefinitionTouche::cles())
            if (c.compare(l.nom, Qt::CaseInsensitive) == 0)
                d.fixe(c, l.texte);
    }
    QImage image(120, 160, QImage::Format_RGB32);
    {
        kvn::Surface s(&image);
        (void)kvn::dessine_touche(s, d, 0xFFFFFF);
    }
    (void)kvn::lignes_fiche(d);
    (void)kvn::positions_coupes(d);

    if (kvn::ecrit_touche(chemin, d)) {
        const auto relues = kvn::lit_touche(chemin);
        if (!relues || relues->size() != kvn::DefinitionTouche::cles().size())
            __builtin_trap();
    }
    return 0;
}
