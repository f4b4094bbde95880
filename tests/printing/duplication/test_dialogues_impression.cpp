// The "Corrections", "impechelleun" and "imprimeunepage" dialogs on real widgets.
#include "creation_controle.h"
#include "Corrections.h"
#include "dialogue_relief.h"
#include "impechelleun.h"
#include "impression_duplication.h"
#include "imprimante.h"
#include "imprimeunepage.h"
#include "lancement_impression.h"
#include "dialogues_test.h"
#include "facteurs_correction.h"
#include "ini.h"
#include "outils_test.h"
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvn;

namespace {

// An EcranImpression whose sheet counts are set by the test through portrait and paysage. Its two
// print calls only count themselves and record the output kind they were given.
struct EcranFactice : EcranImpression {
    int feuilles = 0, pages = 0;
    double portrait = 0, paysage = 0;   // the sheets the zone needs
    // The first argument is ignored, so A4 and A3 get the same counts. Any orientation other than
    // landscape gets the portrait count.
    double feuilles_necessaires(int, int orientation) const override
    {
        return orientation == orientation_paysage ? paysage : portrait;
    }
    void get_feuille(SortieImpression s) override
    {
        ++feuilles;
        // Each call overwrites sortie, so after a run it holds the output kind of the last print
        // request.
        sortie = s;
    }
    void imprimesurunepage(SortieImpression s) override
    {
        ++pages;
        sortie = s;
    }
    SortieImpression sortie = SortieImpression::directe;
};

// Looks a child widget up by object name. A missing child records a non-fatal failure naming it,
// and the null pointer is still returned.
template <class T>
T* enfant(QWidget* w, const char* nom)
{
    T* c = w->findChild<T*>(QString::fromLatin1(nom));
    EXPECT_NE(c, nullptr) << nom;
    return c;
}

// A click on an option's button and caption (the middle of a wide option is not clickable).
void clique(QAbstractButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }

// Clears the field with a real Delete key press, then types character by character, so the widget
// sees the same key events as a user's input.
void tape(QLineEdit* champ, const QString& texte)
{
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_Delete);
    QTest::keyClicks(champ, texte);
}

// The dialogs read and write process-wide settings, correction factors and the remembered
// orientation choice. Every test therefore starts from and leaves default values. TearDown also
// clears the destination, so a forced PDF path does not reach the next test.
class DialoguesImpression : public ::testing::Test {
protected:
    void SetUp() override
    {
        reglages_impression() = ReglagesImpression{};
        facteurs_correction() = FacteursCorrection{};
        // Resetting the choice lets the sheet counts decide the orientation again, as
        // EchelleUnFeuillesDesDeuxOrientations expects.
        impechelleun::orientation_choisie() = false;
    }
    void TearDown() override
    {
        impechelleun::orientation_choisie() = false;
        reglages_impression() = ReglagesImpression{};
        facteurs_correction() = FacteursCorrection{};
        destination_impression() = DestinationImpression{};
    }
    test::DossierAppliTemporaire appli_;
    EcranFactice ecran_;
    QWidget proprietaire_;
};

} // namespace

// With no [Corrections] section loaded, all four factors appear as "1".
TEST_F(DialoguesImpression, CorrectionsSansSectionMontreUn)
{
    charge_facteurs_correction();
    Corrections d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Corrections"));
    for (const char* nom : {"txthorA4", "txtvertA4", "TXThorA3", "txtvertA3"})
        EXPECT_EQ(enfant<QLineEdit>(&d, nom)->text(), QStringLiteral("1")) << nom;
    const std::pair<const char*, const char*> etiquettes[] = {
        {"Label5", "A4"}, {"Label2", "horizontal"}, {"Label1", "vertical"},
        {"Label6", "A3"}, {"Label3", "horizontal"}, {"Label4", "vertical"}};
    for (const auto& [nom, texte] : etiquettes)
        EXPECT_EQ(enfant<QLabel>(&d, nom)->text(), QString::fromLatin1(texte)) << nom;
    EXPECT_EQ(enfant<QPushButton>(&d, "Command1")->text(), QStringLiteral("Valider"));
    EXPECT_EQ(enfant<QPushButton>(&d, "Command2")->text(), QStringLiteral("Abandon"));
}

