// The calculator's two printouts started from its buttons, checked on the PDF they make: the
// plain click prints directly; the right-click menu offers a preview and a PDF export of the
// same pages, the PDF file asked through the window's dialogs.
#include "chemins.h"
#include "dialogues_test.h"
#include "dossiers.h"
#include "frm_positfrettes.h"
#include "impression_fenetre.h"
#include "imprimante.h"
#include "outils_pdf.h"
#include "outils_test.h"
#include "selectarcs.h"
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QString simplifie(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }
using Sorte = test::DialoguesTest::Sorte;

// Closes the modal dialog still open at the end of a handler, so a failed check cannot
// leave the test waiting.
struct FermeModale {
    ~FermeModale()
    {
        if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            m->reject();
    }
};

// Opens the right-click menu of `bouton` and chooses entry `indice`; `ensuite` runs in the
// modal loop that the choice opens (the print preview). Returns the menu's entries.
QStringList choisit_dans_menu(QWidget* bouton, int indice, std::function<void()> ensuite = {})
{
    QStringList textes;
    QTimer reponse;   // owned here, so that it cannot outlive the call
    reponse.setSingleShot(true);
    QObject::connect(&reponse, &QTimer::timeout, [&] {
        auto* menu = bouton->findChild<QMenu*>(QStringLiteral("menu_impression"));
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            textes << a->text();
        QAction* choix = menu->actions().value(indice);
        menu->close();
        if (ensuite)
            QTimer::singleShot(0, bouton, ensuite);
        if (choix)
            choix->trigger();
    });
    reponse.start(0);
    QContextMenuEvent clic_droit(QContextMenuEvent::Mouse, QPoint(5, 5), bouton->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bouton, &clic_droit);
    return textes;
}

const QStringList k_menu = {QStringLiteral("Imprimer"), QStringLiteral("Aperçu avant impression"),
                            QStringLiteral("Exporter en PDF")};

// The cross-section dialog of the window when it is shown, modal.
selectarcs* coupes_ouvertes(QWidget* w)
{
    auto* d = w->findChild<selectarcs*>();
    return d && d->isVisible() && QApplication::activeModalWidget() == d ? d : nullptr;
}

class ImpressionFenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::outils_pdf_presents())
            GTEST_SKIP() << "poppler-utils absent";
        cree_chemin(dossier_datas());
        pdf_ = tmp_.fichier(QStringLiteral("sortie.pdf"));
        destination_impression().pdf_force = pdf_;
        destination_impression().marges_pdf_mm = QMarginsF(5, 5, 5, 5);
        w_ = std::make_unique<frm_positfrettes>();
        w_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
    }
    void TearDown() override { destination_impression() = {}; }
    QPushButton* bouton(QWidget* w, const char* nom) { return w->findChild<QPushButton*>(QString::fromLatin1(nom)); }
    test::DossierAppliTemporaire tmp_;
    test::DialoguesTest dialogues_;   // before the window, which takes it when it is built
    QString pdf_;
    std::unique_ptr<frm_positfrettes> w_;
};
} // namespace

