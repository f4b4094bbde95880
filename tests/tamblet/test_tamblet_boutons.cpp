// The raised button's behaviour on real instances created by identifier: clicks, double
// clicks, state-button groups, Value set in code, keyboard roles, events and their
// arguments, properties reported to the container, the error raised by BevelPourcent.
#include "outils_tamblet.h"
#include "tamblet/composant.h"
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using kvn::test::dans_fenetre;
using kvn::test::fenetre_de;
using kvn::test::Journal;
using kvn::test::nouveau_bouton;
using tamblet::Tamblet;

namespace {

// Each test builds its buttons in a fresh 400×200 window, which the unique_ptr destroys together
// with every child button after the test.
class Fenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(400, 200);
    }
    // Creates a button by name as a child of the window and gives it a 90×30 box at (x, y); it
    // returns null without touching geometry if creation fails, so callers that need the button
    // check it.
    Tamblet* bouton(const QString& nom, int x, int y = 10)
    {
        Tamblet* b = nouveau_bouton(fenetre.get(), nom);
        if (b)
            b->setGeometry(x, y, 90, 30);
        return b;
    }
    // Mouse and keyboard tests need the window shown and exposed first, or the simulated events do
    // not reach the button.
    void montre()
    {
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }
    std::unique_ptr<QWidget> fenetre;
};

// ---- clicks --------------------------------------------------------------------------------

struct CasGeste {
    const char* nom;
    std::function<void(Tamblet*)> geste;
    QStringList attendu;
    bool valeur_finale;
};

TEST_F(Fenetre, GestesDeLaSourisSurUnBoutonNormal)
{
    using namespace Qt;
    // A plain click logs down, up, Click; in a double click the second press logs Click and
    // DblClick without another MouseDown; a right click or a release outside the button logs no
    // Click, but MouseUp is still raised.
    const std::vector<CasGeste> cas = {
        {"clic", [](Tamblet* b) { QTest::mouseClick(fenetre_de(b), LeftButton, {}, dans_fenetre(b)); },
         {"MouseDown", "MouseUp", "Click"}, false},
        {"double clic",
         [](Tamblet* b) { QTest::mouseDClick(fenetre_de(b), LeftButton, {}, dans_fenetre(b)); },
         {"MouseDown", "MouseUp", "Click", "Click", "DblClick", "MouseUp"}, false},
        {"clic droit", [](Tamblet* b) { QTest::mouseClick(fenetre_de(b), RightButton, {}, dans_fenetre(b)); },
         {"MouseDown", "MouseUp"}, false},
        {"relâché hors du bouton",
         [](Tamblet* b) {
             QTest::mousePress(fenetre_de(b), LeftButton, {}, dans_fenetre(b));
             // Released at x 200 of the window, well past the button's right edge at 100.
             QTest::mouseRelease(fenetre_de(b), LeftButton, {}, dans_fenetre(b, QPoint(200, 15)));
         },
         {"MouseDown", "MouseUp"}, false},
    };
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    ASSERT_NE(b, nullptr);
    montre();
    for (const CasGeste& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new log for each case, so each expected list holds only that gesture's events.
        Journal j(b);
        c.geste(b);
        EXPECT_EQ(j.noms(), c.attendu);
        EXPECT_EQ(b->Value(), c.valeur_finale);
        // Removes every connection whose receiver is b, so handlers added for this case do not
        // fire in the next one.
        QObject::disconnect(b, nullptr, b, nullptr);
    }
}

// A normal button reads Value true only while the left button is held down over it.
TEST_F(Fenetre, LeBoutonEstEnfonceEntreLAppuiEtLeRelachement)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    montre();
    QTest::mousePress(fenetre_de(b), Qt::LeftButton, {}, dans_fenetre(b));
    EXPECT_TRUE(b->Value());
    QTest::mouseRelease(fenetre_de(b), Qt::LeftButton, {}, dans_fenetre(b));
    EXPECT_FALSE(b->Value());
}

