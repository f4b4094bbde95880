// Window helpers: drawing areas, print choices.
#include "fenetres.h"
#include "saisie.h"
#include "impression_fenetre.h"
#include "outils_test.h"
#include "zone_dessin.h"
#include <QApplication>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvn;

TEST(ZoneDessin, ImagePersistanteEtSourisEnTwips)
{
    ZoneDessin zone;
    zone.resize(200, 100);
    zone.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
    EXPECT_EQ(zone.image().size(), QSize(200, 100));
    // A filled red box drawn before the resize. After the zone grows, pixel (5, 5) must still be
    // red, which shows the old content is carried into the larger image.
    zone.surface().boite(0, 0, 300, 300, RGB(255, 0, 0), true);
    zone.rafraichit();
    zone.resize(300, 150);   // growing keeps what was drawn
    // The resize is handled through events, so the size is polled until it changes instead of
    // being checked once.
    QTRY_EXPECT(zone.image().size() == QSize(300, 150));
    EXPECT_EQ(zone.image().pixel(5, 5) & 0xFFFFFF, 0xFF0000u);

    QSignalSpy enfonce(&zone, &ZoneDessin::souris_enfoncee);
    QTest::mousePress(&zone, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(enfonce.size(), 1);
    // The arguments are button, modifiers, x and y: right button gives 2 and Shift gives 1. The
    // pixel point (10, 20) arrives as (150, 300), which is 15 twips per pixel.
    EXPECT_EQ(enfonce[0][0].toInt(), 2);
    EXPECT_EQ(enfonce[0][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(enfonce[0][2].toDouble(), 150);
    EXPECT_DOUBLE_EQ(enfonce[0][3].toDouble(), 300);
}

TEST(Impression, ExportPdfEtApercuDessinentLeMemeTravail)
{
    if (!test::outil_present(QStringLiteral("pdfinfo")))
        GTEST_SKIP();
    test::DossierAppliTemporaire tmp;
    int appels = 0;
    // The job counts its calls, so the test can tell which outputs actually ran it. It prints two
    // pages.
    const TravailImpression travail = [&](Imprimante& imp) {
        ++appels;
        imp.surface().imprime(QStringLiteral("Gabarit"));
        imp.nouvelle_page();
        imp.surface().imprime(QStringLiteral("Page deux"));
        return true;
    };
    const QString pdf = tmp.fichier(QStringLiteral("export"));
    // The file chooser is replaced by a stub that returns a name without an extension; the export
    // is expected to add ".pdf" itself.
    fixe_choix_fichier_pdf([&](QWidget*, const QString&) { return pdf; });
    EXPECT_TRUE(lance_impression(nullptr, QStringLiteral("Essai"), SortieImpression::pdf, travail));
    EXPECT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
    EXPECT_TRUE(destination_impression().pdf_force.isEmpty());   // the export does not stick

    fixe_choix_fichier_pdf([](QWidget*, const QString&) { return QString(); });
    // An empty path from the chooser returns false before the job runs, so the call count stays at
    // one.
    EXPECT_FALSE(lance_impression(nullptr, QStringLiteral("Essai"), SortieImpression::pdf, travail));   // cancelled
    EXPECT_EQ(appels, 1);

    // Rejects the preview dialog as soon as it is shown. The preview may render the job more than
    // once, hence an at-least check on the count.
    test::quand_visible<QPrintPreviewDialog>([](QPrintPreviewDialog* d) { d->reject(); });
    EXPECT_TRUE(lance_impression(nullptr, QStringLiteral("Essai"), SortieImpression::apercu, travail));
    EXPECT_GE(appels, 2);
}

TEST(Impression, MenuDesChoixSurLeBouton)
{
    QPushButton bouton(QStringLiteral("Imprimer"));
    std::vector<SortieImpression> demandes;
    // The callback receives the output chosen from the menu that opens when the button asks for a
    // context menu.
    ajoute_choix_impression(&bouton, [&](SortieImpression s) { demandes.push_back(s); });
    bouton.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bouton));
    test::quand_visible<QMenu>([&](QMenu* menu) {
        EXPECT_EQ(menu->objectName(), QStringLiteral("menu_impression"));
        QStringList textes;
        for (QAction* a : menu->actions())
            textes << a->text();
        EXPECT_EQ(textes, QStringList({QStringLiteral("Imprimer"), QStringLiteral("Aperçu avant impression"),
                                       QStringLiteral("Exporter en PDF")}));
        // The second entry is the preview, so the callback must receive apercu. Closing the menu
        // ends its display.
        menu->actions().at(1)->trigger();
        menu->close();
    });
    // Emitting the signal directly replaces a real right click at (5, 5).
    Q_EMIT bouton.customContextMenuRequested(QPoint(5, 5));
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0], SortieImpression::apercu);
}

