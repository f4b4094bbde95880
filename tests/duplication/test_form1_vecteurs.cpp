// Measuring, calibrating, centring and editing vectors with the mouse on the real screen.
#include "aide_form1.h"
#include <QAbstractButton>
#include "calibrage.h"
#include "nommerobjet.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using aide::Ecran;
using namespace kvn::duplication;

namespace {
// A screen at zoom 100 % over a 600 × 400 picture (the whole picture in a 640 × 440 frame).
struct Ecran100 : Ecran {
    // The 640 × 440 frame holds the whole 600 × 400 picture at 100 %.
    Ecran100() : Ecran(QSize(640, 440))
    {
        EXPECT_TRUE(f().ouvre_image(image(QStringLiteral("table.png"), 600, 400)));
        f().posit_zoom(100);
        // The fixed scale of 567 twips per cm gives the lengths the tests expect, e.g. 1140 / 567
        // = 2.0106.
        f().fixe_echelle_cm(567);
    }
};
} // namespace

TEST(Mesures, GlisserAjouteUnVecteur)
{
    Ecran100 e;
    kvn::Form1& f = e.f();
    // The end snaps to the nearest picture pixel: 1284 / 15 = 85.6 rounds to 86, which is 1290
    // twips. 1290 − 150 = 1140 twips, and 1140 / 567 = 2.0106 cm.
    e.glisse(150, 300, 1284, 300);
    ASSERT_EQ(f.document().nombre_vecteurs(), 1);
    const vecteur& v = f.document().vecteurs[0];
    // New vectors get a numbered default name and a line width of 2.
    EXPECT_EQ(v.Nom, QStringLiteral("Vecteur #1"));
    EXPECT_EQ(v.LargeurTrait, 2);
    EXPECT_EQ(v.Xd, 150.f);
    EXPECT_EQ(v.Xf, 1290.f);          // the nearest pixel of 1284 twips
    EXPECT_EQ(f.texte_panneau(2), QStringLiteral("2,01 Cm"));
    ASSERT_EQ(f.lblvect().size(), 1u);
    EXPECT_TRUE(f.lblvect()[0].visible);
    EXPECT_EQ(f.lblvect()[0].texte, QStringLiteral("2,0106Cm"));

    // A click without moving adds a vector of length 0.
    e.presse(3000, 3000);
    e.relache(3000, 3000);
    ASSERT_EQ(f.document().nombre_vecteurs(), 2);
    EXPECT_EQ(f.document().vecteurs[1].Nom, QStringLiteral("Vecteur #2"));
    EXPECT_EQ(f.texte_panneau(2), QStringLiteral("0,00 Cm"));

    // What was drawn step by step is what a full redraw draws.
    const QImage pas_a_pas = e.vue()->image().copy();
    // A full redraw must give the same pixels as the incremental drawing.
    f.redessine();
    EXPECT_EQ(e.vue()->image(), pas_a_pas);

    // Readings from the centre.
    f.fixe_centre(0, 0);
    // Pointer 1695 twips from the centre at (0, 0): 1695 / 567 = 2.989, shown as 2,99.
    e.deplace(1695, 0);
    EXPECT_EQ(f.texte_panneau(1), QStringLiteral("2,99Cm"));
    EXPECT_EQ(e.vue()->toolTip(), QStringLiteral("2,99 Cm du centre."));
}