TEST_F(Fenetre, ArgumentsDesEvenementsDeLaSouris)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    montre();
    // The log shows button then modifiers then X and Y: 10 and 5 pixels give 150 and 75 twips, 20
    // and 6 give 300 and 90; Shift gives 1 on the press and Control gives 2 on the release.
    Journal j(b);
    // Positions in twips of the picture area (15 per pixel); Shift 1, Control 2.
    QTest::mousePress(fenetre_de(b), Qt::LeftButton, Qt::ShiftModifier, dans_fenetre(b, QPoint(10, 5)));
    QTest::mouseRelease(fenetre_de(b), Qt::LeftButton, Qt::ControlModifier, dans_fenetre(b, QPoint(20, 6)));
    EXPECT_EQ(j.lignes, (QStringList{"MouseDown 1 1 150 75", "MouseUp 1 2 300 90", "Click"}));
}

TEST_F(Fenetre, LesArgumentsParReferencePassentDUnRecepteurAuSuivant)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    montre();
    b->setFocus();
    // Both start at -1, so a handler that never runs fails the checks.
    qint16 vu = -1, vu_x = -1;
    // Qt calls the slots of one signal in connection order, and the arguments are pointers, so the
    // first handler's change to the key and to X is what the second one reads.
    QObject::connect(b, &Tamblet::KeyPress, b, [](qint16* k) { *k = 0; });
    QObject::connect(b, &Tamblet::KeyPress, b, [&](qint16* k) { vu = *k; });
    QObject::connect(b, &Tamblet::MouseDown, b, [](qint16*, qint16*, float* x, float*) { *x = 7; });
    QObject::connect(b, &Tamblet::MouseDown, b, [&](qint16*, qint16*, float* x, float*) { vu_x = qint16(*x); });
    // Keys go to the picture area, which has the keyboard focus inside the button.
    QTest::keyClick(b->Pic(), Qt::Key_A);
    QTest::mouseClick(fenetre_de(b), Qt::LeftButton, {}, dans_fenetre(b));
    EXPECT_EQ(vu, 0);
    EXPECT_EQ(vu_x, 7);
}

TEST_F(Fenetre, EvenementsDuClavier)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    montre();
    Journal j(b);
    // KeyDown and KeyUp report the key code 65 for both A clicks, while KeyPress reports the typed
    // character, 97 for the lower-case letter and 65 for 'A'; Ctrl+F2 logs the Control key as its
    // own KeyDown with mask 2 and its KeyUp with mask 0, and raises no KeyPress.
    QTest::keyClick(b->Pic(), Qt::Key_A);
    QTest::keyClick(b->Pic(), 'A');
    QTest::keyClick(b->Pic(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(j.lignes, (QStringList{"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0",
                                     "KeyDown 65 0", "KeyPress 65", "KeyUp 65 0",
                                     "KeyDown 17 2", "KeyDown 113 2", "KeyUp 113 2", "KeyUp 17 0"}));
}

// ---- state buttons ---------------------------------------------------------------------------

TEST_F(Fenetre, DeuxBoutonsDEtatDeMemeNomFormentUnGroupe)
{
    // a and b share a name and form one group; autre has another name and must stay pressed
    // through every step.
    Tamblet* a = bouton(QStringLiteral("optvue"), 10);
    Tamblet* b = bouton(QStringLiteral("optvue"), 110);
    Tamblet* autre = bouton(QStringLiteral("optautre"), 210);
    for (Tamblet* t : {a, b, autre})
        t->setStateButton(true);
    // autre is pressed before any click, so a group change that reached it would show.
    autre->setValue(true);
    montre();
    auto clic = [](Tamblet* t) { QTest::mouseClick(fenetre_de(t), Qt::LeftButton, {}, dans_fenetre(t)); };
    struct Etape { Tamblet* cible; bool a, b; };
    // Clicking b while it is already pressed leaves it pressed: a group member is never released
    // by clicking it again, only by clicking another member.
    const Etape etapes[] = {{a, true, false}, {b, false, true}, {b, false, true}, {a, true, false}};
    for (const Etape& e : etapes) {
        Journal j(e.cible);
        clic(e.cible);
        EXPECT_EQ(j.noms(), (QStringList{"MouseDown", "MouseUp", "Click"}));
        EXPECT_EQ(a->Value(), e.a);
        EXPECT_EQ(b->Value(), e.b);
        EXPECT_TRUE(autre->Value()) << "a button of another name is not part of the group";
        // Removes the log's connections before the next step's log is made on another target.
        QObject::disconnect(e.cible, nullptr, e.cible, nullptr);
    }
}

// Alone in its group, a state button stays pressed on every click and double click; only setting
// Value in code releases it.
TEST_F(Fenetre, UnBoutonDEtatSeulResteEnfonce)
{
    Tamblet* b = bouton(QStringLiteral("chkgrille"), 10);
    b->setStateButton(true);
    montre();
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(fenetre_de(b), Qt::LeftButton, {}, dans_fenetre(b));
        EXPECT_TRUE(b->Value()) << "click " << i;
    }
    QTest::mouseDClick(fenetre_de(b), Qt::LeftButton, {}, dans_fenetre(b));
    EXPECT_TRUE(b->Value());
    b->setValue(false);
    EXPECT_FALSE(b->Value());
}

