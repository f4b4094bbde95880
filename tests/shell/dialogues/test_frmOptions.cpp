// The options dialog driven like a user would: themes, sound switch, preview and tabs.
#include "dossiers.h"
#include "frmOptions.h"
#include "ini.h"
#include "outils_test.h"
#include "sons.h"
#include <QAudioOutput>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace kvn;
using kvn::test::ecrit_octets;
using kvn::test::lit_octets;

namespace {

// Copies the item texts in order, so a whole list is checked with one EXPECT_EQ.
QStringList elements(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

QStringList elements(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

// The URL the player is expected to receive: theme folder and file under dossier_musiques, turned
// into a local-file URL.
QUrl url(const QString& theme, const QString& fichier)
{
    return QUrl::fromLocalFile(dossier_musiques() + u'/' + theme + u'/' + fichier);
}

class Options : public ::testing::Test {
protected:
    // Routes sounds to this fixture's player, then builds two themes. alpha maps four events, but
    // rien.wav is never created; beta maps two. A plain file and a hidden folder sit beside them:
    // the combo lists fichier.txt but not .cache.
    void SetUp() override
    {
        lecteur_.setAudioOutput(&sortie_);
        fixe_lecteur_sons(&lecteur_);
        theme(QStringLiteral("alpha"),
              "[Musiques]\r\n_0=demarrage;alpha.wav\r\n_1=frmoptions;ouvre.wav\r\n_2=impression;imprime.wav\r\n_3=absent;rien.wav\r\n",
              {QStringLiteral("alpha.wav"), QStringLiteral("ouvre.wav"), QStringLiteral("imprime.wav")});
        theme(QStringLiteral("beta"), "[Musiques]\r\n_0=demarrage;beta.wav\r\n_8=valider;ok.wav\r\n",
              {QStringLiteral("beta.wav"), QStringLiteral("ok.wav")});
        ecrit_octets(dossier_musiques() + QStringLiteral("/fichier.txt"), "x");
        QDir().mkpath(dossier_musiques() + QStringLiteral("/.cache"));
    }
    // Detaches the player before the fixture's QMediaPlayer is destroyed.
    void TearDown() override { fixe_lecteur_sons(nullptr); }

    // Makes folder nom holding nom.thm with the given bytes, and each listed file with four
    // placeholder bytes.
    static void theme(const QString& nom, const QByteArray& thm, const QStringList& fichiers)
    {
        const QString d = dossier_musiques() + u'/' + nom;
        QDir().mkpath(d);
        ecrit_octets(d + u'/' + nom + QStringLiteral(".thm"), thm);
        for (const QString& f : fichiers)
            ecrit_octets(d + u'/' + f, "RIFF");
    }
    // kvn.ini has to be written before charge_theme reads the Sons settings, so each test calls
    // this before it builds a dialog.
    static void demarre(const QByteArray& kvn_ini)
    {
        ecrit_octets(chemin_param(), kvn_ini);
        charge_theme();
    }
    // Finds a child by object name. A missing one is reported under its name, but the test goes on
    // with nullptr.
    template <class T>
    static T* controle(frmOptions& f, const char* nom)
    {
        T* c = f.findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    // The four pages share the name picOptions and are told apart by their Index property; returns
    // nullptr when no page has index i.
    static QWidget* page(frmOptions& f, int i)
    {
        for (QWidget* p : f.findChildren<QWidget*>(QStringLiteral("picOptions")))
            if (p->property("Index").toInt() == i)
                return p;
        return nullptr;
    }
    // Keyboard input in the tests below goes to the active window, so the test stops if the dialog
    // never becomes active.
    static void montre(frmOptions& f)
    {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    kvn::test::DossierAppliTemporaire appli_;
    QMediaPlayer lecteur_;
    QAudioOutput sortie_;
};

} // namespace

TEST_F(Options, OuvertureMontreLeThemeCourant)
{
    // Theme beta with Actif=0. The combo lists both themes and fichier.txt but not .cache, and
    // only beta's two events appear.
    demarre("[Sons]\r\nTheme=beta\r\nActif=0\r\n");
    frmOptions f;
    montre(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(f.objectName(), QStringLiteral("frmOptions"));
    auto* cmb = controle<QComboBox>(f, "cmbthemes");
    auto* lst = controle<QListWidget>(f, "lstsons");
    EXPECT_EQ(elements(cmb), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("fichier.txt")}));
    EXPECT_EQ(cmb->currentText(), QStringLiteral("beta"));
    EXPECT_EQ(elements(lst), (QStringList{QStringLiteral("demarrage = beta.wav"), QStringLiteral("valider = ok.wav")}));
    // The box reads "Désactiver la musique", so it is checked exactly when sound is off (Actif=0
    // here).
    EXPECT_TRUE(controle<QCheckBox>(f, "Check1")->isChecked());
    EXPECT_EQ(controle<QCheckBox>(f, "Check1")->text(), QStringLiteral("Désactiver la musique"));
    EXPECT_EQ(controle<QLabel>(f, "Label1")->text(), QStringLiteral("Thème :"));
    EXPECT_EQ(controle<QLabel>(f, "Label2")->text(), QStringLiteral("Evènements supportés :"));
    EXPECT_EQ(controle<QPushButton>(f, "cmdOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(controle<QPushButton>(f, "cmdCancel")->text(), QStringLiteral("Annuler"));
    auto* appliquer = controle<QPushButton>(f, "cmdApply");
    EXPECT_EQ(appliquer->text(), QStringLiteral("Appliquer"));
    EXPECT_EQ(controle<QTabBar>(f, "tbsOptions")->tabText(0), QStringLiteral("Comportement sonore"));
    // Page 0 in place at (210, 630) twips; the sample pages out of sight and disabled.
    EXPECT_EQ(page(f, 0)->pos(), QPoint(14, 42));
    EXPECT_TRUE(page(f, 0)->isEnabled());
    // Every page other than the current one is parked at x = -1333 and disabled.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(page(f, i)->x(), -1333) << i;
        EXPECT_FALSE(page(f, i)->isEnabled()) << i;
    }
    // 200 twips right of "Appliquer", 500 twips below it.
    EXPECT_EQ(f.width(), appliquer->geometry().right() + 1 + 13);
    EXPECT_EQ(f.height(), appliquer->geometry().bottom() + 1 + 33);
    // Sounds off: opening played nothing.
    EXPECT_TRUE(lecteur_.source().isEmpty());
}

TEST_F(Options, OuverturePlaySonEvenement)
{
    // Without Actif, sound is on, so merely constructing the dialog plays alpha's frmoptions
    // event, ouvre.wav, even before it is shown.
    demarre("[Sons]\r\nTheme=alpha\r\n");
    frmOptions f;
    EXPECT_EQ(lecteur_.source(), url(QStringLiteral("alpha"), QStringLiteral("ouvre.wav")));
}

TEST_F(Options, ChoisirCocherAppliquerPuisRouvrir)
{
    demarre("[Sons]\r\nTheme=beta\r\nActif=0\r\n");
    {
        frmOptions f;
        montre(f);
        auto* cmb = controle<QComboBox>(f, "cmbthemes");
        cmb->setFocus();
        // Up moves from beta to alpha, the item above it. The list follows the choice and lists
        // three events, because alpha's "absent" event points at a file that does not exist.
        QTest::keyClick(cmb, Qt::Key_Up);
        ASSERT_EQ(cmb->currentText(), QStringLiteral("alpha"));
        EXPECT_EQ(elements(controle<QListWidget>(f, "lstsons")),
                  (QStringList{QStringLiteral("demarrage = alpha.wav"), QStringLiteral("frmoptions = ouvre.wav"),
                               QStringLiteral("impression = imprime.wav")}));
        // Unchecking the box turns sound on.
        QTest::mouseClick(controle<QCheckBox>(f, "Check1"), Qt::LeftButton);
        EXPECT_FALSE(controle<QCheckBox>(f, "Check1")->isChecked());
        QTest::mouseClick(controle<QPushButton>(f, "cmdApply"), Qt::LeftButton);

        // Applied at once: settings, kvn.ini and the event table of the new theme.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(theme_courant(), QStringLiteral("alpha"));
        EXPECT_TRUE(son_actif());
        EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QString()), QStringLiteral("alpha"));
        EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QString()), QStringLiteral("1"));
        joue_son(QStringLiteral("demarrage"));
        EXPECT_EQ(lecteur_.source(), url(QStringLiteral("alpha"), QStringLiteral("alpha.wav")));

        // Cancel after Apply closes the dialog as Rejected but does not undo what Apply already
        // saved, as the dialogs reopened below show.
        QTest::mouseClick(controle<QPushButton>(f, "cmdCancel"), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    // The first pass uses the settings already in memory; the second reloads them from kvn.ini.
    // Both must show alpha, sound on and three events.
    for (int demarrage = 0; demarrage < 2; ++demarrage) {
        if (demarrage == 1)
            charge_theme();   // the next run reads the same
        frmOptions g;
        montre(g);
        EXPECT_EQ(controle<QComboBox>(g, "cmbthemes")->currentText(), QStringLiteral("alpha"));
        EXPECT_FALSE(controle<QCheckBox>(g, "Check1")->isChecked());
        EXPECT_EQ(controle<QListWidget>(g, "lstsons")->count(), 3);
    }
}

TEST_F(Options, AnnulerNAppliqueRienOKAppliqueEtFerme)
{
    demarre("[Sons]\r\nTheme=beta\r\nActif=0\r\n");
    // kvn.ini is captured byte for byte to prove that Cancel writes nothing.
    const QByteArray avant = lit_octets(chemin_param());
    {
        frmOptions f;
        montre(f);
        controle<QComboBox>(f, "cmbthemes")->setFocus();
        QTest::keyClick(controle<QComboBox>(f, "cmbthemes"), Qt::Key_Up);
        QTest::mouseClick(controle<QCheckBox>(f, "Check1"), Qt::LeftButton);
        QTest::mouseClick(controle<QPushButton>(f, "cmdCancel"), Qt::LeftButton);
        EXPECT_EQ(lit_octets(chemin_param()), avant);
        EXPECT_EQ(theme_courant(), QStringLiteral("beta"));
        EXPECT_FALSE(son_actif());
    }
    // This dialog opens on beta with sound off; checking the box and pressing OK turns sound on,
    // keeps beta and closes the dialog as Accepted.
    frmOptions f;
    montre(f);
    QTest::mouseClick(controle<QCheckBox>(f, "Check1"), Qt::LeftButton);
    QTest::mouseClick(controle<QPushButton>(f, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(son_actif());
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Actif"), QString()), QStringLiteral("1"));
    EXPECT_EQ(lit_param(QStringLiteral("Sons"), QStringLiteral("Theme"), QString()), QStringLiteral("beta"));
}

TEST_F(Options, DoubleClicEcouteMemeSonsCoupes)
{
    demarre("[Sons]\r\nTheme=beta\r\nActif=0\r\n");
    frmOptions f;
    montre(f);
    auto* lst = controle<QListWidget>(f, "lstsons");
    // Item 1 of beta's list is "valider = ok.wav". A single click selects it, then a double click
    // plays it.
    const QRect r = lst->visualItemRect(lst->item(1));
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(lecteur_.source(), url(QStringLiteral("beta"), QStringLiteral("ok.wav")));
    // Listening works even with sounds off and leaves son_actif unchanged.
    EXPECT_FALSE(son_actif());
}

TEST_F(Options, OngletsEtControleTab)
{
    demarre("[Sons]\r\nTheme=alpha\r\nActif=1\r\n");
    frmOptions f;
    montre(f);
    auto* onglets = controle<QTabBar>(f, "tbsOptions");
    ASSERT_EQ(onglets->count(), 4);
    // The source is cleared so that a non-empty source afterwards proves the tab change played
    // something.
    lecteur_.setSource(QUrl());
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    ASSERT_EQ(onglets->currentIndex(), 1);
    EXPECT_EQ(page(f, 1)->pos(), QPoint(14, 42));
    EXPECT_TRUE(page(f, 1)->isEnabled());
    EXPECT_EQ(page(f, 0)->x(), -1333);
    EXPECT_FALSE(page(f, 0)->isEnabled());
    // Moving to tab 1 plays alpha's impression event.
    EXPECT_EQ(lecteur_.source(), url(QStringLiteral("alpha"), QStringLiteral("imprime.wav")));

    lecteur_.setSource(QUrl());
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(2).center());
    EXPECT_EQ(onglets->currentIndex(), 2);
    // Tab 2 has no sound of its own.
    EXPECT_TRUE(lecteur_.source().isEmpty());
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    // Ctrl+Tab goes to the focused widget, or to the dialog when nothing has focus. Each press
    // moves one tab forward, and from the last tab (3) it wraps to 0.
    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(onglets->currentIndex(), 3);
    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(onglets->currentIndex(), 0);
    EXPECT_EQ(page(f, 0)->pos(), QPoint(14, 42));
    EXPECT_TRUE(page(f, 0)->isEnabled());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(page(f, i)->isEnabled()) << i;
    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(onglets->currentIndex(), 1);
    // Reaching tab 1 by keyboard plays the same sound as a mouse click does.
    EXPECT_EQ(lecteur_.source(), url(QStringLiteral("alpha"), QStringLiteral("imprime.wav")));
}

TEST_F(Options, ThemeManquantRienDeChoisi)
{
    demarre("[Sons]\r\nTheme=disparu\r\nActif=1\r\n");
    frmOptions f;
    montre(f);
    // When the saved theme is missing, nothing is selected and the list stays empty. The box is
    // checked because loading the missing theme leaves sound off.
    EXPECT_EQ(controle<QComboBox>(f, "cmbthemes")->currentIndex(), -1);
    EXPECT_EQ(controle<QListWidget>(f, "lstsons")->count(), 0);
    EXPECT_TRUE(controle<QCheckBox>(f, "Check1")->isChecked());
}
