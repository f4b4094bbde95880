// The tracing as the user keeps it: the scale saved with it, the question before unsaved
// work is dropped, undo and redo of every change.
#include "aide_form1.h"
#include "annulation_trace.h"
#include "frmRedresser.h"
#include "photo_inclinee.h"
#include "saisie.h"
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include "dossiers.h"
#include "ini.h"
#include "invites_duplication.h"
#include "vue.h"
#include <QImageReader>
#include <QLineEdit>
#include <QToolBar>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

using aide::Ecran;
using kvn::ChoixModifications;
using kvn::test::DialoguesTest;
using namespace kvn::duplication;
using kvn::duplication::VueCoins;

namespace {
// A 600 × 400 picture at zoom 100 % in a 640 × 440 frame.
struct EcranPhoto : Ecran {
    // Path of the generated picture; `spec()` and the tests' expected titles and messages are
    // built from it.
    QString photo;
    // The default name matters: several tests below look for « caisse.png » and « caisse.spec » in
    // titles, questions and messages.
    explicit EcranPhoto(const QString& nom = QStringLiteral("caisse.png")) : Ecran(QSize(640, 440))
    {
        photo = image(nom, 600, 400);
        // EXPECT rather than ASSERT, because a constructor cannot return early the way ASSERT
        // needs; a failed opening is reported and the test goes on.
        EXPECT_TRUE(f().ouvre_image(photo));
        f().posit_zoom(100);
    }
    // The tracing file sits beside the picture with the same base name: …/caisse.png gives
    // …/caisse.spec. `completeBaseName` drops only the last suffix, so "a.b.png" would give
    // "a.b.spec".
    QString spec() const { return QFileInfo(photo).path() + u'/' + QFileInfo(photo).completeBaseName() + QStringLiteral(".spec"); }
    // The calibration label being shown is the only sign these tests read for "scale not
    // calibrated for this picture".
    bool non_calibree() { return f().findChild<QLabel*>(QStringLiteral("lblcalibrage"))->isVisible(); }
    // Calibrates on a horizontal drag of `twips` answered with `reponse`.
    void calibre(double twips, const QString& reponse_texte)
    {
        // Button 1 of the calibration bar puts the screen into calibration mode, so the next drag
        // is a reference length rather than a measure.
        f().bouton_tbarcalibrer(1)->trigger();
        // Set before the drag, because the length question is asked while the drag's release is
        // being handled.
        reponse = reponse_texte;
        // A horizontal drag of `twips` at y = 600; e.g. 3000 twips answered "5" gives 3000 / 5 =
        // 600 twips per centimetre.
        glisse(300, 600, 300 + twips, 600);
    }
};
} // namespace

TEST(Releve, EchelleEnregistreeAvecLeReleve)
{
    EcranPhoto e;
    kvn::Form1& f = e.f();
    // No tracing yet: the scale is the previous one, and the status bar says so in red.
    EXPECT_FALSE(f.echelle_calibree());
    EXPECT_TRUE(e.non_calibree());
    EXPECT_FALSE(f.avertissement_calibrage().isEmpty());
    // The warning names the picture it is about.
    EXPECT_TRUE(f.avertissement_calibrage().contains(QStringLiteral("caisse.png")));
    const QString rouge = f.findChild<QLabel*>(QStringLiteral("lblcalibrage"))->styleSheet();
    EXPECT_TRUE(rouge.contains(QStringLiteral("#c00000")));

    e.calibre(3000, QStringLiteral("5"));                 // 600 twips per centimetre
    EXPECT_EQ(f.echelle_cm(), 600.f);
    EXPECT_TRUE(f.echelle_calibree());
    EXPECT_FALSE(e.non_calibree());
    EXPECT_TRUE(f.avertissement_calibrage().isEmpty());
    // 3960 − 300 = 3660 twips, and 3660 / 600 = 6.1 cm. Panel 2 shows two decimals with a comma.
    e.glisse(300, 1200, 3960, 1200);                      // 6,1 cm
    EXPECT_EQ(f.texte_panneau(2), QStringLiteral("6,10 Cm"));
    f.men_sauvegarder_Click();
    // The scale is written as its own line, with CRLF, just before the [Mesures] section.
    EXPECT_TRUE(kvn::test::lit_octets(e.spec()).contains("echelle_cm=600\r\n[Mesures]"));

    // Another picture calibrated elsewhere, then back: the tracing's own scale returns.
    const QString autre = e.image(QStringLiteral("autre.png"), 300, 200);
    // No answer is queued: the tracing was just saved, so opening another picture asks nothing.
    ASSERT_TRUE(f.ouvre_image(autre));
    // The scale carries over to the new picture, but the label shows it is not calibrated for it.
    EXPECT_EQ(f.echelle_cm(), 600.f);                     // kept, but only as a guess
    EXPECT_TRUE(e.non_calibree());
    // 1500 twips for 1 cm gives 1500, which differs from the saved 600.
    e.calibre(1500, QStringLiteral("1"));
    EXPECT_NE(f.echelle_cm(), 600.f);
    EXPECT_FALSE(e.non_calibree());
    // Calibrating autre.png changed its tracing, so going back to the first picture asks first;
    // the answer is queued here.
    e.dialogues.choix.push_back(ChoixModifications::NePasEnregistrer);
    ASSERT_TRUE(f.ouvre_image(e.photo));
    // The scale comes back from caisse.spec rather than from the last calibration, and counts as
    // calibrated again.
    EXPECT_EQ(f.echelle_cm(), 600.f);
    EXPECT_FALSE(e.non_calibree());
    // The vector saved earlier is reloaded; its label uses four decimals, where panel 2 uses two.
    EXPECT_EQ(f.lblvect().at(0).texte, QStringLiteral("6,1000Cm"));
}

