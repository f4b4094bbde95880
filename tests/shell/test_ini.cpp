// INI files: the profile-function behaviour, byte-exact updates, damaged files.
#include "cp1252.h"
#include "dossiers.h"
#include "ini.h"
#include "lecture.h"
#include "outils_test.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kvn;
using kvn::test::ecrit_octets;
using kvn::test::lit_octets;

// Section and key names match without regard to case. Spaces and surrounding quotes are trimmed,
// and a missing key, section or file returns the default. Bytes are decoded as CP1252.
TEST(Ini, LectureCommeLesFonctionsDeProfil)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("essai.ini"));
    ecrit_octets(f, "[Sons]\r\n  Theme =  \"korvane\"  \r\nActif=1\r\n[Autre]\r\nTheme=non\r\nlong=" + QByteArray(200, 'x') +
                        "\r\naccent=\xE9t\xE9 \x80\r\n");
    // The line "  Theme =  \"korvane\"  " is found through "sons"/"THEME" and returns korvane
    // without its quotes or spaces.
    EXPECT_EQ(lit_ini(f, QStringLiteral("sons"), QStringLiteral("THEME"), QStringLiteral("d")), QStringLiteral("korvane"));
    EXPECT_EQ(lit_ini(f, QStringLiteral("Sons"), QStringLiteral("absente"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(lit_ini(f, QStringLiteral("Rien"), QStringLiteral("Theme"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(lit_ini(tmp.fichier(QStringLiteral("absent.ini")), QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("d")),
              QStringLiteral("d"));
    // lit_ini returns only 149 of the 200 stored characters. FichierIni::valeur with a limit of -1
    // returns all 200.
    EXPECT_EQ(lit_ini(f, QStringLiteral("Autre"), QStringLiteral("long"), {}).size(), 149);
    EXPECT_EQ(FichierIni::charge(f).valeur(QStringLiteral("Autre"), QStringLiteral("long"), {}, -1).size(), 200);
    // The bytes of the accent line decode through CP1252 to the é and € in the expected text.
    EXPECT_EQ(lit_ini(f, QStringLiteral("Autre"), QStringLiteral("accent"), {}), QStringLiteral("été €"));
}

TEST(Ini, EcritureEnPlaceEtCreation)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("neuf.ini"));
    // The first write creates the file. New lines are written with CRLF endings, as the expected
    // bytes below show.
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("korvane")));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("1")));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("TETE"), QStringLiteral("LastTETE"), QStringLiteral("é.tte")));
    // "sons"/"theme" finds the existing Sons/Theme line and rewrites it in place instead of adding
    // a second one.
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("sons"), QStringLiteral("theme"), QStringLiteral("autre")));
    // The key keeps the spelling it has in the file.
    EXPECT_EQ(lit_octets(f), QByteArray("[Sons]\r\nTheme=autre\r\nActif=1\r\n[TETE]\r\nLastTETE=\xE9.tte\r\n"));
}

TEST(Ini, UneCleReecriteGardeSonEcritureEtSaPlace)
{
    struct Cas { const char* avant; const char* section; const char* cle; const char* apres; };
    // Each case holds the original bytes, the section and key to set to "b", and the exact bytes
    // expected. A rewritten line keeps its LF ending but loses its spaces and quotes. A last line
    // without an ending gains CRLF. The key " theme " is trimmed before matching. A missing key
    // goes directly after the section header, ahead of comments and blank lines. A missing section
    // is appended at the end.
    const Cas cas[] = {
        {"[Sons]\r\nTHEME=a\r\nActif=1\r\n", "sons", "theme", "[Sons]\r\nTHEME=b\r\nActif=1\r\n"},
        {"[Sons]\n  Theme = \"a\" \nx=1", "Sons", " theme ", "[Sons]\nTheme=b\nx=1"},
        {"[Sons]\r\nTheme=a", "Sons", "Theme", "[Sons]\r\nTheme=b\r\n"},
        // Only the first of two keys of a name is read, so only it is written.
        {"[S]\r\nk=1\r\nK=2\r\n", "s", "k", "[S]\r\nk=b\r\nK=2\r\n"},
        // The first section of a name is the one read and written; a later one is left.
        {"[S]\r\na=1\r\n[T]\r\n[s]\r\nk=2\r\n", "S", "k", "[S]\r\na=1\r\nk=b\r\n[T]\r\n[s]\r\nk=2\r\n"},
        {"[S]\r\n; note\r\n\r\n[T]\r\n", "s", "k", "[S]\r\nk=b\r\n; note\r\n\r\n[T]\r\n"},
        {"[S]", "s", "k", "[S]\r\nk=b\r\n"},
        {"x", "S", "k", "x\r\n[S]\r\nk=b\r\n"},
    };
    for (const Cas& c : cas) {
        FichierIni ini = FichierIni::depuis_octets(c.avant);
        ini.ecrit(QString::fromLatin1(c.section), QString::fromLatin1(c.cle), QStringLiteral("b"));
        // Besides the byte comparison, parsing the result again must return the new value through
        // valeur.
        EXPECT_EQ(ini.octets(), QByteArray(c.apres)) << c.avant;
        EXPECT_EQ(FichierIni::depuis_octets(ini.octets()).valeur(QString::fromLatin1(c.section), QString::fromLatin1(c.cle)),
                  QStringLiteral("b")) << c.avant;
    }
}

