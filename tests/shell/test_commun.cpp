// Shared routines: number parser, fields, replacement, paths, sorting, number texts.
#include "chemins.h"
#include "outils_test.h"
#include "texte.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>

using namespace kvn;

TEST(ValNombre, LitLesTextesTapes)
{
    // The table fixes several rules. Comma and dot both mark decimals, but reading stops at a
    // second separator ("1.234,5" gives 1.234, "1,5,5" gives 1.5). Spaces, tabs and line feeds
    // inside are skipped ("1 5" gives 15), while a carriage return ends the number. &H is read as
    // 16-bit signed ("&hFFFF" gives -1). An overflowing exponent gives 0, and a bare trailing "e"
    // is ignored.
    const struct { const char* texte; double attendu; } cas[] = {
        {"3,75", 3.75}, {"  -2  ", -2}, {"1e3", 1000}, {"12,5 cm", 12.5}, {"24.5", 24.5}, {"650 mm", 650},
        {"1 5", 15}, {"1.234,5", 1.234}, {"", 0}, {"abc", 0}, {"+7", 7}, {"--5", 0}, {".5", 0.5},
        {"2,5E-1", 0.25}, {"1e", 1}, {"&HFF", 255}, {"&hFFFF", -1}, {"&O17", 15}, {"1e400", 0}, {"\t\n8", 8},
        {"1,5,5", 1.5}, {"-", 0}, {"e5", 0}, {"1\r2", 1}, {"1\n2", 12}, {"\r5", 0}, {"2e\r3", 2},
    };
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(val_nombre(QString::fromUtf8(c.texte)), c.attendu) << c.texte;
}

TEST(ValNombre, UnNombrePasseParLeTexteDeLaLocale)
{
    // A double goes out as locale text and back without losing its value.
    EXPECT_DOUBLE_EQ(val_nombre(0.1), 0.1);
    EXPECT_DOUBLE_EQ(val_nombre(2.5), 2.5);
    EXPECT_DOUBLE_EQ(val_nombre(1e20), 1e20);
}

