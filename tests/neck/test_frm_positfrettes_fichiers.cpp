// Definition files through the calculator window: the save dialog, the list, the default
// definition loaded at opening, and damaged files.
#include "chemins.h"
#include "dialogues_test.h"
#include "dossiers.h"
#include "fichier_touche.h"
#include "frm_positfrettes.h"
#include "outils_test.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;
using test::ecrit_octets;
using test::lit_octets;

namespace {
QString texte(const frm_positfrettes& w, const QString& nom) { return w.champ(nom)->text(); }
QComboBox* liste(frm_positfrettes& w) { return w.findChild<QComboBox*>(QStringLiteral("cmbficftouche")); }
// Every path the tests use lies in the data folder: the name is appended to what termine_chemin
// returns for dossier_datas().
QString datas(const QString& nom) { return termine_chemin(dossier_datas()) + nom; }

// Clicks "Sauver" and answers the file dialog with `reponse` (empty: cancel); checks what
// the dialog was asked to show.
void sauve_par_le_dialogue(test::DialoguesTest& dialogues, frm_positfrettes& w, const QString& reponse)
{
    // The answer is queued before the click because the test dialogs take it from `fichiers` when
    // the window asks for a file; an empty string stands for a cancel.
    dialogues.fichiers.push_back(reponse);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    // derniere gives the latest file request recorded; null means the click never opened a file
    // dialog, and ASSERT_NE then ends only this helper, not the calling test.
    const auto* p = dialogues.derniere(test::DialoguesTest::Sorte::Fichier);
    ASSERT_NE(p, nullptr);
    const DemandeFichier& d = p->fichier;
    EXPECT_EQ(d.titre, QStringLiteral("sauvegarder la définition de la touche."));
    EXPECT_EQ(d.filtres, QStringList({QStringLiteral("Fichiers touches (*.tch)"), QStringLiteral("tous les fichiers (*.*)")}));
    EXPECT_EQ(d.suffixe, QStringLiteral("tch"));
    EXPECT_TRUE(d.enregistrer);   // a save dialog asks before replacing a file
    EXPECT_EQ(QDir(d.dossier).absolutePath(), QDir(dossier_datas()).absolutePath());
    // The queue is empty again only if exactly one file dialog consumed the answer pushed above.
    EXPECT_TRUE(dialogues.fichiers.empty());
}

// Each test builds its windows itself, so files can be written into the data folder before a
// window is built and reads them at construction.
class FichiersFenetre : public ::testing::Test {
protected:
    void SetUp() override { cree_chemin(dossier_datas()); }
    test::DossierAppliTemporaire tmp_;
    test::DialoguesTest d_;
};
} // namespace

TEST_F(FichiersFenetre, SauverPuisRelire)
{
    frm_positfrettes w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.champ(cle::nb_cordes)->setText(QStringLiteral("6"));
    // A value that is not a number is kept as typed: it is saved and read back as the same text.
    w.champ(cle::frette_largeur)->setText(QStringLiteral("???"));
    const DefinitionTouche avant = w.definition();

    sauve_par_le_dialogue(d_, w, datas(QStringLiteral("essai.tch")));
    const QString chemin = datas(QStringLiteral("essai.tch"));
    ASSERT_TRUE(QFileInfo::exists(chemin));
    EXPECT_EQ(lit_octets(chemin), octets_touche(avant));
    // QByteArray::split keeps the piece after the last '\n', so the 24 counts that piece too, and
    // any '\r' stays at the end of each line.
    const QList<QByteArray> lignes = lit_octets(chemin).split('\n');
    EXPECT_EQ(lignes.size(), 24);
    EXPECT_TRUE(lignes.first().startsWith("txtdiapasonpouces="));
    EXPECT_TRUE(lignes[22].startsWith("txtdiapason="));
    // The saved file is listed first and becomes the selection.
    EXPECT_EQ(liste(w)->findText(QStringLiteral("essai.tch")), 0);
    EXPECT_EQ(liste(w)->currentText(), QStringLiteral("essai.tch"));
    for (const QString& c : DefinitionTouche::cles())
        EXPECT_EQ(texte(w, c), avant.texte(c)) << c.toStdString();

    // Cancelled: nothing written.
    sauve_par_le_dialogue(d_, w, QString());
    // After the cancel the data folder still holds only essai.tch.
    EXPECT_EQ(QDir(dossier_datas()).entryList(QDir::Files).size(), 1);

    // A second window loads it from the list, byte for byte what was saved.
    frm_positfrettes autre;
    // A window built after the save finds the file in the folder and lists it first.
    ASSERT_EQ(liste(autre)->findText(QStringLiteral("essai.tch")), 0);
    autre.load_touche(QStringLiteral("essai.tch"));
    for (const QString& c : DefinitionTouche::cles())
        EXPECT_EQ(texte(autre, c), avant.texte(c)) << c.toStdString();
}

TEST_F(FichiersFenetre, EchecDeSauvegardeSignale)
{
    frm_positfrettes w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The file name is taken by a folder: the save fails, the user is told, nothing changes.
    QDir().mkpath(datas(QStringLiteral("pris.tch")));
    sauve_par_le_dialogue(d_, w, datas(QStringLiteral("pris.tch")));
    ASSERT_EQ(d_.messages().size(), 1);
    const QString message = d_.messages().first();
    EXPECT_TRUE(message.contains(QStringLiteral("n'a pas été enregistrée"))) << message.toStdString();
    EXPECT_TRUE(QFileInfo(datas(QStringLiteral("pris.tch"))).isDir());
    // A failed save leaves the list's text as it was, and maj_en_cours() is false again once the
    // failure has been reported.
    EXPECT_EQ(liste(w)->currentText(), QStringLiteral("Defaut.tch"));
    EXPECT_FALSE(w.maj_en_cours());
}

