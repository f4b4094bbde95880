// The duplication screen: its controls, files, fit and zoom, keyboard and scrolling.
#include "aide_form1.h"
#include "dossiers.h"
#include "creation_controle.h"
#include "outils_test.h"
#include <QAbstractButton>
#include "fichier_spec.h"
#include "frmZoom.h"
#include "invites_duplication.h"
#include "outils.h"
#include "outils_duplication.h"
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using aide::Ecran;
using namespace kvn::duplication;

TEST(Form1, CommandesEtBarres)
{
    Ecran e;
    kvn::Form1& f = e.f();
    // A new screen shows the reference drawing with its reference scale, before any picture is
    // open.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Duplication - (calibrage)"));
    EXPECT_EQ(f.chemin_image(), QStringLiteral("Dessin de calibrage"));
    EXPECT_EQ(f.echelle_cm(), 569.7728271484375f);
    const QStringList bulles = {"Mode normal", "Calibrage de l'echelle", "Mesures", "Rafraichir",
                                "Imprimer sur une page", "Imprimer à l'echelle 1", "", "Fermer l'écran"};
    // Toolbar buttons are numbered from 1; the seventh has no tooltip.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(f.bouton_Toolbar1(i)->toolTip(), bulles[i - 1]) << i;
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Panel1"))->toolTip(), QStringLiteral("Distance à partir du centre du dessin."));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Panel2"))->toolTip(), QStringLiteral("Derniere distance mesurée"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Panel3"))->toolTip(), QStringLiteral("Informations/statut"));
    EXPECT_TRUE(f.texte_panneau(4).startsWith(QStringLiteral("Zoom=")));
    EXPECT_EQ(f.bouton_tbarcalibrer(2)->toolTip(), QStringLiteral("Définir le centre de l'image"));
    EXPECT_EQ(f.bouton_Tbarmesures(3)->text(), QStringLiteral("Masquer/démasquer les valeurs des mesures"));

    // The tools of other folders stay off until they are wired.
    QSignalSpy corrections(&f, &kvn::Form1::demande_corrections);
    QSignalSpy une_page(&f, &kvn::Form1::demande_impression_une_page);
    QSignalSpy echelle_un(&f, &kvn::Form1::demande_impression_echelle_un);
    QSignalSpy fermeture(&f, &kvn::Form1::fermeture_dialogues);
    for (int i : {5, 6, 7})
        EXPECT_FALSE(f.bouton_Toolbar1(i)->isEnabled());
    EXPECT_FALSE(f.bouton_Tbarmesures(2)->isEnabled());
    // Triggering a disabled QAction does nothing, so no request is emitted.
    f.bouton_Toolbar1(7)->trigger();
    EXPECT_EQ(corrections.count(), 0);
    // Once enabled, each of the three buttons emits its own request and also fermeture_dialogues,
    // hence the count of three.
    f.active_outils_externes(true);
    f.bouton_Toolbar1(5)->trigger();
    f.bouton_Toolbar1(6)->trigger();
    f.bouton_Toolbar1(7)->trigger();
    EXPECT_EQ(une_page.count(), 1);
    EXPECT_EQ(echelle_un.count(), 1);
    EXPECT_EQ(corrections.count(), 1);
    EXPECT_EQ(fermeture.count(), 3);

    // A small toolbar opens beside its button, and goes with "Mode normal".
    auto* calibrer = f.findChild<QToolBar*>(QStringLiteral("tbarcalibrer"));
    auto* toolbar1 = f.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    // The calibration bar is placed one pixel right of Toolbar1's right edge, level with the
    // button that opened it, in form coordinates.
    f.bouton_Toolbar1(2)->trigger();
    EXPECT_TRUE(calibrer->isVisible());
    EXPECT_EQ(calibrer->x(), toolbar1->geometry().right() + 1);
    EXPECT_EQ(calibrer->y(), toolbar1->widgetForAction(f.bouton_Toolbar1(2))->mapTo(&f, QPoint()).y());
    f.bouton_Toolbar1(1)->trigger();
    EXPECT_FALSE(calibrer->isVisible());
    f.bouton_Toolbar1(3)->trigger();
    EXPECT_TRUE(f.findChild<QToolBar*>(QStringLiteral("Tbarmesures"))->isVisible());
    // Button 3 of the measures bar hides both the bar and the labels.
    f.bouton_Tbarmesures(3)->trigger();
    EXPECT_FALSE(f.findChild<QToolBar*>(QStringLiteral("Tbarmesures"))->isVisible());
    EXPECT_TRUE(f.etiquettes_masquees());

    // Button 8 closes the screen. Processing events lets a deferred deletion happen, after which
    // the QPointer reads null, so either a deleted or a hidden form passes.
    f.bouton_Toolbar1(8)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(e.form.isNull() || !e.form->isVisible());
}

