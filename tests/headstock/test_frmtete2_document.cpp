// The headstock designer as an editor: undo and redo of every edit, unsaved work, the
// keyboard commands, files that are not headstocks. Driven on the real widgets, the
// questions answered through the dialog seam.
#include "dialogues_test.h"
#include "dossiers.h"
#include "fichier_tete.h"
#include "frmtete2.h"
#include "imprimante.h"
#include "ini.h"
#include "outils_test.h"
#include "zone_dessin.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kvn;

namespace {
// Checks the headstock designer as an editor: each edit gesture must make one undo step that
// Ctrl+Z, Ctrl+Shift+Z and the menu actions reverse and replay, with the "*" in the title
// following the undo stack's clean state. Each Editeur writes an optional headstock as tete.tte,
// names it as the last one used so the new window opens it, and waits until the window is active
// so shortcuts sent to it are handled. Queued answers in the dialog seam settle the save, discard
// and cancel questions and the file dialogs, and the tests count what was asked.
QString Q(const char* s) { return QString::fromUtf8(s); }
using Sorte = test::DialoguesTest::Sorte;

struct Editeur {
    test::DossierAppliTemporaire tmp;
    test::DialoguesTest d;
    std::unique_ptr<frmtete2> f;

    // With `fichier`, that headstock is in the data folder and opens as the last one used.
    explicit Editeur(const QByteArray& fichier = {})
    {
        QDir().mkpath(dossier_datas());
        // An empty fichier writes nothing and leaves the remembered name as the folder has it.
        if (!fichier.isEmpty()) {
            test::ecrit_octets(dossier_datas() + Q("/tete.tte"), fichier);
            ecrit_param(Q("TETE"), Q("LastTETE"), Q("tete.tte"));
        }
        f = std::make_unique<frmtete2>();
        f->resize(1180, 760);
        f->show();
        // Shortcuts such as Ctrl+Z are sent to the window, so it must be active; failing to
        // activate is reported.
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    template <class T>
    T* w(const char* nom) const
    {
        T* r = f->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(r, nullptr) << nom;
        return r;
    }
    void clic(const char* bouton) { QTest::mouseClick(w<QPushButton>(bouton), Qt::LeftButton); }
    DocumentTete& doc() { return f->document(); }
    ZoneDessin* zone() { return f->zone(); }
    QPoint px(double X, double Y)
    {
        const RepereTete& r = f->rendu().repere();
        return QPoint(int(std::lround(r.surface_x(X) / 15)), int(std::lround(r.surface_y(Y) / 15)));
    }
    void souris(QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons boutons)
    {
        QMouseEvent e(t, QPointF(p), zone()->mapToGlobal(QPointF(p)), b, boutons, Qt::NoModifier);
        QApplication::sendEvent(zone(), &e);
    }
    // Keys go to the window rather than the drawing area, so they exercise the window's shortcuts.
    void touches(QKeyCombination k) { QTest::keyClick(f.get(), k.key(), k.keyboardModifiers()); }
    // Unsaved work shows as a trailing "*" in the title.
    bool titre_modifie() const { return f->windowTitle().endsWith(u'*'); }
};

// Two type 8 objects for strings 1 and 2 at (-5,-25) and (5,-25), then a type 3 object of radius
// 20 at (0,-80), which the load leaves selected; the header's counts agree: 3 objects, 2 strings.
const QByteArray k_tete = "[General]\r\nNombre d'objets=3\r\nMarge=6\r\nNbcordes=2\r\nEcartement cordes=10\r\n"
                          "[Objet_1]\r\nActif=False\r\nType=8\r\n"
                          "Caracteristiques=X=-5;Y=-25;Rayon=5;Orientation=1;Couleur=16711680;Numcorde=1;Visible=1;ETrait=2\r\n"
                          "[Objet_2]\r\nActif=False\r\nType=8\r\n"
                          "Caracteristiques=X=5;Y=-25;Rayon=5;Orientation=1;Couleur=16711680;Numcorde=2;Visible=1;ETrait=2\r\n"
                          "[Objet_3]\r\nActif=False\r\nType=3\r\n"
                          "Caracteristiques=X=0;Y=-80;Rayon=20;Couleur=0;AngleDeb=0;AngleFin=180;Symetrie=0\r\n";
} // namespace

TEST(Frmtete2Document, ChaqueModificationSAnnuleEtSeRetablit)
{
    struct Cas {
        const char* nom;
        std::function<void(Editeur&)> geste;
    };
    const Cas cas[] = {
        {"ajout d'un trait", [](Editeur& e) { e.clic("cmdtrait"); }},
        {"ajout d'un texte", [](Editeur& e) { e.clic("cmdtexte"); }},
        {"glisser le cercle",
         [](Editeur& e) {
             const QPoint p = e.px(0, -80);
             e.souris(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
             // Two moves and a release still make a single undo step.
             e.souris(QEvent::MouseMove, p + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
             e.souris(QEvent::MouseMove, p + QPoint(40, 20), Qt::NoButton, Qt::LeftButton);
             e.souris(QEvent::MouseButtonRelease, p + QPoint(40, 20), Qt::LeftButton, Qt::NoButton);
         }},
        {"fleches sur le cercle",
         [](Editeur& e) {
             e.zone()->setFocus();
             // Shift+Right then Up, two key clicks, make a single step.
             QTest::keyClick(e.zone(), Qt::Key_Right, Qt::ShiftModifier);
             QTest::keyClick(e.zone(), Qt::Key_Up);
         }},
        {"epaisseur du trait",
         [](Editeur& e) {
             QSlider* s = e.w<QSlider>("Slider4");
             s->setFocus();
             // Two slider steps, one undo step.
             QTest::keyClick(s, Qt::Key_Right);
             QTest::keyClick(s, Qt::Key_Right);
         }},
        {"symetrie",
         [](Editeur& e) {
             e.w<QCheckBox>("Check1")->setFocus();
             // Space toggles the focused check box, as a user would.
             QTest::keyClick(e.w<QCheckBox>("Check1"), Qt::Key_Space);
         }},
        {"suppression", [](Editeur& e) { e.clic("Command5"); }},
        {"suppression au clavier",
         [](Editeur& e) {
             e.zone()->setFocus();
             QTest::keyClick(e.zone(), Qt::Key_Delete);
         }},
        {"arriere-plan", [](Editeur& e) { e.w<QAction>("mearriereplan")->trigger(); }},
        {"plan tape",
         [](Editeur& e) {
             // selectAll then typing replaces the text, and Return commits it.
             QLineEdit* z = e.w<QLineEdit>("txtzorder");
             z->setFocus();
             z->selectAll();
             QTest::keyClicks(z, Q("0"));
             QTest::keyClick(z, Qt::Key_Return);
         }},
        {"nombre de cordes",
         [](Editeur& e) {
             QLineEdit* c = e.w<QLineEdit>("txtnbcordes");
             c->setFocus();
             c->selectAll();
             // 4 is more than the file's 2 strings, so nothing is removed and no question is
             // raised.
             QTest::keyClicks(c, Q("4"));
             QTest::keyClick(c, Qt::Key_Return);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each gesture runs on a fresh editor, so every case starts from the same loaded file.
        Editeur e(k_tete);
        ASSERT_EQ(e.doc().nombre(), 3);
        ASSERT_EQ(e.f->objet_selectionne(), 3);   // the circle
        EXPECT_EQ(e.f->pile()->count(), 0);       // a loaded file starts a clean history
        EXPECT_FALSE(e.titre_modifie());
        // etat() captures the whole document so it can be compared with ==.
        const EtatTete avant = e.f->etat();
        c.geste(e);
        const EtatTete apres = e.f->etat();
        ASSERT_FALSE(apres == avant);
        EXPECT_EQ(e.f->pile()->count(), 1);       // one gesture, one step
        EXPECT_TRUE(e.titre_modifie());

        e.touches(Qt::CTRL | Qt::Key_Z);
        EXPECT_TRUE(e.f->etat() == avant);
        // objets holds one more entry than the list shows, so an undo restores size - 1 entries in
        // Combo1.
        EXPECT_EQ(e.w<QComboBox>("Combo1")->count(), avant.objets.empty() ? 0 : int(avant.objets.size()) - 1);
        EXPECT_EQ(e.w<QLineEdit>("txtnbcordes")->text(), QString::number(avant.nbcordes));
        EXPECT_FALSE(e.titre_modifie());          // back to the file: nothing to save
        // Redo replays the same step, back to the state right after the gesture.
        e.touches(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        EXPECT_TRUE(e.f->etat() == apres);
        EXPECT_TRUE(e.titre_modifie());
        // The menu entries do the same.
        e.w<QAction>("actannuler")->trigger();
        EXPECT_TRUE(e.f->etat() == avant);
        e.w<QAction>("actretablir")->trigger();
        EXPECT_TRUE(e.f->etat() == apres);
        // No case raised any question or dialog.
        EXPECT_TRUE(e.d.posees.empty());
    }
}

TEST(Frmtete2Document, EnregistrerRendLaPileProprePuisAnnulerRedevientModifie)
{
    Editeur e(k_tete);
    e.clic("cmdtrait");
    EXPECT_TRUE(e.titre_modifie());
    // The toolbar keeps its short caption and names the step in its tooltip.
    EXPECT_EQ(e.w<QAction>("actannuler")->text(), Q("Annuler"));
    EXPECT_EQ(e.w<QAction>("actannuler")->toolTip(), Q("Annuler : Ajouter Trait #4 (Ctrl+Z)"));
    const QString f = dossier_datas() + Q("/autre.tte");
    e.d.fichiers.push_back(f);
    // Ctrl+S opens the save dialog, answered with autre.tte.
    e.touches(Qt::CTRL | Qt::Key_S);
    ASSERT_EQ(e.d.nombre(Sorte::Fichier), 1);
    EXPECT_EQ(e.d.derniere(Sorte::Fichier)->titre, Q("sauvegarder la définition d'une tête."));
    EXPECT_TRUE(e.d.derniere(Sorte::Fichier)->fichier.enregistrer);
    ASSERT_TRUE(QFile::exists(f));
    EXPECT_FALSE(e.titre_modifie());
    // Saving marks the current step clean, so the "*" goes and the title names the new file.
    EXPECT_TRUE(e.f->pile()->isClean());
    EXPECT_TRUE(e.f->windowTitle().contains(Q("autre.tte")));
    // Undo past the save: the document differs from the file again.
    e.touches(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(e.doc().nombre(), 3);
    EXPECT_TRUE(e.titre_modifie());
    // Redo returns to the saved step, so the title is clean again.
    e.touches(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_FALSE(e.titre_modifie());
}

TEST(Frmtete2Document, FermerAvecDesModificationsDemande)
{
    const QString question = Q("Enregistrer les modifications de « tete.tte » ?");
    // Cancel: the window stays, the document too.
    {
        Editeur e(k_tete);
        e.clic("cmdtrait");
        // Annuler refuses the close.
        e.d.choix.push_back(ChoixModifications::Annuler);
        e.f->close();
        ASSERT_EQ(e.d.nombre(Sorte::Modifications), 1);
        EXPECT_EQ(e.d.derniere(Sorte::Modifications)->texte, question);
        EXPECT_TRUE(e.f->isVisible());
        EXPECT_EQ(e.doc().nombre(), 4);
        e.d.choix.push_back(ChoixModifications::Annuler);
        EXPECT_FALSE(e.f->peut_fermer());   // asked again, as the main screen's "Quitter" asks
        EXPECT_EQ(e.d.nombre(Sorte::Modifications), 2);
    }
    // Save: the save dialog, the file written, then the window goes.
    {
        Editeur e(k_tete);
        e.clic("cmdtrait");
        e.d.choix.push_back(ChoixModifications::Enregistrer);
        e.d.fichiers.push_back(dossier_datas() + Q("/tete.tte"));
        // The window deletes itself once closed, so ownership moves from the unique_ptr to a
        // QPointer that only watches it.
        QPointer<frmtete2> fenetre = e.f.release();
        fenetre->close();
        EXPECT_EQ(e.d.nombre(Sorte::Fichier), 1);
        DocumentTete relu;
        // Reread from disk, the saved file holds the added line: 4 objects.
        ASSERT_TRUE(load_tete(relu, dossier_datas() + Q("/tete.tte")).lu);
        EXPECT_EQ(relu.nombre(), 4);
        // QTRY_VERIFY keeps events running until the fade ends and the window is deleted.
        QTRY_VERIFY(fenetre.isNull());
    }
    // Do not save: the window goes, the file stays as it was.
    {
        Editeur e(k_tete);
        e.clic("cmdtrait");
        e.d.choix.push_back(ChoixModifications::NePasEnregistrer);
        QPointer<frmtete2> fenetre = e.f.release();
        fenetre->close();
        EXPECT_EQ(e.d.nombre(Sorte::Modifications), 1);
        QTRY_VERIFY(fenetre.isNull());
        // Byte for byte what the constructor wrote.
        EXPECT_EQ(test::lit_octets(dossier_datas() + Q("/tete.tte")), k_tete);
    }
    // Nothing changed: no question.
    {
        Editeur e(k_tete);
        QPointer<frmtete2> fenetre = e.f.release();
        fenetre->close();
        QTRY_VERIFY(fenetre.isNull());
        // With nothing changed, the close asks nothing.
        EXPECT_TRUE(e.d.posees.empty());
    }
}

TEST(Frmtete2Document, ChargerUnAutreFichierDemandeDAbord)
{
    Editeur e(k_tete);
    test::ecrit_octets(dossier_datas() + Q("/seconde.tte"), "[General]\r\nNombre d'objets=0\r\nNbcordes=6\r\n");
    e.f->charge_lstfics();
    e.w<QLineEdit>("txtmarge")->setText(Q("4"));   // a change of the general values counts too
    EXPECT_TRUE(e.titre_modifie());
    auto* liste = e.w<QComboBox>("Combo2");
    const int i = liste->findText(Q("seconde.tte"));
    ASSERT_GE(i, 0);
    // Annuler undoes the pick: the list goes back to tete.tte and the edited marge stays.
    e.d.choix.push_back(ChoixModifications::Annuler);
    liste->setCurrentIndex(i);
    Q_EMIT liste->activated(i);
    EXPECT_EQ(e.d.nombre(Sorte::Modifications), 1);
    EXPECT_EQ(e.doc().nombre(), 3);
    EXPECT_EQ(liste->currentText(), Q("tete.tte"));
    EXPECT_EQ(e.doc().marge, Q("4"));

    // NePasEnregistrer lets the empty seconde.tte load clean and become the remembered file.
    e.d.choix.push_back(ChoixModifications::NePasEnregistrer);
    liste->setCurrentIndex(i);
    Q_EMIT liste->activated(i);
    EXPECT_EQ(e.doc().nombre(), 0);
    EXPECT_FALSE(e.titre_modifie());
    EXPECT_EQ(lit_param(Q("TETE"), Q("LastTETE"), {}), Q("seconde.tte"));

    // Ctrl+O asks for a file; a cancelled choice changes nothing, and the changes that were
    // to be dropped for it are asked about again when the window closes.
    e.clic("cmdtrait");
    e.d.choix.push_back(ChoixModifications::NePasEnregistrer);
    // An empty name answers the open dialog as a cancelled choice.
    e.d.fichiers.push_back(QString());
    e.touches(Qt::CTRL | Qt::Key_O);
    ASSERT_EQ(e.d.nombre(Sorte::Fichier), 1);
    EXPECT_EQ(e.d.derniere(Sorte::Fichier)->titre, Q("Ouvrir une définition de tête."));
    EXPECT_FALSE(e.d.derniere(Sorte::Fichier)->fichier.enregistrer);
    EXPECT_EQ(e.doc().nombre(), 1);
    e.d.choix.push_back(ChoixModifications::Annuler);
    EXPECT_FALSE(e.f->peut_fermer());
    // Four questions so far: the two picks in the list, Ctrl+O, and peut_fermer.
    EXPECT_EQ(e.d.nombre(Sorte::Modifications), 4);
    e.d.choix.push_back(ChoixModifications::NePasEnregistrer);
    e.d.fichiers.push_back(dossier_datas() + Q("/tete.tte"));
    // The changes are still there, so Ctrl+O asks again; this time tete.tte opens and is
    // remembered.
    e.touches(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(e.doc().nombre(), 3);
    EXPECT_EQ(lit_param(Q("TETE"), Q("LastTETE"), {}), Q("tete.tte"));
}

TEST(Frmtete2Document, UnFichierQuiNEstPasUneTeteNeSeChargePas)
{
    // Remembered as the last head: refused at start-up, with the file's name.
    Editeur e("[Sons]\r\nTheme=korvane\r\n");
    ASSERT_EQ(e.d.messages().size(), 1);
    EXPECT_EQ(e.d.messages()[0], Q("« tete.tte » n'est pas un fichier de tête."));
    EXPECT_EQ(e.doc().nombre(), 0);
    EXPECT_FALSE(e.titre_modifie());

    // Picked in the list while a headstock is open: refused, the open one stays, and the
    // remembered name does not change.
    test::ecrit_octets(dossier_datas() + Q("/bonne.tte"), k_tete);
    e.f->charge_lstfics();
    auto* liste = e.w<QComboBox>("Combo2");
    int i = liste->findText(Q("bonne.tte"));
    liste->setCurrentIndex(i);
    // bonne.tte loads with no question: the empty document was not modified.
    Q_EMIT liste->activated(i);
    ASSERT_EQ(e.doc().nombre(), 3);
    i = liste->findText(Q("tete.tte"));
    liste->setCurrentIndex(i);
    Q_EMIT liste->activated(i);
    // The second pick adds one message; the document and the list stay on bonne.tte.
    EXPECT_EQ(e.d.messages().size(), 2);
    EXPECT_EQ(e.doc().nombre(), 3);
    EXPECT_EQ(liste->currentText(), Q("bonne.tte"));
    EXPECT_EQ(lit_param(Q("TETE"), Q("LastTETE"), {}), Q("bonne.tte"));
}

TEST(Frmtete2Document, RaccourcisImprimerEtExporter)
{
    Editeur e(k_tete);
    const QString pdf = e.tmp.fichier(Q("tete.pdf"));
    // pdf_force sends the Ctrl+P print to this file; it is cleared at once so later code prints as
    // usual.
    destination_impression().pdf_force = pdf;
    e.touches(Qt::CTRL | Qt::Key_P);
    destination_impression().pdf_force.clear();
    EXPECT_TRUE(QFile::exists(pdf));

    const QString svg = e.tmp.fichier(Q("tete.svg"));
    // The export dialog is answered with the SVG path.
    e.d.fichiers.push_back(svg);
    e.touches(Qt::CTRL | Qt::Key_E);
    ASSERT_EQ(e.d.nombre(Sorte::Fichier), 1);
    EXPECT_EQ(e.d.derniere(Sorte::Fichier)->titre, Q("Exporter le dessin de la tête."));
    EXPECT_TRUE(QFile::exists(svg));
    EXPECT_TRUE(e.d.messages().isEmpty());
}
