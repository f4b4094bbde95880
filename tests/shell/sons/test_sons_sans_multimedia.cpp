// Run with QT_MEDIA_BACKEND naming no installed back end: Qt would abort on creating a
// media player, so the program must start without one and stay usable and silent.
#include "Ecranpal.h"
#include "frmAbout.h"
#include "frmOptions.h"
#include "ini.h"
#include "outils_test.h"
#include "sons.h"
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;
using kvn::test::ecrit_octets;

TEST(SansMultimedia, LeProgrammeDemarreUtilisableEtMuet)
{
    // The run must set the back-end variable to a name that matches no installed back end.
    // Otherwise the null-player checks below would not exercise the no-multimedia path.
    ASSERT_EQ(qgetenv("QT_MEDIA_BACKEND"), QByteArray("kvn_aucun"));
    EXPECT_FALSE(multimedia_disponible());

    // The program folder holds a theme "t" whose table maps two events to a four-byte file with
    // only a RIFF tag, and a kvn.ini that selects theme "t" with sound on.
    QTemporaryDir prog;
    const QString theme = prog.path() + QStringLiteral("/musiques/t");
    QDir().mkpath(theme);
    ecrit_octets(theme + QStringLiteral("/t.thm"), "[Musiques]\r\n_0=demarrage;a.wav\r\n_1=frmoptions;a.wav\r\n");
    ecrit_octets(theme + QStringLiteral("/a.wav"), "RIFF");
    ecrit_octets(prog.path() + QStringLiteral("/kvn.ini"), "[Sons]\r\nTheme=t\r\nActif=1\r\n");

    Ecranpal ecran(prog.path());
    ecran.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
    EXPECT_TRUE(ecran.demarrage_fait());
    // With no back end, neither the main screen nor the sound module holds a player, yet the theme
    // name and the on switch are still read from kvn.ini.
    EXPECT_EQ(ecran.MediaPlayer1(), nullptr);
    EXPECT_EQ(lecteur_sons(), nullptr);
    EXPECT_EQ(theme_courant(), QStringLiteral("t"));
    EXPECT_TRUE(son_actif());
    // Playing an event without a player has to return quietly: no crash and nothing heard.
    joue_son(QStringLiteral("demarrage"));

    frmOptions options(&ecran);
    options.show();
    auto* liste = options.findChild<QListWidget*>(QStringLiteral("lstsons"));
    ASSERT_NE(liste, nullptr);
    // Two rows, one for each line of the theme table written above.
    ASSERT_EQ(liste->count(), 2);
    liste->setCurrentRow(0);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    QTest::mouseClick(options.findChild<QCheckBox*>(QStringLiteral("Check1")), Qt::LeftButton);
    // Clicking Check1 and then Apply is expected to turn sound off both in memory and in the Sons
    // section of kvn.ini, even with no player to stop.
    QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("cmdApply")), Qt::LeftButton);
    EXPECT_FALSE(son_actif());
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QString()), QStringLiteral("0"));

    frmAbout apropos(&ecran);
    apropos.show();
    EXPECT_TRUE(apropos.isVisible());
}
