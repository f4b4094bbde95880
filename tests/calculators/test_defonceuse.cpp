/*
 * Tests the router-setting dialog defonceuse. It covers the default field texts and captions, and
 * the template offset and its explanation as fields and options change. It also covers the marking
 * of unreadable fields, the drawing that follows the guide position, and opening through the
 * calculators tool registry. Widgets are found by object name, and radio buttons that share a name
 * are told apart by their Index property. tape replaces a field's whole text by selecting it
 * before typing, as a user would.
 */
#include "defonceuse.h"
#include "outils.h"
#include "outils_calculators.h"
#include "saisie.h"
#include "zone_dessin.h"
#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kvn;

namespace {
// Returns nullptr when no button of that name has the index; callers dereference the result
// directly.
QRadioButton* option(QWidget& w, const char* nom, int index)
{
    for (QRadioButton* o : w.findChildren<QRadioButton*>(QString::fromLatin1(nom)))
        if (o->property("Index").toInt() == index)
            return o;
    return nullptr;
}
QLineEdit* champ(QWidget& w, const char* nom) { return w.findChild<QLineEdit*>(QString::fromLatin1(nom)); }
QString explication(QWidget& w) { return w.findChild<QLabel*>(QStringLiteral("lblexplication"))->text(); }

void tape(QLineEdit* c, const QString& texte)
{
    // Selecting everything first makes the typed keys replace the old text instead of adding to
    // it.
    c->selectAll();
    QTest::keyClicks(c, texte);
}

// Rebuilds the expected explanation: caption, line break, the direction word, the size of the
// offset without its sign, then the end of the sentence. An offset of -1,5 with the exterior
// caption gives " plus petit (de " and "1,5".
QString phrase(const QString& legende, const char* mot, const QString& nombre)
{
    return QStringLiteral("Pour un ") + legende + u'\n' + QStringLiteral(" le gabarit doit-être ") +
           QString::fromUtf8(mot) + nombre + QStringLiteral("mm) que la forme à obtenir.");
}
} // namespace