TEST(TexteSimple, AuPlusSeptChiffresSignificatifs)
{
    // The rule is comma decimals with at most seven significant digits. 9999999.6 rounds to
    // 10000000, which needs eight digits, so it switches to "1E+07". NaN, infinity and negative
    // zero all print as "0".
    const std::pair<float, const char*> cas[] = {
        {1.3499999f, "1,35"}, {-1.5f, "-1,5"}, {-0.0f, "0"}, {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"}, {0.1f, "0,1"}, {1234567.4f, "1234567"},
        {9999999.6f, "1E+07"}, {0.00001f, "0,00001"}, {0.0000012345f, "1,2345E-06"},
    };
    for (const auto& [v, attendu] : cas)
        EXPECT_EQ(texte_simple(v), QString::fromUtf8(attendu)) << v;
}

TEST(GetChamp, ChampsSepares)
{
    const QString sep = QStringLiteral(";");
    // Fields count from 1. An index past the end, zero or negative, an empty separator or an empty
    // text all give an empty string, and so does the empty field in "a;;b".
    EXPECT_EQ(get_champ(QStringLiteral("a;b;c"), sep, 3), QStringLiteral("c"));
    EXPECT_EQ(get_champ(QStringLiteral("a;b;c"), sep, 4), QString());
    EXPECT_EQ(get_champ(QStringLiteral("x"), sep, 1), QStringLiteral("x"));
    EXPECT_EQ(get_champ(QStringLiteral("a;;b"), sep, 2), QString());
    EXPECT_EQ(get_champ(QStringLiteral("a;;b"), sep, 3), QStringLiteral("b"));
    EXPECT_EQ(get_champ(QStringLiteral("a;b"), sep, 0), QString());
    EXPECT_EQ(get_champ(QStringLiteral("a;b"), sep, -3), QString());
    EXPECT_EQ(get_champ(QStringLiteral("Cle = val"), QStringLiteral(" = "), 1), QStringLiteral("Cle"));
    EXPECT_EQ(get_champ(QStringLiteral("Cle = val"), QStringLiteral(" = "), 2), QStringLiteral("val"));
    // The separator matches regardless of case: "X" splits too, giving "un", "dos", "trois".
    EXPECT_EQ(get_champ(QStringLiteral("unXdosxtrois"), QStringLiteral("x"), 3), QStringLiteral("trois"));
    EXPECT_EQ(get_champ(QStringLiteral("a;b"), QString(), 1), QString());
    EXPECT_EQ(get_champ(QString(), sep, 1), QString());
}

TEST(GetChamp, AvecPositionLitLeChampSuivant)
{
    const QString t = QStringLiteral("10;20;30");
    // With a position, pos is left just past the separator, and the next call starts there
    // whatever index is passed. After the last field pos is 9, the text's length; one more read
    // returns empty and resets pos to 0.
    int pos = 0;
    EXPECT_EQ(get_champ(t, QStringLiteral(";"), 1, &pos), QStringLiteral("10"));
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(get_champ(t, QStringLiteral(";"), 99, &pos), QStringLiteral("20"));   // n ignored after p
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(get_champ(t, QStringLiteral(";"), 1, &pos), QStringLiteral("30"));
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(get_champ(t, QStringLiteral(";"), 1, &pos), QString());
    EXPECT_EQ(pos, 0);
}

TEST(RemplaceTout, SeTermineToujours)
{
    EXPECT_EQ(remplace_tout(QStringLiteral("1,5"), QStringLiteral(","), QStringLiteral(".")), QStringLiteral("1.5"));
    // Replacement repeats, ignoring case, until no match is left: "aAab" → "aAb" → "ab" → "b".
    EXPECT_EQ(remplace_tout(QStringLiteral("aAab"), QStringLiteral("ab"), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(remplace_tout(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    // The replacement holds the searched text: one pass, no endless loop.
    EXPECT_EQ(remplace_tout(QStringLiteral("a-a"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aa-aa"));
    // Growth without the searched text inside the replacement stays bounded.
    const QString r = remplace_tout(QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("aabb"));
    // Only that the call returns is checked; the resulting length is left open.
    EXPECT_FALSE(r.isEmpty());
}

TEST(Chemins, TermineEtDecoupe)
{
    // An empty path becomes "/", and a path already ending in a backslash gets no extra separator.
    EXPECT_EQ(termine_chemin(QString()), QStringLiteral("/"));
    EXPECT_EQ(termine_chemin(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(termine_chemin(QStringLiteral("C:\\dos\\")), QStringLiteral("C:\\dos\\"));

    // The folder keeps its trailing separator, and a name with no dot leaves the extension
    // argument untouched. In "/a.b/fichier" the split falls at the dot, so the name is "a" and the
    // extension is "b/fichier".
    const struct { const char* chemin; const char* dossier; const char* nom; const char* ext; } cas[] = {
        {"C:\\dos\\plan.tte", "C:\\dos\\", "plan", "tte"},
        {"/home/luthier/plan.tte", "/home/luthier/", "plan", "tte"},
        {"plan", "", "plan", "inchangee"},
        {"C:plan.tch", "C:", "plan", "tch"},
        {"/a.b/fichier", "/", "a", "b/fichier"},
    };
    for (const auto& c : cas) {
        QString d, n, e = QStringLiteral("inchangee");
        decoupe_chemin(QString::fromUtf8(c.chemin), d, n, e);
        EXPECT_EQ(d, QString::fromUtf8(c.dossier)) << c.chemin;
        EXPECT_EQ(n, QString::fromUtf8(c.nom)) << c.chemin;
        EXPECT_EQ(e, QString::fromUtf8(c.ext)) << c.chemin;
    }
}

TEST(Chemins, CreeChaqueDossierManquant)
{
    test::DossierAppliTemporaire tmp;
    const QString cible = tmp.chemin() + QStringLiteral("un/deux/trois");
    cree_chemin(cible);
    EXPECT_TRUE(QFileInfo(cible).isDir());
    cree_chemin(cible);                                          // all exist: nothing happens
    cree_chemin(tmp.chemin() + QStringLiteral("quatre\\cinq"));   // stored Windows separators
    EXPECT_TRUE(QFileInfo(tmp.chemin() + QStringLiteral("quatre/cinq")).isDir());
    cree_chemin(tmp.chemin() + QStringLiteral("six//sept"));     // an empty field ends the walk
    EXPECT_TRUE(QFileInfo(tmp.chemin() + QStringLiteral("six")).isDir());
    EXPECT_FALSE(QFileInfo(tmp.chemin() + QStringLiteral("six/sept")).exists());
}

TEST(Chemins, DossiersACreerDeHautEnBas)
{
    // Backslashes become slashes. A UNC server and share stay together as one root. A drive letter
    // alone is not listed, an empty field stops the list, and "" or "/" give nothing.
    const struct { const char* chemin; QStringList attendu; } cas[] = {
        {"/a/b", {QStringLiteral("/a"), QStringLiteral("/a/b")}},
        {"\\\\serveur\\partage\\x\\y", {QStringLiteral("//serveur/partage/x"), QStringLiteral("//serveur/partage/x/y")}},
        {"C:\\dos\\plans", {QStringLiteral("C:/dos"), QStringLiteral("C:/dos/plans")}},
        {"rel/a//b", {QStringLiteral("rel"), QStringLiteral("rel/a")}},
        {"", {}},
        {"/", {}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(dossiers_de_chemin(QString::fromUtf8(c.chemin)), c.attendu) << c.chemin;
}

TEST(MaxiMini, NombresEtTextes)
{
    EXPECT_EQ(maxi(2, 3), 3);
    EXPECT_EQ(mini(2.5, 2.5), 2.5);
    // Text comparison ignores case: "abc" comes before "ABD", so maxi returns "ABD".
    EXPECT_EQ(maxi(QStringLiteral("abc"), QStringLiteral("ABD")), QStringLiteral("ABD"));
    EXPECT_EQ(mini(QStringLiteral("B"), QStringLiteral("a")), QStringLiteral("a"));
}

TEST(TriListe, TriParTas)
{
    QStringList l = {QStringLiteral("x"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100"), QStringLiteral("-1")};
    // Called as (list, count, mode, first index). Mode 1 sorts the four entries from index 1 in
    // numeric order (9 before 10, unlike text order) and leaves "x" at index 0 in place.
    tri_liste(l, 4, 1, 1);
    EXPECT_EQ(l, QStringList({QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    QStringList t = {QStringLiteral("-"), QStringLiteral("poire"), QStringLiteral("Abricot"), QStringLiteral("banane")};
    // Mode 2 sorts alphabetically without regard to case, so "Abricot" comes before "banane".
    tri_liste(t, 3, 2, 1);
    EXPECT_EQ(t, QStringList({QStringLiteral("-"), QStringLiteral("Abricot"), QStringLiteral("banane"), QStringLiteral("poire")}));
    tri_liste(t, 50, 0, 3);   // a count beyond the list is clamped
    tri_liste(t, 3, 0, 9);    // a first index beyond the list changes nothing
    EXPECT_EQ(t.size(), 4);
}

TEST(TexteNombre, PlusCourtAllerRetour)
{
    // The text is the shortest one that reads back to the same double. 863.6/25.4 lands on 34,
    // while 650/25.4 needs 15 significant digits.
    EXPECT_EQ(texte_nombre(863.6 / 25.4), QStringLiteral("34"));
    EXPECT_EQ(texte_nombre(650 / 25.4), QStringLiteral("25,5905511811024"));
    EXPECT_EQ(texte_nombre(0.1), QStringLiteral("0,1"));
    EXPECT_EQ(texte_nombre(-12.5), QStringLiteral("-12,5"));
    EXPECT_EQ(texte_nombre(1000000), QStringLiteral("1000000"));
    EXPECT_EQ(texte_nombre(0), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(val_nombre(texte_nombre(1e300)), 1e300);
}

TEST(FormatNombre, QuatreDecimales)
{
    // "#" before the point drops a leading zero (0.5 gives ",5000") and "0" keeps it. Rounding at
    // four decimals goes half away from zero (2.00005 gives 2,0001), and a value that rounds to
    // zero prints without a minus sign.
    const struct { double v; const char* motif; const char* attendu; } cas[] = {
        {0.5, "#.0000", ",5000"}, {0.5, "0.0000", "0,5000"}, {48.42155, "#.0000", "48,4216"},
        {-0.00004, "0.0000", "0,0000"}, {-2.5, "#.0000", "-2,5000"}, {0, "#.0000", ",0000"},
        {1234.56789, "0.0000", "1234,5679"}, {2.00005, "0.0000", "2,0001"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(format_nombre(c.v, QString::fromUtf8(c.motif)), QString::fromUtf8(c.attendu)) << c.v;
    EXPECT_DOUBLE_EQ(arrondi_4(48.42155), 48.4216);
    // Negative halves round away from zero too: -1.00005 becomes -1.0001.
    EXPECT_DOUBLE_EQ(arrondi_4(-1.00005), -1.0001);
}
