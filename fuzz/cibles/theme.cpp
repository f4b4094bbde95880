// The sound-theme reader on arbitrary bytes: the bytes are the ".thm" of a theme folder
// that holds two sound files; the event table and the options list are built from it.
#include "appli_fuzz.h"
#include "dossiers.h"
#include "sons.h"
#include "texte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvn::fuzz::demarre_appli();
    const QString appli = kvn::fuzz::dossier_temporaire().path();
    kvn::fixe_dossier_appli(appli);
    QDir().mkpath(kvn::dossier_theme(QStringLiteral("t")));
    for (const char* nom : {"a.wav", "Son B.mp3"}) {
        QFile f(kvn::dossier_theme(QStringLiteral("t")) + u'/' + QString::fromLatin1(nom));
        f.open(QIODevice::WriteOnly);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    {
        QFile f(kvn::dossier_theme(QStringLiteral("t")) + QStringLiteral("/t.thm"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(donnees), qint64(taille));
    }
    const kvn::TableSons table = kvn::lit_table_sons(QStringLiteral("t"));
    bool vide = false;
    for (const QString& ligne : table) {
        if (ligne.isEmpty()) {
            vide = true;
            continue;
        }
        if (vide)
            __builtin_trap();   // the table is packed
        const QString son = kvn::chemin_son(QStringLiteral("t"), kvn::get_champ(ligne, QStringLiteral(";"), 2));
        if (!QFileInfo(son).isFile())
            __builtin_trap();   // only lines naming an existing sound are kept
        (void)kvn::remplace_tout(ligne, QStringLiteral(";"), QStringLiteral(" = "));
    }
    return 0;
}
