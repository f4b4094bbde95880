// The calculator's "Exporter…" button: its dialog, the three file types, the file written,
// and the failures told without harm to an existing file.
#include "chemins.h"
#include "dossiers.h"
#include "export_touche.h"
#include "frm_positfrettes.h"
#include "outils_test.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvn;
using test::lit_octets;

namespace {
QString Q(const char* t) { return QString::fromUtf8(t); }
QString datas(const QString& nom) { return termine_chemin(dossier_datas()) + nom; }

const QStringList k_filtres = {Q("Tableau des frettes (*.csv)"), Q("Dessin SVG (*.svg)"), Q("Dessin DXF (*.dxf)")};

// Closes the modal dialog still open at the end of a handler, so a failed check cannot
// leave the test waiting.
struct FermeModale {
    ~FermeModale()
    {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    }
};

// What the dialog showed when it opened.
struct Vu {
    bool ouvert = false;
    QString titre, filtre, nom;
    QStringList filtres;
};

// Clicks "Exporter…" and answers the dialog: the file type picked in its list (empty: the
// one it shows), then the name typed and Save (empty name: Cancel). `message` receives the
// text of a message box that follows.
Vu exporte_par_le_dialogue(frm_positfrettes& w, const QString& filtre, const QString& reponse, QString* message = nullptr)
{
    Vu vu;
    QTimer::singleShot(0, &w, [&] {
        FermeModale ferme;
        auto* d = w.findChild<QFileDialog*>(Q("CommonDialog2"));
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->isVisible());
        vu = {true, d->windowTitle(), d->selectedNameFilter(), {}, d->nameFilters()};
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
        auto* nom = d->findChild<QLineEdit*>(Q("fileNameEdit"));
        auto* types = d->findChild<QComboBox*>(Q("fileTypeCombo"));
        auto* boutons = d->findChild<QDialogButtonBox*>(Q("buttonBox"));
        ASSERT_TRUE(nom && types && boutons);
        vu.nom = nom->text();
        if (reponse.isEmpty()) {
            QTest::mouseClick(boutons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        // The type chosen in the list with the keyboard, as a user would.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        for (int i = 0; i < 3 && !filtre.isEmpty() && types->currentText() != filtre; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        EXPECT_TRUE(filtre.isEmpty() || d->selectedNameFilter() == filtre);
        if (!filtre.isEmpty()) {
            EXPECT_EQ(d->defaultSuffix(), filtre.section(u'.', 1).chopped(1));
        }
        if (message)
            QTimer::singleShot(0, &w, [message] {
                if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    *message = m->text();
                    m->accept();
                }
            });
        nom->setText(reponse);
        QTest::mouseClick(boutons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    QTest::mouseClick(w.findChild<QPushButton*>(Q("cmdexporter")), Qt::LeftButton);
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
    Vu vu = exporte_par_le_dialogue(w, k_filtres[0], datas(Q("table")));
    EXPECT_EQ(vu.titre, Q("Exporter la touche."));
    EXPECT_EQ(vu.filtres, k_filtres);
    EXPECT_EQ(vu.filtre, k_filtres[0]);
    EXPECT_EQ(vu.nom, Q("Defaut"));
    ASSERT_TRUE(QFileInfo::exists(datas(Q("table.csv"))));
    EXPECT_EQ(lit_octets(datas(Q("table.csv"))), tableau_csv(w.definition()));
    EXPECT_TRUE(lit_octets(datas(Q("table.csv"))).contains("\r\n1;36,4452;36,4452;"));

    // The drawing as DXF.
    exporte_par_le_dialogue(w, k_filtres[2], datas(Q("manche")));
    const auto dessin = dessin_touche_vectoriel(w.definition(), Q("Defaut"));
    ASSERT_TRUE(dessin.has_value());
    EXPECT_EQ(lit_octets(datas(Q("manche.dxf"))), vers_dxf(*dessin));

    // The dialog opens on the type chosen last; a typed extension of ours decides.
    vu = exporte_par_le_dialogue(w, QString(), datas(Q("dessin.svg")));
    EXPECT_EQ(vu.filtre, k_filtres[2]);
    EXPECT_EQ(lit_octets(datas(Q("dessin.svg"))), vers_svg(*dessin));

    // Cancelled: nothing written.
    exporte_par_le_dialogue(w, QString(), QString());
    EXPECT_EQ(QDir(dossier_datas()).entryList(QDir::Files).size(), 3);
}

TEST_F(ExportFenetre, EchecsSignalesFichierIntact)
{
    frm_positfrettes& w = *w_;
    exporte_par_le_dialogue(w, k_filtres[1], datas(Q("dessin")));
    const QByteArray avant = lit_octets(datas(Q("dessin.svg")));
    ASSERT_FALSE(avant.isEmpty());

    // No scale length: no drawing, the user is told why, the file stays as it was.
    w.champ(cle::diapason)->setText(Q("0"));
    QString message;
    QTimer::singleShot(0, &w, [&] {
        FermeModale ferme;
        auto* d = w.findChild<QFileDialog*>(Q("CommonDialog2"));
        ASSERT_NE(d, nullptr);
        QTimer::singleShot(0, &w, [&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = m->text();
                m->accept();
            }
        });
        d->selectFile(datas(Q("dessin.svg")));   // replacing it was confirmed
        static_cast<QDialog*>(d)->done(QDialog::Accepted);
    });
    EXPECT_FALSE(w.exporter());
    EXPECT_TRUE(message.contains(Q("L'export n'a pas été enregistré"))) << message.toStdString();
    EXPECT_TRUE(message.contains(Q("diapason"))) << message.toStdString();
    EXPECT_EQ(lit_octets(datas(Q("dessin.svg"))), avant);

    // The name is taken by a folder: told, the folder left alone.
    w.champ(cle::diapason)->setText(Q("650"));
    QDir().mkpath(datas(Q("pris.csv")));
    message.clear();
    QTimer::singleShot(0, &w, [&] {
        FermeModale ferme;
        auto* d = w.findChild<QFileDialog*>(Q("CommonDialog2"));
        ASSERT_NE(d, nullptr);
        QTimer::singleShot(0, &w, [&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = m->text();
                m->accept();
            }
        });
        d->selectFile(datas(Q("pris.csv")));
        static_cast<QDialog*>(d)->done(QDialog::Accepted);
    });
    EXPECT_FALSE(w.exporter());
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
    for (const auto bouton : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        QTimer::singleShot(0, &w, [&] {
            FermeModale ferme;
            auto* d = w.findChild<QFileDialog*>(Q("CommonDialog2"));
            ASSERT_NE(d, nullptr);
            QTimer::singleShot(0, &w, [&] {
                if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = m->text();
                    QTest::mouseClick(m->button(bouton), Qt::LeftButton);
                }
            });
            d->findChild<QLineEdit*>(Q("fileNameEdit"))->setText(datas(Q("ma.touche")));
            QTest::mouseClick(d->findChild<QDialogButtonBox*>(Q("buttonBox"))->button(QDialogButtonBox::Save),
                              Qt::LeftButton);
        });
        QTest::mouseClick(w.findChild<QPushButton*>(Q("cmdexporter")), Qt::LeftButton);
        EXPECT_TRUE(question.contains(Q("« ma.touche.csv » existe déjà"))) << question.toStdString();
        EXPECT_EQ(lit_octets(cible), bouton == QMessageBox::No ? QByteArray("ancien") : tableau_csv(w.definition()));
    }
    EXPECT_FALSE(QFileInfo::exists(datas(Q("ma.touche"))));
}