// The second button lives in another top-level widget, so pressing a does not release b even
// though they share the name and both are state buttons.
TEST_F(Fenetre, LeMemeNomDansUneAutreFenetreNeFaitPasPartieDuGroupe)
{
    Tamblet* a = bouton(QStringLiteral("optvue"), 10);
    QWidget autre_fenetre;
    // Created without the fixture helper, so it has no set geometry; autre_fenetre is destroyed at
    // the end of the test with b in it.
    Tamblet* b = nouveau_bouton(&autre_fenetre, QStringLiteral("optvue"));
    a->setStateButton(true);
    b->setStateButton(true);
    b->setValue(true);
    a->setValue(true);
    EXPECT_TRUE(a->Value());
    EXPECT_TRUE(b->Value());
}

// ---- Value in code ---------------------------------------------------------------------------

TEST_F(Fenetre, ValueVraiEnCode)
{
    // Setting Value to true in code raises Click in both cases; the normal button then falls back
    // to false, the state button stays true.
    struct Cas { const char* nom; bool etat; QStringList evenements; bool valeur; };
    const Cas cas[] = {
        {"bouton normal", false, {"Click"}, false},
        {"bouton d'état", true, {"Click"}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The case name is used as the button's name, so the two buttons of the loop are distinct.
        Tamblet* b = bouton(QString::fromUtf8(c.nom), 10);
        b->setStateButton(c.etat);
        Journal j(b);
        b->setValue(true);
        EXPECT_EQ(j.noms(), c.evenements);
        EXPECT_EQ(b->Value(), c.valeur);
    }
}

// The Click handler sets Value true again while Click is being raised; clics must stay 1, so that
// inner call raises no second Click.
TEST_F(Fenetre, UnClickQuiRemetValueAVraiNeBouclePas)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    int clics = 0;
    QObject::connect(b, &Tamblet::Click, b, [&] { ++clics; b->setValue(true); });
    b->setValue(true);
    EXPECT_EQ(clics, 1);
}

// The handler deletes b on its first Click, in the middle of the double-click sequence; the rest
// of the sequence must not reach the deleted button.
TEST_F(Fenetre, UnClickQuiDetruitLeBoutonNeFaitPasPlanter)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    montre();
    // QPointer becomes null when b is destroyed, which is how the test proves the deletion
    // happened.
    QPointer<Tamblet> garde(b);
    // The connection's context is the window, not b, so it outlives b; b is captured by value.
    QObject::connect(b, &Tamblet::Click, fenetre.get(), [b] { delete b; });
    QTest::mouseDClick(fenetre_de(b), Qt::LeftButton, {}, dans_fenetre(b));
    EXPECT_TRUE(garde.isNull());
}

// ---- keyboard roles --------------------------------------------------------------------------

TEST_F(Fenetre, EntreeEtEchapDuConteneur)
{
    Tamblet* ok = bouton(QStringLiteral("okbutton"), 10);
    Tamblet* annule = bouton(QStringLiteral("cancelbutton"), 110);
    auto* saisie = new QLineEdit(fenetre.get());
    saisie->setGeometry(10, 100, 100, 24);
    ok->setDefault(true);
    annule->setCancel(true);
    montre();
    // Enter and Escape only go through the window's key handling once it is the active window.
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    saisie->setFocus();
    // Both logs live through all cases, so the expected click counts are running totals.
    Journal j_ok(ok), j_annule(annule);

    struct Cas { Qt::Key touche; bool ok_actif; int clics_ok, clics_annule; };
    // Return and Enter both click the default button, Escape clicks the cancel button, and a
    // disabled default button does not click.
    const Cas cas[] = {
        {Qt::Key_Return, true, 1, 0},
        {Qt::Key_Enter, true, 2, 0},
        {Qt::Key_Escape, true, 2, 1},
        {Qt::Key_Return, false, 2, 1},    // a disabled default button does nothing
    };
    for (const Cas& c : cas) {
        ok->setEnabled(c.ok_actif);
        QTest::keyClick(saisie, c.touche);
        EXPECT_EQ(j_ok.noms().count(QStringLiteral("Click")), c.clics_ok);
        EXPECT_EQ(j_annule.noms().count(QStringLiteral("Click")), c.clics_annule);
    }
    // Without the role, Enter reaches the focused field and no button.
    ok->setEnabled(true);
    // With no default button, the count stays at 2 from the cases above.
    ok->setDefault(false);
    QTest::keyClick(saisie, Qt::Key_Return);
    EXPECT_EQ(j_ok.noms().count(QStringLiteral("Click")), 2);
}

