// Definition files: byte format, path resolution, damaged, binary, huge and foreign files.
#include "chemins.h"
#include "dossiers.h"
#include "fichier_touche.h"
#include "outils_test.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvn;
using test::ecrit_octets;
using test::lit_octets;

namespace {
// Returns the text of the first line named exactly `nom`, or "<absent>" when none is, so a missing
// line and an empty value give different results.
QString valeur(const QList<LigneTouche>& l, const QString& nom)
{
    for (const LigneTouche& x : l)
        if (x.nom == nom)
            return x.texte;
    return QStringLiteral("<absent>");
}
} // namespace

TEST(FichierTouche, OctetsEtAllerRetour)
{
    // The temporary application folder holds dossier_datas, so nothing is written outside it;
    // cree_chemin then makes the data folder, which writing and listing need.
    test::DossierAppliTemporaire tmp;
    cree_chemin(dossier_datas());
    DefinitionTouche d;
    d.fixe(cle::diapason, QStringLiteral("650,5"));
    d.fixe(cle::frette_largeur, QStringLiteral("???"));
    d.fixe(cle::marge, QStringLiteral("é€"));
    const QString chemin = chemin_touche(QStringLiteral("essai.tch"));
    EXPECT_EQ(chemin, termine_chemin(dossier_datas()) + QStringLiteral("essai.tch"));
    ASSERT_TRUE(ecrit_touche(chemin, d));

    // Split on LF: 23 lines each ending in CR LF leave 24 pieces, the last one empty after the
    // final LF, and every other piece keeps its CR.
    const QByteArray octets = lit_octets(chemin);
    const QList<QByteArray> lignes = octets.split('\n');
    ASSERT_EQ(lignes.size(), 24);                 // 23 lines ended by CR LF
    EXPECT_TRUE(lignes.last().isEmpty());
    EXPECT_EQ(lignes.first(), QByteArray("txtdiapasonpouces=34\r"));
    EXPECT_EQ(lignes[22], QByteArray("txtdiapason=650,5\r"));
    // Each character of the margin value is stored as a single byte in Windows-1252, not as UTF-8,
    // between two CR LF.
    EXPECT_TRUE(octets.contains("\r\ntxtmarge=\xE9\x80\r\n"));   // Windows-1252
    EXPECT_TRUE(octets.contains("\r\ntxttouchenbfrettes=???\r\n"));
    // Lines come out in the order of DefinitionTouche::cles(), one per key, each starting with the
    // key and "=".
    for (int i = 0; i < 23; ++i)
        EXPECT_TRUE(lignes[i].startsWith(DefinitionTouche::cles()[i].toLatin1() + '=')) << i;

    const auto lu = lit_touche(chemin);
    ASSERT_TRUE(lu);
    ASSERT_EQ(lu->size(), 23);
    for (const QString& c : DefinitionTouche::cles())
        EXPECT_EQ(valeur(*lu, c), d.texte(c)) << c.toStdString();
    // Only the file just written is listed.
    EXPECT_EQ(fichiers_touche(), QStringList{QStringLiteral("essai.tch")});
}

TEST(FichierTouche, CheminsEtListe)
{
    test::DossierAppliTemporaire tmp;
    cree_chemin(dossier_datas());
    const QString datas = termine_chemin(dossier_datas());
    // A bare name is joined to the data folder with no extension added; an absolute path is
    // returned unchanged.
    EXPECT_EQ(chemin_touche(QStringLiteral("Defaut.tch")), datas + QStringLiteral("Defaut.tch"));
    EXPECT_EQ(chemin_touche(QStringLiteral("sans")), datas + QStringLiteral("sans"));
    EXPECT_EQ(chemin_touche(QStringLiteral("/ailleurs/x.tch")), QStringLiteral("/ailleurs/x.tch"));
    for (const char* n : {"b.tch", "A.TCH", "c.txt", "d.tch.bak"})
        ecrit_octets(datas + QString::fromLatin1(n), "x=1\r\n");
    QDir(datas).mkdir(QStringLiteral("dossier.tch"));
    // Only regular files whose name ends in .tch, in any case, are listed; c.txt, d.tch.bak and
    // the folder dossier.tch are left out.
    EXPECT_EQ(fichiers_touche(), QStringList({QStringLiteral("A.TCH"), QStringLiteral("b.tch")}));
    // Reading a folder or a missing file gives no result.
    EXPECT_FALSE(lit_touche(datas + QStringLiteral("dossier.tch")));
    EXPECT_FALSE(lit_touche(datas + QStringLiteral("absent.tch")));
}