TEST(Ini, LaPremiereSectionEtLaPremiereCleGagnent)
{
    // Edge cases in the data: the line before any header belongs to no section. "[ objet_1 ]" is
    // trimmed to a second section with the same name. "[objet_2" still counts as a section even
    // without its closing bracket.
    const FichierIni ini = FichierIni::depuis_octets(
        "k=hors section\r\n[Objet_1]\r\nType=1\r\ntype=2\r\n[ objet_1 ]\r\nType=3\r\nNom=second\r\n"
        "[Objet_2]\r\nType=4\r\n[objet_2\r\nType=5\r\n");
    // Both lookups stop at the first Objet_1. Its first Type key gives "1", and Nom, which appears
    // only under the second header, falls back to the default.
    EXPECT_EQ(ini.valeur(QStringLiteral("OBJET_1"), QStringLiteral("type")), QStringLiteral("1"));
    EXPECT_EQ(ini.valeur(QStringLiteral("Objet_1"), QStringLiteral("Nom"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.valeur(QStringLiteral("objet_2"), QStringLiteral("Type")), QStringLiteral("4"));
    // An empty section name does not reach keys written before the first header.
    EXPECT_EQ(ini.valeur(QString(), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    // sections() lists every header as spelled, including names that differ only in case. cles()
    // and entrees() list the keys of the first matching section only, in file order and with
    // duplicates.
    EXPECT_EQ(ini.sections(), (QStringList{"Objet_1", "objet_1", "Objet_2", "objet_2"}));
    EXPECT_EQ(ini.cles(QStringLiteral("objet_1")), (QStringList{"Type", "type"}));
    const auto e = ini.entrees(QStringLiteral("Objet_1"));
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1], (std::pair<QString, QString>{"type", "2"}));
}

TEST(Ini, DesMilliersDeSectionsSeLisentEtSEcriventEnUnPassage)
{
    // Names chosen so that many share a hash bucket; each is found by its own text.
    QByteArray octets;
    // 20000 sections, each with one Xd key equal to its number. Lookups use a different case from
    // the file's spelling.
    for (int i = 1; i <= 20000; ++i)
        octets += "[Vecteur_" + QByteArray::number(i) + "]\r\nXd=" + QByteArray::number(i) + "\r\n";
    FichierIni ini = FichierIni::depuis_octets(octets);
    for (int i : {1, 777, 20000})
        EXPECT_EQ(ini.valeur(QStringLiteral("vecteur_%1").arg(i), QStringLiteral("XD")), QString::number(i));
    EXPECT_FALSE(ini.contient_section(QStringLiteral("Vecteur_20001")));
    // This updates all 20000 existing sections and adds one new section, Vecteur_20001, which
    // brings the count to 20001.
    for (int i = 1; i <= 20001; ++i)
        ini.ecrit(QStringLiteral("Vecteur_%1").arg(i), QStringLiteral("Yd"), QString::number(-i));
    const FichierIni relu = FichierIni::depuis_octets(ini.octets());
    EXPECT_EQ(relu.valeur(QStringLiteral("Vecteur_20000"), QStringLiteral("Xd")), QStringLiteral("20000"));
    EXPECT_EQ(relu.valeur(QStringLiteral("Vecteur_20001"), QStringLiteral("Yd")), QStringLiteral("-20001"));
    EXPECT_EQ(relu.sections().size(), 20001);
}

TEST(Ini, LesLignesEtrangeresRestentOctetPourOctet)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("kvn.ini"));
    // Lines the parser does not interpret: a comment, a quoted value with spaces, a line without
    // '=', and a blank line. All end in LF, and the file has no final newline.
    const QByteArray avant = "; commentaire\n[Etranger]\nCle = \"valeur\" \nligne sans egal\n\n[Sons]\nActif=0\n[Fin]\nx=1";
    ecrit_octets(f, avant);
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Sons"), QStringLiteral("Actif"), QStringLiteral("1")));
    // Changing Actif alters only those bytes of the file.
    EXPECT_EQ(lit_octets(f), QByteArray(avant).replace("Actif=0", "Actif=1"));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("t")));
    EXPECT_TRUE(ecrit_ini(f, QStringLiteral("Nouvelle"), QStringLiteral("k"), QStringLiteral("v")));
    // The new key Theme goes after the last line of [Sons] with CRLF. The trailing "x=1" gains
    // CRLF before the new [Nouvelle] section is appended.
    EXPECT_EQ(lit_octets(f), QByteArray("; commentaire\n[Etranger]\nCle = \"valeur\" \nligne sans egal\n\n[Sons]\nActif=1\n"
                                        "Theme=t\r\n[Fin]\nx=1\r\n[Nouvelle]\r\nk=v\r\n"));
}

