// The calculator's "Exporter…" button: its dialog, the three file types, the file written,
// and the failures told without harm to an existing file.
#include "chemins.h"
#include "dialogues_test.h"
#include "dossiers.h"
#include "export_touche.h"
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
using test::lit_octets;

namespace {
QString Q(const char* t) { return QString::fromUtf8(t); }
QString datas(const QString& nom) { return termine_chemin(dossier_datas()) + nom; }

const QStringList k_filtres = {Q("Tableau des frettes (*.csv)"), Q("Dessin SVG (*.svg)"), Q("Dessin DXF (*.dxf)")};

// What the dialog showed when it opened.
struct Vu {
    bool ouvert = false;
    QString titre, filtre, nom;
    QStringList filtres;
};

// Clicks "Exporter…" and answers the file dialog through the window's dialogs: the file
// type picked (empty: the one it shows), then the name (empty: cancelled).
Vu exporte_par_le_dialogue(test::DialoguesTest& dialogues, frm_positfrettes& w, const QString& filtre,
                           const QString& reponse)
{
    dialogues.fichiers.push_back(reponse);
    if (!filtre.isEmpty())
        dialogues.filtres.push_back(filtre);
    const size_t avant = dialogues.posees.size();
    QTest::mouseClick(w.findChild<QPushButton*>(Q("cmdexporter")), Qt::LeftButton);
    Vu vu;
    for (size_t i = avant; i < dialogues.posees.size(); ++i)
        if (dialogues.posees[i].sorte == test::DialoguesTest::Sorte::Fichier) {
            const DemandeFichier& d = dialogues.posees[i].fichier;
            vu = {true, d.titre, d.filtre, d.nom_propose, d.filtres};
            EXPECT_TRUE(d.enregistrer);
            EXPECT_EQ(QDir(d.dossier).absolutePath(), QDir(dossier_datas()).absolutePath());
        }
    EXPECT_TRUE(vu.ouvert);
    return vu;
}

class ExportFenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        cree_chemin(dossier_datas());
        w_ = std::make_unique<frm_positfrettes>();
        w_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
    }
    test::DossierAppliTemporaire tmp_;
    test::DialoguesTest d_;
    std::unique_ptr<frm_positfrettes> w_;
};
} // namespace

TEST_F(ExportFenetre, TroisTypesDeFichiers)
{
    frm_positfrettes& w = *w_;
    QPushButton* bouton = w.findChild<QPushButton*>(Q("cmdexporter"));
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->text(), Q("Exporter…"));
    w.champ(cle::diapason)->setText(Q("650"));
    w.champ(cle::nb_cordes)->setText(Q("6"));

    // The table: the name proposed is the definition's, the type gives the extension.
    Vu vu = exporte_par_le_dialogue(d_, w, k_filtres[0], datas(Q("table")));
    EXPECT_EQ(vu.titre, Q("Exporter la touche."));
    EXPECT_EQ(vu.filtres, k_filtres);
    EXPECT_EQ(vu.filtre, k_filtres[0]);
    EXPECT_EQ(vu.nom, Q("Defaut"));
    ASSERT_TRUE(QFileInfo::exists(datas(Q("table.csv"))));
    EXPECT_EQ(lit_octets(datas(Q("table.csv"))), tableau_csv(w.definition()));
    EXPECT_TRUE(lit_octets(datas(Q("table.csv"))).contains("\r\n1;36,4452;36,4452;"));

    // The drawing as DXF.
    exporte_par_le_dialogue(d_, w, k_filtres[2], datas(Q("manche")));
    const auto dessin = dessin_touche_vectoriel(w.definition(), Q("Defaut"));
    ASSERT_TRUE(dessin.has_value());
    EXPECT_EQ(lit_octets(datas(Q("manche.dxf"))), vers_dxf(*dessin));

    // The dialog opens on the type chosen last; a typed extension of ours decides.
    vu = exporte_par_le_dialogue(d_, w, QString(), datas(Q("dessin.svg")));
    EXPECT_EQ(vu.filtre, k_filtres[2]);
    EXPECT_EQ(lit_octets(datas(Q("dessin.svg"))), vers_svg(*dessin));

    // Cancelled: nothing written.
    exporte_par_le_dialogue(d_, w, QString(), QString());
    EXPECT_EQ(QDir(dossier_datas()).entryList(QDir::Files).size(), 3);
}

TEST_F(ExportFenetre, EchecsSignalesFichierIntact)
{
    frm_positfrettes& w = *w_;
    exporte_par_le_dialogue(d_, w, k_filtres[1], datas(Q("dessin")));
    const QByteArray avant = lit_octets(datas(Q("dessin.svg")));
    ASSERT_FALSE(avant.isEmpty());

    // No scale length: no drawing, the user is told why, the file stays as it was.
    w.champ(cle::diapason)->setText(Q("0"));
    d_.fichiers.push_back(datas(Q("dessin.svg")));   // replacing it was confirmed in the dialog
    EXPECT_FALSE(w.exporter());
    ASSERT_EQ(d_.messages().size(), 1);
    QString message = d_.messages().last();
    EXPECT_TRUE(message.contains(Q("L'export n'a pas été enregistré"))) << message.toStdString();
    EXPECT_TRUE(message.contains(Q("diapason"))) << message.toStdString();
    EXPECT_EQ(lit_octets(datas(Q("dessin.svg"))), avant);

    // The name is taken by a folder: told, the folder left alone.
    w.champ(cle::diapason)->setText(Q("650"));
    QDir().mkpath(datas(Q("pris.csv")));
    d_.fichiers.push_back(datas(Q("pris.csv")));
    EXPECT_FALSE(w.exporter());
    ASSERT_EQ(d_.messages().size(), 2);
    message = d_.messages().last();
    EXPECT_TRUE(message.contains(Q("L'export n'a pas été enregistré"))) << message.toStdString();
    EXPECT_TRUE(QFileInfo(datas(Q("pris.csv"))).isDir());
}

TEST_F(ExportFenetre, ExtensionAjouteeRemplacementDemande)
{
    // A name with a point but none of our extensions: the chosen type's is added, and an
    // existing file of that name is replaced only when the user says so.
    frm_positfrettes& w = *w_;
    const QString cible = datas(Q("ma.touche.csv"));
    test::ecrit_octets(cible, "ancien");
    for (const bool remplace : {false, true}) {
        d_.efface();
        d_.questions.push_back(remplace);
        exporte_par_le_dialogue(d_, w, k_filtres[0], datas(Q("ma.touche")));
        const auto* q = d_.derniere(test::DialoguesTest::Sorte::Question);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(q->texte.contains(Q("« ma.touche.csv » existe déjà"))) << q->texte.toStdString();
        EXPECT_EQ(lit_octets(cible), remplace ? tableau_csv(w.definition()) : QByteArray("ancien"));
    }
    EXPECT_FALSE(QFileInfo::exists(datas(Q("ma.touche"))));
}