TEST(FichierTouche, LignesAbimeesEtEtrangeres)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("abime.tch"));
    // Mixed line ends: CR LF, LF alone, CR alone, and a last line with no end at all.
    ecrit_octets(f, QByteArray("txtmarge=6=7\r\nTXTNBCORDES=8\nsans egal\r\n=vide\rtxtdiapason=\r\n"
                               "txtnbfrettes=22"));
    const auto lu = lit_touche(f);
    ASSERT_TRUE(lu);
    EXPECT_EQ(valeur(*lu, QStringLiteral("txtmarge")), QStringLiteral("6"));        // up to the next "="
    EXPECT_EQ(valeur(*lu, QStringLiteral("TXTNBCORDES")), QStringLiteral("8"));     // LF alone ends a line
    EXPECT_EQ(valeur(*lu, QString()), QStringLiteral("vide"));                      // CR alone too
    EXPECT_EQ(valeur(*lu, QStringLiteral("txtdiapason")), QString());
    EXPECT_EQ(valeur(*lu, QStringLiteral("txtnbfrettes")), QStringLiteral("22"));   // no final line end
    // Five named lines count, the empty name from "=vide" among them.
    EXPECT_EQ(lu->size(), 5);                                                      // "sans egal" holds no value

    // Binary noise around one good line.
    QByteArray binaire;
    // 7919 is odd, so every run of 256 bytes takes each byte value once, CR, LF, '=' and NUL
    // included, around the good line inserted at offset 1000.
    for (int i = 0; i < 4096; ++i)
        binaire.append(char((i * 7919) % 256));
    binaire.insert(1000, "\r\ntxtepaisseurtouche=7\r\n");
    ecrit_octets(f, binaire);
    const auto b = lit_touche(f);
    ASSERT_TRUE(b);
    EXPECT_EQ(valeur(*b, QStringLiteral("txtepaisseurtouche")), QStringLiteral("7"));

    // A foreign INI file reads, names nothing of a neck.
    ecrit_octets(f, "[General]\r\nNbObjets=3\r\n[Objet_1]\r\nType=ligne\r\n");
    const auto e = lit_touche(f);
    ASSERT_TRUE(e);
    for (const LigneTouche& l : *e)
        EXPECT_FALSE(DefinitionTouche::cles().contains(l.nom, Qt::CaseInsensitive));
}

TEST(FichierTouche, FichierEnormeLuEnPartie)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("enorme.tch"));
    {
        QFile sortie(f);
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
        sortie.write("txtnbcordes=7\r\ntxtmarge=");
        const QByteArray bloc(1024 * 1024, '9');
        for (int i = 0; i < 64; ++i)   // 64 MB of digits on one line
            sortie.write(bloc);
        sortie.write("\r\ntxtdiapason=650\r\n");
    }
    const auto lu = lit_touche(f);
    ASSERT_TRUE(lu);
    EXPECT_EQ(valeur(*lu, QStringLiteral("txtnbcordes")), QStringLiteral("7"));
    // The 64 MB value is cut to k_longueur_valeur_max characters.
    EXPECT_EQ(valeur(*lu, QStringLiteral("txtmarge")).size(), k_longueur_valeur_max);
    // The reader stops after a bounded number of bytes, so the line after the huge value is never
    // reached.
    EXPECT_EQ(valeur(*lu, QStringLiteral("txtdiapason")), QStringLiteral("<absent>"));   // past the bytes read
}

TEST(FichierTouche, EcritureImpossibleLaisseLAncienFichier)
{
    test::DossierAppliTemporaire tmp;
    cree_chemin(dossier_datas());
    const QString chemin = chemin_touche(QStringLiteral("garde.tch"));
    ASSERT_TRUE(ecrit_touche(chemin, DefinitionTouche()));
    const QByteArray avant = lit_octets(chemin);
    // A folder in the way of the file: the save fails and says why, in French.
    const QString dossier = chemin_touche(QStringLiteral("bloque.tch"));
    QDir().mkpath(dossier);
    // ResultatSauvegarde converts to false on failure and carries the French message in erreur.
    const ResultatSauvegarde r = ecrit_touche(dossier, DefinitionTouche());
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.erreur.contains(QStringLiteral("Impossible d'enregistrer")));
    // The failed save leaves the folder in place rather than replacing it.
    EXPECT_TRUE(QFileInfo(dossier).isDir());
    // A missing folder: nothing written, the other file untouched.
    EXPECT_FALSE(ecrit_touche(dossier + QStringLiteral("/absent/x.tch"), DefinitionTouche()));
    // Neither failure changed the bytes of the file saved first.
    EXPECT_EQ(lit_octets(chemin), avant);
}
