// The assembled program: every item of the main screen's menu opens a tool, each claimed
// once; in every tool F1 opens the guide at its section and Échap closes the dialogs.
#include "aide.h"
#include "dialogues_test.h"
#include "outils.h"
#include "outils_programme.h"
#include "outils_test.h"
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;
using test::Q;

namespace {
struct Programme {
    Programme()
    {
        static const bool assemble = [] {
            enregistre_outils_programme();
            return true;
        }();
        (void)assemble;
        dialogues.tolerant = true;   // a tool may ask about its last file on opening
        ecran.setObjectName(QStringLiteral("Ecranpal"));
        ecran.show();
    }
    test::DossierAppliTemporaire appli;
    test::DialoguesTest dialogues;
    QWidget ecran;
};

// The window a menu item opened: a new window owned by the main screen.
QWidget* ouvre(Programme& p, const char* menu)
{
    const auto avant = p.ecran.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    outil(Q(menu))(&p.ecran);
    for (QWidget* w : p.ecran.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->isVisible() && !avant.contains(w))
            return w;
    return nullptr;
}
} // namespace

TEST(Programme, ChaqueEntreeDuMenuOuvreUnOutil)
{
    Programme p;
    for (const char* nom : {"men_calcmanches", "men_tete", "men_duplication_photo", "men_defonce", "men_param", "men_apropos"})
        EXPECT_TRUE(outil(Q(nom))) << nom;
    // Assembling twice would claim every item again.
    EXPECT_THROW(enregistre_outils_programme(), OutilEnDouble);
}

TEST(Programme, F1DansChaqueOutilOuvreSaSectionDuGuide)
{
    Programme p;
    fixe_chemin_guide(test::dossier_sources() + QStringLiteral("/docs/guide.md"));
    installe_aide_clavier();
    const struct {
        const char* menu;
        const char* fenetre;
        const char* section;
    } cas[] = {
        {"men_calcmanches", "frm_positfrettes", "Calculer et imprimer un manche"},
        {"men_tete", "frmtete2", "Dessiner et imprimer une tête"},
        {"men_duplication_photo", "Form1", "Relever un instrument d'après photo"},
        {"men_defonce", "defonceuse", "Le décalage d'un gabarit de défonceuse"},
    };
    for (const auto& c : cas) {
        QWidget* outil_ouvert = ouvre(p, c.menu);
        ASSERT_NE(outil_ouvert, nullptr) << c.menu;
        EXPECT_EQ(outil_ouvert->objectName(), Q(c.fenetre));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(outil_ouvert));
        QWidget* cible = outil_ouvert->focusWidget() ? outil_ouvert->focusWidget() : outil_ouvert;
        QTest::keyClick(cible, Qt::Key_F1);
        QTRY_ASSERT(fenetre_aide() && fenetre_aide()->isVisible());
        EXPECT_EQ(fenetre_aide()->section_montree(), Q(c.section)) << c.menu;
        fenetre_aide()->close();
        QTRY_EXPECT(fenetre_aide() == nullptr);
    }
}

TEST(Programme, EchapFermeLesDialogues)
{
    Programme p;
    // The router dialog, not modal.
    QWidget* defonceuse = ouvre(p, "men_defonce");
    ASSERT_NE(defonceuse, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(defonceuse));
    QWidget* champ = defonceuse->focusWidget() ? defonceuse->focusWidget() : defonceuse;
    QTest::keyClick(champ, Qt::Key_Escape);
    QTRY_EXPECT(!defonceuse->isVisible());

    // The options and the About box, modal: Échap ends them.
    for (const char* menu : {"men_param", "men_apropos"}) {
        bool vu = false;
        test::quand_visible<QDialog>([&](QDialog* d) {
            vu = true;
            QWidget* w = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(w, Qt::Key_Escape);
            if (d->isVisible()) {   // still open: fail, and let the test go on
                ADD_FAILURE() << menu << " : Échap ne ferme pas le dialogue";
                d->reject();
            }
        });
        outil(Q(menu))(&p.ecran);   // returns once the dialog is closed
        EXPECT_TRUE(vu) << menu;
    }
}
