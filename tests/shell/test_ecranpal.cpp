// The main screen: start-up work, menu, layout and animation.
#include "Ecranpal.h"
#include "dialogues_test.h"
#include "fenetre_document.h"
#include "dossiers.h"
#include "outils.h"
#include "outils_test.h"
#include "reglages_impression.h"
#include <QAction>
#include <QMediaPlayer>
#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;

TEST(Ecranpal, DemarrageUneSeuleFoisSurUnDossierNeuf)
{
    QTemporaryDir prog;
    // The global print settings are reset and then set to values that start-up must replace, so
    // the later checks of 9, 1 and true prove the start-up work ran.
    reglages_impression() = {};
    reglages_impression().taille_papier = 8;
    reglages_impression().imprime_quadrillage = false;
    Ecranpal ecran(prog.path());
    EXPECT_EQ(ecran.windowTitle(), QStringLiteral("Korvane"));
    EXPECT_EQ(ecran.objectName(), QStringLiteral("Ecranpal"));
    ecran.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
    EXPECT_TRUE(ecran.demarrage_fait());
    EXPECT_EQ(dossier_appli(), prog.path() + u'/');
    EXPECT_TRUE(QFileInfo(prog.path() + QStringLiteral("/datas")).isDir());
    EXPECT_TRUE(QFileInfo(prog.path() + QStringLiteral("/musiques")).isDir());
    EXPECT_EQ(reglages_impression().taille_papier, 9);
    EXPECT_EQ(reglages_impression().orientation_papier, 1);
    EXPECT_TRUE(reglages_impression().imprime_quadrillage);

    // A second activation does nothing.
    QEvent activation(QEvent::WindowActivate);
    // An extra activation, then a hide and show, must not run start-up a second time; the counter
    // stays at 1.
    QApplication::sendEvent(&ecran, &activation);
    ecran.hide();
    ecran.show();
    EXPECT_EQ(ecran.nombre_demarrages(), 1);
    ASSERT_NE(ecran.MediaPlayer1(), nullptr);
    EXPECT_EQ(ecran.MediaPlayer1()->objectName(), QStringLiteral("MediaPlayer1"));
}

TEST(Ecranpal, MenuCompletOutilsAbsentsGrises)
{
    QTemporaryDir prog;
    int ouvertures = 0;
    // The routine is registered before the screen is built, so its menu item starts enabled.
    // Triggering it passes the main screen as the parent.
    enregistre_outil(QStringLiteral("men_defonce"), [&](QWidget* e) {
        ++ouvertures;
        EXPECT_EQ(e->objectName(), QStringLiteral("Ecranpal"));
    });
    Ecranpal ecran(prog.path());
    const struct { const char* nom; const char* legende; } items[] = {
        {"men_calcmanches", "Calculs manches"}, {"men_tete", "dessin des Têtes"},
        {"men_duplication_photo", "D'après photo"}, {"men_defonce", "Règlage Défonceuse"},
        {"men_param", "Paramètres"}, {"men_apropos", "A propos"}, {"men_quitter", "Quitter"},
    };
    // The captions as written; each item and each menu has its own access key.
    auto sans_cle = [](QString t) { return t.remove(u'&'); };
    // The key is the character after the first '&', lowercased, or a null character when the
    // caption has none.
    auto cle = [](const QString& t) { const qsizetype i = t.indexOf(u'&'); return i < 0 ? QChar() : t.at(i + 1).toLower(); };
    QHash<QMenu*, QString> cles;
    for (const auto& it : items) {
        auto* a = ecran.findChild<QAction*>(QString::fromUtf8(it.nom));
        ASSERT_NE(a, nullptr) << it.nom;
        EXPECT_EQ(sans_cle(a->text()), QString::fromUtf8(it.legende));
        const QChar c = cle(a->text());
        auto* menu = qobject_cast<QMenu*>(a->parent());
        ASSERT_NE(menu, nullptr) << it.nom;
        EXPECT_FALSE(c.isNull()) << it.nom;
        // Keys are collected per parent menu; a key used twice in the same menu fails here.
        EXPECT_FALSE(cles[menu].contains(c)) << it.nom;
        cles[menu] += c;
        EXPECT_TRUE(a->isVisible());
        // An item is enabled only when a routine is registered under its object name, with Quitter
        // as the one exception.
        EXPECT_EQ(a->isEnabled(), bool(outil(a->objectName())) || a->objectName() == QStringLiteral("men_quitter")) << it.nom;
    }
    QStringList menus;
    QString cles_menus;
    for (QAction* a : ecran.menuBar()->actions()) {
        menus << sans_cle(a->text());
        EXPECT_FALSE(cles_menus.contains(cle(a->text()))) << a->text().toStdString();
        cles_menus += cle(a->text());
    }
    EXPECT_EQ(menus, QStringList({QStringLiteral("Conception"), QStringLiteral("Duplication"), QStringLiteral("Autres")}));
    EXPECT_EQ(cles_menus.size(), 3);
    ecran.findChild<QAction*>(QStringLiteral("men_defonce"))->trigger();
    EXPECT_EQ(ouvertures, 1);
    // Registrations are held by free functions rather than by the screen, so they are removed here
    // to keep later tests' menus unaffected.
    retire_outil(QStringLiteral("men_defonce"));

    // The credit line shows the program's version.
    EXPECT_TRUE(ecran.findChild<QLabel*>(QStringLiteral("Label1"))->text().startsWith(QStringLiteral("Korvane V1.01 ")));
}