// ---- properties ------------------------------------------------------------------------------

TEST_F(Fenetre, ValeursALaCreation)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    montre();
    EXPECT_TRUE(b->Enabled());
    EXPECT_FALSE(b->StateButton());
    EXPECT_FALSE(b->Value());
    // 12632256 is 0xC0C0C0, light grey with 192 in each channel.
    EXPECT_EQ(b->BackColor(), 12632256);
    EXPECT_EQ(b->ForeColor(), 0);
    EXPECT_EQ(b->BorderStyle(), 0);
    EXPECT_EQ(b->Caption(), QStringLiteral("Bouton"));
    // A new button uses its container's font.
    EXPECT_EQ(b->Font(), fenetre->font());
    // The picture area fills the whole button and keeps doing so when the button is resized.
    EXPECT_EQ(b->Pic()->geometry(), b->rect());
    b->resize(150, 44);
    EXPECT_EQ(b->Pic()->geometry(), QRect(0, 0, 150, 44));
}

TEST_F(Fenetre, ChaqueModificationEstRapporteeSousSonNomStocke)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    QStringList rapports;
    // Each setter reports the name it stores the property under; caption is stored in lower case,
    // the others as spelled here.
    QObject::connect(b, &Tamblet::PropertyChanged, b, [&](const QString& n) { rapports << n; });
    b->setCaption(QStringLiteral("Valider"));
    b->setBackColor(255);
    b->setForeColor(0xFF0000);
    b->setBevelPourcent(30);
    b->setBorderStyle(1);
    b->setStateButton(true);
    // setValue(false) still yields a "Value" report, the button having just become a state button
    // with Value false.
    b->setValue(false);
    b->setEnabled(false);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    EXPECT_EQ(rapports, (QStringList{"caption", "BackColor", "ForeColor", "BevelPourcent", "BorderStyle",
                                     "StateButton", "Value", "Enabled", "Font"}));
}

// Design mode is switched on because BevelPourcent can only be read in design mode.
TEST_F(Fenetre, ValeursHorsLimites)
{
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    b->setModeConception(true);
    // BevelPourcent is clamped to 0..255, while an out-of-range BorderStyle falls back to 0
    // instead of being clamped.
    b->setBevelPourcent(300);
    EXPECT_EQ(b->BevelPourcent(), 255);
    b->setBevelPourcent(-4);
    EXPECT_EQ(b->BevelPourcent(), 0);
    b->setBorderStyle(7);
    EXPECT_EQ(b->BorderStyle(), 0);
    // Only the low 24 bits of a colour are kept: 0x7F123456 becomes 0x123456.
    b->setBackColor(0x7F123456);
    EXPECT_EQ(b->BackColor(), 0x123456);
}

TEST_F(Fenetre, BevelPourcentIllisibleALExecution)
{
    // Outside design mode the getter throws ErreurTamblet with number 393, the value of
    // erreur_propriete_non_lisible, and a non-empty message.
    Tamblet* b = bouton(QStringLiteral("okbutton"), 10);
    try {
        (void)b->BevelPourcent();
        FAIL() << "no error raised";
    } catch (const tamblet::ErreurTamblet& e) {
        EXPECT_EQ(e.numero(), 393);
        EXPECT_EQ(e.numero(), tamblet::erreur_propriete_non_lisible);
        EXPECT_FALSE(e.message().isEmpty());
    }
    // By name, through Qt's property system, nothing is thrown: the stored value comes out.
    QVariant lu;
    // property() goes through Qt's property system and returns the stored value, here the default
    // bevel_defaut.
    EXPECT_NO_THROW(lu = b->property("BevelPourcent"));
    EXPECT_EQ(lu, QVariant(tamblet::bevel_defaut));
    // Writing stays allowed, and design mode reads it.
    b->setBevelPourcent(42);
    EXPECT_EQ(b->property("BevelPourcent").toInt(), 42);
    b->setModeConception(true);
    EXPECT_EQ(b->BevelPourcent(), 42);
    EXPECT_EQ(b->property("BevelPourcent").toInt(), 42);
}

