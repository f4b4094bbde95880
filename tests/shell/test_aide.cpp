// F1 and the help window: the guide rendered with its pictures, at the section of the
// window that has the keyboard.
#include "aide.h"
#include "outils_test.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace kvn;
using test::Q;

namespace {
QString guide_source() { return test::dossier_sources() + QStringLiteral("/docs/guide.md"); }
}

TEST(Aide, F1OuvreLeGuideALaSectionDeLaFenetre)
{
    fixe_chemin_guide(guide_source());
    installe_aide_clavier();
    installe_aide_clavier();   // once only: a second filter would open the window twice
    const struct {
        const char* fenetre;
        const char* section;
    } cas[] = {
        {"Ecranpal", "L'écran principal"},
        {"frm_positfrettes", "Calculer et imprimer un manche"},
        {"selectarcs", "Les coupes en taille réelle"},
        {"frmtete2", "Dessiner et imprimer une tête"},
        {"Form1", "Relever un instrument d'après photo"},
        {"impechelleun", "Imprimer un relevé en taille réelle"},
        {"imprimeunepage", "Imprimer sur une seule page"},
        {"Corrections", "Régler les facteurs de correction de l'imprimante"},
        {"calcarc", "Mesurer le rayon d'un arc"},
        {"defonceuse", "Le décalage d'un gabarit de défonceuse"},
        {"frmOptions", "Les sons, les options et la boîte A propos"},
        {"fenetre_inconnue", ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(section_guide(Q(c.fenetre)), Q(c.section)) << c.fenetre;
        QWidget fenetre;
        fenetre.setObjectName(Q(c.fenetre));
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        QTest::keyClick(&fenetre, Qt::Key_F1);
        QTRY_ASSERT(fenetre_aide() && fenetre_aide()->isVisible());
        // The section's own title at the top: the guide really has it.
        EXPECT_EQ(fenetre_aide()->section_montree(), Q(c.section)) << c.fenetre;
    }
    // A dialog opened over a tool, unknown to the guide, shows its opener's section.
    QWidget outil;
    outil.setObjectName(QStringLiteral("defonceuse"));
    QWidget apercu(&outil, Qt::Dialog);
    apercu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&apercu));
    QTest::keyClick(&apercu, Qt::Key_F1);
    EXPECT_EQ(fenetre_aide()->section_montree(), QStringLiteral("Le décalage d'un gabarit de défonceuse"));
    EXPECT_EQ(fenetre_aide()->objectName(), QStringLiteral("aide"));
    fenetre_aide()->close();
    QTRY_EXPECT(fenetre_aide() == nullptr);   // deleted on close
}

TEST(Aide, LeGuideEstRenduAvecSesImages)
{
    fixe_chemin_guide(guide_source());
    FenetreAide aide;
    ASSERT_TRUE(aide.montre_section(QString()));
    EXPECT_EQ(aide.section_montree(), QString());
    QTextBrowser* t = aide.texte();
    EXPECT_TRUE(t->toPlainText().contains(QStringLiteral("guide de l'utilisateur")));
    EXPECT_FALSE(t->toPlainText().contains(QStringLiteral("](")));   // Markdown rendered, not shown raw

    // Every picture the guide shows is shipped beside it and loads.
    QFile f(guide_source());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString md = QString::fromUtf8(f.readAll());
    static const QRegularExpression image(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
    int images = 0;
    for (auto it = image.globalMatch(md); it.hasNext(); ++images) {
        const QString chemin = it.next().captured(1);
        EXPECT_TRUE(QFileInfo::exists(QFileInfo(guide_source()).absolutePath() + u'/' + chemin)) << chemin.toStdString();
        const QVariant v = t->loadResource(QTextDocument::ImageResource, QUrl(chemin));
        EXPECT_TRUE(v.isValid()) << chemin.toStdString();
    }
    EXPECT_GT(images, 10);
}

TEST(Aide, GuideAbsentDitOuIlEtaitAttendu)
{
    test::DossierAppliTemporaire tmp;
    const QString absent = tmp.fichier(QStringLiteral("guide/guide.md"));
    fixe_chemin_guide(absent);
    FenetreAide aide;
    EXPECT_FALSE(aide.montre_section(QStringLiteral("L'écran principal")));
    EXPECT_TRUE(aide.texte()->toPlainText().contains(absent));
    fixe_chemin_guide(QString());
    EXPECT_TRUE(chemin_guide().endsWith(QStringLiteral("/guide/guide.md")));
}
