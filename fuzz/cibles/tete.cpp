// The ".tte" headstock reader on arbitrary bytes: load, read and change the characteristics
// of the objects, order them, draw the headstock on a small picture, save and read back.
#include "appli_fuzz.h"
#include "dossiers.h"
#include "fichier_tete.h"
#include "objets_tete.h"
#include "rendu_tete.h"
#include "surface.h"
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvn::fuzz::demarre_appli();
    kvn::fixe_dossier_appli(kvn::fuzz::dossier_temporaire().path());   // logos looked up in its data folder
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    kvn::DocumentTete doc;
    const kvn::ResultatChargement r = kvn::lit_tete(doc, octets);
    // Refused only when no key of a headstock is there, and then nothing is loaded.
    if ((!r.lu && (r.tete || doc.indice_max() >= 0)) || doc.nombre() > kvn::k_objets_max)
        __builtin_trap();
    if (!r.lu)
        return 0;
    const QString cles[] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Rayon"), QStringLiteral("Zo"),
                            QStringLiteral("Steps"), QStringLiteral("txt"), QStringLiteral("fntsize")};
    for (int k = 1; k <= doc.indice_max() && k <= 64; ++k) {
        const kvn::ObjetTete& o = doc.objets[size_t(k)];
        if (o.Caracteristiques().size() > kvn::k_caracteristiques_max)
            __builtin_trap();
        for (const QString& c : cles)
            (void)doc.carac(k, c);
        (void)doc.nom_liste(k, false);
        // A pair written must read back, whatever the record held before.
        QString rec = o.Caracteristiques();
        kvn::set_carac(rec, QStringLiteral("Kvnfuzz"), QStringLiteral("42"));
        if (kvn::get_carac(rec, QStringLiteral("kvnfuzz")) != QStringLiteral("42"))
            __builtin_trap();
    }
    (void)doc.ordre_dessin(true);
    (void)doc.Find_Max_Zorder();

    // Drawing at the screen scale on a small picture, which leaves the document as it was.
    QImage image(160, 120, QImage::Format_RGB32);
    const std::vector<kvn::ObjetTete> avant = doc.objets;
    {
        kvn::Surface s(&image);
        kvn::RenduTete rendu(doc);
        rendu.Drawbastete(s, 20);
        rendu.redessine_tous_objets(s);
    }
    if (doc.objets != avant)
        __builtin_trap();
    doc.normalise();

    // Saved and read back: the same objects.
    const QString chemin = kvn::fuzz::dossier_temporaire().filePath(QStringLiteral("essai.tte"));
    QFile::remove(chemin);
    if (kvn::sauve_tete(doc, chemin)) {
        kvn::DocumentTete relu;
        kvn::load_tete(relu, chemin);
        if (relu.nombre() != doc.nombre())
            __builtin_trap();
        for (int k = 1; k <= doc.indice_max(); ++k)
            if (relu.objets[size_t(k)].Type() != doc.objets[size_t(k)].Type() ||
                relu.objets[size_t(k)].Actif != doc.objets[size_t(k)].Actif)
                __builtin_trap();
    }
    return 0;
}
