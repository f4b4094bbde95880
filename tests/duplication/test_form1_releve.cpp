// The tracing as the user keeps it: the scale saved with it, the question before unsaved
// work is dropped, undo and redo of every change.
#include "aide_form1.h"
#include "annulation_trace.h"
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

namespace {
// A 600 × 400 picture at zoom 100 % in a 640 × 440 frame.
struct EcranPhoto : Ecran {
    QString photo;
    explicit EcranPhoto(const QString& nom = QStringLiteral("caisse.png")) : Ecran(QSize(640, 440))
    {
        photo = image(nom, 600, 400);
        EXPECT_TRUE(f().ouvre_image(photo));
        f().posit_zoom(100);
    }
    QString spec() const { return QFileInfo(photo).path() + u'/' + QFileInfo(photo).completeBaseName() + QStringLiteral(".spec"); }
    bool non_calibree() { return f().findChild<QLabel*>(QStringLiteral("lblcalibrage"))->isVisible(); }
    // Calibrates on a horizontal drag of `twips` answered with `reponse`.
    void calibre(double twips, const QString& reponse_texte)
    {
        f().bouton_tbarcalibrer(1)->trigger();
        reponse = reponse_texte;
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
    EXPECT_TRUE(f.avertissement_calibrage().contains(QStringLiteral("caisse.png")));
    const QString rouge = f.findChild<QLabel*>(QStringLiteral("lblcalibrage"))->styleSheet();
    EXPECT_TRUE(rouge.contains(QStringLiteral("#c00000")));

    e.calibre(3000, QStringLiteral("5"));                 // 600 twips per centimetre
    EXPECT_EQ(f.echelle_cm(), 600.f);
    EXPECT_TRUE(f.echelle_calibree());
    EXPECT_FALSE(e.non_calibree());
    EXPECT_TRUE(f.avertissement_calibrage().isEmpty());
    e.glisse(300, 1200, 3960, 1200);                      // 6,1 cm
    EXPECT_EQ(f.texte_panneau(2), QStringLiteral("6,10 Cm"));
    f.men_sauvegarder_Click();
    EXPECT_TRUE(kvn::test::lit_octets(e.spec()).contains("echelle_cm=600\r\n[Mesures]"));

    // Another picture calibrated elsewhere, then back: the tracing's own scale returns.
    const QString autre = e.image(QStringLiteral("autre.png"), 300, 200);
    ASSERT_TRUE(f.ouvre_image(autre));
    EXPECT_EQ(f.echelle_cm(), 600.f);                     // kept, but only as a guess
    EXPECT_TRUE(e.non_calibree());
    e.calibre(1500, QStringLiteral("1"));
    EXPECT_NE(f.echelle_cm(), 600.f);
    EXPECT_FALSE(e.non_calibree());
    e.dialogues.choix.push_back(ChoixModifications::NePasEnregistrer);
    ASSERT_TRUE(f.ouvre_image(e.photo));
    EXPECT_EQ(f.echelle_cm(), 600.f);
    EXPECT_FALSE(e.non_calibree());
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
    const Cas cas[] = {
        {"Enregistrer", ChoixModifications::Enregistrer, true, true},
        {"Ne pas enregistrer", ChoixModifications::NePasEnregistrer, true, false},
        {"Annuler", ChoixModifications::Annuler, false, false},
    };
    for (const Cas& c : cas) {
        EcranPhoto e;
        kvn::Form1& f = e.f();
        const QString titre = QStringLiteral("Duplication - (") + e.photo + u')';
        EXPECT_EQ(f.windowTitle(), titre);
        EXPECT_FALSE(f.modifie());
        e.glisse(300, 300, 1500, 300);
        EXPECT_TRUE(f.modifie()) << c.nom;
        EXPECT_EQ(f.windowTitle(), titre + QStringLiteral(" *"));
        const QString autre = e.image(QStringLiteral("autre.png"), 60, 40);
        e.dialogues.choix.push_back(c.choix);
        EXPECT_EQ(f.ouvre_image(autre), c.ouvert) << c.nom;
        ASSERT_EQ(e.dialogues.nombre(DialoguesTest::Sorte::Modifications), 1) << c.nom;
        EXPECT_EQ(e.dialogues.derniere(DialoguesTest::Sorte::Modifications)->texte,
                  QStringLiteral("Enregistrer les modifications du relevé de « caisse.png » ?"));
        EXPECT_EQ(QFile::exists(e.spec()), c.enregistre) << c.nom;
        EXPECT_EQ(f.chemin_image(), c.ouvert ? QFileInfo(autre).absoluteFilePath() : e.photo) << c.nom;
        EXPECT_EQ(f.document().nombre_vecteurs(), c.ouvert ? 0 : 1) << c.nom;
        if (!c.ouvert) {
            // Cancelled: still changed, and closing the screen asks again.
            EXPECT_TRUE(f.modifie());
            e.dialogues.choix.push_back(ChoixModifications::Annuler);
            EXPECT_FALSE(f.close());
            EXPECT_TRUE(f.isVisible());
            e.dialogues.choix.push_back(ChoixModifications::NePasEnregistrer);
            EXPECT_TRUE(f.peut_fermer());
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
    EXPECT_FALSE(f.peut_fermer());
    ASSERT_EQ(e.messages.size(), 1);
    EXPECT_TRUE(e.messages[0].startsWith(QStringLiteral("Impossible d'enregistrer « "))) << e.messages[0].toStdString();
    EXPECT_TRUE(e.messages[0].contains(QStringLiteral("caisse.spec")));
    EXPECT_TRUE(f.modifie());
    EXPECT_EQ(f.texte_panneau(3), QStringLiteral("Relevé non enregistré."));
    QDir().rmdir(e.spec());
    f.findChild<QAction*>(QStringLiteral("men_sauvegarder"))->trigger();
    EXPECT_FALSE(f.modifie());
    EXPECT_EQ(f.texte_panneau(3), QStringLiteral("Relevé enregistré dans « caisse.spec »."));
    EXPECT_FALSE(f.windowTitle().endsWith(u'*'));
    EXPECT_TRUE(f.peut_fermer());   // nothing to ask
    EXPECT_EQ(e.dialogues.nombre(DialoguesTest::Sorte::Modifications), 1);
}

TEST(Releve, AnnulerEtRetablirChaqueModification)
{
    EcranPhoto e;
    kvn::Form1& f = e.f();
    QUndoStack* pile = f.pile_annulation();
    std::vector<EtatTrace> etats{f.document().etat()};
    auto garde = [&](const char* etape) {
        SCOPED_TRACE(etape);
        EXPECT_FALSE(meme_etat(etats.back(), f.document().etat())) << "rien n'a changé";
        etats.push_back(f.document().etat());
        EXPECT_EQ(pile->index(), int(etats.size()) - 1);
    };
    auto menu = [&](double x, double y, const char* action, const QString& texte) {
        e.presse(x, y, Qt::RightButton);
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
    f.bouton_tbarcalibrer(2)->trigger();
    e.glisse(3000, 3000, 3000, 3000);
    garde("centre");
    f.bouton_tbarcalibrer(3)->trigger();
    garde("miroir");
    menu(1500, 300, "pop_nommervecteur", QStringLiteral("Touche"));
    garde("nom");
    menu(1500, 300, "pop_largeurvecteur", QStringLiteral("6"));
    garde("largeur");
    menu(1500, 300, "pop_deplacevecteur", QString());
    e.deplace(2100, 600);
    e.relache(2100, 600);
    garde("déplacement");
    menu(300, 900, "pop_supvecteur", QString());
    garde("suppression");
    f.bouton_Tbarmesures(1)->trigger();
    garde("effacement");
    ASSERT_EQ(etats.size(), 11u);
    const QImage miroir = f.image();

    // Undone step by step with the menu, back to the picture as it was opened...
    QAction* annuler = f.findChild<QAction*>(QStringLiteral("men_annuler"));
    QAction* retablir = f.findChild<QAction*>(QStringLiteral("men_retablir"));
    ASSERT_TRUE(annuler && retablir);
    EXPECT_EQ(annuler->shortcut(), QKeySequence::keyBindings(QKeySequence::Undo).value(0));
    EXPECT_TRUE(retablir->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    for (size_t i = etats.size() - 1; i > 0; --i) {
        annuler->trigger();
        EXPECT_TRUE(meme_etat(f.document().etat(), etats[i - 1])) << i;
        EXPECT_EQ(f.lblvect().size(), etats[i - 1].vecteurs.size()) << i;
    }
    EXPECT_FALSE(annuler->isEnabled());
    EXPECT_FALSE(f.modifie());
    EXPECT_EQ(f.image(), QImage(e.photo).convertToFormat(QImage::Format_RGB32));
    // ... and redone with Ctrl+Maj+Z.
    f.activateWindow();
    QTRY_VERIFY(f.isActiveWindow());
    for (size_t i = 1; i < etats.size(); ++i) {
        QTest::keyClick(e.vue(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(meme_etat(f.document().etat(), etats[i])) << i;
    }
    EXPECT_EQ(f.image(), miroir);
    QTest::keyClick(e.vue(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(meme_etat(f.document().etat(), etats[9]));
    EXPECT_TRUE(f.modifie());
}