TEST(Mesures, Calibrage)
{
    struct Cas {
        std::optional<QString> reponse;
        int pixels;           // length of the drag
        std::optional<double> echelle;
    };
    // The expected scales follow from the drag lengths. "2": 76 px = 1140 twips, 1140 / 2 = 570.
    // "P1": 96 px = 1440 twips, taken as 2.54 cm. "3,34" and "3.34": 167 px = 2505 twips, so both
    // decimal marks are accepted. "0", a non-number and a cancelled question leave 567.
    const Cas cas[] = {
        {QStringLiteral("2"), 76, 570.0},
        {QStringLiteral("P1"), 96, 1440 / 2.54},
        {QStringLiteral("3,34"), 167, 2505 / 3.34},
        {QStringLiteral("3.34"), 167, 2505 / 3.34},
        {QStringLiteral("0"), 76, std::nullopt},
        {QStringLiteral("abc"), 76, std::nullopt},
        {std::nullopt, 76, std::nullopt},
    };
    for (const Cas& c : cas) {
        Ecran100 e;
        kvn::Form1& f = e.f();
        f.bouton_Toolbar1(2)->trigger();
        f.bouton_tbarcalibrer(1)->trigger();
        // Calibration mode shows a cross cursor until the drag's release.
        EXPECT_TRUE(f.mode_calibrage());
        EXPECT_EQ(e.vue()->cursor().shape(), Qt::CrossCursor);
        e.reponse = c.reponse;
        e.glisse(300, 450, 300 + c.pixels * 15, 450);
        EXPECT_FALSE(f.mode_calibrage());
        // One question per calibration drag, with the fixed question text.
        ASSERT_EQ(e.questions.size(), 1);
        EXPECT_EQ(e.questions[0], k_question_calibrage);
        EXPECT_NEAR(f.echelle_cm(), c.echelle.value_or(567), 1e-3) << c.reponse.value_or(QStringLiteral("(annulé)")).toStdString();
        // The drag moves the segment end even when the answer is refused.
        EXPECT_EQ(f.taillefinx(), float(300 + c.pixels * 15));    // the segment end moved anyway
        // A calibration drag never adds a vector.
        EXPECT_EQ(f.document().nombre_vecteurs(), 0);
        EXPECT_EQ(e.vue()->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST(Mesures, Centre)
{
    Ecran100 e;
    kvn::Form1& f = e.f();
    // The segment end before the centre drag, to check that the release leaves it alone.
    const float fin = f.taillefinx();
    f.bouton_tbarcalibrer(2)->trigger();
    EXPECT_TRUE(f.mode_centre());
    e.glisse(150, 150, 900, 600);
    EXPECT_FALSE(f.mode_centre());
    // In centre mode the press still moves the segment start, and the release sets only the
    // centre, then the mode ends.
    EXPECT_EQ(f.tailledebx(), 150.f);     // the press moved the segment start
    EXPECT_EQ(f.taillefinx(), fin);       // the release set only the centre
    EXPECT_EQ(f.centrex(), 900.f);
    EXPECT_EQ(f.centrey(), 600.f);
    EXPECT_EQ(f.document().nombre_vecteurs(), 0);
}

TEST(Vecteurs, SupprimerParLeMenu)
{
    Ecran100 e;
    kvn::Form1& f = e.f();
    e.glisse(300, 300, 1500, 300);
    e.glisse(300, 1200, 3000, 1200);
    e.glisse(300, 2400, 600, 2400);
    const QString legende3 = f.lblvect()[2].texte;
    // A right press on the end of vector 2 opens the menu.
    e.deplace(3000, 1200);
    // The press is one pixel (15 twips) off the end of vector 2 and still selects it. The
    // selection number counts from 1.
    e.presse(3015, 1215, Qt::RightButton);
    EXPECT_EQ(f.vecteur_selectionne(), 2);
    auto* menu = f.findChild<QMenu*>(QStringLiteral("pop_vecteur"));
    ASSERT_TRUE(menu->isVisible());
    QStringList legendes;
    for (QAction* a : menu->actions())
        legendes << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The menu's entries and separators in order.
    EXPECT_EQ(legendes, QStringList({"Déplacer le vecteur", "Nommer le vecteur", "Largeur du trait", "-",
                                     "Supprimer le vecteur", "-", "Annuler"}));
    e.choisit_menu("pop_supvecteur");
    ASSERT_EQ(f.document().nombre_vecteurs(), 2);
    // The remaining vectors keep their names, with no renumbering, and the labels move with them.
    EXPECT_EQ(f.document().vecteurs[1].Nom, QStringLiteral("Vecteur #3"));
    EXPECT_EQ(f.lblvect()[1].texte, legende3);
    EXPECT_EQ(f.vecteur_selectionne(), -1);
    e.glisse(4500, 300, 4500, 900);
    // The next vector is named "Vecteur #3" as well, the same name as the second remaining one.
    EXPECT_EQ(f.document().vecteurs[2].Nom, QStringLiteral("Vecteur #3"));
    // The view shows exactly the remaining vectors.
    const QImage affichee = e.vue()->image().copy();
    f.redessine();
    EXPECT_EQ(e.vue()->image(), affichee);

    // A press that hits nothing clears the selection and opens no menu.
    e.presse(6000, 4500, Qt::RightButton);
    EXPECT_EQ(f.vecteur_selectionne(), -1);
}

TEST(Vecteurs, NommerLargeurDeplacer)
{
    Ecran100 e;
    kvn::Form1& f = e.f();
    // 570 twips per cm makes the 1140-twip vector read exactly 2,0000 cm.
    f.fixe_echelle_cm(570);
    e.glisse(300, 300, 1440, 300);
    // (300, 300) is the vector's start, so each right press there selects vector 1.
    auto ouvre_menu = [&] { e.presse(300, 300, Qt::RightButton); };

    // Name on two lines; the tooltip shows the first.
    ouvre_menu();
    e.repond_dialogue(
        [](QWidget* d) {
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblobjet"))->text(), QStringLiteral("Nom du vecteur :"));
            auto* txt = d->findChild<QPlainTextEdit*>(QStringLiteral("txtobjet"));
            EXPECT_EQ(txt->toPlainText(), QStringLiteral("Vecteur #1"));
            // The current name is offered fully selected, so typing replaces it.
            EXPECT_EQ(txt->textCursor().selectedText(), QStringLiteral("Vecteur #1"));
            txt->setPlainText(QStringLiteral("Manche\nbas"));
            QTest::mouseClick(d->findChild<QAbstractButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        },
        [&] { e.choisit_menu("pop_nommervecteur"); });
    EXPECT_EQ(f.document().vecteurs[0].Nom, QStringLiteral("Manche\nbas"));
    // Renaming keeps the vector selected; changing the width, below, clears the selection.
    EXPECT_EQ(f.vecteur_selectionne(), 1);   // renaming leaves it selected

    // Cancelling keeps the name.
    ouvre_menu();
    e.repond_dialogue(
        [](QWidget* d) {
            d->findChild<QPlainTextEdit*>(QStringLiteral("txtobjet"))->setPlainText(QStringLiteral("autre"));
            QTest::mouseClick(d->findChild<QAbstractButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
        },
        [&] { e.choisit_menu("pop_nommervecteur"); });
    EXPECT_EQ(f.document().vecteurs[0].Nom, QStringLiteral("Manche\nbas"));

    // Widths: only whole numbers 0..255 are taken.
    for (const auto& [texte, attendu] : {std::pair{"300", 2}, {"abc", 2}, {"7", 7}, {"-1", 7}}) {
        ouvre_menu();
        e.repond_dialogue(
            [&](QWidget* d) {
                EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblobjet"))->text(), QStringLiteral("Largeur du trait :"));
                d->findChild<QPlainTextEdit*>(QStringLiteral("txtobjet"))->setPlainText(QString::fromLatin1(texte));
                QTest::mouseClick(d->findChild<QAbstractButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
            },
            [&] { e.choisit_menu("pop_largeurvecteur"); });
        EXPECT_EQ(f.document().vecteurs[0].LargeurTrait, attendu) << texte;
        EXPECT_EQ(f.vecteur_selectionne(), -1);
    }

    // Hover: the tooltip names the vector; the handles come and go without a trace.
    const QImage sans = e.vue()->image().copy();
    e.deplace(1440, 300);
    // Only the name's first line is shown, followed by the length with four decimals.
    EXPECT_EQ(e.vue()->toolTip(), QStringLiteral("Manche - Distance mesurée =2,0000Cm"));
    EXPECT_NE(e.vue()->image(), sans);
    e.deplace(6000, 4500);
    // Moving away erases the hover handles back to the exact earlier pixels.
    EXPECT_EQ(e.vue()->image(), sans);

    // Moving the end: it follows the pointer, and the release adds nothing.
    ouvre_menu();
    // The right button is released before the move action is chosen, so that release does not
    // count as part of the move.
    e.relache(300, 300, Qt::RightButton);
    e.choisit_menu("pop_deplacevecteur");
    e.deplace(600, 900);
    e.deplace(750, 1050);
    // The menu was opened on the start point, so the start (Xd, Yd) follows the pointer.
    EXPECT_EQ(f.document().vecteurs[0].Xd, 750.f);
    EXPECT_EQ(f.document().vecteurs[0].Yd, 1050.f);
    // The click that ends the move adds no vector.
    e.presse(750, 1050);
    e.relache(750, 1050);
    EXPECT_EQ(f.document().nombre_vecteurs(), 1);
    const QImage apres = e.vue()->image().copy();
    f.redessine();
    EXPECT_EQ(e.vue()->image(), apres);
}

TEST(Vecteurs, EffacerMasquerCroix)
{
    Ecran100 e;
    kvn::Form1& f = e.f();
    e.glisse(300, 300, 1500, 300);
    e.glisse(300, 600, 1500, 600);
    f.bouton_Toolbar1(3)->trigger();
    // Button 3 of the measures bar toggles the length labels; a second press shows them again.
    f.bouton_Tbarmesures(3)->trigger();      // hide the lengths
    EXPECT_FALSE(f.lblvect()[0].visible);
    f.bouton_Tbarmesures(3)->trigger();
    EXPECT_TRUE(f.lblvect()[0].visible);
    f.bouton_Tbarmesures(1)->trigger();      // erase the measures
    EXPECT_EQ(f.document().nombre_vecteurs(), 0);
    // Erasing the measures also resets the count read from the file to −1, and the next vector is
    // numbered from 1 again.
    EXPECT_EQ(f.document().nbvecteurs_fichier(), -1);
    EXPECT_TRUE(f.lblvect().empty());
    e.glisse(300, 900, 1500, 900);
    EXPECT_EQ(f.document().vecteurs[0].Nom, QStringLiteral("Vecteur #1"));

    const QImage sans = e.vue()->image().copy();
    // The Control key toggles an overlay on the view: the first press draws it, and the second
    // restores the exact earlier pixels.
    QTest::keyClick(e.vue(), Qt::Key_Control);
    EXPECT_NE(e.vue()->image(), sans);
    QTest::keyClick(e.vue(), Qt::Key_Control);
    EXPECT_EQ(e.vue()->image(), sans);
}

TEST(Vecteurs, ModePointsDArc)
{
    Ecran100 e;
    kvn::Form1& f = e.f();
    QSignalSpy demande(&f, &kvn::Form1::demande_calcul_arc);
    QSignalSpy points(&f, &kvn::Form1::point_arc_clique);
    // Button 2 of the measures bar is only tested with the outside tools turned on.
    f.active_outils_externes(true);
    f.bouton_Tbarmesures(2)->trigger();
    // One press asks once for the arc calculation and enters arc mode.
    EXPECT_EQ(demande.count(), 1);
    EXPECT_TRUE(f.mode_arc());
    const QImage avant = e.vue()->image().copy();
    e.glisse(450, 600, 1500, 600);
    ASSERT_EQ(points.count(), 1);
    // The point reported is the press position, in twips, not the release.
    EXPECT_DOUBLE_EQ(points[0][0].toDouble(), 450);
    EXPECT_DOUBLE_EQ(points[0][1].toDouble(), 600);
    EXPECT_EQ(f.document().nombre_vecteurs(), 0);
    // In arc mode a drag adds no vector and draws nothing.
    EXPECT_EQ(e.vue()->image(), avant);
    f.fixe_infobulle_vue(QStringLiteral("Cliquer sur le premier point de l'arc à mesurer"));
    EXPECT_EQ(e.vue()->toolTip(), QStringLiteral("Cliquer sur le premier point de l'arc à mesurer"));
    f.fixe_mode_arc(false);
    e.glisse(450, 600, 1500, 600);
    // With arc mode off, the same drag measures again and adds a vector.
    EXPECT_EQ(f.document().nombre_vecteurs(), 1);
}