TEST(Ini, FichierAbimeLuParDefautEtJamaisTronque)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(QStringLiteral("kvn.ini"));
    // The length is given explicitly because the literal begins with a NUL byte, which would
    // otherwise end it at once.
    QByteArray abime("\x00\x01\xFF[Sons\r\nActif=0\r\n\xFE\xFEsans egal\r\n=vide\r\n[Corrections]\r\nRectifxA4=1,02\r\n", 70);
    // 10 MiB of 'z' after the last line form a large line without '=' inside [Corrections].
    abime += QByteArray(10 * 1024 * 1024, 'z');
    ecrit_octets(f, abime);
    // Points lit_param and ecrit_param at the temporary folder that holds the damaged kvn.ini.
    fixe_dossier_appli(tmp.chemin());
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QStringLiteral("korvane")), QStringLiteral("korvane"));
    // The value comes back as raw text, "1,02" with its comma, unconverted.
    EXPECT_EQ(lit_param(QStringLiteral("Corrections"), QStringLiteral("RectifxA4"), QStringLiteral("1")), QStringLiteral("1,02"));
    // The double 1.5 is written as "1,5". The size check below shows the file grows by exactly
    // that one line, so nothing is truncated or rewritten.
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
    // The write reports failure when a directory sits at the file's path, and the directory is
    // left in place.
    EXPECT_FALSE(ecrit_ini(tmp.fichier(QStringLiteral("dossier.ini")), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_TRUE(QFileInfo(tmp.fichier(QStringLiteral("dossier.ini"))).isDir());
    // A missing folder: nothing written, no crash.
    EXPECT_FALSE(ecrit_ini(tmp.fichier(QStringLiteral("absent/x.ini")), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
}

TEST(Cp1252, AllerRetour)
{
    QByteArray tous;
    // Every byte from 1 to 255, except the five listed, must survive decoding and re-encoding
    // unchanged.
    for (int i = 1; i < 256; ++i)
        if (i != 0x81 && i != 0x8D && i != 0x8F && i != 0x90 && i != 0x9D)
            tous.append(char(i));
    EXPECT_EQ(vers_cp1252(depuis_cp1252(tous)), tous);
    EXPECT_EQ(depuis_cp1252("\x80\x9C"), QStringLiteral("€œ"));
    // A character that CP1252 cannot hold is encoded as "?".
    EXPECT_EQ(vers_cp1252(QStringLiteral("ж")), QByteArray("?"));
}

// lit_fichier_borne reads only regular files, following a symbolic link, up to taille_max bytes
// inclusive. The ten-byte file is read with a limit of 10 and refused with 9. Bytes are returned
// only in the lu state, and each state produces a message containing the listed phrase.
TEST(Lecture, SeulUnFichierOrdinaireDeTailleBorneEstLu)
{
    test::DossierAppliTemporaire tmp;
    const QString bon = tmp.fichier(QStringLiteral("bon.ini"));
    ecrit_octets(bon, "[S]\r\nk=v\r\n");
    const QString tube = tmp.fichier(QStringLiteral("tube"));
    // A named pipe, which must be refused as not a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    QDir(tmp.chemin()).mkdir(QStringLiteral("dossier"));
    const QString lien = tmp.fichier(QStringLiteral("lien.ini"));
    ASSERT_TRUE(QFile::link(bon, lien));

    struct Cas { QString chemin; qint64 taille_max; FichierLu::Etat etat; const char* mot; };
    const Cas cas[] = {
        {bon, 64, FichierLu::lu, ""},
        {bon, 10, FichierLu::lu, ""},               // exactly the limit
        {bon, 9, FichierLu::trop_gros, "trop gros"},
        {lien, 64, FichierLu::lu, ""},
        {tmp.fichier(QStringLiteral("absent.ini")), 64, FichierLu::absent, "introuvable"},
        {QString(), 64, FichierLu::absent, "introuvable"},
        {tube, 64, FichierLu::pas_un_fichier, "n'est pas un fichier"},
        {tmp.fichier(QStringLiteral("dossier")), 64, FichierLu::pas_un_fichier, "n'est pas un fichier"},
        {QStringLiteral("/dev/zero"), 64, FichierLu::pas_un_fichier, "n'est pas un fichier"},
    };
    for (const Cas& c : cas) {
        const FichierLu lu = lit_fichier_borne(c.chemin, c.taille_max);
        EXPECT_EQ(lu.etat, c.etat) << c.chemin.toStdString();
        EXPECT_EQ(lu.octets, c.etat == FichierLu::lu ? QByteArray("[S]\r\nk=v\r\n") : QByteArray()) << c.chemin.toStdString();
        EXPECT_TRUE(lu.probleme(c.chemin).contains(QString::fromUtf8(c.mot))) << lu.probleme(c.chemin).toStdString();
    }
}