TEST(Form1, AjustementZoomClavierEtDefilement)
{
    Ecran e(QSize(600, 400));   // 9000 × 6000 twips
    kvn::Form1& f = e.f();
    ASSERT_TRUE(f.ouvre_image(e.image(QStringLiteral("grande.bmp"), 3000, 2000)));
    // The picture is fitted: 600 pixels over 3000 gives 20 %, shown with three integer digits and
    // four decimals.
    EXPECT_EQ(f.zoom(), 0.2f);
    EXPECT_EQ(f.texte_panneau(4), QStringLiteral("Zoom=020,0000%"));
    QTest::keyClick(e.vue(), Qt::Key_PageUp);
    EXPECT_EQ(f.zoom(), 0.4f);
    EXPECT_EQ(f.texte_panneau(4), QStringLiteral("Zoom=040,0000%"));
    QTest::keyClick(e.vue(), Qt::Key_PageDown);
    EXPECT_EQ(f.zoom(), 0.4f);           // 20 is not above 25
    // PageDown takes 20 points off and is refused when the result is not above 25: from 60 it
    // gives 40, while 44 would give 24 and so stays.
    f.posit_zoom(60);
    QTest::keyClick(e.vue(), Qt::Key_PageDown);
    EXPECT_FLOAT_EQ(f.zoom(), 0.4f);
    f.posit_zoom(44);
    QTest::keyClick(e.vue(), Qt::Key_PageDown);
    EXPECT_EQ(f.zoom(), 0.44f);          // 24 is not above 25
    // Home goes back to the fitted zoom, and none of the refused steps showed a message.
    QTest::keyClick(e.vue(), Qt::Key_Home);
    EXPECT_EQ(f.zoom(), 0.2f);
    EXPECT_TRUE(e.messages.isEmpty());

    // At 1600 % only the frame's worth of pixels exists.
    f.posit_zoom(1600);
    EXPECT_EQ(f.zoom(), 16.f);
    EXPECT_LE(e.vue()->image().width(), 600);
    EXPECT_LE(e.vue()->image().height(), 400);
    auto* h = f.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* v = f.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    ASSERT_TRUE(h->isVisible());
    ASSERT_TRUE(v->isVisible());
    // The range is in tens of twips: 3000 pixels × 15 twips × 16 is 720 000 twips, less the 9000
    // shown, divided by 10 gives 71 100.
    EXPECT_EQ(h->maximum(), int(std::nearbyint((3000 * 15 * 16 - 9000) / 10.0)));
    // A step is a tenth of the frame: 9000 twips / 10 / 10 = 90, and vertically 6000 gives 60.
    EXPECT_EQ(h->singleStep(), 90);
    QTest::keyClick(e.vue(), Qt::Key_Right);
    EXPECT_EQ(h->value(), 90);
    // The second Left stops at 0 rather than going negative.
    QTest::keyClick(e.vue(), Qt::Key_Left);
    QTest::keyClick(e.vue(), Qt::Key_Left);
    EXPECT_EQ(h->value(), 0);
    QTest::keyClick(e.vue(), Qt::Key_Down);
    EXPECT_EQ(v->value(), 60);
    // Scrolled to the right end: the view's right edge at the frame's, the last column shown.
    h->setValue(h->maximum());
    EXPECT_LE(std::fabs(f.geometrie().gauche() + f.geometrie().largeur() - 9000), 10);
    const QImage& vue = e.vue()->image();
    const int y = 10;
    // The picture row under view row 10: the origin in twips over 15 gives pixels, plus the row
    // and half a pixel for its centre, all divided by the zoom of 16.
    const double picture_y = (e.vue()->origine().y() / 15 + y + 0.5) / 16;
    EXPECT_EQ(vue.pixel(vue.width() - 1, y), f.image().pixel(2999, int(picture_y)));
    // Zoom messages.
    f.posit_zoom(1620);
    ASSERT_EQ(e.messages.size(), 1);
    EXPECT_EQ(e.messages[0], QStringLiteral("1620 est une valeur de zoom incorrecte. \n Plage de valeurs correcte de 10% à 1600%."));
    EXPECT_EQ(f.zoom(), 16.f);
}

