// INI files: the profile-function behaviour, byte-exact updates, damaged files.
#include "cp1252.h"
#include "dossiers.h"
#include "ini.h"
#include "outils_test.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvn;
using kvn::test::ecrit_octets;
using kvn::test::lit_octets;

TEST(Ini, LectureCommeLesFonctionsDeProfil)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("essai.ini"));
    ecrit_octets(f, "[Sons]\r\n  Theme =  \"korvane\"  \r\nActif=1\r\n[Autre]\r\nTheme=non\r\nlong=" + QByteArray(200, 'x') +
                        "\r\naccent=\xE9t\xE9 \x80\r\n");
    EXPECT_EQ(lit_ini(f, QStringLiteral("sons"), QStringLiteral("THEME"), QStringLiteral("d")), QStringLiteral("korvane"));
    EXPECT_EQ(lit_ini(f, QStringLiteral("Sons"), QStringLiteral("absente"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(lit_ini(f, QStringLiteral("Rien"), QStringLiteral("Theme"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(lit_ini(tmp.fichier(QStringLiteral("absent.ini")), QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(lit_ini(f, QStringLiteral("Autre"), QStringLiteral("long"), {}).size(), 149);
    EXPECT_EQ(FichierIni::charge(f).valeur(QStringLiteral("Autre"), QStringLiteral("long"), {}, -1).size(), 200);
    EXPECT_EQ(lit_ini(f, QStringLiteral("Autre"), QStringLiteral("accent"), {}), QStringLiteral("été €"));
}

TEST(Ini, EcritureEnPlaceEtCreation)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("neuf.ini"));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("korvane")));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("1")));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("TETE"), QStringLiteral("LastTETE"), QStringLiteral("é.tte")));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("sons"), QStringLiteral("theme"), QStringLiteral("autre")));
    EXPECT_EQ(lit_octets(f), QByteArray("[Sons]\r\ntheme=autre\r\nActif=1\r\n[TETE]\r\nLastTETE=\xE9.tte\r\n"));
}

TEST(Ini, LesLignesEtrangeresRestentOctetPourOctet)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("kvn.ini"));
    const QByteArray avant = "; commentaire\n[Etranger]\nCle = \"valeur\" \nligne sans egal\n\n[Sons]\nActif=0\n[Fin]\nx=1";
    ecrit_octets(f, avant);
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("1")));
    EXPECT_EQ(lit_octets(f), QByteArray(avant).replace("Actif=0", "Actif=1"));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("t")));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Nouvelle"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(lit_octets(f), QByteArray("; commentaire\n[Etranger]\nCle = \"valeur\" \nligne sans egal\n\n[Sons]\nActif=1\n"
                                        "Theme=t\r\n[Fin]\nx=1\r\n[Nouvelle]\r\nk=v\r\n"));
}

TEST(Ini, FichierAbimeLuParDefautEtJamaisTronque)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("kvn.ini"));
    QByteArray abime("\x00\x01\xFF[Sons\r\nActif=0\r\n\xFE\xFEsans egal\r\n=vide\r\n[Corrections]\r\nRectifxA4=1,02\r\n", 70);
    abime += QByteArray(10 * 1024 * 1024, 'z');
    ecrit_octets(f, abime);
    fixe_dossier_appli(tmp.chemin());
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("korvane")), QStringLiteral("korvane"));
    EXPECT_EQ(lit_param(QStringLiteral("Corrections"), QStringLiteral("RectifxA4"), QStringLiteral("1")), QStringLiteral("1,02"));
    EXPECT_TRUE(ecrit_param(QStringLiteral("Corrections"), QStringLiteral("RectifyA4"), 1.5));
    const QByteArray apres = lit_octets(f);
    EXPECT_EQ(apres.size(), abime.size() + qsizetype(QByteArray("RectifyA4=1,5\r\n").size()));
    EXPECT_TRUE(apres.startsWith(abime.left(70)));
    EXPECT_EQ(lit_param(QStringLiteral("Corrections"), QStringLiteral("RectifyA4"), QStringLiteral("0")), QStringLiteral("1,5"));
}

TEST(Ini, EcritureImpossibleLaisseLAncienFichier)
{
    test::DossierAppliTemporaire tmp;
    // A folder where the file should be: the write fails and says so, the folder stays.
    QDir(tmp.chemin()).mkdir(QStringLiteral("dossier.ini"));
    EXPECT_FALSE(ecrit_ini(tmp.fichier(QStringLiteral("dossier.ini")), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_TRUE(QFileInfo(tmp.fichier(QStringLiteral("dossier.ini"))).isDir());
    // A missing folder: nothing written, no crash.
    EXPECT_FALSE(ecrit_ini(tmp.fichier(QStringLiteral("absent/x.ini")), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
}

TEST(Cp1252, AllerRetour)
{
    QByteArray tous;
    for (int i = 1; i < 256; ++i)
        if (i != 0x81 && i != 0x8D && i != 0x8F && i != 0x90 && i != 0x9D)
            tous.append(char(i));
    EXPECT_EQ(vers_cp1252(depuis_cp1252(tous)), tous);
    EXPECT_EQ(depuis_cp1252("\x80\x9C"), QStringLiteral("€œ"));
    EXPECT_EQ(vers_cp1252(QStringLiteral("ж")), QByteArray("?"));
}