namespace {
// A tool window with a document: asks the unsaved-work question through the dialogs when
// changed, and notes the order in which it was asked.
class OutilEssai : public QWidget, public FenetreDocument {
public:
    // Qt::Window makes the tool a separate top-level window that is still owned by the screen, so
    // the screen can find it when quitting.
    OutilEssai(QWidget* ecran, const QString& nom, QStringList& ordre, bool modifie)
        : QWidget(ecran, Qt::Window), nom_(nom), ordre_(ordre), modifie_(modifie)
    {
        setObjectName(nom);
    }
    // The name is recorded before the early return, so clean tools show in the order even though
    // they ask nothing. Choosing Enregistrer clears the modified flag, so a later ask passes
    // without a question.
    bool peut_fermer() override
    {
        ordre_ << nom_;
        if (!modifie_)
            return true;
        switch (dialogues_.modifications(this, nom_, question_modifications(nom_))) {
        case ChoixModifications::Enregistrer:
            ++enregistrements;
            modifie_ = false;
            return true;
        case ChoixModifications::NePasEnregistrer:
            return true;
        case ChoixModifications::Annuler:
            break;
        }
        return false;
    }
    int enregistrements = 0;
private:
    // The dialogs are bound when the tool is built; each test creates its DialoguesTest first and
    // then counts the questions on it.
    Dialogues& dialogues_ = dialogues_par_defaut();
    QString nom_;
    QStringList& ordre_;
    bool modifie_;
};
} // namespace

