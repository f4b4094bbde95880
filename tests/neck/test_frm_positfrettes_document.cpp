// The calculator as a document editor: unsaved work asked about before it is lost, files
// that are not neck definitions, marks on fields whose text cannot be used as typed, the
// keyboard, and long values shown from their beginning.
#include "chemins.h"
#include "dialogues_test.h"
#include "dossiers.h"
#include "fichier_touche.h"
#include "frm_positfrettes.h"
#include "imprimante.h"
#include "outils_test.h"
#include "saisie.h"
#include "schema.h"
#include "selectarcs.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <gtest/gtest.h>

using namespace kvn;
using Sorte = test::DialoguesTest::Sorte;

namespace {
// Short form for UTF-8 literals holding accents and guillemets.
QString Q(const char* t) { return QString::fromUtf8(t); }
QString datas(const QString& nom) { return termine_chemin(dossier_datas()) + nom; }

// Same typing helper as in the window tests: select all, then type, with Delete for an empty text.
void tape(frm_positfrettes& w, const QString& nom, const QString& texte)
{
    QLineEdit* c = w.champ(nom);
    c->setFocus();
    c->selectAll();
    if (texte.isEmpty())
        QTest::keyClick(c, Qt::Key_Delete);
    else
        QTest::keyClicks(c, texte);
}

class DocumentFrettes : public ::testing::Test {
protected:
    void SetUp() override
    {
        cree_chemin(dossier_datas());
        // defaut.tch exists here, so the window loads it on opening: scale length 650 and 6
        // strings.
        test::ecrit_octets(datas(Q("defaut.tch")), "txtdiapason=650\r\ntxtnbcordes=6\r\n");
        test::ecrit_octets(datas(Q("autre.tch")), "txtdiapason=700\r\n");
        // A .tch name whose content holds no neck key.
        test::ecrit_octets(datas(Q("tete.tch")), "[General]\r\nNbObjets=2\r\n");
    }
    std::unique_ptr<frm_positfrettes> ouvre()
    {
        auto w = std::make_unique<frm_positfrettes>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // The window must be active for keyboard shortcuts sent to it to be handled.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    QComboBox* liste(frm_positfrettes& w) { return w.findChild<QComboBox*>(Q("cmbficftouche")); }
    test::DossierAppliTemporaire tmp_;
    // Answers questions and file dialogs from the queues choix and fichiers, in order, and records
    // each one asked.
    test::DialoguesTest d_;
};
} // namespace

TEST_F(DocumentFrettes, FermerAvecDesModificationsDemande)
{
    auto w = ouvre();
    EXPECT_FALSE(w->modifie());
    EXPECT_EQ(w->windowTitle(), Q("Frettes."));
    // With nothing modified, peut_fermer agrees without asking.
    EXPECT_TRUE(w->peut_fermer());   // nothing to lose: no question
    EXPECT_EQ(d_.nombre(Sorte::Modifications), 0);

    tape(*w, cle::marge, Q("5"));
    EXPECT_TRUE(w->modifie());
    // The title gains "*" while there are unsaved changes.
    EXPECT_EQ(w->windowTitle(), Q("Frettes.*"));

    // Annuler: the window stays open with its work.
    d_.choix.push_back(ChoixModifications::Annuler);
    // close() returns false when the question is answered Annuler.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(d_.nombre(Sorte::Modifications), 1);
    // The question names the file shown in the list.
    EXPECT_EQ(d_.derniere(Sorte::Modifications)->texte, Q("Enregistrer les modifications de « defaut.tch » ?"));
    EXPECT_EQ(w->champ(cle::marge)->text(), Q("5"));

    // Enregistrer: the save dialog, the file written, the window closes.
    d_.choix.push_back(ChoixModifications::Enregistrer);
    // The next file dialog is answered with this path.
    d_.fichiers.push_back(datas(Q("neuf.tch")));
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    // Saved under the new name; the modified flag and the star are then cleared.
    EXPECT_TRUE(test::lit_octets(datas(Q("neuf.tch"))).contains("txtmarge=5\r\n"));
    EXPECT_FALSE(w->modifie());
    EXPECT_EQ(w->windowTitle(), Q("Frettes."));
}

TEST_F(DocumentFrettes, EnregistrementAnnuleOuRateGardeLaFenetre)
{
    auto w = ouvre();
    tape(*w, cle::marge, Q("5"));
    // Save asked for, then its dialog cancelled: nothing lost, the window stays.
    d_.choix.push_back(ChoixModifications::Enregistrer);
    // An empty path answers the file dialog as if it were cancelled.
    d_.fichiers.push_back(QString());
    EXPECT_FALSE(w->peut_fermer());
    // A save that fails (the name taken by a folder): told, the window stays.
    QDir().mkpath(datas(Q("pris.tch")));
    d_.choix.push_back(ChoixModifications::Enregistrer);
    d_.fichiers.push_back(datas(Q("pris.tch")));
    // Writing over a folder fails; one message tells the user and closing is refused.
    EXPECT_FALSE(w->peut_fermer());
    ASSERT_EQ(d_.messages().size(), 1);
    EXPECT_TRUE(d_.messages().first().contains(Q("n'a pas été enregistrée")));
    // Ne pas enregistrer: it may close, and closing does not ask a second time.
    d_.choix.push_back(ChoixModifications::NePasEnregistrer);
    EXPECT_TRUE(w->peut_fermer());
    EXPECT_TRUE(w->close());
    // Three questions in all: two answered Enregistrer and one Ne pas enregistrer; the close()
    // that follows an agreeing peut_fermer asks nothing more.
    EXPECT_EQ(d_.nombre(Sorte::Modifications), 3);
}

TEST_F(DocumentFrettes, ChargerUnAutreFichierDemande)
{
    auto w = ouvre();
    tape(*w, cle::marge, Q("5"));
    QComboBox* l = liste(*w);
    const int autre = l->findText(Q("autre.tch"));
    ASSERT_GE(autre, 0);

    d_.choix.push_back(ChoixModifications::Annuler);
    // Emits the list's activated signal directly, as a user's choice would.
    l->activated(autre);
    // Annuler keeps the fields and puts the list back on the file shown.
    EXPECT_EQ(w->champ(cle::diapason)->text(), Q("650"));
    EXPECT_EQ(w->champ(cle::marge)->text(), Q("5"));
    EXPECT_EQ(l->currentText(), Q("defaut.tch"));
    EXPECT_TRUE(w->modifie());

    d_.choix.push_back(ChoixModifications::NePasEnregistrer);
    l->activated(autre);
    // Ne pas enregistrer loads autre.tch, and the freshly loaded file counts as unmodified.
    EXPECT_EQ(w->champ(cle::diapason)->text(), Q("700"));
    EXPECT_FALSE(w->modifie());
    EXPECT_EQ(w->windowTitle(), Q("Frettes."));
    EXPECT_EQ(d_.nombre(Sorte::Modifications), 2);
}

TEST_F(DocumentFrettes, FichierQuiNEstPasUnManche)
{
    auto w = ouvre();
    // Kept to check that a failed load changes nothing.
    const DefinitionTouche avant = w->definition();
    const struct { const char* nom; const char* message; } cas[] = {
        {"tete.tch", "« tete.tch » n'est pas un fichier de manche."},
        {"absent.tch", "Le fichier « absent.tch » n'a pas pu être lu."},
    };
    for (const auto& c : cas) {
        d_.efface();
        // Each failure shows one message, keeps the definition and leaves it unmodified.
        EXPECT_FALSE(w->load_touche(Q(c.nom)));
        EXPECT_EQ(d_.messages(), QStringList{Q(c.message)});
        EXPECT_TRUE(w->definition() == avant) << c.nom;
        EXPECT_FALSE(w->modifie());
    }
    // Chosen in the list: the list goes back to the file shown before.
    QComboBox* l = liste(*w);
    l->activated(l->findText(Q("tete.tch")));
    EXPECT_EQ(l->currentText(), Q("defaut.tch"));
}

TEST_F(DocumentFrettes, ChampsInutilisablesMarques)
{
    auto w = ouvre();
    // Each case gives the key, the text typed and the expected tooltip, or nullptr when the field
    // must stay unmarked: a zero margin or fret count, an empty bass scale length, a comma decimal
    // and a leading space are all accepted.
    const struct { QString cle; const char* texte; const char* explication; } cas[] = {
        {cle::diapason, "abc", "« abc » n'est pas un nombre : 0 est utilisé"},
        {cle::diapason, "-5", "« -5 » doit être un nombre positif : -5 est utilisé"},
        {cle::diapason, "12 cm", "« 12 cm » n'est pas un nombre : 12 est utilisé"},
        {cle::nb_cordes, "", "«  » n'est pas un nombre : 0 est utilisé"},
        {cle::nb_cordes, "0", "« 0 » doit être un nombre positif : 0 est utilisé"},
        {cle::rayon_sillet, "0", "« 0 » doit être un nombre positif : 0 est utilisé"},
        {cle::diviseur, "x", "« x » n'est pas un nombre : 0 est utilisé"},
        {cle::diapason_grave, "abc", "« abc » n'est pas un nombre : 0 est utilisé"},
        {cle::marge, "0", nullptr},
        {cle::nb_frettes, "0", nullptr},
        {cle::diapason_grave, "", nullptr},
        {cle::diapason, "650,5", nullptr},
        {cle::diapason, " 1e3", nullptr},
    };
    for (const auto& c : cas) {
        tape(*w, c.cle, Q(c.texte));
        QLineEdit* champ = w->champ(c.cle);
        // champ_marque tells whether the field carries a mark.
        EXPECT_EQ(champ_marque(champ), c.explication != nullptr) << c.cle.toStdString() << " " << c.texte;
        if (c.explication) {
            EXPECT_EQ(champ->toolTip(), Q(c.explication)) << c.cle.toStdString();
        }
        // A valid text clears the mark; for the bass scale length that valid text is empty.
        tape(*w, c.cle, c.cle == cle::diapason_grave ? QString() : Q("7"));
        EXPECT_FALSE(champ_marque(champ)) << c.cle.toStdString();
    }
}

TEST_F(DocumentFrettes, AucunResultatFactice)
{
    auto w = ouvre();
    // An emptied string count derives no negative span nor width.
    const QString entraxe = w->champ(cle::entraxe_sillet)->text(), pont = w->champ(cle::entraxe_pont)->text();
    const QString largeur = w->champ(cle::largeur_sillet)->text();
    // With no string count, the spans are not recomputed from a count of zero.
    tape(*w, cle::nb_cordes, QString());
    EXPECT_TRUE(champ_marque(w->champ(cle::nb_cordes)));
    EXPECT_EQ(w->champ(cle::entraxe_sillet)->text(), entraxe);
    EXPECT_EQ(w->champ(cle::entraxe_pont)->text(), pont);
    // The width is recomputed from the unchanged span and margin, so its value matches even if its
    // text differs.
    EXPECT_EQ(val_nombre(w->champ(cle::largeur_sillet)->text()), val_nombre(largeur));   // from span and margin
    for (const QString& c : DefinitionTouche::cles())
        EXPECT_FALSE(w->champ(c)->text().startsWith(u'-')) << c.toStdString();
    // A scale length that is not a number: no inch value of 0, the width kept.
    const QString pouces = w->champ(cle::diapason_pouces)->text();
    const QString largeur_frette = w->champ(cle::largeur_frette)->text();
    // A scale length that is not a number leaves the inch field and the fret width as they were.
    tape(*w, cle::diapason, Q("abc"));
    EXPECT_EQ(w->champ(cle::diapason_pouces)->text(), pouces);
    EXPECT_EQ(w->champ(cle::largeur_frette)->text(), largeur_frette);
    tape(*w, cle::diapason, Q("648"));
    // 648 / 25.4.
    EXPECT_EQ(w->champ(cle::diapason_pouces)->text(), Q("25,511811023622"));
    EXPECT_FALSE(champ_marque(w->champ(cle::diapason)));
}

TEST_F(DocumentFrettes, ValeursLonguesMontreesParLeDebut)
{
    auto w = ouvre();
    tape(*w, cle::diapason, Q("650"));
    // 7 strings give 6 gaps, whose quotients run long.
    tape(*w, cle::nb_cordes, Q("7"));   // 53,43 / 6 and friends
    tape(*w, cle::entraxe_sillet, Q("37"));
    // Focus moves off the typed fields, so the check covers fields not being edited.
    w->champ(cle::marge)->setFocus();
    for (QLineEdit* c : w->findChildren<QLineEdit*>()) {
        if (c->hasFocus() || !c->objectName().startsWith(Q("txt")))
            continue;
        const int largeur = c->fontMetrics().horizontalAdvance(c->text());
        // 4 pixels allow for the line edit's inner margins; a wider text must be shown from its
        // start, with the cursor at 0.
        const bool entier = largeur <= c->contentsRect().width() - 4;
        EXPECT_TRUE(entier || c->cursorPosition() == 0) << c->objectName().toStdString() << " " << c->text().toStdString();
    }
    // The inch twin of 650 mm holds its whole value.
    QLineEdit* pouces = w->champ(cle::diapason_pouces);
    EXPECT_EQ(pouces->text(), Q("25,5905511811024"));
    // This field is wide enough to show its whole value.
    EXPECT_LE(pouces->fontMetrics().horizontalAdvance(pouces->text()), pouces->contentsRect().width() - 4);
}

TEST_F(DocumentFrettes, Clavier)
{
    auto w = ouvre();
    // Ctrl+S: the save dialog.
    d_.fichiers.push_back(datas(Q("clavier.tch")));
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    // QTRY_VERIFY polls until the file exists or a timeout passes.
    QTRY_VERIFY(QFileInfo::exists(datas(Q("clavier.tch"))));
    // Ctrl+O: a file chosen anywhere is loaded.
    const QString ailleurs = tmp_.fichier(Q("ailleurs.tch"));
    test::ecrit_octets(ailleurs, "txtdiapason=610\r\n");
    d_.fichiers.push_back(ailleurs);
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(w->champ(cle::diapason)->text(), Q("610"));
    // The list shows the loaded file's name even though it lies in another folder.
    EXPECT_EQ(liste(*w)->currentText(), Q("ailleurs.tch"));
    // The dialog asked for is an open dialog with this title.
    EXPECT_EQ(d_.derniere(Sorte::Fichier)->fichier.titre, Q("Ouvrir une définition de touche."));
    EXPECT_FALSE(d_.derniere(Sorte::Fichier)->fichier.enregistrer);
    // Ctrl+E: the export dialog.
    d_.fichiers.push_back(datas(Q("table.csv")));
    QTest::keyClick(w.get(), Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(QFileInfo::exists(datas(Q("table.csv"))));
    // Ctrl+P: the data sheet.
    const QString pdf = tmp_.fichier(Q("fiche.pdf"));
    // Printing goes to this PDF file instead of a printer; the destination is reset right after so
    // no later test prints there.
    destination_impression().pdf_force = pdf;
    QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
    destination_impression() = {};
    // A PDF with content shows that the sheet was printed.
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
}

TEST_F(DocumentFrettes, EchapFermeSesDialogues)
{
    auto w = ouvre();
    QTest::mouseClick(w->findChild<QPushButton*>(Q("Command3")), Qt::LeftButton);
    schema* s = w->fenetre_schema();
    ASSERT_NE(s, nullptr);
    // The schema must be active for Escape to reach it.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    QTest::keyClick(s, Qt::Key_Escape);
    QTRY_VERIFY(!s->isVisible());

    // The cross-section dialog closes on Échap without printing.
    w->imprime_coupes();
    // QPointer becomes null once the dialog is deleted, showing that Escape closed and destroyed
    // it.
    QPointer<selectarcs> d;
    QTRY_VERIFY((d = w->findChild<selectarcs*>()) && d->isVisible());
    QTest::keyClick(d, Qt::Key_Escape);
    QTRY_VERIFY(d.isNull());
}

TEST_F(DocumentFrettes, MancheMultiDiapason)
{
    auto w = ouvre();
    // Equal temperament written by its button.
    QTest::mouseClick(w->findChild<QPushButton*>(Q("cmdtemperamentegal")), Qt::LeftButton);
    // 1 / (1 − 2^(−1/12)) ≈ 17.817, the divisor for equal temperament.
    EXPECT_EQ(w->champ(cle::diviseur)->text(), Q("17,8171537451058"));
    tape(*w, cle::diapason, Q("648"));
    tape(*w, cle::diapason_grave, Q("686"));
    // 686 / 25.4.
    EXPECT_EQ(w->champ(cle::diapason_grave_pouces)->text(), Q("27,007874015748"));
    tape(*w, cle::frette_perpendiculaire, Q("8"));
    EXPECT_FALSE(champ_marque(w->champ(cle::diapason_grave)));

    // The drawing shows the fan at once: the nut line slants across the centre line.
    auto* dessin = w->findChild<ZoneDessin*>(Q("Picture1"));
    const QImage im = dessin->image();
    auto premier_brun = [&](int x) {
        for (int y = 0; y < im.height(); ++y)
            if ((im.pixel(x, y) & 0xFFFFFF) == 0x804000)
                return y;
        return -1;
    };
    // Probes the columns 12 pixels either side of the centre line at 2000 twips, taking the first
    // brown row in each.
    const int gauche = premier_brun(2000 / 15 - 12), droite = premier_brun(2000 / 15 + 12);
    ASSERT_GT(gauche, 0);
    EXPECT_LT(gauche, droite);   // bass side (left) nearer the head

    // Saved with its three fields; a single-scale file loaded after it leaves no fan.
    d_.fichiers.push_back(datas(Q("eventail.tch")));
    // sauve_depuis_ecran asks for a file, answered here with eventail.tch.
    ASSERT_TRUE(w->sauve_depuis_ecran());
    const QByteArray octets = test::lit_octets(datas(Q("eventail.tch")));
    // The bass scale length and the perpendicular fret are written as consecutive lines of their
    // own.
    EXPECT_TRUE(octets.contains("\r\ntxtdiapasongrave=686\r\ntxtfretteperpendiculaire=8\r\n"));
    ASSERT_TRUE(w->load_touche(Q("autre.tch")));
    // A file without a bass scale length empties that field rather than keeping 686.
    EXPECT_EQ(w->champ(cle::diapason_grave)->text(), QString());
    EXPECT_FALSE(w->modifie());
    ASSERT_TRUE(w->load_touche(Q("eventail.tch")));
    EXPECT_EQ(w->champ(cle::diapason_grave)->text(), Q("686"));
    EXPECT_EQ(w->champ(cle::diapason)->text(), Q("648"));
}
