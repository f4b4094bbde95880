// The About box: captions, version, background, the system-information button, and the
// shell's menu entries.
#include "frmAbout.h"
#include "frmOptions.h"
#include "outils.h"
#include "outils_shell.h"
#include "dialogues_test.h"
#include "outils_test.h"
#include "zone_dessin.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;

namespace {

// PATH set to a folder of our own for the life of the object.
class CheminTemporaire {
public:
    // Saves PATH before replacing it with the temporary folder, so the destructor can put the old
    // value back. While the object lives, only programs written by programme() can be found, and
    // that is how a test makes every system-information program absent.
    CheminTemporaire() : ancien_(qgetenv("PATH")) { qputenv("PATH", dossier_.path().toLocal8Bit()); }
    ~CheminTemporaire() { qputenv("PATH", ancien_); }
    // Writes a shell script that only exits 0 and gives its owner read, write and execute rights,
    // so a PATH lookup takes it for a program. Returns the full path, which the tests compare with
    // what programme_infos_systeme returns.
    QString programme(const QString& nom)
    {
        const QString chemin = dossier_.path() + u'/' + nom;
        kvn::test::ecrit_octets(chemin, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return chemin;
    }
private:
    // The folder and everything in it is removed when the object dies, after the destructor body
    // has already restored PATH.
    QTemporaryDir dossier_;
    QByteArray ancien_;
};

} // namespace

TEST(frmAbout, LegendesEtVersion)
{
    frmAbout f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("À propos de Korvane"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.1.0"));
    const QStringList description = f.findChild<QLabel*>(QStringLiteral("lblDescription"))->text().split(u'\n');
    ASSERT_EQ(description.size(), 2);
    EXPECT_EQ(description[0], QStringLiteral("Korvane a été développé pour et grâce au forum de discussion sur la lutherie"));
    EXPECT_FALSE(description[1].isEmpty());
    const QString avertissement = f.findChild<QLabel*>(QStringLiteral("lblDisclaimer"))->text();
    EXPECT_TRUE(avertissement.startsWith(QStringLiteral(
        "Avertissement: Ce programme a été développé par un amateur de lutherie, pour toute proposition "
        "d'amélioration contacter : ")));
    EXPECT_TRUE(avertissement.endsWith(QString::fromLatin1(k_adresse_contact)));
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
    // Two separator frames share the name Line1, so findChildren counts them where findChild would
    // see only one.
    EXPECT_EQ(f.findChildren<QFrame*>(QStringLiteral("Line1")).size(), 2);
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->text(), QStringLiteral("&Infos système..."));

    // Bright blue in the top-left corner, fading to black towards the bottom-right.
    const QImage& fond = f.findChild<ZoneDessin*>(QStringLiteral("fond"))->image();
    ASSERT_EQ(fond.size(), f.size());
    // Samples one pixel in from the top-left and bottom-right corners, at (1, 1) and (width - 2,
    // height - 2), to keep off the outer row and column.
    const QColor haut = fond.pixelColor(1, 1), bas = fond.pixelColor(fond.width() - 2, fond.height() - 2);
    EXPECT_GT(haut.blue(), 240);
    EXPECT_EQ(haut.red(), 0);
    EXPECT_EQ(haut.green(), 0);
    EXPECT_LT(bas.blue(), 15);

    // Clicking OK hides the box.
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

TEST(frmAbout, SansProgrammeInfosSystemeLeMessageSeulement)
{
    // PATH now holds an empty folder, so no candidate program is found and the lookup returns an
    // empty string.
    CheminTemporaire chemin;
    EXPECT_EQ(programme_infos_systeme(), QString());
    test::DialoguesTest dialogues;
    frmAbout f;
    f.show();
    // With no program, the button shows one message, read back through dialogues, and the About
    // box stays open.
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
    EXPECT_EQ(dialogues.messages(), QStringList{QStringLiteral("Les informations système ne sont pas disponibles actuellement")});
    EXPECT_TRUE(f.isVisible());
}

TEST(frmAbout, ProgrammeInfosSystemeCherheDansLeChemin)
{
    CheminTemporaire chemin;
    const QString kinfo = chemin.programme(QStringLiteral("kinfocenter"));
    EXPECT_EQ(programme_infos_systeme(), kinfo);
    // kinfocenter alone is the result; once hardinfo also exists, hardinfo is returned, so
    // hardinfo comes before kinfocenter in the search order.
    const QString hardinfo = chemin.programme(QStringLiteral("hardinfo"));
    EXPECT_EQ(programme_infos_systeme(), hardinfo);   // the first of the list wins
}

TEST(OutilsShell, ParametresEtAProposOuvrentLeursDialoguesModaux)
{
    // Registers the shell tools so that outil() can find an opener by its menu name.
    enregistre_outils_shell();
    QWidget ecran;
    ecran.show();
    for (const char* menu : {"men_param", "men_apropos"}) {
        const OuvreOutil ouvre = outil(QString::fromLatin1(menu));
        ASSERT_TRUE(bool(ouvre)) << menu;
        QString ouverte;
        // Armed before ouvre is called, because ouvre blocks in the modal loop. The callback
        // records the dialog's name, checks that it is modal and rejects it, which ends the loop.
        test::quand_visible<QDialog>([&](QDialog* d) {
            ouverte = d->objectName();
            EXPECT_TRUE(d->isModal());
            d->reject();
        });
        ouvre(&ecran);   // returns once the modal dialog is closed
        // men_param must open frmOptions and men_apropos must open frmAbout.
        EXPECT_EQ(ouverte, QString::fromLatin1(std::string_view(menu) == "men_param" ? "frmOptions" : "frmAbout"));
    }
}
