// The headstock designer window, driven on its real widgets.
#include "dialogues_test.h"
#include "dossiers.h"
#include "fichier_tete.h"
#include "frmtete2.h"
#include "ini.h"
#include "outils.h"
#include "outils_headstock.h"
#include "outils_test.h"
#include "saisie.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace kvn;

namespace {
// Drives the headstock designer window through its named child widgets, mouse events sent to its
// drawing area and key clicks, then checks the document, the selection, the lists and the drawn
// image. Each test builds an Ecran, which makes a temporary application folder, a dialog seam
// whose queued answers (choix, fichiers, questions) reply to the window's questions and file
// dialogs, and the window itself, shown at 1180 x 760 and redrawn. Headstock points in millimetres
// are turned into pixels through the window's current frame, so clicks land on objects whatever
// the layout. Files a test needs are written into the data folder, then loaded by name.
QString Q(const char* s) { return QString::fromUtf8(s); }

using Sorte = test::DialoguesTest::Sorte;

struct Ecran {
    test::DossierAppliTemporaire tmp;
    test::DialoguesTest d;
    // Declared after tmp and d, so it is destroyed first: the window goes before the dialog seam
    // and the temporary folder.
    std::unique_ptr<frmtete2> f;

    // ouvre is also called after f.reset() to rebuild the window on the same folder and seam, as
    // at a restart.
    Ecran() { ouvre(); }
    void ouvre()
    {
        // The data folder exists before the window is built and before the tests write headstock
        // files into it.
        QDir().mkpath(dossier_datas());
        f = std::make_unique<frmtete2>();
        f->resize(1180, 760);
        f->show();
        // Lets the pending show and layout events run, so the drawing area has its final size
        // before the first redraw.
        QApplication::processEvents();
        f->Redessiner();
    }
    template <class T>
    T* w(const char* nom) const
    {
        // A missing child is recorded as a non-fatal failure carrying its name, and null is
        // returned.
        T* r = f->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(r, nullptr) << nom;
        return r;
    }
    void clic(const char* bouton) { QTest::mouseClick(w<QPushButton>(bouton), Qt::LeftButton); }
    DocumentTete& doc() { return f->document(); }
    ZoneDessin* zone() { return f->zone(); }
    // The pixel of a headstock point (mm).
    QPoint px(double X, double Y)
    {
        // Surface coordinates are divided by 15 twips per pixel and rounded to the nearest pixel;
        // they depend on the frame's current scale, so a point must be converted after any scale
        // change.
        return QPoint(int(std::lround(f->rendu().repere().surface_x(X) / 15)), int(std::lround(f->rendu().repere().surface_y(Y) / 15)));
    }
    void souris(QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons boutons)
    {
        // b is the button that changed and boutons those held after the event: a press passes
        // LeftButton twice, a move NoButton with LeftButton held, a release LeftButton with
        // nothing held. Both local and global positions are filled in.
        QMouseEvent e(t, QPointF(p), zone()->mapToGlobal(QPointF(p)), b, boutons, Qt::NoModifier);
        // sendEvent delivers at once, so the document is already updated when souris returns.
        QApplication::sendEvent(zone(), &e);
    }
    void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(zone(), k, m); }
    // Replaces the whole text key by key as a user would, then presses Return, so handlers that
    // react to typing and to Return both run.
    void tape(const char* champ, const QString& texte)
    {
        QLineEdit* e = w<QLineEdit>(champ);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texte);
        QTest::keyClick(e, Qt::Key_Return);
    }
};
} // namespace