TEST(Ecranpal, QuitterDemandeAChaqueOutilOuvertEtSArreteAuPremierAnnuler)
{
    QTemporaryDir prog;
    test::DialoguesTest dialogues;
    Ecranpal ecran(prog.path());
    ecran.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
    QStringList ordre;
    auto* manche = new OutilEssai(&ecran, QStringLiteral("manche.tch"), ordre, true);
    auto* propre = new OutilEssai(&ecran, QStringLiteral("propre.tte"), ordre, false);
    auto* tete = new OutilEssai(&ecran, QStringLiteral("tete.tte"), ordre, true);
    // cache is created modified but never shown; sans_document is a window without a document, so
    // it has no question to ask.
    auto* cache = new OutilEssai(&ecran, QStringLiteral("cache.tte"), ordre, true);   // closed: not asked
    ASSERT_FALSE(cache->isVisible());
    auto* sans_document = new QWidget(&ecran, Qt::Window);
    for (QWidget* w : std::initializer_list<QWidget*>{manche, propre, tete, sans_document})
        w->show();
    QAction* quitter = ecran.findChild<QAction*>(QStringLiteral("men_quitter"));
    ASSERT_NE(quitter, nullptr);

    // "Ne pas enregistrer" for the neck, "Annuler" for the head: the program stays, whole.
    dialogues.choix = {ChoixModifications::NePasEnregistrer, ChoixModifications::Annuler};
    // manche gets "Ne pas enregistrer", propre is recorded without a question, and tete's Annuler
    // stops the quit. That makes three names and two questions, and every window stays open,
    // manche included.
    quitter->trigger();
    EXPECT_EQ(ordre, QStringList({QStringLiteral("manche.tch"), QStringLiteral("propre.tte"), QStringLiteral("tete.tte")}));
    EXPECT_EQ(dialogues.nombre(test::DialoguesTest::Sorte::Modifications), 2);
    EXPECT_EQ(dialogues.posees.back().texte, question_modifications(QStringLiteral("tete.tte")));
    for (QWidget* w : std::initializer_list<QWidget*>{&ecran, manche, propre, tete, sans_document})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();

    // Cancelled at the first tool: the others are not asked.
    ordre.clear();
    dialogues.choix = {ChoixModifications::Annuler};
    // quitte reports the cancel as false. Tools are asked in creation order, so only manche is
    // reached.
    EXPECT_FALSE(ecran.quitte());
    EXPECT_EQ(ordre, QStringList{QStringLiteral("manche.tch")});

    // Saved, then not saved: every window goes.
    ordre.clear();
    // manche saves, propre passes silently, and tete declines to save: three asks, both queued
    // choices used, then every window closes.
    dialogues.choix = {ChoixModifications::Enregistrer, ChoixModifications::NePasEnregistrer};
    EXPECT_TRUE(ecran.quitte());
    EXPECT_EQ(ordre.size(), 3);
    EXPECT_EQ(manche->enregistrements, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{&ecran, manche, propre, tete, sans_document})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(ordre.contains(QStringLiteral("cache.tte")));
    EXPECT_TRUE(dialogues.choix.empty());
}

TEST(Ecranpal, FermerLEcranPrincipalPoseLesMemesQuestions)
{
    QTemporaryDir prog;
    test::DialoguesTest dialogues;
    Ecranpal ecran(prog.path());
    ecran.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
    QStringList ordre;
    auto* manche = new OutilEssai(&ecran, QStringLiteral("manche.tch"), ordre, true);
    manche->show();
    dialogues.choix = {ChoixModifications::Annuler};
    // Closing the main window goes through the same questions; close() returns false when the
    // answer is Annuler.
    EXPECT_FALSE(ecran.close());
    EXPECT_TRUE(ecran.isVisible());
    EXPECT_TRUE(manche->isVisible());
    dialogues.choix = {ChoixModifications::NePasEnregistrer};
    EXPECT_TRUE(ecran.close());
    EXPECT_FALSE(manche->isVisible());
}

TEST(Ecranpal, UnOutilEnregistreDeuxFoisEstRefuse)
{
    int premier = 0;
    enregistre_outil(QStringLiteral("men_tete"), [&](QWidget*) { ++premier; });
    // A second claim on the same menu item, or a claim without a routine, stops the assembly
    // and leaves the first registration in place.
    EXPECT_THROW(enregistre_outil(QStringLiteral("men_tete"), [](QWidget*) {}), OutilEnDouble);
    EXPECT_THROW(enregistre_outil(QStringLiteral("men_calcmanches"), {}), OutilEnDouble);
    EXPECT_FALSE(outil(QStringLiteral("men_calcmanches")));
    outil(QStringLiteral("men_tete"))(nullptr);
    EXPECT_EQ(premier, 1);
    retire_outil(QStringLiteral("men_tete"));
    EXPECT_FALSE(outil(QStringLiteral("men_tete")));
}

