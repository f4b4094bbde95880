// Sound themes: loading a theme folder, the "Sons" settings and what the player is given.
#include "dossiers.h"
#include "ini.h"
#include "outils_test.h"
#include "sons.h"
#include <QAudioOutput>
#include <QDir>
#include <QMediaPlayer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

using namespace kvn;
using kvn::test::DossierAppliTemporaire;
using kvn::test::ecrit_octets;

namespace {

// A theme folder under musiques/: its theme file (whole content) and its entries (names
// ending in "/" are folders, the others small files).
void cree_theme(const QString& theme, const QByteArray& thm, const QStringList& entrees = {})
{
    const QString dossier = dossier_musiques() + u'/' + theme;
    QDir().mkpath(dossier);
    ecrit_octets(dossier + u'/' + theme + QStringLiteral(".thm"), thm);
    for (const QString& e : entrees) {
        if (e.endsWith(u'/')) {
            QDir().mkpath(dossier + u'/' + e);
        } else {
            // An entry may lie in a subfolder, such as sous/c.wav, so its parent folder is created
            // before the file is written.
            QDir().mkpath(QFileInfo(dossier + u'/' + e).absolutePath());
            ecrit_octets(dossier + u'/' + e, "RIFF");
        }
    }
}

// Returns the filled entries in order and fails the test if a filled entry follows an empty one: a
// loaded table must be packed from index 0.
QStringList remplies(const TableSons& t)
{
    QStringList l;
    bool trou = false;
    for (const QString& e : t) {
        if (e.isEmpty()) {
            trou = true;
        } else {
            EXPECT_FALSE(trou) << "entrée après un trou : " << e.toStdString();
            l << e;
        }
    }
    return l;
}

QUrl url(const QString& theme, const QString& fichier)
{
    return QUrl::fromLocalFile(dossier_musiques() + u'/' + theme + u'/' + fichier);
}

} // namespace

TEST(Themes, LignesValidesRangeesDepuisZero)
{
    // The value after "_0=" is 198 characters long; the expected entry is its first 149
    // characters, taken by mid(3, 149) past the "_0=" prefix.
    const QByteArray longue = "_0=a;a.wav;" + QByteArray(190, 'x') + "\r\n";
    // Each case pairs a .thm content and the files to create with the packed table expected. Keys
    // _3, _7 and _50 are kept, while _51, _99, _050 and _-1 are refused. Entries whose file is
    // missing, or is a folder, are dropped without leaving a hole. A backslash path and a
    // different letter case still find their file, and the entry keeps the text as written.
    const struct {
        const char* nom;
        QByteArray thm;
        QStringList entrees;
        QStringList attendu;
    } cas[] = {
        {"cles eparses", "[Musiques]\r\n_3=a;a.wav\r\n_7=b;b.wav\r\n_50=c;c.wav\r\n", {"a.wav", "b.wav", "c.wav"},
         {"a;a.wav", "b;b.wav", "c;c.wav"}},
        {"cles au-dela de _50", "[Musiques]\r\n_0=a;a.wav\r\n_51=b;a.wav\r\n_99=c;a.wav\r\n_050=d;a.wav\r\n_-1=e;a.wav\r\n",
         {"a.wav"}, {"a;a.wav"}},
        {"lignes sans point-virgule", "[Musiques]\r\n_0=demarrage\r\n_1=a.wav\r\n_2=x;a.wav\r\n", {"a.wav"}, {"x;a.wav"}},
        {"fichiers absents sans trou", "[Musiques]\r\n_0=a;absent.wav\r\n_1=b;b.wav\r\n_2=c;absent2.wav\r\n_3=d;b.wav\r\n",
         {"b.wav"}, {"b;b.wav", "d;b.wav"}},
        {"valeurs et noms vides", "[Musiques]\r\n_0=\r\n_1=a;\r\n_2= ;  \r\n_3=b;b.wav\r\n", {"b.wav"}, {"b;b.wav"}},
        {"un dossier n'est pas un son", "[Musiques]\r\n_0=a;sous\r\n_1=b;sous/c.wav\r\n", {"sous/", "sous/c.wav"},
         {"b;sous/c.wav"}},
        {"noms ecrits sous Windows", "[Musiques]\r\n_0=a;sons\\a.wav\r\n_1=b;B.WAV\r\n", {"sons/a.wav", "b.wav"},
         {"a;sons\\a.wav", "b;B.WAV"}},
        {"autre section", "[Autre]\r\n_0=a;a.wav\r\n", {"a.wav"}, {}},
        {"blancs et guillemets", "[musiques]\r\n  _0 = \"a;a.wav\"  \r\n", {"a.wav"}, {"a;a.wav"}},
        {"ligne coupee a 149", "[Musiques]\r\n" + longue, {"a.wav"},
         {QString::fromLatin1(longue.mid(3, 149))}},
        {"fichier vide", "", {"a.wav"}, {}},
    };
    for (const auto& c : cas) {
        // Each case gets a fresh application folder, so files from one case never reach the next.
        DossierAppliTemporaire appli;
        cree_theme(QStringLiteral("t"), c.thm, c.entrees);
        EXPECT_EQ(remplies(lit_table_sons(QStringLiteral("t"))), c.attendu) << c.nom;
    }
}