TEST(Releve, QuestionAvantDAbandonnerLesModifications)
{
    struct Cas {
        const char* nom;
        ChoixModifications choix;
        bool ouvert;        // the other picture is opened
        bool enregistre;    // the tracing was saved
    };
    // One case per button of the question. `ouvert` and `enregistre` are what each answer must
    // lead to.
    const Cas cas[] = {
        {"Enregistrer", ChoixModifications::Enregistrer, true, true},
        {"Ne pas enregistrer", ChoixModifications::NePasEnregistrer, true, false},
        {"Annuler", ChoixModifications::Annuler, false, false},
    };
    for (const Cas& c : cas) {
        EcranPhoto e;
        kvn::Form1& f = e.f();
        // The window title is the product name followed by the picture path in brackets; " *" is
        // added while there are unsaved changes.
        const QString titre = QStringLiteral("Duplication - (") + e.photo + u')';
        EXPECT_EQ(f.windowTitle(), titre);
        EXPECT_FALSE(f.modifie());
        // A single measuring drag is enough to make the tracing changed.
        e.glisse(300, 300, 1500, 300);
        EXPECT_TRUE(f.modifie()) << c.nom;
        EXPECT_EQ(f.windowTitle(), titre + QStringLiteral(" *"));
        const QString autre = e.image(QStringLiteral("autre.png"), 60, 40);
        // Queued before `ouvre_image`, which asks the question itself and returns false when the
        // answer is Annuler.
        e.dialogues.choix.push_back(c.choix);
        EXPECT_EQ(f.ouvre_image(autre), c.ouvert) << c.nom;
        // Exactly one question per opening, whatever the answer.
        ASSERT_EQ(e.dialogues.nombre(DialoguesTest::Sorte::Modifications), 1) << c.nom;
        EXPECT_EQ(e.dialogues.derniere(DialoguesTest::Sorte::Modifications)->texte,
                  QStringLiteral("Enregistrer les modifications du relevé de « caisse.png » ?"));
        // Only "Enregistrer" writes caisse.spec; the other two leave no file.
        EXPECT_EQ(QFile::exists(e.spec()), c.enregistre) << c.nom;
        EXPECT_EQ(f.chemin_image(), c.ouvert ? QFileInfo(autre).absoluteFilePath() : e.photo) << c.nom;
        // The newly opened picture starts with no vectors. After a cancel, the one vector drawn is
        // still there.
        EXPECT_EQ(f.document().nombre_vecteurs(), c.ouvert ? 0 : 1) << c.nom;
        if (!c.ouvert) {
            // Cancelled: still changed, and closing the screen asks again.
            EXPECT_TRUE(f.modifie());
            e.dialogues.choix.push_back(ChoixModifications::Annuler);
            // Closing asks again. Annuler refuses the close event, so `close()` returns false and
            // the window stays shown.
            EXPECT_FALSE(f.close());
            EXPECT_TRUE(f.isVisible());
            e.dialogues.choix.push_back(ChoixModifications::NePasEnregistrer);
            EXPECT_TRUE(f.peut_fermer());
            // `peut_fermer` already got an answer, so this close goes through without a further
            // question. The three questions are the opening, the refused close and `peut_fermer`.
            EXPECT_TRUE(f.close());   // answered once: not asked twice
            EXPECT_EQ(e.dialogues.nombre(DialoguesTest::Sorte::Modifications), 3);
        }
    }
}

TEST(Releve, EnregistrementDitCeQuIlAFait)
{
    EcranPhoto e;
    kvn::Form1& f = e.f();
    e.glisse(300, 300, 1500, 300);
    // The .spec path is taken by a folder: the save fails, says why, and nothing is lost.
    QDir().mkdir(e.spec());
    e.dialogues.choix.push_back(ChoixModifications::Enregistrer);
    // Answering "Enregistrer" while the save fails must keep the screen open, so the drawn vector
    // is not lost.
    EXPECT_FALSE(f.peut_fermer());
    ASSERT_EQ(e.messages.size(), 1);
    EXPECT_TRUE(e.messages[0].startsWith(QStringLiteral("Impossible d'enregistrer « "))) << e.messages[0].toStdString();
    EXPECT_TRUE(e.messages[0].contains(QStringLiteral("caisse.spec")));
    EXPECT_TRUE(f.modifie());
    // Panel 3 reports the outcome of each save attempt, failed or not.
    EXPECT_EQ(f.texte_panneau(3), QStringLiteral("Relevé non enregistré."));
    QDir().rmdir(e.spec());
    // The menu action saves directly, with no question, once the directory is gone.
    f.findChild<QAction*>(QStringLiteral("men_sauvegarder"))->trigger();
    EXPECT_FALSE(f.modifie());
    EXPECT_EQ(f.texte_panneau(3), QStringLiteral("Relevé enregistré dans « caisse.spec »."));
    EXPECT_FALSE(f.windowTitle().endsWith(u'*'));
    // Nothing is changed any more, so no question is added: the count stays at the one from the
    // failed attempt.
    EXPECT_TRUE(f.peut_fermer());   // nothing to ask
    EXPECT_EQ(e.dialogues.nombre(DialoguesTest::Sorte::Modifications), 1);
}