TEST(Frmtete2, LesControlesPortentLeurNom)
{
    Ecran e;
    // Each name is fetched with its expected type; w reports any that is absent or of another
    // type.
    for (const char* nom : {"cmdlogo", "cmdtexte", "Cmdbezier", "cmdtrait", "Command2", "Command1", "Command5", "Command4",
                            "cmdsauver", "cmdnouveau", "cmdimprime", "cmdexporter"})
        e.w<QPushButton>(nom);
    for (const char* nom : {"Slider1", "Slider2", "Slider3", "Slider4", "diametremecanique", "tailletexte"})
        e.w<QSlider>(nom);
    for (const char* nom : {"txtzorder", "txttexte", "txtdist2cordes", "txtmarge", "txtnbcordes", "txtechelle"})
        e.w<QLineEdit>(nom);
    // Three widgets share the name chkposmec, so they are counted instead of fetched singly.
    EXPECT_EQ(e.f->findChildren<QWidget*>(Q("chkposmec")).size(), 3);
    EXPECT_EQ(e.w<QLineEdit>("txtechelle")->text(), Q("50"));
    // The fields show the parameters in use.
    EXPECT_EQ(e.w<QLineEdit>("txtmarge")->text(), e.doc().marge);
    EXPECT_EQ(e.w<QLineEdit>("txtnbcordes")->text(), Q("6"));
    // The drawing area takes the room left by the panels.
    EXPECT_GT(e.zone()->width(), 400);
    EXPECT_GT(e.zone()->height(), 500);
}

TEST(Frmtete2, LeTexteAuDessusDuCercleEstPrisLePremier)
{
    Ecran e;
    // The circle (type 3, centre (-20,-60), radius 30) is object 1 and the text (type 6 at
    // (-25,-65)) object 2, overlapping it.
    test::ecrit_octets(dossier_datas() + Q("/dessus.tte"),
                       "[General]\r\nNombre d'objets=2\r\n[Objet_1]\r\nType=3\r\n"
                       "Caracteristiques=X=-20;Y=-60;Rayon=30;Couleur=0;AngleDeb=0;AngleFin=180\r\n"
                       "[Objet_2]\r\nType=6\r\nCaracteristiques=txt=Tete;X=-25;Y=-65;Couleur=0;fntsize=0,004\r\n");
    e.f->load_tete(Q("dessus.tte"));
    ASSERT_EQ(e.doc().nombre(), 2);
    auto* liste = e.w<QComboBox>("Combo1");
    // (-24,-64) is 1 mm from the text's anchor on each axis and also inside the circle, about 5.7
    // from its centre; the text is the one selected.
    e.souris(QEvent::MouseButtonPress, e.px(-24, -64), Qt::LeftButton, Qt::LeftButton);
    e.souris(QEvent::MouseButtonRelease, e.px(-24, -64), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(e.f->objet_selectionne(), 2);
    EXPECT_EQ(liste->currentText(), Q("Texte #2"));
    // Inside the circle, far from the text: the circle (half arc or not).
    e.souris(QEvent::MouseButtonPress, e.px(-10, -45), Qt::LeftButton, Qt::LeftButton);
    e.souris(QEvent::MouseButtonRelease, e.px(-10, -45), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(e.f->objet_selectionne(), 1);
    // Nothing there: the selection stays.
    e.souris(QEvent::MouseButtonPress, e.px(60, -20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(e.f->objet_selectionne(), 1);
}

TEST(Frmtete2, FlechesMajusculeEchapEtSuppr)
{
    Ecran e;
    // cmdtexte adds a text and leaves it selected.
    e.clic("cmdtexte");
    const int k = e.f->objet_selectionne();
    ASSERT_EQ(e.doc().type(k), type_texte);
    const double x0 = e.doc().nombre_carac(k, Q("X")), y0 = e.doc().nombre_carac(k, Q("Y"));
    // The arrow keys act only through the drawing area, which needs the focus.
    e.zone()->setFocus();
    // Shift moves by 10 mm and a plain arrow by 1; Up lowers Y. After Shift+Right, Right and Up
    // the text is at (x0 + 11, y0 - 1).
    e.touche(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("X")), x0 + 10, 1e-9);
    e.touche(Qt::Key_Right);
    e.touche(Qt::Key_Up);
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("X")), x0 + 11, 1e-9);
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("Y")), y0 - 1, 1e-9);
    // A separate copy of the drawing at the moved position, compared after Escape to show that
    // Escape redrew.
    const QImage deplace = e.zone()->image().copy();
    // Escape puts the text back where the moves started, and draws it there.
    e.touche(Qt::Key_Escape);
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("X")), x0, 1e-9);
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("Y")), y0, 1e-9);
    EXPECT_NE(e.zone()->image(), deplace);
    e.touche(Qt::Key_Escape);   // nothing left to undo
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("X")), x0, 1e-9);

    // Delete on a tuning machine renumbers the following strings. "Nouveau" first asks about
    // the text just added and moved.
    e.d.choix.push_back(ChoixModifications::NePasEnregistrer);
    e.clic("cmdnouveau");
    EXPECT_EQ(e.d.nombre(Sorte::Modifications), 1);
    ASSERT_EQ(e.doc().nombre(), 6);
    auto* liste = e.w<QComboBox>("Combo1");
    // Index 1 of the list is the second object, the tuning machine of string 2.
    liste->setCurrentIndex(1);   // string 2
    e.zone()->setFocus();
    e.touche(Qt::Key_Delete);
    ASSERT_EQ(e.doc().nombre(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(e.doc().carac(i, Q("Numcorde")), QString::number(i));
    // Machines 3 to 6 become strings 2 to 5, and the string field follows the new count.
    EXPECT_EQ(e.w<QLineEdit>("txtnbcordes")->text(), Q("5"));
    EXPECT_EQ(liste->count(), 5);
    EXPECT_EQ(liste->currentIndex(), 4);
    EXPECT_EQ(liste->itemText(1), Q("Mecanique (corde 2)   #2"));
}

TEST(Frmtete2, GlisserPuisRelacherRedessineTout)
{
    Ecran e;
    // Command2 adds an object and selects it; the drag starts on its anchor pixel.
    e.clic("Command2");
    const int k = e.f->objet_selectionne();
    const double x0 = e.doc().nombre_carac(k, Q("X")), y0 = e.doc().nombre_carac(k, Q("Y"));
    const QPoint depart = e.px(x0, y0);
    e.souris(QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    // The intermediate move makes the drag pass through more than one position before the release.
    e.souris(QEvent::MouseMove, depart + QPoint(15, 0), Qt::NoButton, Qt::LeftButton);
    e.souris(QEvent::MouseMove, depart + QPoint(30, 45), Qt::NoButton, Qt::LeftButton);
    e.souris(QEvent::MouseButtonRelease, depart + QPoint(30, 45), Qt::LeftButton, Qt::NoButton);
    // 30 x 45 pixels = 450 x 675 twips = 9 x 13.5 mm at scale 50.
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("X")), x0 + 9, 1e-6);
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("Y")), y0 + 13.5, 1e-6);
    const QImage apres = e.zone()->image().copy();
    // A full redraw gives the same image, so the release left nothing stale on screen.
    e.f->Redessiner();
    EXPECT_EQ(e.zone()->image(), apres);
}