TEST(Themes, ChargeThemeLitLesReglages)
{
    const QByteArray thm = "[Musiques]\r\n_0=demarrage;a.wav\r\n";
    // Expected results: Actif missing, 2 or "0,5" means sound on; 0, abc or empty means sound off.
    // A theme that is absent, has no .thm or is a plain file gives an empty name, sound off and no
    // entries. A theme without a Musiques section keeps its name and sound but has no entries. The
    // section and key names are matched regardless of case.
    const struct {
        const char* nom;
        const char* kvn_ini;     // nullptr: no kvn.ini
        const char* theme;
        bool actif;
        int entrees;
    } cas[] = {
        {"sans kvn.ini", nullptr, "korvane", true, 1},
        {"sans Actif", "[Sons]\r\nTheme=korvane\r\n", "korvane", true, 1},
        {"Actif 0", "[Sons]\r\nActif=0\r\n", "korvane", false, 1},
        {"Actif abc", "[Sons]\r\nActif=abc\r\n", "korvane", false, 1},
        {"Actif vide", "[Sons]\r\nActif=\r\n", "korvane", false, 1},
        {"Actif 2", "[sons]\r\nactif=2\r\n", "korvane", true, 1},
        {"Actif 0,5", "[Sons]\r\nActif=0,5\r\n", "korvane", true, 1},
        {"theme absent", "[Sons]\r\nTheme=absent\r\nActif=1\r\n", "", false, 0},
        {"theme sans fichier .thm", "[Sons]\r\nTheme=vide\r\n", "", false, 0},
        {"theme qui est un fichier", "[Sons]\r\nTheme=simple.txt\r\n", "", false, 0},
        {"theme sans section", "[Sons]\r\nTheme=muet\r\n", "muet", true, 0},
    };
    for (const auto& c : cas) {
        DossierAppliTemporaire appli;
        cree_theme(QStringLiteral("korvane"), thm, {QStringLiteral("a.wav")});
        cree_theme(QStringLiteral("muet"), "[Autre]\r\n");
        QDir().mkpath(dossier_musiques() + QStringLiteral("/vide"));
        ecrit_octets(dossier_musiques() + QStringLiteral("/simple.txt"), "[Musiques]\r\n_0=demarrage;a.wav\r\n");
        // When kvn_ini is nullptr, no settings file is written, and the theme falls back to the
        // one the first case expects.
        if (c.kvn_ini)
            ecrit_octets(chemin_param(), c.kvn_ini);
        charge_theme();
        EXPECT_EQ(theme_courant(), QString::fromLatin1(c.theme)) << c.nom;
        EXPECT_EQ(son_actif(), c.actif) << c.nom;
        EXPECT_EQ(remplies(table_sons()).size(), c.entrees) << c.nom;
    }
}

TEST(Themes, SansThemeLaTableVientDuFichierALaRacineDesMusiques)
{
    DossierAppliTemporaire appli;
    QDir().mkpath(dossier_musiques());
    // The theme folder is missing, so the table comes from ".thm" at the root of musiques, while
    // the theme name stays empty and sound stays off; key _4 lands at index 0.
    ecrit_octets(dossier_musiques() + QStringLiteral("/.thm"), "[Musiques]\r\n_4=demarrage;a.wav\r\n");
    ecrit_octets(dossier_musiques() + QStringLiteral("/a.wav"), "RIFF");
    ecrit_octets(chemin_param(), "[Sons]\r\nTheme=absent\r\n");
    charge_theme();
    EXPECT_EQ(theme_courant(), QString());
    EXPECT_FALSE(son_actif());
    EXPECT_EQ(remplies(table_sons()), QStringList{QStringLiteral("demarrage;a.wav")});
}

TEST(Themes, SauveThemeEcritLesDeuxCles)
{
    DossierAppliTemporaire appli;
    sauve_theme(QStringLiteral("clair"), false);
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QString()), QStringLiteral("clair"));
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QString()), QStringLiteral("0"));
    // The second call replaces both values instead of adding keys, so Sons holds exactly two.
    sauve_theme(QStringLiteral("sombre"), true);
    const FichierIni ini = FichierIni::charge(chemin_param());
    EXPECT_EQ(ini.valeur(QStringLiteral("Sons"), QStringLiteral("Theme")), QStringLiteral("sombre"));
    EXPECT_EQ(ini.valeur(QStringLiteral("Sons"), QStringLiteral("Actif")), QStringLiteral("1"));
    EXPECT_EQ(ini.cles(QStringLiteral("Sons")).size(), 2);
}

class Lecteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Player and output are held through unique_ptr, so one test can destroy the player while
        // it is still registered.
        lecteur_ = std::make_unique<QMediaPlayer>();
        sortie_ = std::make_unique<QAudioOutput>();
        lecteur_->setAudioOutput(sortie_.get());
        fixe_lecteur_sons(lecteur_.get());
        // DEMARRAGE at _20 repeats demarrage with different case, and orphelin's file does not
        // exist. The theme has to exist before charge_theme reads kvn.ini.
        cree_theme(QStringLiteral("t"),
                   "[Musiques]\r\n_0=demarrage;a.wav\r\n_9=valider;v.wav\r\n_20=DEMARRAGE;b.wav\r\n_30=orphelin;absent.wav\r\n",
                   {QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("v.wav")});
        ecrit_octets(chemin_param(), "[Sons]\r\nTheme=t\r\nActif=1\r\n");
        charge_theme();
    }
    void TearDown() override { fixe_lecteur_sons(nullptr); }

    DossierAppliTemporaire appli_;
    std::unique_ptr<QMediaPlayer> lecteur_;
    std::unique_ptr<QAudioOutput> sortie_;
};

TEST_F(Lecteur, JoueSonDonneLeFichierDuThemeAuLecteur)
{
    // The event lookup ignores case, and b.wav from the later key _20 wins over a.wav at _0.
    EXPECT_EQ(fichier_evenement(QStringLiteral("demarrage")), QStringLiteral("b.wav"));
    joue_son(QStringLiteral("Demarrage"));
    EXPECT_EQ(lecteur_->source(), url(QStringLiteral("t"), QStringLiteral("b.wav")));   // the later key wins
    joue_son(QStringLiteral("valider"));
    EXPECT_EQ(lecteur_->source(), url(QStringLiteral("t"), QStringLiteral("v.wav")));   // replaces the sound
    // An unknown event, an event whose entry was dropped and an empty name each leave the source
    // as it was.
    joue_son(QStringLiteral("frmfrettes"));
    joue_son(QStringLiteral("orphelin"));
    joue_son(QString());
    EXPECT_EQ(lecteur_->source(), url(QStringLiteral("t"), QStringLiteral("v.wav")));   // nothing to play
}

TEST_F(Lecteur, SonsCoupesRienNeJoueSaufLEcoute)
{
    // Sound is turned off, and the source is cleared so that an empty source afterwards proves
    // joue_son did nothing.
    applique_sons(QStringLiteral("t"), false);
    lecteur_->setSource(QUrl());
    joue_son(QStringLiteral("valider"));
    EXPECT_TRUE(lecteur_->source().isEmpty());
    EXPECT_EQ(lecteur_->playbackState(), QMediaPlayer::StoppedState);
    // joue_fichier plays even with sounds off.
    joue_fichier(chemin_son(QStringLiteral("t"), QStringLiteral("a.wav")));
    EXPECT_EQ(lecteur_->source(), url(QStringLiteral("t"), QStringLiteral("a.wav")));
}

TEST_F(Lecteur, AppliquerUnThemeRechargeSaTable)
{
    cree_theme(QStringLiteral("autre"), "[Musiques]\r\n_5=demarrage;x.wav\r\n", {QStringLiteral("x.wav")});
    // Applying another theme reloads its table, points the player at its files and saves both
    // keys.
    applique_sons(QStringLiteral("autre"), true);
    EXPECT_EQ(theme_courant(), QStringLiteral("autre"));
    EXPECT_EQ(remplies(table_sons()), QStringList{QStringLiteral("demarrage;x.wav")});
    joue_son(QStringLiteral("demarrage"));
    EXPECT_EQ(lecteur_->source(), url(QStringLiteral("autre"), QStringLiteral("x.wav")));
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QString()), QStringLiteral("autre"));
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QString()), QStringLiteral("1"));
    // Back to the first theme: its own files again.
    applique_sons(QStringLiteral("t"), true);
    joue_son(QStringLiteral("valider"));
    EXPECT_EQ(lecteur_->source(), url(QStringLiteral("t"), QStringLiteral("v.wav")));
}

TEST_F(Lecteur, LecteurSansSortieOuDetruitResteMuet)
{
    // Without an audio output, joue_son still sets the source, but the player stays stopped.
    lecteur_->setAudioOutput(nullptr);
    joue_son(QStringLiteral("valider"));
    EXPECT_EQ(lecteur_->source(), url(QStringLiteral("t"), QStringLiteral("v.wav")));
    EXPECT_EQ(lecteur_->playbackState(), QMediaPlayer::StoppedState);
    // Once the player is destroyed, lecteur_sons reports nullptr. The calls that follow, with no
    // player at all, only have to return without touching it.
    lecteur_.reset();
    EXPECT_EQ(lecteur_sons(), nullptr);
    joue_son(QStringLiteral("valider"));
    arrete_son();
    fixe_lecteur_sons(nullptr);
    joue_son(QStringLiteral("demarrage"));
}