TEST_F(FichiersFenetre, DefautChargeALOuverture)
{
    {
        // Scoped so this window is gone before the files below are written; the next window reads
        // them when it is built.
        frm_positfrettes sans;   // no defaut.tch: the built-in defaults
        EXPECT_EQ(texte(sans, cle::diapason), QStringLiteral("863.60"));
        EXPECT_EQ(liste(sans)->count(), 0);
    }
    ecrit_octets(datas(QStringLiteral("autre.tch")), "txtdiapason=700\r\n");
    ecrit_octets(datas(QStringLiteral("defaut.tch")), "txttouchenbfrettes=3\r\ntxtdiapason=650\r\ntxtnbfrettes=20\r\n");
    frm_positfrettes w;
    EXPECT_EQ(texte(w, cle::diapason), QStringLiteral("650"));
    EXPECT_EQ(texte(w, cle::nb_frettes), QStringLiteral("20"));
    // The number of frets is the one field whose reaction runs while loading.
    EXPECT_EQ(texte(w, cle::frette_largeur), QStringLiteral("21"));
    EXPECT_EQ(texte(w, cle::diapason_pouces), QStringLiteral("34"));   // no guarded reaction ran
    // Both .tch files are listed, with defaut.tch selected because it was loaded at opening.
    EXPECT_EQ(liste(w)->count(), 2);
    EXPECT_EQ(liste(w)->currentText(), QStringLiteral("defaut.tch"));
    EXPECT_FALSE(w.maj_en_cours());
}

TEST_F(FichiersFenetre, ChoixDansLaListe)
{
    ecrit_octets(datas(QStringLiteral("a.tch")), "txtnbcordes=6\r\n");
    // Two things are checked here: "txtmarge=6=7" yields "6", so the text from the second '=' on
    // is dropped, and the upper-case key still sets the scale length, so keys match regardless of
    // case.
    ecrit_octets(datas(QStringLiteral("b.tch")), "txtmarge=6=7\r\nTXTDIAPASON=640\r\n");
    frm_positfrettes w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QComboBox* l = liste(w);
    ASSERT_EQ(l->count(), 2);
    l->setFocus();
    // With no entry current, the Down key moves to index 0 and loads it the way a user's choice
    // would.
    l->setCurrentIndex(-1);
    QTest::keyClick(l, Qt::Key_Down);   // the user picks the first entry
    EXPECT_EQ(l->currentText(), QStringLiteral("a.tch"));
    EXPECT_EQ(texte(w, cle::nb_cordes), QStringLiteral("6"));
    EXPECT_EQ(texte(w, cle::entraxe_sillet), QStringLiteral("35.62"));   // no reaction while loading
    EXPECT_EQ(texte(w, cle::entraxe_pont), QStringLiteral("72"));
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(texte(w, cle::marge), QStringLiteral("6"));
    EXPECT_EQ(texte(w, cle::diapason), QStringLiteral("640"));
    // After loading, no field keeps a coloured background: every base colour is the window's
    // white.
    for (const QString& c : DefinitionTouche::cles())
        EXPECT_EQ(w.champ(c)->palette().color(QPalette::Base), frm_positfrettes::couleur_blanche()) << c.toStdString();
}

TEST_F(FichiersFenetre, FichiersAbimesChargentCeQuIlsPeuvent)
{
    frm_positfrettes w;
    const DefinitionTouche avant = w.definition();
    QByteArray binaire;
    // The bytes follow a fixed formula, not random ones, so every run reads the same file.
    for (int i = 0; i < 100000; ++i)
        binaire.append(char((i * 31 + i / 7) % 256));
    // The good line has CR LF on both sides so it stands alone among the binary bytes.
    binaire.insert(5000, "\r\ntxtepaisseurtouche=7\r\n");
    ecrit_octets(datas(QStringLiteral("binaire.tch")), binaire);
    w.load_touche(QStringLiteral("binaire.tch"));
    EXPECT_EQ(texte(w, cle::epaisseur_touche), QStringLiteral("7"));
    // Keys absent from the damaged file keep their previous values.
    EXPECT_EQ(texte(w, cle::diviseur), avant.texte(cle::diviseur));

    // Huge: a line of 64 MB after a good line.
    {
        QFile f(datas(QStringLiteral("enorme.tch")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The divisor's value never ends: 64 MiB of '7' follow it with no line break.
        f.write("txtnbcordes=4\r\ntxtdiviseurfrettes=");
        const QByteArray bloc(1024 * 1024, '7');
        for (int i = 0; i < 64; ++i)
            f.write(bloc);
    }
    w.load_touche(QStringLiteral("enorme.tch"));
    EXPECT_EQ(texte(w, cle::nb_cordes), QStringLiteral("4"));
    // The value is cut to k_longueur_valeur_max characters, and the line before it still loads.
    EXPECT_EQ(texte(w, cle::diviseur).size(), k_longueur_valeur_max);

    // Foreign and missing files change nothing.
    const DefinitionTouche apres = w.definition();
    // A file in INI form with none of our keys.
    ecrit_octets(datas(QStringLiteral("tete.tch")), "[General]\r\nNbObjets=2\r\n");
    w.load_touche(QStringLiteral("tete.tch"));
    w.load_touche(QStringLiteral("absent.tch"));
    for (const QString& c : DefinitionTouche::cles())
        EXPECT_EQ(texte(w, c), apres.texte(c)) << c.toStdString();
    EXPECT_FALSE(w.maj_en_cours());
}