TEST(Defonceuse, ControlesEtLegendes)
{
    defonceuse d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Règlage défonceuse"));
    EXPECT_EQ(champ(d, "txtdiafraise")->text(), QStringLiteral("13"));
    EXPECT_EQ(champ(d, "txtproffraise")->text(), QStringLiteral("20"));
    EXPECT_EQ(champ(d, "txtdiaguide")->text(), QStringLiteral("10"));
    // Before the dialog is shown no offset has been computed yet, so the field still holds the
    // placeholder.
    EXPECT_EQ(champ(d, "txtdecalgabarit")->text(), QStringLiteral("????"));
    EXPECT_EQ(option(d, "optgabintouext", 0)->text(), k_gabarit_interieur);
    EXPECT_EQ(option(d, "optgabintouext", 1)->text(), k_gabarit_exterieur);
    EXPECT_FALSE(option(d, "optgabintouext", 0)->isChecked());
    EXPECT_FALSE(option(d, "optgabintouext", 1)->isChecked());
    EXPECT_EQ(option(d, "optposguide", 0)->text(), QStringLiteral("Fixé à la semelle"));
    EXPECT_EQ(option(d, "optposguide", 1)->text(), QStringLiteral("Roulement au dessus de la fraise"));
    EXPECT_EQ(option(d, "optposguide", 2)->text(), QStringLiteral("Roulement au dessous de la fraise"));
    EXPECT_TRUE(option(d, "optposguide", 0)->isChecked());
    EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Guide"));
    EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(), QStringLiteral("Fraise"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label7"))->text(), QStringLiteral("Décalage du gabarit"));
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Fermer"))->text(), QStringLiteral("Fermer"));
    // The caption labels are checked by their text rather than by object name.
    QStringList textes;
    for (QLabel* l : d.findChildren<QLabel*>())
        textes << l->text();
    for (const char* t : {"Diametre de coupe", "Profondeur de coupe", "Diametre du guide", "mm"})
        EXPECT_TRUE(textes.contains(QString::fromUtf8(t))) << t;
}

TEST(Defonceuse, DecalageEtPhraseSelonLesOptions)
{
    defonceuse d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QLineEdit* decalage = champ(d, "txtdecalgabarit");
    // Opening computes with the defaults, neither template option selected.
    EXPECT_EQ(decalage->text(), QStringLiteral("-1,5"));
    EXPECT_EQ(explication(d), phrase(k_gabarit_exterieur, " plus petit (de ", QStringLiteral("1,5")));

    tape(champ(d, "txtdiaguide"), QStringLiteral("17"));
    EXPECT_EQ(decalage->text(), QStringLiteral("2"));
    QTest::mouseClick(option(d, "optgabintouext", 0), Qt::LeftButton);
    // With the same offset of +2, an interior template reads "plus petit" and an exterior one
    // reads "plus grand".
    EXPECT_EQ(explication(d), phrase(k_gabarit_interieur, " plus petit (de ", QStringLiteral("2")));
    QTest::mouseClick(option(d, "optgabintouext", 1), Qt::LeftButton);
    EXPECT_FALSE(option(d, "optgabintouext", 0)->isChecked());
    EXPECT_EQ(explication(d), phrase(k_gabarit_exterieur, " plus grand (de ", QStringLiteral("2")));

    tape(champ(d, "txtdiaguide"), QStringLiteral("13"));
    EXPECT_EQ(decalage->text(), QStringLiteral("0"));
    // A zero offset gives a fixed sentence with no caption and no number.
    EXPECT_EQ(explication(d), QStringLiteral("Le gabarit doit avoir la même taille que la piece à obtenir"));

    // A decimal comma or point, then a text that is no number: the last value stays in
    // use, and no offset is shown for a diameter the field does not show.
    tape(champ(d, "txtdiafraise"), QStringLiteral("6,35"));
    // (13 - 6,35) / 2 is 3,325.
    EXPECT_EQ(decalage->text(), QStringLiteral("3,325"));
    tape(champ(d, "txtdiafraise"), QStringLiteral("abc"));
    EXPECT_EQ(decalage->text(), QStringLiteral("????"));
    EXPECT_FLOAT_EQ(d.reglage().diametre_fraise, 6.35f);
    // A decimal point is accepted like a comma, and the result is still shown with a comma.
    tape(champ(d, "txtdiafraise"), QStringLiteral("6.35"));
    EXPECT_EQ(decalage->text(), QStringLiteral("3,325"));

    // The depth only changes the drawing.
    tape(champ(d, "txtproffraise"), QStringLiteral("30"));
    EXPECT_EQ(decalage->text(), QStringLiteral("3,325"));
    // The depth is stored although the offset stays the same.
    EXPECT_FLOAT_EQ(d.reglage().profondeur, 30.0f);

    // (13 - 10,3) / 2 is 1.3499999 in single precision: the field shows seven digits at most.
    tape(champ(d, "txtdiaguide"), QStringLiteral("13"));
    tape(champ(d, "txtdiafraise"), QStringLiteral("10,3"));
    EXPECT_EQ(decalage->text(), QStringLiteral("1,35"));
    EXPECT_EQ(explication(d), phrase(k_gabarit_exterieur, " plus grand (de ", QStringLiteral("1,35")));
}

// Each bad input marks its field with a tooltip quoting the text and the value kept. A bad cutter
// or guide hides the offset and empties the explanation. A bad depth leaves -1,5, since the depth
// is not part of the offset. "0" is marked even though 0 is the value used. The valid cases give
// (10 - 12,7) / 2 = -1,35 and (16 - 13) / 2 = 1,5.
TEST(Defonceuse, ChampsIllisiblesMarquesSansResultatFaux)
{
    // Each field typed over the defaults (cutter 13, depth 20, guide 10): the mark, what it
    // says, and the offset shown.
    const struct {
        const char* champ;
        const char* texte;
        const char* infobulle;   // "" : not marked
        const char* decalage;
    } cas[] = {
        {"txtdiafraise", "abc", "« abc » n'est pas un nombre : 13 est utilisé", "????"},
        {"txtdiafraise", "-5", "« -5 » doit être un nombre positif : 13 est utilisé", "????"},
        {"txtdiafraise", "0", "« 0 » doit être un nombre positif : 0 est utilisé", "????"},
        {"txtdiafraise", "2000", "« 2000 » dépasse 1000 mm : 13 est utilisé", "????"},
        {"txtdiafraise", "", "«  » n'est pas un nombre : 13 est utilisé", "????"},
        {"txtdiafraise", "12,7", "", "-1,35"},
        {"txtdiaguide", "1O", "« 1O » n'est pas un nombre : 10 est utilisé", "????"},
        {"txtdiaguide", "16", "", "1,5"},
        {"txtproffraise", "abc", "« abc » n'est pas un nombre : 20 est utilisé", "-1,5"},
        {"txtproffraise", "-1", "« -1 » doit être un nombre positif : 20 est utilisé", "-1,5"},
    };
    for (const auto& c : cas) {
        // A new dialog for each case, so the values named as kept are always the defaults.
        defonceuse d;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QLineEdit* l = champ(d, c.champ);
        // setText, not typing: a change made by code is checked the same way.
        l->setText(QString::fromUtf8(c.texte));
        const QString infobulle = QString::fromUtf8(c.infobulle);
        EXPECT_EQ(champ_marque(l), !infobulle.isEmpty()) << c.champ << " " << c.texte;
        EXPECT_EQ(l->toolTip(), infobulle) << c.champ << " " << c.texte;
        EXPECT_EQ(champ(d, "txtdecalgabarit")->text(), QString::fromUtf8(c.decalage)) << c.champ << " " << c.texte;
        if (champ(d, "txtdecalgabarit")->text() == QStringLiteral("????")) {
            EXPECT_EQ(explication(d), QString()) << c.champ << " " << c.texte;
        }
        // Typed right again: the mark goes, the offset comes back.
        l->setText(QStringLiteral("11"));
        EXPECT_FALSE(champ_marque(l)) << c.champ;
        EXPECT_TRUE(l->toolTip().isEmpty()) << c.champ;
        EXPECT_NE(champ(d, "txtdecalgabarit")->text(), QStringLiteral("????")) << c.champ;
    }
}

TEST(Defonceuse, VueDessineeSelonLeGuide)
{
    defonceuse d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ZoneDessin* vue = d.Picture1();
    const QImage& image = vue->image();
    // xc is the horizontal centre and yb a third of the height, in pixels of the drawing.
    const int xc = image.width() / 2, yb = image.height() / 3;
    auto couleur = [&](int x, int y) { return couleur_rgb(QColor(vue->image().pixel(x, y))); };
    constexpr int jaune = RGB(255, 255, 0);
    // The bushing's flange under the base plate, left of the cutter.
    EXPECT_EQ(couleur(xc - 80, yb - 48), jaune);
    EXPECT_EQ(couleur(xc, 10), RGB(10, 10, 255));

    QTest::mouseClick(option(d, "optposguide", 2), Qt::LeftButton);
    EXPECT_EQ(d.reglage().position_guide, 2);
    EXPECT_NE(couleur(xc - 80, yb - 48), jaune);
    // The bearing under the cutter: depth 20 mm, cutter bottom at yb + 1100 twips.
    EXPECT_EQ(couleur(xc + 27, (yb * 15 + 1250) / 15), jaune);
    QTest::mouseClick(option(d, "optposguide", 1), Qt::LeftButton);
    // In the above position the bearing shows 100 twips above yb, and nothing is left below the
    // cutter.
    EXPECT_EQ(couleur(xc + 27, (yb * 15 - 100) / 15), jaune);
    EXPECT_NE(couleur(xc + 27, (yb * 15 + 1250) / 15), jaune);
}

TEST(Defonceuse, OuvertParLeMenuEtFerme)
{
    enregistre_outils_calculators();
    const OuvreOutil ouvre = outil(QStringLiteral("men_defonce"));
    ASSERT_TRUE(bool(ouvre));
    QWidget ecran;
    ouvre(&ecran);
    // The second call must bring back the same dialog, so the screen has only one defonceuse
    // child.
    ouvre(&ecran);   // the same dialog comes back
    const auto dialogues = ecran.findChildren<defonceuse*>();
    ASSERT_EQ(dialogues.size(), 1);
    QPointer<defonceuse> d = dialogues.front();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(champ(*d, "txtdecalgabarit")->text(), QStringLiteral("-1,5"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Fermer")), Qt::LeftButton);
    // Fermer posts the dialog's deletion; flushing deferred deletes lets the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}