// ---- creation by identifier ------------------------------------------------------------------

TEST(CreationParIdentifiant, RegistreDuServeur)
{
    // The parent owns the created control, so it is freed when parent goes out of scope.
    QWidget parent;
    QWidget* w = kvn::cree_controle(QStringLiteral("TAMBLET.tamblet"), &parent);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &parent);
    EXPECT_STREQ(w->metaObject()->className(), "tamblet::Tamblet");
    // An unknown identifier and an empty one both give null instead of a control.
    EXPECT_EQ(kvn::cree_controle(QStringLiteral("Tamblet.Autre"), &parent), nullptr);
    EXPECT_EQ(kvn::cree_controle(QString(), &parent), nullptr);

    const TambletFabrique* f = nullptr;
    // A null class identifier gives the unknown-class code; a null out-pointer gives the pointer
    // error.
    EXPECT_EQ(DllGetClassObject(nullptr, &f), TAMBLET_E_CLASSE_INCONNUE);
    EXPECT_EQ(DllGetClassObject(TAMBLET_IDENTIFIANT, nullptr), TAMBLET_E_POINTEUR);
    // Unloading is refused while w and the other control created here are alive.
    EXPECT_EQ(DllCanUnloadNow(), TAMBLET_S_FALSE);

    // After unregistering, creation by identifier fails until the server is registered again;
    // re-registering at the end leaves the later tests able to create controls.
    EXPECT_EQ(DllUnregisterServer(), TAMBLET_S_OK);
    EXPECT_EQ(kvn::cree_controle(kvn::identifiant_tamblet(), &parent), nullptr);
    EXPECT_EQ(DllRegisterServer(), TAMBLET_S_OK);
    EXPECT_NE(kvn::cree_controle(kvn::identifiant_tamblet(), &parent), nullptr);
}

TEST(CreationParIdentifiant, ProprietesParLeurNomEtClick)
{
    QWidget parent;
    QWidget* w = kvn::cree_controle(kvn::identifiant_tamblet(), &parent);
    ASSERT_NE(w, nullptr);
    // Property names are matched without regard to case; an unknown name returns false.
    EXPECT_TRUE(kvn::fixe_propriete(w, QStringLiteral("caption"), QStringLiteral("Abandonner")));
    EXPECT_TRUE(kvn::fixe_propriete(w, QStringLiteral("BACKCOLOR"), 255));
    EXPECT_FALSE(kvn::fixe_propriete(w, QStringLiteral("Legende"), QStringLiteral("x")));
    // The refused name must not have been set as a dynamic property as a side effect.
    EXPECT_FALSE(w->property("Legende").isValid()) << "no stray dynamic property";
    EXPECT_EQ(w->property("Caption").toString(), QStringLiteral("Abandonner"));
    EXPECT_EQ(w->property("BackColor").toInt(), 255);

    int clics = 0;
    // relie_clic accepts only a control of this class; a plain QWidget gives false.
    EXPECT_TRUE(kvn::relie_clic(w, &parent, [&] { ++clics; }));
    EXPECT_FALSE(kvn::relie_clic(&parent, &parent, [&] { ++clics; }));
    // Setting Value to true by name raises Click once, as setValue(true) does.
    kvn::fixe_propriete(w, QStringLiteral("Value"), true);
    EXPECT_EQ(clics, 1);
}

TEST(CreationParIdentifiant, DechargementPossibleSansInstance)
{
    {
        QWidget parent;
        ASSERT_NE(kvn::cree_controle(kvn::identifiant_tamblet(), &parent), nullptr);
        EXPECT_EQ(DllCanUnloadNow(), TAMBLET_S_FALSE);
    }
    EXPECT_EQ(DllCanUnloadNow(), TAMBLET_S_OK);
}

} // namespace