TEST(Frmtete2, NombreDeCordes)
{
    Ecran e;
    // Nouveau gives six objects, one tuning machine per string.
    e.clic("cmdnouveau");
    ASSERT_EQ(e.doc().nombre(), 6);
    const QString avant = e.doc().objets[6].Caracteristiques();
    e.tape("txtnbcordes", Q("7"));
    ASSERT_EQ(e.doc().nombre(), 7);
    EXPECT_EQ(e.doc().nombre_carac(7, Q("Y")), -55);
    EXPECT_EQ(e.doc().objets[6].Caracteristiques(), avant);
    // Typing the count already in use changes nothing and raises no question.
    e.tape("txtnbcordes", Q("7"));
    EXPECT_EQ(e.doc().nombre(), 7);
    EXPECT_EQ(e.d.nombre(Sorte::Question), 0);

    // A count that is not a whole number of 0 to 255 is refused in the field, marked, and
    // never asks to remove the tuning machines (an empty text or "abc" read as 0 would).
    auto* champ = e.w<QLineEdit>("txtnbcordes");
    struct Cas {
        const char* texte;
        const char* explication;
    };
    // Each text is refused; "300" is a whole number but above 255, hence its own explanation.
    for (const Cas& c : {Cas{"abc", "« abc » n'est pas un nombre : 7 est utilisé"}, Cas{"", "«  » n'est pas un nombre : 7 est utilisé"},
                         Cas{"4,5", "« 4,5 » n'est pas un nombre : 7 est utilisé"}, Cas{"-1", "« -1 » n'est pas un nombre : 7 est utilisé"},
                         Cas{"300", "« 300 » n'est pas un nombre de cordes de 0 à 255 : 7 est utilisé"}}) {
        e.tape("txtnbcordes", Q(c.texte));
        EXPECT_EQ(e.doc().nombre(), 7) << c.texte;
        EXPECT_EQ(e.doc().nbcordes, 7) << c.texte;
        EXPECT_TRUE(champ_marque(champ)) << c.texte;
        EXPECT_EQ(champ->toolTip(), Q(c.explication));
    }
    EXPECT_EQ(e.d.nombre(Sorte::Question), 0);
    EXPECT_TRUE(e.d.messages().isEmpty());

    // Lowering the count asks first: false keeps the 7 machines and puts 7 back in the field, true
    // then removes down to 4.
    e.d.questions.push_back(false);
    e.tape("txtnbcordes", Q("4"));
    EXPECT_FALSE(champ_marque(champ));
    EXPECT_EQ(e.d.nombre(Sorte::Question), 1);
    EXPECT_EQ(e.d.derniere(Sorte::Question)->texte, question_moins_de_cordes());
    EXPECT_EQ(e.doc().nombre(), 7);
    EXPECT_EQ(e.w<QLineEdit>("txtnbcordes")->text(), Q("7"));
    e.d.questions.push_back(true);
    e.tape("txtnbcordes", Q("4"));
    EXPECT_EQ(e.doc().nombre(), 4);
    EXPECT_EQ(e.w<QComboBox>("Combo1")->count(), 4);
}

