// The calculator's two printouts started from its buttons, checked on the PDF they make: the
// plain click prints directly; the right-click menu offers a preview and a PDF export of the
// same pages.
#include "chemins.h"
#include "dossiers.h"
#include "frm_positfrettes.h"
#include "impression_fenetre.h"
#include "imprimante.h"
#include "outils_pdf.h"
#include "outils_test.h"
#include "selectarcs.h"
#include <QLineEdit>
#include <QContextMenuEvent>
#include <functional>
#include <QListWidget>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QString simplifie(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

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
// modal loop that the choice opens (a dialog, a preview). Returns the menu's entries.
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
    void TearDown() override
    {
        destination_impression() = {};
        fixe_choix_fichier_pdf([](QWidget*, const QString&) { return QString(); });
    }
    QPushButton* bouton(QWidget* w, const char* nom) { return w->findChild<QPushButton*>(QString::fromLatin1(nom)); }
    test::DossierAppliTemporaire tmp_;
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
    bool vu = false;
    QTimer::singleShot(0, w_.get(), [&] {
        // Closed at the end whatever happens, so a failed check cannot leave the test waiting.
        struct Ferme {
            ~Ferme()
            {
                if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    m->reject();
            }
        } ferme;
        auto* d = qobject_cast<selectarcs*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        vu = true;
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
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(bouton(d, "cmabandon"), Qt::LeftButton);
    });
    QTest::mouseClick(bouton(w_.get(), "cmdimprimearcs"), Qt::LeftButton);
    ASSERT_TRUE(vu);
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

    const QString exporte = tmp_.fichier(QStringLiteral("menu.pdf"));
    QString propose;
    fixe_choix_fichier_pdf([&](QWidget*, const QString& nom) {
        propose = nom;
        return exporte;
    });
    EXPECT_EQ(choisit_dans_menu(b, 2), k_menu);
    EXPECT_EQ(propose, QStringLiteral("Données manche.pdf"));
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

TEST_F(ImpressionFenetre, CoupesApercuEtPdfCommeLImpression)
{
    // The positions preselected, printed directly from the dialog: five sections, three pages.
    auto imprime_selection = [&] {
        FermeModale ferme;
        auto* d = qobject_cast<selectarcs*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(bouton(d, "cmdimprimer")->text(), QStringLiteral("Imprimer"));
        QTest::mouseClick(bouton(d, "cmdimprimer"), Qt::LeftButton);
    };
    QTimer::singleShot(0, w_.get(), imprime_selection);
    QTest::mouseClick(bouton(w_.get(), "cmdimprimearcs"), Qt::LeftButton);
    ASSERT_EQ(test::pages_pdf(pdf_), 3);

    // "Exporter en PDF" from the button's menu: the same dialog, its button says where to.
    const QString exporte = tmp_.fichier(QStringLiteral("coupes.pdf"));
    fixe_choix_fichier_pdf([&](QWidget*, const QString&) { return exporte; });
    bool vu = false;
    const QStringList menu = choisit_dans_menu(bouton(w_.get(), "cmdimprimearcs"), 2, [&] {
        FermeModale ferme;
        auto* d = qobject_cast<selectarcs*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        vu = true;
        EXPECT_EQ(d->selection(), QList<int>({0, 1, 12, 24, 25}));
        EXPECT_EQ(bouton(d, "cmdimprimer")->text(), QStringLiteral("Exporter en PDF"));
        QTest::mouseClick(bouton(d, "cmdimprimer"), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(menu, k_menu);
    ASSERT_TRUE(vu);
    EXPECT_EQ(test::pages_pdf(exporte), test::pages_pdf(pdf_));
    EXPECT_TRUE(simplifie(test::texte_pdf(exporte, 1)).contains(QStringLiteral("Coupe à la position : Sillet")));

    // Inside the dialog, its own button's menu: the preview of the same three pages.
    int pages_apercu = -1;
    QTimer::singleShot(0, w_.get(), [&] {
        FermeModale ferme;
        auto* d = qobject_cast<selectarcs*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(choisit_dans_menu(bouton(d, "cmdimprimer"), 1, [&] {
                      FermeModale ferme_apercu;
                      auto* apercu = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
                      ASSERT_NE(apercu, nullptr);
                      pages_apercu = apercu->findChild<QPrintPreviewWidget*>()->pageCount();
                  }),
                  k_menu);
    });
    QTest::mouseClick(bouton(w_.get(), "cmdimprimearcs"), Qt::LeftButton);
    EXPECT_EQ(pages_apercu, 3);
}