TEST(Ecranpal, BanniereEtImagesFlottantes)
{
    QTemporaryDir prog;
    Ecranpal ecran(prog.path());
    ecran.resize(800, 600);
    ecran.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
    // The tick is called directly, so the test does not wait on a real timer.
    ecran.Timer1_Timer();
    const QString avant = ecran.banniere();
    ASSERT_EQ(avant.size(), k_texte_banniere.size());
    // Any rotation of a text appears inside the text written twice, with the same length.
    EXPECT_TRUE((k_texte_banniere + k_texte_banniere).contains(avant));   // a rotation of the text
    ecran.Timer1_Timer();
    EXPECT_EQ(ecran.findChild<QLabel*>(QStringLiteral("Label2"))->text(), avant);
    // Each tick moves the first character to the end, e.g. "abc" becomes "bca".
    EXPECT_EQ(ecran.banniere(), avant.mid(1) + avant.front());
    for (qsizetype i = 1; i < k_texte_banniere.size(); ++i)
        ecran.Timer1_Timer();
    EXPECT_EQ(ecran.banniere(), avant);   // back after as many ticks as characters

    // A picture beyond an edge always heads back in; inside, it keeps within one step.
    const QWidget* fond = ecran.centralWidget();
    int mobiles = 0;
    // Over 300 ticks, each picture is checked on both axes: past the right or bottom edge its
    // speed must not be positive, and past the left or top edge it must not be negative.
    for (int t = 0; t < 300; ++t) {
        ecran.Timer1_Timer();
        for (int i = 0; i < k_nombre_images_flottantes; ++i) {
            const QLabel* im = ecran.image_flottante(i);
            const QPoint v = ecran.vitesse(i);
            if (im->x() > fond->width() - im->width()) {
                EXPECT_LE(v.x(), 0) << i;
            }
            if (im->x() < 0) {
                EXPECT_GE(v.x(), 0) << i;
            }
            if (im->y() > fond->height() - im->height()) {
                EXPECT_LE(v.y(), 0) << i;
            }
            if (im->y() < 0) {
                EXPECT_GE(v.y(), 0) << i;
            }
        }
    }
    for (int i = 0; i < k_nombre_images_flottantes; ++i)
        mobiles += ecran.vitesse(i) != QPoint(0, 0);
    // After 300 ticks, more than 15 pictures must still be moving.
    EXPECT_GT(mobiles, 15);
}

TEST(Ecranpal, DispositionAuRedimensionnement)
{
    QTemporaryDir prog;
    Ecranpal ecran(prog.path());
    ecran.resize(700, 500);
    ecran.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
    QWidget* fond = ecran.centralWidget();
    auto* image5 = ecran.findChild<QLabel*>(QStringLiteral("Image5"));
    auto* image6 = ecran.findChild<QLabel*>(QStringLiteral("Image6"));
    auto* label2 = ecran.findChild<QLabel*>(QStringLiteral("Label2"));
    // geometry().right() is x + width − 1, hence the +1: Image5 sits flush against the top-right
    // corner, and Image6 sits just below it.
    EXPECT_EQ(image5->geometry().right() + 1, fond->width());
    EXPECT_EQ(image5->y(), 0);
    EXPECT_EQ(image6->y(), image5->height());
    // Label2 fills the whole width along the bottom edge.
    EXPECT_EQ(label2->geometry().bottom() + 1, fond->height());
    EXPECT_EQ(label2->width(), fond->width());
    EXPECT_EQ(image5->toolTip(), QStringLiteral("Venez visiter notre site."));
    EXPECT_EQ(image6->toolTip(), QStringLiteral("Rejoignez le groupe de discussion."));
    // The background gradient: bright blue in the top-left corner, black far away.
    const QImage im = fond->grab().toImage();
    EXPECT_GT(qBlue(im.pixel(2, 40)), 200);
    EXPECT_EQ(qRed(im.pixel(2, 40)), 0);
    EXPECT_LT(qBlue(im.pixel(im.width() - 80, im.height() - 60)), 60);
}

TEST(Ecranpal, DossierDuProgrammeEnLectureSeule)
{
    // Test mode points QStandardPaths at test locations, so the user's real data folder is not
    // touched.
    QStandardPaths::setTestModeEnabled(true);
    // /proc cannot be written, even by root: the per-user folder takes its place.
    prepare_dossiers(QStringLiteral("/proc/korvane-absent"));
    const QString attendu = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/korvane/");
    EXPECT_EQ(dossier_appli(), attendu);
    EXPECT_TRUE(QFileInfo(dossier_appli()).isDir());
    // When the second argument is true, the given folder is kept, with a separator appended.
    EXPECT_EQ(choisit_dossier_appli(QStringLiteral("/opt/x"), true), QStringLiteral("/opt/x/"));
    // Test mode is switched off again so later tests see the real locations.
    QStandardPaths::setTestModeEnabled(false);
}