TEST(Frmtete2, PanneauDeLObjet)
{
    Ecran e;
    e.clic("Command2");
    const int k = e.f->objet_selectionne();
    // The angle sliders count tenths of a degree: Slider2 at 1800 is 180, so 100 asks for 10
    // degrees and the result 1810 stores AngleDeb 181.
    auto* angle1 = e.w<QSlider>("Slider1");
    EXPECT_EQ(angle1->value(), 0);
    EXPECT_EQ(e.w<QSlider>("Slider2")->value(), 1800);
    angle1->setValue(100);   // below Angle 2: pushed to Angle 2 + 1 degree
    EXPECT_EQ(angle1->value(), 1810);
    EXPECT_EQ(e.doc().carac(k, Q("AngleDeb")), Q("181"));

    // Menu: "reculer" and "Avancer" change nothing; "Premier-plan" and "Arriere-plan" do.
    e.clic("cmdtrait");
    e.f->Redessiner();
    const int trait = e.f->objet_selectionne();
    // Copies every object, so any change made by the two actions shows in the comparison below.
    const auto avant = e.doc().objets;
    for (const char* nom : {"menreculerplan", "avancerplan"})
        e.w<QAction>(nom)->trigger();
    for (size_t i = 0; i < avant.size(); ++i)
        EXPECT_EQ(e.doc().objets[i].Caracteristiques(), avant[i].Caracteristiques());
    e.w<QAction>("mearriereplan")->trigger();
    EXPECT_EQ(e.doc().get_Zorder(trait), Q("0"));
    EXPECT_EQ(e.doc().ordre_dessin(false).front(), trait);
    // Brought forward, it lands just below the former topmost object.
    e.w<QAction>("menpremierplan")->trigger();
    EXPECT_EQ(e.doc().get_Zorder(trait), Q("1"));
    EXPECT_EQ(e.doc().get_Zorder(k), Q("2"));

    // A right click on an object opens the pop-up menu.
    const QPoint p = e.px(e.doc().nombre_carac(k, Q("X")), e.doc().nombre_carac(k, Q("Y")));
    e.souris(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    auto* menu = e.w<QMenu>("menobjet");
    EXPECT_TRUE(menu->isVisible());
    menu->hide();

    // The text field stores ";" and "=" as blanks.
    e.clic("cmdtexte");
    const int t = e.f->objet_selectionne();
    auto* champ = e.w<QLineEdit>("txttexte");
    EXPECT_EQ(champ->text(), Q("Texte"));
    champ->setFocus();
    champ->end(false);
    // ";" separates the fields of Caracteristiques and "=" joins a name to its value (as in
    // X=-20;Y=-60), so typed ones would break the record; txt becomes "Texte a b c" and X still
    // reads.
    QTest::keyClicks(champ, Q(" a;b=c"));
    EXPECT_EQ(e.doc().carac(t, Q("txt")), Q("Texte a b c"));
    EXPECT_EQ(e.doc().carac(t, Q("X")).isEmpty(), false);
    // The size slider shows the new text's size: 30 points = 40 on the slider.
    EXPECT_EQ(e.w<QSlider>("tailletexte")->value(), 40);

    // A scale that cannot be used leaves the drawing as it is.
    e.w<QLineEdit>("txtechelle")->setText(Q("0"));
    EXPECT_EQ(e.doc().echelle(), 50);
    EXPECT_TRUE(e.w<QStatusBar>("StatusBar1")->currentMessage().contains(Q("impossible")));
    e.w<QLineEdit>("txtechelle")->setText(Q("40"));
    EXPECT_EQ(e.f->rendu().repere().echelle, 40);
}

TEST(Frmtete2, DernierFichierRouvertALOuverture)
{
    Ecran e;
    e.clic("cmdnouveau");
    // Each pushed name answers the next file dialog, here the one opened by cmdsauver.
    e.d.fichiers.push_back(dossier_datas() + Q("/premiere"));
    e.clic("cmdsauver");
    EXPECT_TRUE(QFile::exists(dossier_datas() + Q("/premiere.tte")));   // extension added
    // The second file holds one more object than the first, a line.
    e.clic("cmdtrait");
    e.d.fichiers.push_back(dossier_datas() + Q("/seconde.tte"));
    e.clic("cmdsauver");
    auto* fichiers = e.w<QComboBox>("Combo2");
    EXPECT_EQ(fichiers->currentText(), Q("seconde.tte"));
    // Picking the first one in the list loads it and remembers it.
    const int i = fichiers->findText(Q("premiere.tte"));
    ASSERT_GE(i, 0);
    // The file loads on activated, which a user's pick emits; setCurrentIndex only moves the list.
    fichiers->setCurrentIndex(i);
    Q_EMIT fichiers->activated(i);
    // premiere.tte holds the six objects of Nouveau, without the line.
    EXPECT_EQ(e.doc().nombre(), 6);
    EXPECT_EQ(lit_param(Q("TETE"), Q("LastTETE"), {}), Q("premiere.tte"));

    // Destroying and rebuilding the window on the same folder checks what it opens at start-up.
    e.f.reset();
    e.ouvre();
    EXPECT_EQ(e.w<QComboBox>("Combo2")->currentText(), Q("premiere.tte"));
    EXPECT_EQ(e.doc().nombre(), 6);
    EXPECT_EQ(e.w<QComboBox>("Combo1")->count(), 6);

    // A remembered file that disappeared: the first of the list opens.
    ecrit_param(Q("TETE"), Q("LastTETE"), Q("disparu.tte"));
    e.f.reset();
    e.ouvre();
    EXPECT_EQ(e.w<QComboBox>("Combo2")->currentText(), Q("premiere.tte"));
    EXPECT_TRUE(e.d.messages().isEmpty());
}

TEST(Frmtete2, FichierAbimeChargeCeQuIlPeut)
{
    Ecran e;
    // The header claims 1000000000 objects and a non-numeric Nbcordes; object 1 has X=1e30, and
    // object 2 has the unknown type 99 and no Caracteristiques.
    test::ecrit_octets(dossier_datas() + Q("/abime.tte"),
                       "[General]\r\nNombre d'objets=1000000000\r\nNbcordes=abc\r\n[Objet_1]\r\nType=1\r\n"
                       "Caracteristiques=X=1e30;Y=0;X1=0;Y1=0\r\n[Objet_2]\r\nType=99\r\n");
    // The file list is reread so the new file is known before it is loaded.
    e.f->charge_lstfics();
    e.f->load_tete(Q("abime.tte"));
    // Only the two sections present are loaded, and a single message names the cap k_objets_max.
    EXPECT_EQ(e.doc().nombre(), 2);
    ASSERT_EQ(e.d.messages().size(), 1);
    EXPECT_TRUE(e.d.messages()[0].contains(QString::number(k_objets_max)));
    EXPECT_EQ(e.w<QComboBox>("Combo1")->itemText(1), Q("Objet (type 99) #2"));
    // A missing file: a message, and the document stays.
    e.f->load_tete(Q("absent.tte"));
    EXPECT_EQ(e.doc().nombre(), 2);
    EXPECT_EQ(e.d.messages().size(), 2);
}

TEST(Frmtete2, LogoAjouteEtRedimensionneParSonCoin)
{
    Ecran e;
    // A 40 x 20 white picture saved as BMP answers the file dialog of cmdlogo.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString f = dossier_datas() + Q("/logo.bmp");
    ASSERT_TRUE(image.save(f));
    e.d.fichiers.push_back(f);
    e.clic("cmdtrait");
    e.clic("cmdlogo");
    const int k = e.f->objet_selectionne();
    ASSERT_EQ(e.doc().type(k), type_logo);
    // Its natural size: 40 x 20 pixels of 15 twips at scale 50.
    EXPECT_EQ(e.doc().nombre_carac(k, Q("w")), 12);
    EXPECT_EQ(e.doc().nombre_carac(k, Q("h")), 6);
    EXPECT_EQ(e.doc().carac(k, Q("fic")), f);
    const double X = e.doc().nombre_carac(k, Q("X")), Y = e.doc().nombre_carac(k, Q("Y"));
    // The bottom-right corner of the logo: its anchor plus w and h, 12 and 6 mm.
    const QPoint coin = e.px(X + 12, Y + 6);
    e.souris(QEvent::MouseMove, coin, Qt::NoButton, Qt::NoButton);
    // Hovering the corner, with no button held, shows the diagonal resize cursor.
    EXPECT_EQ(e.zone()->cursor().shape(), Qt::SizeFDiagCursor);
    e.souris(QEvent::MouseButtonPress, coin, Qt::LeftButton, Qt::LeftButton);
    // 15 x 30 pixels = 225 x 450 twips = 4.5 x 9 mm at scale 50, so w goes from 12 to 16.5 and h
    // from 6 to 15 while X stays.
    e.souris(QEvent::MouseMove, coin + QPoint(15, 30), Qt::NoButton, Qt::LeftButton);
    e.souris(QEvent::MouseButtonRelease, coin + QPoint(15, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("w")), 16.5, 1e-6);
    EXPECT_NEAR(e.doc().nombre_carac(k, Q("h")), 15, 1e-6);
    EXPECT_EQ(e.doc().nombre_carac(k, Q("X")), X);
    // 40 mm up and left of the anchor is off the logo, and the arrow comes back.
    e.souris(QEvent::MouseMove, e.px(X - 40, Y - 40), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(e.zone()->cursor().shape(), Qt::ArrowCursor);

    // A picture that cannot be read adds nothing and says so.
    test::ecrit_octets(dossier_datas() + Q("/faux.bmp"), "pas une image");
    e.d.fichiers.push_back(dossier_datas() + Q("/faux.bmp"));
    const int avant = e.doc().nombre();
    e.clic("cmdlogo");
    // The last file dialog was the logo's, and its title is the one checked.
    EXPECT_EQ(e.doc().nombre(), avant);
    EXPECT_EQ(e.d.messages().size(), 1);
    EXPECT_EQ(e.d.derniere(Sorte::Fichier)->titre, Q("Charger un logo."));
}

TEST(Frmtete2, OutilDuMenu)
{
    test::DossierAppliTemporaire tmp;
    // Registers the headstock tools so outil finds men_tete by name.
    enregistre_outils_headstock();
    const OuvreOutil ouvre = outil(Q("men_tete"));
    ASSERT_TRUE(bool(ouvre));
    // The tool's window becomes a child of this widget, which is how it is found below.
    QWidget ecran;
    ouvre(&ecran);
    ouvre(&ecran);   // the open window comes forward, no second one
    const auto fenetres = ecran.findChildren<frmtete2*>();
    ASSERT_EQ(fenetres.size(), 1);
    EXPECT_TRUE(fenetres.front()->isVisible());
    EXPECT_TRUE(fenetres.front()->isWindow());
}

TEST(Frmtete2, FermetureAnimeePuisDocumentAbandonne)
{
    test::DossierAppliTemporaire tmp;
    // Created with new and watched by a QPointer, which turns null once the window deletes itself.
    QPointer<frmtete2> f = new frmtete2;
    f->show();
    QApplication::processEvents();
    f->close();
    EXPECT_TRUE(f->isVisible());   // it fades out first
    auto* animation = f->findChild<QPropertyAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 200);
    EXPECT_EQ(animation->propertyName(), QByteArray("windowOpacity"));
    // Jumping the animation to its end runs what follows the fade; the pending deferred delete is
    // then delivered.
    animation->setCurrentTime(200);   // the end of the fade
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}