// Typed factors go to kvn.ini in order, with the locale's mark; "abc" stores 0, and the
// next full-size printing is refused instead of looping.
TEST_F(DialoguesImpression, CorrectionsValiderEnregistreEtAbcRefuseLImpression)
{
    // The file holds one value with a comma and one with a dot. Both are read, and the display
    // uses a comma.
    test::ecrit_octets(chemin_param(),
                       "[Sons]\r\nTheme=korvane\r\n[Corrections]\r\nRectifxA4=1,0472\r\nRectifyA4=1.05\r\n");
    charge_facteurs_correction();
    Corrections d;
    d.show();
    EXPECT_EQ(enfant<QLineEdit>(&d, "txthorA4")->text(), QStringLiteral("1,0472"));
    EXPECT_EQ(enfant<QLineEdit>(&d, "txtvertA4")->text(), QStringLiteral("1,05"));
    // A dot is accepted on input: "1.0472" stores 1.0472 (checked at 271).
    tape(enfant<QLineEdit>(&d, "txtvertA4"), QStringLiteral("1.0472"));
    tape(enfant<QLineEdit>(&d, "TXThorA3"), QStringLiteral("abc"));
    // The trailing " cm" is ignored, and 1.25 is stored (checked at 273).
    tape(enfant<QLineEdit>(&d, "txtvertA3"), QStringLiteral("1,25 cm"));
    QTest::mouseClick(enfant<QPushButton>(&d, "Command1"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(facteurs_correction().rectifx_a4, 1.0472);
    EXPECT_EQ(facteurs_correction().rectify_a4, 1.0472);
    EXPECT_EQ(facteurs_correction().rectifx_a3, 0);
    EXPECT_EQ(facteurs_correction().rectify_a3, 1.25);
    // The [Sons] section and the CRLF endings are kept. The A3 keys, which were absent, are
    // appended after the A4 ones.
    EXPECT_EQ(test::lit_octets(chemin_param()),
              QByteArray("[Sons]\r\nTheme=korvane\r\n[Corrections]\r\nRectifxA4=1,0472\r\nRectifyA4=1,0472\r\n"
                         "RectifxA3=0\r\nRectifyA3=1,25\r\n"));

    QTemporaryDir dossier;
    destination_impression().pdf_force = dossier.filePath(QStringLiteral("a3.pdf"));
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    DocumentImpression doc;
    doc.image = &image;
    doc.taillefinx = doc.taillefiny = 3000;
    doc.echelle_cm = 567;
    // Choosing A3 makes the printing use rectifx_a3, which "abc" set to 0. That is why the job is
    // refused and no file is written.
    reglages_impression().taille_papier = papier_a3;
    const ResultatImpression r = imprime_taille_reelle(doc, reglages_impression(), facteurs_correction(), {});
    EXPECT_FALSE(r.imprime);
    EXPECT_TRUE(r.message.contains(QStringLiteral("facteurs de correction"))) << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(destination_impression().pdf_force));
}

TEST_F(DialoguesImpression, CorrectionsAbandonNeChangeRien)
{
    sauve_facteurs({1.1, 1.2, 1.3, 1.4});
    charge_facteurs_correction();
    // A byte snapshot taken after loading, so comparing it after Abandon proves nothing was
    // written.
    const QByteArray avant = test::lit_octets(chemin_param());
    Corrections d;
    d.show();
    tape(enfant<QLineEdit>(&d, "txthorA4"), QStringLiteral("2"));
    QTest::mouseClick(enfant<QPushButton>(&d, "Command2"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(facteurs_correction().rectifx_a4, 1.1);
    EXPECT_EQ(test::lit_octets(chemin_param()), avant);
}

TEST_F(DialoguesImpression, EchelleUnControles)
{
    // The grid setting is true beforehand, yet the box opens unticked (checked at 323).
    reglages_impression().imprime_quadrillage = true;
    impechelleun d(&ecran_, &proprietaire_);
    d.show();
    EXPECT_EQ(d.objectName(), QStringLiteral("impechelleun"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimer à l'echelle 1"));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(enfant<PanneauTitre>(&d, "Picture1")->titre(), QStringLiteral("Impression à l'échelle 1"));
    EXPECT_EQ(enfant<QLabel>(&d, "Label1")->text(),
              QStringLiteral("1) sélectionner la zone à imprimer \r\n2) modifier éventuellement les formats du papier "
                             "\r\n3) puis cliquer sur Imprimer."));
    EXPECT_EQ(enfant<QGroupBox>(&d, "Frame1")->title(), QStringLiteral("Règlages imprimante"));
    QCheckBox* check1 = enfant<QCheckBox>(&d, "Check1");
    EXPECT_EQ(check1->text(), QStringLiteral("Imprimer le quadrillage"));
    EXPECT_FALSE(check1->isChecked());
    EXPECT_NE(enfant<QGroupBox>(&d, "Frame2"), nullptr);
    EXPECT_NE(enfant<QGroupBox>(&d, "Frame3"), nullptr);
    EXPECT_EQ(d.opttaillepapier(0)->text(), QStringLiteral("A4"));
    EXPECT_EQ(d.opttaillepapier(1)->text(), QStringLiteral("A3"));
    EXPECT_EQ(d.optorientation(0)->text(), QStringLiteral("Portrait"));
    EXPECT_EQ(d.optorientation(1)->text(), QStringLiteral("Paysage"));
    EXPECT_EQ(d.opttaillepapier(1)->objectName(), QStringLiteral("opttaillepapier"));
    // Both orientation options share one object name, and they are told apart by their "Index"
    // property.
    EXPECT_EQ(d.optorientation(1)->property("Index").toInt(), 1);
    EXPECT_EQ(legende_controle(enfant<QWidget>(&d, "okbutton")), QStringLiteral("Imprimer"));
    EXPECT_EQ(legende_controle(enfant<QWidget>(&d, "cancelbutton")), QStringLiteral("Abandonner"));
}

// The options follow the settings when the dialog opens and change them when clicked; the
// paper option derives the factor pair with the orientation in force.
TEST_F(DialoguesImpression, EchelleUnOptionsEtFacteurs)
{
    // The factor order is rectifx A4, rectify A4, rectifx A3, rectify A3. In landscape the pair is
    // swapped: A3 landscape gives rectifx 1.04 and rectify 1.03, and A4 landscape gives 1.02 and
    // 1.01. A3 portrait then gives 1.03 and 1.04 unswapped.
    facteurs_correction() = {1.01, 1.02, 1.03, 1.04};
    reglages_impression().taille_papier = papier_a3;
    reglages_impression().orientation_papier = orientation_paysage;
    impechelleun d(&ecran_, &proprietaire_);
    d.show();
    ReglagesImpression& r = reglages_impression();
    EXPECT_TRUE(d.opttaillepapier(1)->isChecked());
    EXPECT_TRUE(d.optorientation(1)->isChecked());
    EXPECT_EQ(r.rectifx, 1.04);   // A3 landscape: the factors follow the sheet
    EXPECT_EQ(r.rectify, 1.03);
    clique(d.opttaillepapier(0));
    EXPECT_EQ(r.taille_papier, papier_a4);
    EXPECT_EQ(r.rectifx, 1.02);
    EXPECT_EQ(r.rectify, 1.01);
    clique(d.optorientation(0));
    EXPECT_EQ(r.orientation_papier, orientation_portrait);
    clique(d.opttaillepapier(1));
    EXPECT_EQ(r.taille_papier, papier_a3);
    EXPECT_EQ(r.rectifx, 1.03);
    EXPECT_EQ(r.rectify, 1.04);
}

TEST_F(DialoguesImpression, EchelleUnImprimerEtAbandonner)
{
    {
        // Each block destroys its dialog, so the next dialog is built fresh, while the settings
        // and ecran_ carry over.
        impechelleun d(&ecran_, &proprietaire_);
        d.show();
        // Ticking the grid box before Imprimer sets imprime_quadrillage. The second dialog opens
        // unticked, and its Imprimer clears the setting again.
        QTest::mouseClick(enfant<QCheckBox>(&d, "Check1"), Qt::LeftButton);
        test::clique(enfant<QWidget>(&d, "okbutton"));
        EXPECT_EQ(ecran_.feuilles, 1);
        EXPECT_TRUE(reglages_impression().imprime_quadrillage);
        EXPECT_FALSE(d.isVisible());
    }
    {
        impechelleun d(&ecran_, &proprietaire_);
        d.show();
        test::clique(enfant<QWidget>(&d, "okbutton"));
        EXPECT_EQ(ecran_.feuilles, 2);
        EXPECT_FALSE(reglages_impression().imprime_quadrillage);
    }
    impechelleun d(&ecran_, &proprietaire_);
    d.show();
    test::clique(enfant<QWidget>(&d, "cancelbutton"));
    // Abandonner asks for no print at all: both counters are unchanged.
    EXPECT_EQ(ecran_.feuilles, 2);
    EXPECT_EQ(ecran_.pages, 0);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DialoguesImpression, MenuDuBoutonImprimerApercuEtPdf)
{
    // The dialog lives on the heap. The QPointer turns null once the dialog is deleted.
    QPointer<imprimeunepage> d = imprimeunepage::ouvre(&ecran_, &proprietaire_);
    ASSERT_TRUE(d);
    QWidget* imprimer = enfant<QWidget>(d.data(), "okbutton");
    // The emit below only returns after the menu closes, so this timer fires inside the menu's
    // event loop while the menu is open. An ASSERT failing here leaves only the lambda.
    QTimer::singleShot(100, [imprimer] {
        auto* menu = imprimer->findChild<QMenu*>(QStringLiteral("menu_impression"));
        ASSERT_NE(menu, nullptr);
        menu->actions().at(2)->trigger();   // "Exporter en PDF"
        menu->close();
    });
    // The custom context menu of the Imprimer button offers the output kinds. Choosing the PDF
    // export prints through imprimesurunepage with SortieImpression::pdf.
    Q_EMIT imprimer->customContextMenuRequested(QPoint(4, 4));
    EXPECT_EQ(ecran_.pages, 1);
    EXPECT_EQ(ecran_.sortie, SortieImpression::pdf);
}

TEST_F(DialoguesImpression, OuvertureAuPointeurNonModale)
{
    // The position is offset 27 pixels to the right of the pointer, with the same height: (100,
    // 50) gives (127, 50).
    EXPECT_EQ(position_au_pointeur(QPoint(100, 50)), QPoint(127, 50));
    const QPoint attendu = position_au_pointeur(QCursor::pos());
    QPointer<impechelleun> d = impechelleun::ouvre(&ecran_, &proprietaire_);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->parentWidget(), &proprietaire_);
    EXPECT_EQ(d->pos(), attendu);
    d->close();
    // Closing schedules the dialog's deletion. Processing the DeferredDelete events carries it
    // out, which is what makes the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    QPointer<imprimeunepage> p = imprimeunepage::ouvre(&ecran_, &proprietaire_);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->isModal());
    EXPECT_EQ(p->pos(), attendu);
    // Imprimer prints once and the dialog then deletes itself, as the null QPointer and
    // ecran_.pages == 1 show.
    test::clique(p->findChild<QWidget*>(QStringLiteral("okbutton")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(ecran_.pages, 1);
}

TEST_F(DialoguesImpression, UnePageControlesEtOptions)
{
    facteurs_correction() = {1.01, 1.02, 1.03, 1.04};
    reglages_impression().orientation_papier = orientation_paysage;
    // Even before show, the constructor has ticked the options and applied them. A4 landscape
    // gives rectifx = rectify A4 = 1.02.
    imprimeunepage d(&ecran_, &proprietaire_);
    // On loading: the options of the settings, with their click actions.
    EXPECT_TRUE(d.opttaillepapier(0)->isChecked());
    EXPECT_TRUE(d.optorientation(1)->isChecked());
    EXPECT_EQ(reglages_impression().rectifx, 1.02);
    EXPECT_EQ(d.objectName(), QStringLiteral("imprimeunepage"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Boîte de dialogue"));
    EXPECT_EQ(enfant<PanneauTitre>(&d, "Picture1")->titre(), QStringLiteral("Impression sur 1 page"));
    EXPECT_EQ(enfant<QGroupBox>(&d, "Frame1")->title(), QStringLiteral("Règlages imprimante"));
    EXPECT_EQ(legende_controle(enfant<QWidget>(&d, "okbutton")), QStringLiteral("Imprimer"));
    EXPECT_EQ(legende_controle(enfant<QWidget>(&d, "cancelbutton")), QStringLiteral("Abandonner"));
    d.show();
    clique(d.opttaillepapier(1));
    EXPECT_EQ(reglages_impression().taille_papier, papier_a3);
    test::clique(enfant<QWidget>(&d, "cancelbutton"));
    EXPECT_EQ(ecran_.pages, 0);
    EXPECT_FALSE(d.isVisible());
}

// The skin: a raised panel (white top edge, dark bottom edge) and the title bar.
TEST_F(DialoguesImpression, HabillageEnRelief)
{
    imprimeunepage d(&ecran_, &proprietaire_);
    d.resize(300, 220);
    d.show();
    const QImage fond = d.grab().toImage();
    // The top row must be near white and the bottom row near black, which is the raised edge of
    // the panel.
    EXPECT_GT(fond.pixelColor(150, 0).lightness(), 240);
    EXPECT_LT(fond.pixelColor(150, fond.height() - 1).value(), 40);
    PanneauTitre* titre = enfant<PanneauTitre>(&d, "Picture1");
    const QImage bandeau = titre->grab().toImage();
    int blancs = 0;   // the white caption in the middle of the blue bar
    // Scans the middle third of the title bar's middle row for light pixels from the caption.
    for (int x = bandeau.width() / 3; x < 2 * bandeau.width() / 3; ++x)
        if (bandeau.pixelColor(x, bandeau.height() / 2).lightness() > 200)
            ++blancs;
    EXPECT_GT(blancs, 3);
}

// The dialog shows the sheets of both orientations and ticks the one that needs fewer, until
// the user picks one: that choice then holds for the rest of the run.
TEST_F(DialoguesImpression, EchelleUnFeuillesDesDeuxOrientations)
{
    struct Cas {
        double portrait, paysage;
        int coche;              // orientation ticked on opening
        const char* texte;
    };
    // The orientation needing fewer sheets is ticked. A tie keeps the setting, which is landscape
    // here. Zero for both shows the prompt instead of counts.
    const Cas cas[] = {
        {6, 4, orientation_paysage, "Feuilles : 6 en portrait, 4 en paysage"},
        {4, 6, orientation_portrait, "Feuilles : 4 en portrait, 6 en paysage"},
        {5, 5, orientation_paysage, "Feuilles : 5 en portrait, 5 en paysage"},   // a tie keeps the settings
        {0, 0, orientation_paysage, "Feuilles : choisissez la zone sur l'image."},
    };
    for (const Cas& c : cas) {
        reglages_impression().orientation_papier = orientation_paysage;
        ecran_.portrait = c.portrait;
        ecran_.paysage = c.paysage;
        impechelleun d(&ecran_, &proprietaire_);
        d.show();
        EXPECT_EQ(enfant<QLabel>(&d, "lblfeuilles")->text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(reglages_impression().orientation_papier, c.coche) << c.texte;
        // Option indexes are the orientation minus one, so landscape is option 1 and portrait is
        // option 0.
        EXPECT_TRUE(d.optorientation(c.coche - 1)->isChecked()) << c.texte;
    }
    // The user's click wins over the count, now and at the next opening.
    ecran_.portrait = 6;
    ecran_.paysage = 4;
    {
        impechelleun d(&ecran_, &proprietaire_);
        d.show();
        ASSERT_TRUE(d.optorientation(1)->isChecked());
        clique(d.optorientation(0));
        EXPECT_EQ(reglages_impression().orientation_papier, orientation_portrait);
        // On A3 the counts are taken again, yet the user's portrait stays ticked although
        // landscape needs fewer sheets (4 against 6).
        clique(d.opttaillepapier(1));   // counts again for A3
        EXPECT_TRUE(d.optorientation(0)->isChecked());
    }
    // A fresh dialog keeps portrait, because the choice is remembered until the fixture resets
    // orientation_choisie.
    impechelleun d(&ecran_, &proprietaire_);
    d.show();
    EXPECT_TRUE(d.optorientation(0)->isChecked());
    EXPECT_EQ(reglages_impression().orientation_papier, orientation_portrait);
}

// The three assembly aids are on until the user unticks one; each choice is kept in kvn.ini
// and comes back in the next dialog.
TEST_F(DialoguesImpression, EchelleUnAidesGardeesDansKvnIni)
{
    const char* noms[3] = {"chkplanassemblage", "chkbarrecontrole", "chkcroixalignement"};
    const char* cles[3] = {"PlanAssemblage", "BarreControle", "CroixAlignement"};
    for (int i = 0; i < 3; ++i) {
        {
            impechelleun d(&ecran_, &proprietaire_);
            d.show();
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(enfant<QCheckBox>(&d, noms[j])->isChecked(), j >= i) << noms[j];
            clique(enfant<QCheckBox>(&d, noms[i]));
        }
        // Each untick is written as "0" under [Impression]. The "?" default would show that the
        // key is missing.
        EXPECT_EQ(lit_param(QStringLiteral("Impression"), QString::fromLatin1(cles[i]), QStringLiteral("?")),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(lit_aides_assemblage(), (AidesAssemblage{false, false, false}));
    {
        impechelleun d(&ecran_, &proprietaire_);
        d.show();
        clique(enfant<QCheckBox>(&d, "chkbarrecontrole"));
    }
    // Only the check bar, the second field, is back on after being ticked again.
    EXPECT_EQ(lit_aides_assemblage(), (AidesAssemblage{false, true, false}));
    // The single-sheet dialog shares the check bar's choice.
    imprimeunepage u(&ecran_, &proprietaire_);
    u.show();
    QCheckBox* barre = enfant<QCheckBox>(&u, "chkbarrecontrole");
    EXPECT_TRUE(barre->isChecked());
    clique(barre);
    EXPECT_EQ(lit_aides_assemblage(), (AidesAssemblage{false, false, false}));
}

// What goes wrong while printing is said in a message whose parent is the window that
// printed, not the main screen.
TEST_F(DialoguesImpression, MessagesEnfantsDeLaFenetreQuiImprime)
{
    // Captures the messages that would be shown, keeping each one's parent and text in posees.
    test::DialoguesTest dialogues;
    QWidget outil;
    DocumentImpression sans_image;
    // An empty DocumentImpression has no picture, so each call posts "Aucune image à imprimer."
    // with outil as its parent.
    imprime_zone_taille_reelle(&outil, sans_image);
    imprime_image_une_page(&outil, sans_image);
    ASSERT_EQ(dialogues.messages().size(), 2);
    for (const auto& p : dialogues.posees) {
        EXPECT_EQ(p.parent, &outil);
        EXPECT_EQ(p.texte, QStringLiteral("Aucune image à imprimer."));
    }
    // A job's own message (here: no printer, the PDF fallback) goes to the same window.
    dialogues.efface();
    {
        // While messages exists, the job messenger posts its messages with outil as their parent.
        // The block ends its lifetime right after the one message is sent.
        const MessagesImpressionDe messages(&outil);
        messager_impression()(QStringLiteral("Aucune imprimante"));
    }
    ASSERT_EQ(dialogues.messages(), QStringList{QStringLiteral("Aucune imprimante")});
    EXPECT_EQ(dialogues.posees.front().parent, &outil);
}