TEST_F(ImpressionFenetre, DonneesSurDeuxPages)
{
    w_->champ(cle::diapason)->setText(QStringLiteral("650"));
    QTest::mouseClick(bouton(w_.get(), "cmdimprimeecran"), Qt::LeftButton);
    EXPECT_EQ(test::pages_pdf(pdf_), 2);
    const QString p1 = simplifie(test::texte_pdf(pdf_, 1));
    EXPECT_TRUE(p1.contains(QStringLiteral("Fichier Defaut.tch édité le"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("Diapason : 650 mm soit (25,5905511811024 Pouces)"))) << p1.toStdString();
    EXPECT_TRUE(simplifie(test::texte_pdf(pdf_, 2)).contains(QStringLiteral("Fichier Defaut.tch édité le")));
}

TEST_F(ImpressionFenetre, CoupesChoisiesDansLeDialogue)
{
    QTest::mouseClick(bouton(w_.get(), "cmdimprimearcs"), Qt::LeftButton);
    QPointer<selectarcs> d;
    QTRY_VERIFY((d = coupes_ouvertes(w_.get())));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Sélection des arcs à imprimer"));
    EXPECT_EQ(d->parentWidget(), w_.get());
    auto* l = d->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_EQ(l->count(), 26);
    EXPECT_EQ(l->item(12)->text(), QStringLiteral(" frette num 12"));
    EXPECT_EQ(d->selection(), QList<int>({0, 1, 12, 24, 25}));
    const struct { const char* nom; const char* legende; } boutons[] = {
        {"cmdselall", "Sélectionner tout"}, {"cmddeselall", "Désélectionner tout"}, {"cmdimprimer", "Imprimer"},
        {"cmabandon", "Abandon"}};
    for (const auto& b : boutons)
        EXPECT_EQ(bouton(d, b.nom)->text(), QString::fromUtf8(b.legende));
    QTest::mouseClick(bouton(d, "cmdselall"), Qt::LeftButton);
    EXPECT_EQ(d->selection().size(), 26);
    QTest::mouseClick(bouton(d, "cmddeselall"), Qt::LeftButton);
    EXPECT_TRUE(d->selection().isEmpty());
    for (int i : {0, 12, 25}) {
        l->scrollToItem(l->item(i));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
    }
    EXPECT_EQ(d->selection(), QList<int>({0, 12, 25}));
    QTest::mouseClick(bouton(d, "cmdimprimer"), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());   // printing leaves the dialog open for another choice
    QTest::mouseClick(bouton(d, "cmabandon"), Qt::LeftButton);
    QTRY_VERIFY(d.isNull());   // closed and gone
    EXPECT_TRUE(dialogues_.posees.empty());

    EXPECT_EQ(test::pages_pdf(pdf_), 2);
    const QString p1 = simplifie(test::texte_pdf(pdf_, 1));
    EXPECT_TRUE(p1.contains(QStringLiteral("Coupe à la position : Sillet"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("Coupe à la position : frette num 12"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("Fichier de définition de touche :Defaut.tch")));
    EXPECT_TRUE(simplifie(test::texte_pdf(pdf_, 2)).contains(QStringLiteral("fin du manche")));
}

TEST_F(ImpressionFenetre, DonneesApercuEtPdfCommeLImpression)
{
    QPushButton* b = bouton(w_.get(), "cmdimprimeecran");
    QTest::mouseClick(b, Qt::LeftButton);   // directly, as before
    ASSERT_EQ(test::pages_pdf(pdf_), 2);

    // "Exporter en PDF": a save dialog of the window's, in the data folder.
    const QString exporte = tmp_.fichier(QStringLiteral("menu.pdf"));
    dialogues_.fichiers.push_back(exporte);
    EXPECT_EQ(choisit_dans_menu(b, 2), k_menu);
    const auto* q = dialogues_.derniere(Sorte::Fichier);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->parent, w_.get());
    EXPECT_EQ(q->fichier.titre, QStringLiteral("Exporter en PDF"));
    EXPECT_EQ(q->fichier.nom_propose, QStringLiteral("Données manche.pdf"));
    EXPECT_EQ(q->fichier.dossier, dossier_datas());
    EXPECT_EQ(q->fichier.filtres, QStringList({QStringLiteral("Documents PDF (*.pdf)")}));
    EXPECT_EQ(q->fichier.suffixe, QStringLiteral("pdf"));
    EXPECT_TRUE(q->fichier.enregistrer);
    EXPECT_EQ(test::pages_pdf(exporte), test::pages_pdf(pdf_));
    for (int page : {1, 2})
        EXPECT_TRUE(simplifie(test::texte_pdf(exporte, page)).contains(QStringLiteral("Fichier Defaut.tch édité le"))) << page;
    EXPECT_TRUE(simplifie(test::texte_pdf(exporte, 1)).contains(QStringLiteral("Diapason : 863,6 mm soit (34 Pouces)")));

    // The preview shows the same two pages.
    int pages_apercu = -1;
    choisit_dans_menu(b, 1, [&] {
        FermeModale ferme;
        auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(apercu, nullptr);
        pages_apercu = apercu->findChild<QPrintPreviewWidget*>()->pageCount();
    });
    EXPECT_EQ(pages_apercu, 2);
}

// The PDF file named in the dialog: cancelled, typed without its extension, or an existing
// file that the extension added names (asked first, as the dialog asked about the name typed).
TEST_F(ImpressionFenetre, FichierPdfDemandeParLaFenetre)
{
    const QByteArray ancien = "ancien contenu";
    test::ecrit_octets(tmp_.fichier(QStringLiteral("existant.pdf")), ancien);
    const struct {
        const char* reponse;          // "" : cancelled
        std::optional<bool> remplacer;   // the question asked, and its answer
        const char* ecrit;            // the file written, or nullptr
    } cas[] = {
        {"", std::nullopt, nullptr},
        {"fiche", std::nullopt, "fiche.pdf"},
        {"majuscules.PDF", std::nullopt, "majuscules.PDF"},
        {"existant", false, nullptr},
        {"existant", true, "existant.pdf"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reponse);
        dialogues_.efface();
        dialogues_.fichiers.push_back(QString::fromLatin1(c.reponse).isEmpty() ? QString()
                                                                               : tmp_.fichier(QString::fromLatin1(c.reponse)));
        if (c.remplacer)
            dialogues_.questions.push_back(*c.remplacer);
        EXPECT_EQ(w_->imprime_donnees_vers(SortieImpression::pdf), c.ecrit != nullptr);
        EXPECT_EQ(dialogues_.nombre(Sorte::Fichier), 1);
        EXPECT_EQ(dialogues_.nombre(Sorte::Question), c.remplacer ? 1 : 0);
        if (const auto* q = dialogues_.derniere(Sorte::Question)) {
            EXPECT_EQ(q->texte, QStringLiteral("Le fichier « existant.pdf » existe déjà.\nVoulez-vous le remplacer ?"));
        }
        EXPECT_TRUE(dialogues_.messages().isEmpty());
        if (c.ecrit) {
            EXPECT_EQ(test::pages_pdf(tmp_.fichier(QString::fromLatin1(c.ecrit))), 2);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(tmp_.fichier(QStringLiteral(".pdf"))));
    EXPECT_FALSE(QFileInfo::exists(tmp_.fichier(QStringLiteral("majuscules.PDF.pdf"))));
}

TEST_F(ImpressionFenetre, CoupesApercuEtPdfCommeLImpression)
{
    // The positions preselected, printed directly from the dialog: five sections, three pages.
    QTest::mouseClick(bouton(w_.get(), "cmdimprimearcs"), Qt::LeftButton);
    QPointer<selectarcs> d;
    QTRY_VERIFY((d = coupes_ouvertes(w_.get())));
    EXPECT_EQ(bouton(d, "cmdimprimer")->text(), QStringLiteral("Imprimer"));
    QTest::mouseClick(bouton(d, "cmdimprimer"), Qt::LeftButton);
    ASSERT_EQ(test::pages_pdf(pdf_), 3);
    QTest::keyClick(d, Qt::Key_Escape);
    QTRY_VERIFY(d.isNull());

    // "Exporter en PDF" from the button's menu: the same dialog, its button says where to,
    // and the file is asked through the calculator's dialogs.
    const QString exporte = tmp_.fichier(QStringLiteral("coupes.pdf"));
    EXPECT_EQ(choisit_dans_menu(bouton(w_.get(), "cmdimprimearcs"), 2), k_menu);
    QTRY_VERIFY((d = coupes_ouvertes(w_.get())));
    EXPECT_EQ(d->selection(), QList<int>({0, 1, 12, 24, 25}));
    EXPECT_EQ(bouton(d, "cmdimprimer")->text(), QStringLiteral("Exporter en PDF"));
    dialogues_.fichiers.push_back(exporte);
    QTest::mouseClick(bouton(d, "cmdimprimer"), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    ASSERT_NE(dialogues_.derniere(Sorte::Fichier), nullptr);
    EXPECT_EQ(dialogues_.derniere(Sorte::Fichier)->parent, d.data());
    EXPECT_EQ(dialogues_.derniere(Sorte::Fichier)->fichier.nom_propose, QStringLiteral("Coupes manche.pdf"));
    EXPECT_EQ(test::pages_pdf(exporte), test::pages_pdf(pdf_));
    EXPECT_TRUE(simplifie(test::texte_pdf(exporte, 1)).contains(QStringLiteral("Coupe à la position : Sillet")));
    // Cancelled: nothing written, nothing said.
    dialogues_.efface();
    dialogues_.fichiers.push_back(QString());
    QTest::mouseClick(bouton(d, "cmdimprimer"), Qt::LeftButton);
    EXPECT_EQ(dialogues_.nombre(Sorte::Fichier), 1);
    EXPECT_TRUE(dialogues_.messages().isEmpty());

    // Inside the dialog, its own button's menu: the preview of the same three pages.
    int pages_apercu = -1;
    EXPECT_EQ(choisit_dans_menu(bouton(d, "cmdimprimer"), 1, [&] {
                  FermeModale ferme_apercu;
                  auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
                  ASSERT_NE(apercu, nullptr);
                  pages_apercu = apercu->findChild<QPrintPreviewWidget*>()->pageCount();
              }),
              k_menu);
    EXPECT_EQ(pages_apercu, 3);
    EXPECT_TRUE(d->isVisible());
    QTest::mouseClick(bouton(d, "cmabandon"), Qt::LeftButton);
    QTRY_VERIFY(d.isNull());
}