TEST(Form1, DialogueZoom)
{
    Ecran e;
    kvn::Form1& f = e.f();
    const float depart = f.zoom();
    struct Cas {
        const char* texte;
        float zoom;
        const char* message;
    };
    // A value below 10 % and plain text are refused with the same message and the zoom kept. A
    // comma decimal is accepted, 12,5 giving 0,125.
    const Cas cas[] = {
        {"5", depart, "5 est une valeur de zoom incorrecte. \n Plage de valeurs correcte de 10% à 1600%."},
        {"abc", depart, "abc est une valeur de zoom incorrecte. \n Plage de valeurs correcte de 10% à 1600%."},
        {"1600", 16.f, nullptr},
        {"12,5", 0.125f, nullptr},
    };
    // Return on the view opens the zoom dialog. Each case checks the field came fully selected, so
    // that typing replaces it, then types its text and clicks OK.
    for (const Cas& c : cas) {
        e.messages.clear();
        QString initial;
        bool selectionne = false;
        e.repond_dialogue(
            [&](QWidget* d) {
                auto* txt = d->findChild<QLineEdit*>(QStringLiteral("txtzoom"));
                initial = txt->text();
                selectionne = txt->selectedText() == txt->text();
                txt->setText(QString::fromUtf8(c.texte));
                kvn::test::clique(d->findChild<QWidget*>(QStringLiteral("okbutton")));
            },
            [&] { QTest::keyClick(e.vue(), Qt::Key_Return); });
        EXPECT_TRUE(selectionne) << c.texte;
        EXPECT_EQ(f.zoom(), c.zoom) << c.texte;
        if (c.message) {
            ASSERT_EQ(e.messages.size(), 1) << c.texte;
            EXPECT_EQ(e.messages[0], QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(e.messages.isEmpty()) << c.texte;
            EXPECT_EQ(f.texte_panneau(4), texte_zoom(c.zoom));
        }
    }
    // Opened again with the keypad Enter, the field shows the current zoom, 12,5, and Escape
    // cancels without changing it.
    e.repond_dialogue(
        [&](QWidget* d) {
            EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtzoom"))->text(), QStringLiteral("12,5"));
            EXPECT_EQ(kvn::legende_controle(d->findChild<QWidget*>(QStringLiteral("cancelbutton"))), QStringLiteral("Abandonner"));
            QTest::keyClick(d, Qt::Key_Escape);
        },
        [&] { QTest::keyClick(e.vue(), Qt::Key_Enter); });
    EXPECT_EQ(f.zoom(), 0.125f);
}

TEST(Form1, FichiersDuTrace)
{
    Ecran e;
    kvn::Form1& f = e.f();
    // Saving before any picture: a message, and no ".spec" anywhere.
    const bool racine_avant = QFile::exists(QStringLiteral("/.spec"));
    f.findChild<QAction*>(QStringLiteral("men_sauvegarder"))->trigger();
    ASSERT_EQ(e.messages.size(), 1);
    EXPECT_TRUE(e.messages[0].contains(QStringLiteral("Aucune image")));
    EXPECT_EQ(QFile::exists(QStringLiteral("/.spec")), racine_avant);

    // Open through the file dialog; cancelling it changes nothing.
    const QString photo = e.image(QStringLiteral("photo.jpg"), 400, 300);
    QString dossier_dialogue;
    // Returning no path, as a cancelled dialog does, leaves the screen unchanged; the hook also
    // records the folder the dialog opens in.
    kvn::duplication::fixe_choisit_fichier([&](QWidget*, const QString& d, const QString&) {
        dossier_dialogue = d;
        return QString();
    });
    f.findChild<QAction*>(QStringLiteral("mnu_ouvrir"))->trigger();
    EXPECT_EQ(dossier_dialogue, kvn::dossier_datas());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Duplication - (calibrage)"));
    kvn::duplication::fixe_choisit_fichier([&](QWidget*, const QString&, const QString&) { return photo; });
    f.findChild<QAction*>(QStringLiteral("mnu_ouvrir"))->trigger();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Duplication - (") + photo + u')');
    // No .spec: the centre and segment of the reference drawing stay.
    EXPECT_EQ(f.centrex(), 3427.5f);
    EXPECT_EQ(f.tailledebx(), 3420.1298828125f);

    // A scale set now, to check below that it outlives a change of picture.
    f.fixe_echelle_cm(500);
    // Two drags make the two vectors saved below.
    e.glisse(300, 300, 1500, 900);
    e.glisse(600, 300, 600, 1200);
    f.bouton_tbarcalibrer(3)->trigger();   // mirrored
    // The corner pixel after mirroring, to compare when the picture is reopened.
    const QRgb coin = f.image().pixel(0, 0);
    f.findChild<QAction*>(QStringLiteral("men_sauvegarder"))->trigger();
    // The trace is saved beside the picture, named after it.
    const QString spec = e.dossier.filePath(QStringLiteral("photo.spec"));
    ASSERT_TRUE(QFile::exists(spec));
    const QByteArray octets = kvn::test::lit_octets(spec);
    EXPECT_TRUE(octets.contains("Nbvecteurs=2"));
    EXPECT_TRUE(octets.contains("inverse=True"));

    // Another picture without a .spec: the vectors go, the scale stays.
    const QString autre = e.image(QStringLiteral("autre.bmp"), 200, 100);
    ASSERT_TRUE(f.ouvre_image(autre));
    EXPECT_EQ(f.document().nombre_vecteurs(), 0);
    EXPECT_FALSE(f.inverse());
    EXPECT_EQ(f.echelle_cm(), 500.f);

    // Back to the first: vectors and mirror come back.
    ASSERT_TRUE(f.ouvre_image(photo));
    EXPECT_EQ(f.document().nombre_vecteurs(), 2);
    EXPECT_TRUE(f.inverse());
    // Reopening applies the saved mirror to the picture again and rebuilds one label per vector.
    EXPECT_EQ(f.image().pixel(0, 0), coin);
    EXPECT_EQ(f.lblvect().size(), 2u);

    // A picture that cannot be read: a message, and the document stays whole.
    const QString abime = e.dossier.filePath(QStringLiteral("abime.bmp"));
    // The first 60 bytes of a BMP make a file that cannot be read.
    kvn::test::ecrit_octets(abime, kvn::test::lit_octets(autre).left(60));
    e.messages.clear();
    const QImage avant = f.image();
    EXPECT_FALSE(f.ouvre_image(abime));
    ASSERT_EQ(e.messages.size(), 1);
    EXPECT_TRUE(e.messages[0].contains(QStringLiteral("abime.bmp")));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Duplication - (") + photo + u')');
    EXPECT_EQ(f.chemin_image(), photo);
    EXPECT_EQ(f.image(), avant);
    EXPECT_EQ(f.document().nombre_vecteurs(), 2);
}

TEST(Form1, SpecEnMajuscules)
{
    Ecran e;
    const QString photo = e.image(QStringLiteral("manche.bmp"), 120, 90);
    // Only an upper-case .SPEC exists beside the picture. It is found, read, and later saved over
    // rather than beside a new lower-case file.
    kvn::test::ecrit_octets(e.dossier.filePath(QStringLiteral("manche.SPEC")),
                            "[calibrage]\r\ncentrex=12,5\r\n[Mesures]\r\nNbvecteurs=1\r\n[Vecteur_1]\r\nNom=Sillet\r\n");
    ASSERT_TRUE(e.f().ouvre_image(photo));
    EXPECT_EQ(e.f().centrex(), 12.5f);
    ASSERT_EQ(e.f().document().nombre_vecteurs(), 1);
    EXPECT_EQ(e.f().document().vecteurs[0].Nom, QStringLiteral("Sillet"));
    e.f().men_sauvegarder_Click();
    EXPECT_FALSE(QFile::exists(e.dossier.filePath(QStringLiteral("manche.spec"))));
    // centrey= can appear only through the save, so the upper-case file was the one rewritten.
    EXPECT_TRUE(kvn::test::lit_octets(e.dossier.filePath(QStringLiteral("manche.SPEC"))).contains("centrey="));
}

TEST(Form1, OutilDuMenuPrincipal)
{
    QWidget ecran;
    // Tools are registered before one is looked up by its menu name.
    kvn::enregistre_outils_duplication();
    const kvn::OuvreOutil ouvre = kvn::outil(QStringLiteral("men_duplication_photo"));
    ASSERT_TRUE(ouvre);
    // The tool opens the screen as a child of the given widget, yet as its own window.
    ouvre(&ecran);
    auto* f = ecran.findChild<kvn::Form1*>();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isWindow());
    ouvre(&ecran);                                   // the open screen comes to the front
    EXPECT_EQ(ecran.findChildren<kvn::Form1*>().size(), 1);
    f->close();
}