TEST(Releve, AnnulerEtRetablirChaqueModification)
{
    EcranPhoto e;
    kvn::Form1& f = e.f();
    QUndoStack* pile = f.pile_annulation();
    // `etats[0]` is the state at opening. Each step appends one state, so `etats[k]` is the state
    // after k steps.
    std::vector<EtatTrace> etats{f.document().etat()};
    // Each step must change the tracing and push exactly one undo command. After the first
    // measure, for example, `etats` has 2 entries and the stack index must be 1.
    auto garde = [&](const char* etape) {
        SCOPED_TRACE(etape);
        EXPECT_FALSE(meme_etat(etats.back(), f.document().etat())) << "rien n'a changé";
        etats.push_back(f.document().etat());
        EXPECT_EQ(pile->index(), int(etats.size()) - 1);
    };
    // A right press opens the vector menu. A null `texte` means the action opens no dialog.
    // Otherwise the dialog handler is registered first, then the action is chosen, and the handler
    // fills `txtobjet` and clicks OK.
    auto menu = [&](double x, double y, const char* action, const QString& texte) {
        e.presse(x, y, Qt::RightButton);
        // Only a null QString skips the dialog; an empty but non-null text would still go through
        // it.
        if (texte.isNull()) {
            e.choisit_menu(action);
            return;
        }
        e.repond_dialogue(
            [&](QWidget* d) {
                d->findChild<QPlainTextEdit*>(QStringLiteral("txtobjet"))->setPlainText(texte);
                QTest::mouseClick(d->findChild<QAbstractButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
            },
            [&] { e.choisit_menu(action); });
    };

    e.glisse(300, 300, 1500, 300);
    garde("mesure");
    e.glisse(300, 900, 1500, 1500);
    garde("deuxième mesure");
    e.calibre(3000, QStringLiteral("5"));
    garde("calibrage");
    // Button 2 of the calibration bar sets the centre. The zero-length drag puts it at (3000,
    // 3000).
    f.bouton_tbarcalibrer(2)->trigger();
    e.glisse(3000, 3000, 3000, 3000);
    garde("centre");
    f.bouton_tbarcalibrer(3)->trigger();
    // Button 3 of the calibration bar changes the picture itself; `f.image()` after all steps is
    // kept as `miroir` below.
    garde("miroir");
    menu(1500, 300, "pop_nommervecteur", QStringLiteral("Touche"));
    garde("nom");
    menu(1500, 300, "pop_largeurvecteur", QStringLiteral("6"));
    garde("largeur");
    // The move action opens no dialog. The following move and release carry the selected end to
    // (2100, 600).
    menu(1500, 300, "pop_deplacevecteur", QString());
    e.deplace(2100, 600);
    e.relache(2100, 600);
    garde("déplacement");
    // (300, 900) is the start of the second measure, so that vector is the one deleted.
    menu(300, 900, "pop_supvecteur", QString());
    garde("suppression");
    // Erasing all measures is one more single undoable step.
    f.bouton_Tbarmesures(1)->trigger();
    garde("effacement");
    // Ten steps plus the opening state.
    ASSERT_EQ(etats.size(), 11u);
    const QImage miroir = f.image();

    // Undone step by step with the menu, back to the picture as it was opened...
    QAction* annuler = f.findChild<QAction*>(QStringLiteral("men_annuler"));
    QAction* retablir = f.findChild<QAction*>(QStringLiteral("men_retablir"));
    ASSERT_TRUE(annuler && retablir);
    // Undo uses the platform's first standard undo key; redo must accept Ctrl+Shift+Z among its
    // shortcuts.
    EXPECT_EQ(annuler->shortcut(), QKeySequence::keyBindings(QKeySequence::Undo).value(0));
    EXPECT_TRUE(retablir->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    // Walks i from 10 down to 1. Each undo must give back `etats[i − 1]`, with one label per
    // remaining vector.
    for (size_t i = etats.size() - 1; i > 0; --i) {
        annuler->trigger();
        EXPECT_TRUE(meme_etat(f.document().etat(), etats[i - 1])) << i;
        EXPECT_EQ(f.lblvect().size(), etats[i - 1].vecteurs.size()) << i;
    }
    EXPECT_FALSE(annuler->isEnabled());
    EXPECT_FALSE(f.modifie());
    // Undoing everything also restores the picture's pixels as opened, compared in RGB32, so the
    // picture change was undone too.
    EXPECT_EQ(f.image(), QImage(e.photo).convertToFormat(QImage::Format_RGB32));
    // ... and redone with Ctrl+Maj+Z.
    f.activateWindow();
    QTRY_VERIFY(f.isActiveWindow());
    for (size_t i = 1; i < etats.size(); ++i) {
        // Sent to the view, yet handled as the window's redo shortcut.
        QTest::keyClick(e.vue(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(meme_etat(f.document().etat(), etats[i])) << i;
    }
    // Redoing every step gives the same pixels as before the undos.
    EXPECT_EQ(f.image(), miroir);
    // One Ctrl+Z after the full redo returns to the state after nine steps, which is still changed
    // compared with the saved one.
    QTest::keyClick(e.vue(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(meme_etat(f.document().etat(), etats[9]));
    EXPECT_TRUE(f.modifie());
}

// ---- "Redresser la photo" --------------------------------------------------------------------

namespace {

// Black dots every 5 cm on white paper, photographed 35° off square at 800 × 600.
aide::CameraInclinee camera_800()
{
    // The camera used to make the tilted test photo, 800 × 600 pixels; `photographie` and
    // `projette` below come from it.
    aide::CameraInclinee c;
    c.largeur = 800;
    c.hauteur = 600;
    c.focale = 650;
    return c;
}

// Black (0) within 0.5 cm of a point whose coordinates are both multiples of 5, white (255)
// elsewhere: dots 1 cm across on a 5 cm grid. For (5.3, 10.2), dx = 0.3 and dy = 0.2, and 0.09 +
// 0.04 = 0.13 ≤ 0.25 = 0.5², so the pixel is black.
int points_5cm(QPointF p)
{
    const double dx = p.x() - 5 * std::round(p.x() / 5), dy = p.y() - 5 * std::round(p.y() / 5);
    return dx * dx + dy * dy <= 0.25 ? 0 : 255;
}

// The dark-weighted centre of what lies within `rayon` pixels of `pres`; `noir`: how many
// pixels' worth of black were there.
QPointF centre_sombre(const QImage& im, QPointF pres, int rayon, double& noir)
{
    // Scans a (2·rayon + 1)-pixel square around `pres`, skipping pixels outside the picture. Each
    // pixel weighs 255 − grey, so white adds nothing.
    double sx = 0, sy = 0, poids = 0;
    for (int y = int(pres.y()) - rayon; y <= int(pres.y()) + rayon; ++y)
        for (int x = int(pres.x()) - rayon; x <= int(pres.x()) + rayon; ++x) {
            if (x < 0 || y < 0 || x >= im.width() || y >= im.height())
                continue;
            const double w = 255 - qGray(im.pixel(x, y));
            // The 0.5 puts each pixel's weight at its centre, so a dot's centre comes out in the
            // same coordinates as the picture, with no half-pixel shift.
            sx += w * (x + 0.5);
            sy += w * (y + 0.5);
            poids += w;
        }
    // A fully black pixel counts as 1, so `noir` reads as a black area in pixels.
    noir = poids / 255;
    // With nothing dark in the square, the search point itself is returned, and `noir` is 0.
    return poids > 0 ? QPointF(sx / poids, sy / poids) : pres;
}

kvn::duplication::frmRedresser* dialogue_redresser(kvn::Form1& f)
{
    // The dialog is looked up as a child after the trigger. The result is null if the action
    // created none.
    f.findChild<QAction*>(QStringLiteral("mnu_redresser"))->trigger();
    return f.findChild<kvn::duplication::frmRedresser*>();
}

void clique_coin(VueCoins* v, QPointF photo)
{
    // Corners are given in photo pixels and converted to widget pixels, so the clicks do not
    // depend on how the dialog scales the photo.
    const QPoint w = v->vers_widget(photo).toPoint();
    // A press and release at the same point, with no move in between, which places a corner.
    QTest::mousePress(v, Qt::LeftButton, {}, w);
    QTest::mouseRelease(v, Qt::LeftButton, {}, w);
}

} // namespace

TEST(Redresser, DeLaPhotoInclineeALaMesureJuste)
{
    Ecran e(QSize(640, 440));
    kvn::Form1& f = e.f();
    const aide::CameraInclinee camera = camera_800();
    const QString photo = e.dossier.filePath(QStringLiteral("table.png"));
    // The photo of the dot grid seen by the tilted camera, written where the screen will open it.
    ASSERT_TRUE(camera.photographie(points_5cm).save(photo));
    // The rectify action stays disabled until a picture is open.
    EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("mnu_redresser"))->isEnabled());   // nothing to rectify yet
    ASSERT_TRUE(f.ouvre_image(photo));
    // On the main toolbar too, before "Fermer l'écran".
    auto* barre = f.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    const QList<QAction*> actions = barre->actions();
    // The rectify button must sit immediately before button 8 of the main toolbar.
    EXPECT_EQ(actions.indexOf(f.findChild<QAction*>(QStringLiteral("mnu_redresser"))),
              actions.indexOf(f.bouton_Toolbar1(8)) - 1);

    kvn::duplication::frmRedresser* d = dialogue_redresser(f);
    ASSERT_TRUE(d);
    QTRY_VERIFY(d->isVisible());
    VueCoins* v = d->vue();
    auto* consigne = d->findChild<QLabel*>(QStringLiteral("lblconsigne"));
    // The instruction names the corner to place next, starting with the top left.
    EXPECT_TRUE(consigne->text().contains(QStringLiteral("haut gauche"))) << consigne->text().toStdString();
    // An A4 sheet lying on the drawing, corners as the photo shows them.
    const QPointF feuille[4] = {{4.5, 5.15}, {25.5, 5.15}, {25.5, 34.85}, {4.5, 34.85}};
    // The first corner dropped a little off, then dragged onto its place: the magnifier
    // follows the pointer while the button is down.
    const QPointF coin0 = camera.projette(feuille[0]);
    // Placed 25 and 18 photo pixels off on purpose; the drag below must correct it.
    clique_coin(v, coin0 + QPointF(25, 18));
    EXPECT_TRUE(consigne->text().contains(QStringLiteral("haut droit")));
    const QPoint pres = v->vers_widget(coin0 + QPointF(25, 18)).toPoint();
    // Pressing on an existing corner drags it instead of adding a fifth. The magnifier shows while
    // the button is down, centred within 2 pixels of the pointer and less than 60 photo pixels
    // wide.
    QTest::mousePress(v, Qt::LeftButton, {}, pres);
    QTest::mouseMove(v, v->vers_widget(coin0).toPoint());
    EXPECT_FALSE(v->loupe().isEmpty());
    EXPECT_LT(QLineF(v->partie_loupe().center(), coin0).length(), 2);
    EXPECT_LT(v->partie_loupe().width(), 60);   // magnified
    QTest::mouseRelease(v, Qt::LeftButton, {}, v->vers_widget(coin0).toPoint());
    // The release hides the magnifier and leaves a single corner.
    EXPECT_TRUE(v->loupe().isEmpty());
    ASSERT_EQ(v->coins().size(), 1);
    for (int i = 1; i < 4; ++i)
        clique_coin(v, camera.projette(feuille[i]));
    ASSERT_EQ(v->coins().size(), 4);
    // The arrow keys move the last corner by a pixel of the photo (ten with Shift), under
    // the magnifier; back where it was.
    const QPointF dernier = v->coins()[3];
    EXPECT_EQ(v->coin_courant(), 3);
    QTest::keyClick(v, Qt::Key_Right);
    QTest::keyClick(v, Qt::Key_Down, Qt::ShiftModifier);
    // One pixel per arrow key, ten with Shift: Right, then Shift+Down, gives (+1, +10).
    EXPECT_EQ(v->coins()[3], dernier + QPointF(1, 10));
    EXPECT_FALSE(v->loupe().isEmpty());
    QTest::keyClick(v, Qt::Key_Left);
    QTest::keyClick(v, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(v->coins()[3], dernier);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(QLineF(v->coins()[i], camera.projette(feuille[i])).length(), 2) << i;

    // The preview first, then the rectification itself.
    kvn::test::clique(d->findChild<QWidget*>(QStringLiteral("cmdapercu")));
    // The preview builds an image and shows no error message.
    EXPECT_FALSE(d->apercu().isNull());
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("lblmessage"))->text().isEmpty());
    kvn::test::clique(d->findChild<QWidget*>(QStringLiteral("okbutton")));
    // OK writes the rectified picture and opens it in the screen; QTRY_VERIFY waits for the path
    // to change.
    QTRY_VERIFY(f.chemin_image().endsWith(QStringLiteral("table_redressee.jpg")));

    // Written beside the photo, opened, calibrated and saved.
    const QString redressee = e.dossier.filePath(QStringLiteral("table_redressee.jpg"));
    ASSERT_TRUE(QFile::exists(redressee));
    // The format is read from the file's content, so the check holds whatever the extension says.
    EXPECT_EQ(QImageReader(redressee).format(), QByteArray("jpeg"));
    EXPECT_TRUE(f.echelle_calibree());
    EXPECT_FALSE(f.modifie());
    const QByteArray releve = kvn::test::lit_octets(e.dossier.filePath(QStringLiteral("table_redressee.spec")));
    EXPECT_TRUE(releve.contains("echelle_cm=")) << releve.constData();
    // The rectification leaves the new picture calibrated and saved: its .spec exists and nothing
    // is marked changed.
    EXPECT_TRUE(f.texte_panneau(3).startsWith(QStringLiteral("Photo redressée")));

    // A user measures 20 cm between two dots of the drawing, one in the sheet and one
    // beyond it: found in the picture, they read 20 cm within 0.5 %.
    f.posit_zoom(100);
    // At zoom 100 % the tests treat 15 twips as one pixel, so twips per cm divided by 15 gives
    // pixels per cm.
    const double p = f.echelle_cm() / 15;   // pixels per cm
    // The segment start, in pixels, is taken as the sheet's top-left corner in the rectified
    // picture.
    const QPointF coin_feuille(f.tailledebx() / 15, f.tailledeby() / 15);   // the zone is the sheet
    auto point = [&](QPointF cm) {
        double noir = 0;
        // The expected place of a dot is the sheet's corner plus its offset from `feuille[0]` in
        // cm, times `p`. The search reaches 1.2 cm around it, which is under half the 5 cm
        // spacing, so only one dot can fall inside.
        const QPointF c = centre_sombre(f.image(), coin_feuille + (cm - feuille[0]) * p, int(p * 1.2), noir);
        // Area of a 1 cm dot is π · (p/2)²; at p = 40, about 1257 pixels.
        const double disque = M_PI * 0.25 * p * p;   // a dot of 1 cm across
        // Between 80 % and 120 % of one dot: a dot was found, whole and undistorted.
        EXPECT_GT(noir, 0.8 * disque) << "pas de point en " << cm.x() << "," << cm.y();
        EXPECT_LT(noir, 1.2 * disque) << "en " << cm.x() << "," << cm.y();
        return c;
    };
    struct Mesure {
        QPointF a, b;
        double cm;
    };
    // Two measures lie inside the sheet. The third starts at y = −5, above the sheet's top edge at
    // 5.15 cm, to check the rectification beyond the corners that were placed.
    const Mesure mesures[] = {{{5, 10}, {25, 10}, 20}, {{15, 35}, {15, 15}, 20}, {{10, -5}, {10, 15}, 20}};
    for (const Mesure& m : mesures) {
        // Dot centres in pixels, times 15, give the twips that `glisse` expects.
        const QPointF a = point(m.a) * 15, b = point(m.b) * 15;
        e.glisse(a.x(), a.y(), b.x(), b.y());
        // Length of the drawn segment in twips, divided by twips per cm. For 20 cm the 0.5 %
        // tolerance is 0.1 cm.
        const double lu = QLineF(QPointF(f.tailledebx(), f.tailledeby()), QPointF(f.taillefinx(), f.taillefiny())).length()
                          / f.echelle_cm();
        EXPECT_NEAR(lu, m.cm, m.cm * 0.005) << m.a.x() << "," << m.a.y();
    }
}

TEST(Redresser, CoinsOuDimensionsRefuses)
{
    EcranPhoto e;
    kvn::Form1& f = e.f();
    kvn::duplication::frmRedresser* d = dialogue_redresser(f);
    ASSERT_TRUE(d);
    QTRY_VERIFY(d->isVisible());
    auto* message = d->findChild<QLabel*>(QStringLiteral("lblmessage"));
    // OK with no corners is refused and asks for the four corners.
    kvn::test::clique(d->findChild<QWidget*>(QStringLiteral("okbutton")));
    EXPECT_TRUE(message->text().contains(QStringLiteral("quatre coins")));
    // Three corners on one line.
    for (QPointF c : {QPointF(50, 50), QPointF(300, 50), QPointF(550, 50), QPointF(300, 350)})
        clique_coin(d->vue(), c);
    kvn::test::clique(d->findChild<QWidget*>(QStringLiteral("okbutton")));
    EXPECT_TRUE(message->text().contains(QStringLiteral("aligné"))) << message->text().toStdString();
    // A refused shape keeps the dialog open, so the corners can be corrected.
    EXPECT_TRUE(d->isVisible());
    // Start again with a good shape, but a size that is no length.
    kvn::test::clique(d->findChild<QWidget*>(QStringLiteral("cmdeffacer")));
    EXPECT_TRUE(d->vue()->coins().isEmpty());
    for (QPointF c : {QPointF(50, 50), QPointF(500, 60), QPointF(520, 350), QPointF(40, 340)})
        clique_coin(d->vue(), c);
    auto* rectangle = d->findChild<QComboBox*>(QStringLiteral("cmbrectangle"));
    // The last entry of the rectangle list is the one whose width can be typed; the other entries
    // are not used here.
    rectangle->setCurrentIndex(rectangle->count() - 1);
    auto* largeur = d->findChild<QLineEdit*>(QStringLiteral("txtlargeur"));
    EXPECT_FALSE(largeur->isReadOnly());
    largeur->clear();
    QTest::keyClicks(largeur, QStringLiteral("abc"));
    kvn::test::clique(d->findChild<QWidget*>(QStringLiteral("okbutton")));
    // A width that is not a number marks the field and gives the message, and nothing is written.
    EXPECT_TRUE(kvn::champ_marque(largeur));
    EXPECT_TRUE(message->text().contains(QStringLiteral("longueurs positives")));
    // Nothing was written, and cancelling leaves the tracing as it was.
    kvn::test::clique(d->findChild<QWidget*>(QStringLiteral("cancelbutton")));
    // Cancelling destroys the dialog; QTRY waits for the child to be gone.
    QTRY_VERIFY(!f.findChild<kvn::duplication::frmRedresser*>());
    EXPECT_FALSE(QFile::exists(f.chemin_redressee()));
    EXPECT_EQ(f.chemin_image(), e.photo);
}

// ---- what every picture viewer does --------------------------------------------------------

namespace {
void molette(QWidget* vue, QPoint pixel, int angle, Qt::KeyboardModifiers touches, bool travers = false)
{
    // `angle` is in eighths of a degree, so 120 is one notch. `travers` puts the delta on the
    // horizontal axis, for a sideways wheel. The pixel delta is left empty, so only the angle
    // counts.
    QWheelEvent ev(QPointF(pixel), vue->mapToGlobal(QPointF(pixel)), QPoint(),
                   travers ? QPoint(angle, 0) : QPoint(0, angle), Qt::NoButton, touches, Qt::NoScrollPhase, false);
    // Sent straight to the view, with no real pointer involved.
    QApplication::sendEvent(vue, &ev);
}
} // namespace

TEST(Visionneuse, MoletteZoomeAutourDuPointeurEtDefile)
{
    Ecran e(QSize(600, 400));
    kvn::Form1& f = e.f();
    // A 3000 × 2000 picture is larger than the 600 × 400 frame at 100 %, so both scroll bars are
    // in use.
    ASSERT_TRUE(f.ouvre_image(e.image(QStringLiteral("grande.bmp"), 3000, 2000)));
    f.posit_zoom(100);
    auto* h = f.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* v = f.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    // Scrolled away from the edges, so zooming around the pointer can move the view either way
    // without hitting a limit.
    h->setValue(h->maximum() / 3);
    v->setValue(v->maximum() / 3);
    const QPoint pointeur(450, 120);
    // The picture point under the pointer, in twips at zoom 1: view origin plus pointer pixels ×
    // 15, divided by the zoom.
    auto sous_le_pointeur = [&] { return (e.vue()->origine() + QPointF(pointeur) * 15) / double(f.zoom()); };
    const QPointF vise = sous_le_pointeur();
    molette(e.vue(), pointeur, 120, Qt::ControlModifier);
    // One notch up multiplies the zoom by 1.25.
    EXPECT_FLOAT_EQ(f.zoom(), 1.25f);
    // The point under the pointer stays put within 15 twips, one pixel of the picture.
    EXPECT_LT(QLineF(sous_le_pointeur(), vise).length(), 15);   // within a pixel of the picture
    EXPECT_EQ(f.texte_panneau(4), texte_zoom(1.25));
    molette(e.vue(), pointeur, -240, Qt::ControlModifier);
    // Two notches down divide by 1.25 twice: 1.25 / 1.5625 = 0.8.
    EXPECT_NEAR(f.zoom(), 0.8, 1e-6);
    EXPECT_LT(QLineF(sous_le_pointeur(), vise).length(), 15);
    // Bounded: 1600 % at most, 10 % at least, with no message.
    for (int i = 0; i < 30; ++i)
        molette(e.vue(), pointeur, 120, Qt::ControlModifier);
    // Thirty notches from 0.8 would go far past 16; the zoom stops at 16.
    EXPECT_FLOAT_EQ(f.zoom(), 16.f);
    for (int i = 0; i < 40; ++i)
        molette(e.vue(), QPoint(5, 5), -120, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(f.zoom(), 0.1f);
    EXPECT_TRUE(e.messages.isEmpty());

    // Without Ctrl the wheel scrolls: down, up, and across with Shift or a sideways wheel.
    f.posit_zoom(100);
    ASSERT_TRUE(v->isVisible() && h->isVisible());
    v->setValue(v->maximum() / 2);
    h->setValue(h->maximum() / 2);
    // One notch scrolls the system's wheel lines times the bar's single step.
    const int pas_v = QApplication::wheelScrollLines() * v->singleStep();
    const int pas_h = QApplication::wheelScrollLines() * h->singleStep();
    const int v0 = v->value(), h0 = h->value();
    // A negative angle, wheel towards the user, scrolls down and raises the bar's value.
    molette(e.vue(), pointeur, -120, Qt::NoModifier);
    EXPECT_EQ(v->value(), v0 + pas_v);
    // The view's top follows the vertical bar's value.
    EXPECT_EQ(f.geometrie().haut(), -10.0 * v->value());
    molette(e.vue(), pointeur, 120, Qt::NoModifier);
    EXPECT_EQ(v->value(), v0);
    // Shift turns the ordinary wheel into horizontal scrolling.
    molette(e.vue(), pointeur, -120, Qt::ShiftModifier);
    EXPECT_EQ(h->value(), h0 + pas_h);
    // A positive sideways delta scrolls back by the same step.
    molette(e.vue(), pointeur, 120, Qt::NoModifier, true);
    EXPECT_EQ(h->value(), h0);
    EXPECT_EQ(f.zoom(), 1.f);
}

TEST(Visionneuse, DialogueDOuvertureEtImagesRecentes)
{
    Ecran e;
    kvn::Form1& f = e.f();
    QString dossier_vu;
    QStringList filtres_vus;
    QString choisi;
    // The file chooser is replaced: the lambda records the start folder and the filter list, and
    // returns `choisi`.
    kvn::duplication::fixe_choisit_fichier([&](QWidget*, const QString& d, const QString& filtre) {
        dossier_vu = d;
        filtres_vus = filtre.split(QStringLiteral(";;"));
        return choisi;
    });
    auto ouvrir = [&] { f.findChild<QAction*>(QStringLiteral("mnu_ouvrir"))->trigger(); };
    // `choisi` is still empty, so this call only checks what the chooser was given.
    ouvrir();
    EXPECT_EQ(dossier_vu, kvn::dossier_datas());
    ASSERT_EQ(filtres_vus.size(), 2);
    // Two filters separated by ";;": the picture types first, then all files.
    EXPECT_EQ(filtres_vus[1], QStringLiteral("tous les fichiers (*)"));
    for (const char* type : {"*.bmp", "*.gif", "*.jpg", "*.jpeg", "*.png"})
        EXPECT_TRUE(filtres_vus[0].contains(QString::fromLatin1(type))) << type;
    // These types are listed only when the installed Qt image readers support them. A trailing
    // space or ")" is required so that "*.tif" does not count as found inside "*.tiff".
    for (const char* type : {"tif", "tiff", "webp"})
        EXPECT_EQ(filtres_vus[0].contains(QStringLiteral("*.") + QString::fromLatin1(type) + u' ')
                      || filtres_vus[0].contains(QStringLiteral("*.") + QString::fromLatin1(type) + u')'),
                  QImageReader::supportedImageFormats().contains(type)) << type;

    // The folder of the picture opened is where the dialog starts next time (kept in kvn.ini).
    QDir(e.dossier.path()).mkdir(QStringLiteral("photos"));
    QStringList images;
    for (int i = 1; i <= 9; ++i)
        images << e.image(QStringLiteral("photos/p%1.png").arg(i), 40, 30);
    choisi = images[0];
    ouvrir();
    EXPECT_EQ(f.chemin_image(), images[0]);
    ouvrir();
    // Compared as canonical paths, since the remembered folder may be written differently from
    // `filePath`.
    EXPECT_EQ(QDir(dossier_vu).canonicalPath(), QDir(e.dossier.filePath(QStringLiteral("photos"))).canonicalPath());
    EXPECT_TRUE(kvn::test::lit_octets(kvn::chemin_param()).contains("[Duplication]"));

    // The last eight pictures, most recent first, in the file menu.
    for (int i = 1; i < 9; ++i)
        ASSERT_TRUE(f.ouvre_image(images[i]));
    QList<QAction*> recents = f.actions_recents();
    ASSERT_EQ(recents.size(), 8);
    // The entries read "&n" and then the file name. p9 is first, p2 is eighth, and p1 has dropped
    // off the list.
    EXPECT_EQ(recents[0]->text(), QStringLiteral("&1 p9.png"));
    EXPECT_EQ(recents[7]->text(), QStringLiteral("&8 p2.png"));
    EXPECT_TRUE(f.findChild<QMenu*>(QStringLiteral("fichier"))->actions().contains(recents[2]));
    // Index 2 is p7 (p9, p8, p7). Opening it from the list moves it to the top.
    recents[2]->trigger();   // p7
    EXPECT_EQ(f.chemin_image(), images[6]);
    EXPECT_EQ(f.actions_recents()[0]->text(), QStringLiteral("&1 p7.png"));
    // Kept for the next screen.
    kvn::Form1 autre;
    EXPECT_EQ(autre.actions_recents().size(), 8);
    // A picture gone since: said, and taken off the list.
    QFile::remove(images[8]);
    QAction* disparue = nullptr;
    for (QAction* a : f.actions_recents())
        if (a->text().endsWith(QStringLiteral(" p9.png")))
            disparue = a;
    ASSERT_TRUE(disparue);
    disparue->trigger();
    ASSERT_EQ(e.messages.size(), 1);
    EXPECT_TRUE(e.messages[0].contains(QStringLiteral("p9.png")));
    EXPECT_EQ(f.actions_recents().size(), 7);
    // The missing picture is reported and its entry removed, while the open picture stays p7.
    EXPECT_EQ(f.chemin_image(), images[6]);
}

TEST(Visionneuse, MesuresLisiblesSurUnGrisMoyen)
{
    // On a mid grey, the red line drawn by inversion is nearly the grey itself: the dark
    // edges on each side and the label's frame keep it readable.
    Ecran e(QSize(640, 440));
    kvn::Form1& f = e.f();
    QImage gris(600, 400, QImage::Format_RGB32);
    gris.fill(QColor(128, 128, 128));
    const QString chemin = e.dossier.filePath(QStringLiteral("gris.png"));
    ASSERT_TRUE(gris.save(chemin));
    ASSERT_TRUE(f.ouvre_image(chemin));
    f.posit_zoom(100);
    // A horizontal line from 40 to 440 pixels at y = 200, at zoom 100 %.
    e.glisse(600, 3000, 6600, 3000);
    const QImage ecran = e.vue()->grab().toImage();
    const QPoint milieu = e.px(1800, 3000);   // away from the label
    int sombres_haut = 0, sombres_bas = 0;
    // At least one dark pixel (grey < 80) within 4 pixels above the line, and one within 4 below.
    for (int dy = 1; dy <= 4; ++dy) {
        sombres_haut += qGray(ecran.pixel(milieu.x(), milieu.y() - dy)) < 80;
        sombres_bas += qGray(ecran.pixel(milieu.x(), milieu.y() + dy)) < 80;
    }
    EXPECT_GE(sombres_haut, 1);
    EXPECT_GE(sombres_bas, 1);
    // Ten pixels off the line the photo's 128 grey is untouched, so the dark edges stay narrow.
    EXPECT_EQ(qGray(ecran.pixel(milieu.x(), milieu.y() - 10)), 128);   // the photo beyond
    // The label: a dark frame around it.
    const QRectF r = e.vue()->rect_etiquette(f.lblvect().at(0));
    // The left edge of the label's rectangle, at its vertical centre, must be dark.
    EXPECT_LT(qGray(ecran.pixel(QPoint(int(r.left()), int(r.center().y())))), 80);
}
