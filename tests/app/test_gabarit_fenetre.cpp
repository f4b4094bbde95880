// "Imprimer le gabarit de frettes" in the neck calculator, clicked on the real window: the
// template of the definition on screen, or a French message and nothing printed.
#include "dialogues_test.h"
#include "frm_positfrettes.h"
#include "imprimante.h"
#include "lance_razuz.h"
#include "outils_pdf.h"
#include "outils_test.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;

TEST(GabaritFenetre, LeBoutonImprimeLeGabaritDeLaTouche)
{
    if (!test::outils_pdf_presents())
        GTEST_SKIP() << "pdfinfo/pdftotext absents";
    test::DossierAppliTemporaire appli;
    test::DialoguesTest dialogues;
    dialogues.tolerant = true;   // closing may ask about unsaved work
    QTemporaryDir dir;
    const QString tch = dir.filePath(QStringLiteral("guitare.tch"));
    ASSERT_TRUE(QFile::copy(test::fixture_app(QStringLiteral("guitare.tch")), tch));
    const QString pdf = dir.filePath(QStringLiteral("gabarit.pdf"));
    DestinationImpression& dest = destination_impression();
    const DestinationImpression avant = dest;
    dest.pdf_force = pdf;
    {
        frm_positfrettes fenetre;
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        // Opened as the user does (Ctrl+O), so the window names it.
        dialogues.fichiers.push_back(tch);
        QTest::keyClick(&fenetre, Qt::Key_O, Qt::ControlModifier);
        ATTEND_QUE(fenetre.champ(cle::nb_frettes)->text() == QStringLiteral("22"));
        auto* bouton = fenetre.findChild<QPushButton*>(QStringLiteral("cmdimprimegabarit"));
        ASSERT_TRUE(bouton);
        EXPECT_EQ(bouton->text(), QString::fromUtf8("Imprimer le gabarit de frettes"));
        test::clique(bouton);
        ATTEND_QUE(QFileInfo(pdf).size() > 0);
        EXPECT_EQ(dialogues.messages(), QStringList());
        const QString texte = test::texte_pdf(pdf, 0);
        EXPECT_TRUE(texte.contains(QString::fromUtf8("Gabarit de frettes « guitare »"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QString::fromUtf8("Feuille 2/2"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("22")));   // the last fret's number
        EXPECT_GE(test::pages_pdf(pdf), 3);

        // A fingerboard that cannot be drawn: a message, and the printed file stays as it was.
        QFile::remove(pdf);
        fenetre.champ(cle::diviseur)->setText(QStringLiteral("0"));
        test::clique(bouton);
        ATTEND_QUE(dialogues.messages().size() == 1);
        EXPECT_TRUE(dialogues.messages().constFirst().contains(QStringLiteral("longueur"))) << dialogues.messages().constFirst().toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    dest = avant;
}