TEST(Fenetres, CentrageEtLienVide)
{
    QWidget w;
    w.resize(300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The frame geometry, not only the client area, is centred on the screen's available area,
    // within 2 pixels for rounding.
    centre_fenetre(&w);
    const QRect ecran = w.screen()->availableGeometry();
    EXPECT_NEAR(w.frameGeometry().center().x(), ecran.center().x(), 2);
    EXPECT_NEAR(w.frameGeometry().center().y(), ecran.center().y(), 2);
    // An empty link is refused and returns false.
    EXPECT_FALSE(ouvre_lien(&w, QString()));
    drag_fenetre(nullptr);   // nothing to move: no crash
}

TEST(Saisie, CaseDuCurseurSuitLeCurseurEtLeFaitSuivre)
{
    QWidget fenetre;
    auto* curseur = new QSlider(Qt::Horizontal, &fenetre);
    curseur->setRange(-7200, 7200);   // tenths of a degree
    curseur->setValue(450);
    // The spin box is created in the slider's parent and shows the slider value divided by the
    // factor 10, with one decimal: 450 shows as 45.0, and -7200..7200 becomes -720..720.
    QDoubleSpinBox* c = case_du_curseur(curseur, 10, QStringLiteral("txtA1"));
    ASSERT_EQ(c->parentWidget(), &fenetre);
    EXPECT_EQ(c->objectName(), QStringLiteral("txtA1"));
    EXPECT_DOUBLE_EQ(c->value(), 45.0);
    EXPECT_DOUBLE_EQ(c->minimum(), -720.0);
    EXPECT_DOUBLE_EQ(c->maximum(), 720.0);
    EXPECT_EQ(c->decimals(), 1);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));

    QSignalSpy changements(curseur, &QSlider::valueChanged);
    // -1235 appears in the box as -123.5.
    curseur->setValue(-1235);
    EXPECT_DOUBLE_EQ(c->value(), -123.5);
    EXPECT_EQ(changements.size(), 1);   // no echo back from the box

    // Typed in French: taken on Entrée, not at each key.
    c->setFocus();
    c->selectAll();
    // The comma is accepted as the decimal separator. Until Return is pressed the slider keeps
    // -1235.
    QTest::keyClicks(c, QStringLiteral("12,5"));
    EXPECT_EQ(curseur->value(), -1235);
    QTest::keyClick(c, Qt::Key_Return);
    // 12,5 × 10 = 125 reaches the slider only after Return.
    EXPECT_EQ(curseur->value(), 125);
    // Beyond the slider's range: kept at its end.
    c->selectAll();
    QTest::keyClicks(c, QStringLiteral("900"));
    QTest::keyClick(c, Qt::Key_Return);
    // 900 × 10 = 9000 is beyond 7200, so the slider clamps the value and the box is reset to
    // slider / 10 so the two agree.
    EXPECT_LE(curseur->value(), 7200);
    EXPECT_DOUBLE_EQ(c->value(), curseur->value() / 10.0);
}
