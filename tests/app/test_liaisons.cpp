// The duplication screen with its tools: the arc calculator in arc-point mode, the print
// dialogs, and a full-size print of the shipped reference drawing measured on paper.
#include "Form1.h"
#include "VueDuplication.h"
#include "calcarc.h"
#include "dialogues_test.h"
#include "../duplication/photo_inclinee.h"
#include "redressement.h"
#include "facteurs_correction.h"
#include "feuille_composee.h"
#include "impechelleun.h"
#include "impression_fenetre.h"
#include "imprimante.h"
#include "liaison_duplication.h"
#include "outils_test.h"
#include "pdf_test.h"
#include "reglages_impression.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
struct Ecran {
    test::DossierAppliTemporaire appli;
    Form1 form;
    LiaisonDuplication* liaison;
    Ecran() : liaison(new LiaisonDuplication(&form))
    {
        form.resize(1000, 760);
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
};
}

// Triggering the "Calculer" action must both show the arc calculator and put the screen into
// arc-point mode; closing it at the end must take the screen back out.
TEST(Liaisons, CalculDArcDepuisLEcran)
{
    Ecran e;
    QAction* calculer = e.form.findChild<QAction*>(QStringLiteral("Calculer"));
    ASSERT_NE(calculer, nullptr);
    ASSERT_TRUE(calculer->isEnabled());
    calculer->trigger();
    calcarc* c = e.liaison->calculateur();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(e.form.mode_arc());

    // The focus on the first end: three clicks fill the three points in turn.
    QList<QLineEdit*> champs = c->findChildren<QLineEdit*>(QStringLiteral("txtextreme1"));
    // Two line edits share the name txtextreme1. Focus goes to the first one, so the clicks start
    // filling the first end.
    ASSERT_EQ(champs.size(), 2);
    c->activateWindow();
    champs[0]->setFocus();
    QTRY_EXPECT(champs[0]->hasFocus());
    // The three clicks (0,5670), (5670,0) and (0,-5670) lie on a circle of radius 5670 about the
    // origin. They fill the first end, then the middle, then the second end. So the first end's
    // second field holds 5670, its y, and the middle's first field holds 5670, its x.
    Q_EMIT e.form.point_arc_clique(0, 5670);
    Q_EMIT e.form.point_arc_clique(5670, 0);
    Q_EMIT e.form.point_arc_clique(0, -5670);
    EXPECT_EQ(champs[1]->text(), QStringLiteral("5670"));
    const auto milieu = c->findChildren<QLineEdit*>(QStringLiteral("txtmilieu"));
    ASSERT_EQ(milieu.size(), 2);
    EXPECT_EQ(milieu[0]->text(), QStringLiteral("5670"));

    c->close();
    // Polled, because leaving arc mode follows the close event rather than the close() call
    // itself.
    QTRY_EXPECT(!e.form.mode_arc());
}

TEST(Liaisons, DialoguesDImpressionOuvertsEtFermes)
{
    Ecran e;
    QAction* echelle = e.form.findChild<QAction*>(QStringLiteral("Toolbar1_6"));
    ASSERT_NE(echelle, nullptr);
    ASSERT_TRUE(echelle->isEnabled());
    echelle->trigger();
    impechelleun* d = nullptr;
    // The assignment sits inside the retried condition, so d is looked up again until the dialog
    // exists and is visible.
    QTRY_ASSERT((d = e.form.findChild<impechelleun*>()) && d->isVisible());
    // The screen's fermeture_dialogues signal alone must hide the scale dialog.
    Q_EMIT e.form.fermeture_dialogues();
    QTRY_EXPECT(!d->isVisible());
}

TEST(Liaisons, ExportPdfDUnePage)
{
    if (!test::outil_present(QStringLiteral("pdfinfo")))
        GTEST_SKIP();
    Ecran e;
    const QString pdf = e.appli.fichier(QStringLiteral("apercu.pdf"));
    // The PDF file chooser is replaced by a lambda returning the temporary path, so no file dialog
    // opens.
    fixe_choix_fichier_pdf([&](QWidget*, const QString&) { return pdf; });
    e.liaison->imprimesurunepage(SortieImpression::pdf);
    EXPECT_EQ(test::pages_pdf(pdf), 1);
    // The second printout writes over the same path, so the page count checks this output, not the
    // first one.
    e.liaison->get_feuille(SortieImpression::pdf);   // the reference zone fits one sheet
    EXPECT_EQ(test::pages_pdf(pdf), 1);
    // The path came through the chooser hook; the forced destination must stay untouched.
    EXPECT_TRUE(destination_impression().pdf_force.isEmpty());
}

TEST(Liaisons, ImageNonCalibreeDiteAvantDImprimer)
{
    if (!test::outil_present(QStringLiteral("pdfinfo")))
        GTEST_SKIP();
    // Created before the screen, so every question the screen asks is answered from its lists, in
    // order.
    test::DialoguesTest dialogues;
    Ecran e;
    const QString photo = e.appli.fichier(QStringLiteral("table.png"));
    // A plain 300 × 200 white image has no scale, so opening it leaves the screen uncalibrated.
    QImage im(300, 200, QImage::Format_RGB32);
    im.fill(Qt::white);
    ASSERT_TRUE(im.save(photo));
    ASSERT_TRUE(e.form.ouvre_image(photo));
    ASSERT_FALSE(e.form.echelle_calibree());
    const QString pdf = e.appli.fichier(QStringLiteral("sortie.pdf"));
    fixe_choix_fichier_pdf([&](QWidget*, const QString&) { return pdf; });
    // "Non": nothing is printed, by either printout.
    dialogues.questions = {false, false};
    e.liaison->get_feuille(SortieImpression::pdf);
    e.liaison->imprimesurunepage(SortieImpression::pdf);
    // Neither printout may create the file after a "Non".
    EXPECT_FALSE(QFile::exists(pdf));
    // Exactly one question per refused printout; the last one names the file and is parented to
    // the main form.
    ASSERT_EQ(dialogues.nombre(test::DialoguesTest::Sorte::Question), 2);
    const auto* q = dialogues.derniere(test::DialoguesTest::Sorte::Question);
    EXPECT_TRUE(q->texte.contains(QStringLiteral("« table.png » n'est pas calibrée"))) << q->texte.toStdString();
    EXPECT_TRUE(q->texte.endsWith(QStringLiteral("Imprimer quand même ?")));
    EXPECT_EQ(q->parent, &e.form);
    // "Oui" prints; once calibrated, nothing is asked.
    dialogues.questions = {true};
    e.liaison->imprimesurunepage(SortieImpression::pdf);
    EXPECT_EQ(test::pages_pdf(pdf), 1);
    // Removed so the later page count proves a new file was written after calibrating.
    QFile::remove(pdf);
    e.form.findChild<QAction*>(QStringLiteral("Calibrer1"))->trigger();
    // "3" answers the typed length for the 50-pixel horizontal drag that follows.
    dialogues.textes = {QStringLiteral("3")};
    auto* vue = e.form.Picture1();
    QTest::mousePress(vue, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(vue, QPoint(60, 10));
    QTest::mouseRelease(vue, Qt::LeftButton, {}, QPoint(60, 10));
    ASSERT_TRUE(e.form.echelle_calibree());
    e.liaison->imprimesurunepage(SortieImpression::pdf);
    EXPECT_EQ(test::pages_pdf(pdf), 1);
    // The count goes from 2 to 3 only through the "Oui" printout, so the calibrated printout asked
    // nothing.
    EXPECT_EQ(dialogues.nombre(test::DialoguesTest::Sorte::Question), 3);
}

TEST(Liaisons, DessinDeReferenceImprimeEnTailleReelle)
{
    if (!test::outil_present(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils absent";
    const struct { int papier, orientation; } cas[] = {{papier_a4, orientation_portrait}, {papier_a3, orientation_paysage}};
    for (const auto& c : cas) {
        // Each case gets a fresh application folder, so the factors saved by one case do not leak
        // into the next.
        test::DossierAppliTemporaire appli;
        const QString pdf = appli.fichier(QStringLiteral("gabarit.pdf"));
        destination_impression().pdf_force = pdf;
        // Margins of 6, 11, 9 and 14 mm, in QMarginsF order: left, top, right, bottom.
        destination_impression().marges_pdf_mm = QMarginsF(6, 11, 9, 14);
        // The factors a user types after measuring his printer: paper / printable size.
        const MesurePage m = mesure_page(c.papier, c.orientation);
        // Each factor is the paper size over the printable size, taken separately for the width
        // and the height of the measured page.
        const double travers = m.largeur_papier / m.largeur_imprimable, long_ = m.hauteur_papier / m.hauteur_imprimable;
        FacteursCorrection f;
        if (c.papier == papier_a4)
            f.rectifx_a4 = travers, f.rectify_a4 = long_;
        else
            f.rectifx_a3 = long_, f.rectify_a3 = travers;
        sauve_facteurs(f);
        // The in-memory factors are cleared after saving, so the check below only passes if
        // showing the screen loads them back from storage.
        facteurs_correction() = {};

        Form1 form;
        new LiaisonDuplication(&form);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // In the A3 case f.rectifx_a4 keeps its default, so this checks that the default came back
        // unchanged.
        EXPECT_DOUBLE_EQ(facteurs_correction().rectifx_a4, f.rectifx_a4);   // loaded at activation

        // Calibrated on the drawn 10 cm square (567 picture twips per centimetre).
        const float cx = form.centrex(), cy = form.centrey();
        // 5670 picture twips over 10 cm gives 567 per centimetre.
        form.fixe_echelle_cm(5670.0f / 10.0f);
        // A zone 10.6 cm wide, centred on the square: 5.3 cm on each side, so the 10 cm square
        // fits with a margin.
        form.fixe_zone(cx - 5.3f * 567, cy - 5.3f * 567, cx + 5.3f * 567, cy + 5.3f * 567);
        reglages_impression().taille_papier = c.papier;
        reglages_impression().orientation_papier = c.orientation;
        reglages_impression().imprime_quadrillage = false;
        form.findChild<LiaisonDuplication*>()->get_feuille();
        ASSERT_EQ(test::pages_pdf(pdf), 1);

        // Page 1 is rendered at 300 dpi, so one pixel is 25.4 / 300 ≈ 0.085 mm.
        const QImage page = test::page_pdf(pdf, 1, 300);
        ASSERT_FALSE(page.isNull());
        // Across a row and a column that meet only the square's sides (and the blue cross).
        auto etendue = [&](bool ligne, int fixe, int debut, int fin) {
            int premier = -1, dernier = -1;
            for (int i = debut; i < fin; ++i) {
                const int v = ligne ? qGray(page.pixel(i, fixe)) : qGray(page.pixel(fixe, i));
                if (v < 160) {
                    if (premier < 0)
                        premier = i;
                    dernier = i;
                }
            }
            return (dernier - premier + 1) * 25.4 / 300;
        };
        // The square's centre on the sheet: 5.3 cm from the printable corner.
        const double centre_x = (m.gauche / 1440 * 25.4 + 53) / 25.4 * 300, centre_y = (m.haut / 1440 * 25.4 + 53) / 25.4 * 300;
        const int quart = int(25.0 / 25.4 * 300);
        // The scan runs 25 mm (295 px) off the centre and reaches 2 × 295 + 40 = 630 px (≈ 53 mm)
        // each way. That passes both 50 mm half-sides, so both edges of the square are found.
        EXPECT_NEAR(etendue(true, int(centre_y) - quart, int(centre_x) - 2 * quart - 40, int(centre_x) + 2 * quart + 40), 100, 0.5);
        EXPECT_NEAR(etendue(false, int(centre_x) - quart, int(centre_y) - 2 * quart - 40, int(centre_y) + 2 * quart + 40), 100, 0.5);
        // Reset, so the next case and later tests do not print into this case's file.
        destination_impression() = {};
    }
}

TEST(Liaisons, PhotoRedresseeImprimeeEnTailleReelle)
{
    // From a photo taken 35° off square to paper: rectified from an A4 sheet lying in it,
    // printed at full size, the dots of the drawing 10 cm apart measure 10 cm on the sheet.
    if (!test::outil_present(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "poppler-utils absent";
    test::DialoguesTest dialogues;
    Ecran e;
    // An 800 × 600 picture with a focal of 650, in the same units.
    aide::CameraInclinee camera;
    camera.largeur = 800;
    camera.hauteur = 600;
    camera.focale = 650;
    const QImage photo = camera.photographie([](QPointF p) {
        // The scene puts a black disc of radius 0.5 (dx² + dy² ≤ 0.25) on every point whose
        // coordinates are both multiples of 5. That makes 1 cm dots every 5 cm.
        const double dx = p.x() - 5 * std::round(p.x() / 5), dy = p.y() - 5 * std::round(p.y() / 5);
        return dx * dx + dy * dy <= 0.25 ? 0 : 255;
    });
    const QString chemin = e.appli.fichier(QStringLiteral("etabli.png"));
    ASSERT_TRUE(photo.save(chemin));
    ASSERT_TRUE(e.form.ouvre_image(chemin));
    // The corners span 21 × 29.7 units, an A4 sheet lying at (4.5, 5.15) in the scene, projected
    // into the photo.
    const QPolygonF feuille({camera.projette({4.5, 5.15}), camera.projette({25.5, 5.15}), camera.projette({25.5, 34.85}),
                             camera.projette({4.5, 34.85})});
    ASSERT_TRUE(e.form.termine_redressement(redresse_photo(photo, feuille, 21, 29.7)));
    ASSERT_TRUE(e.form.echelle_calibree());

    const QString pdf = e.appli.fichier(QStringLiteral("gabarit.pdf"));
    destination_impression().pdf_force = pdf;
    destination_impression().marges_pdf_mm = QMarginsF(6, 11, 9, 14);
    const MesurePage m = mesure_page(papier_a4, orientation_portrait);
    FacteursCorrection f;
    f.rectifx_a4 = m.largeur_papier / m.largeur_imprimable;
    f.rectify_a4 = m.hauteur_papier / m.hauteur_imprimable;
    facteurs_correction() = f;
    reglages_impression().taille_papier = papier_a4;
    reglages_impression().orientation_papier = orientation_portrait;
    reglages_impression().imprime_quadrillage = false;
    // 15 × 20 cm from the sheet's corner: one page.
    const float x0 = e.form.tailledebx(), y0 = e.form.tailledeby(), cm = e.form.echelle_cm();
    e.form.fixe_zone(x0, y0, x0 + 15 * cm, y0 + 20 * cm);
    e.liaison->get_feuille();
    ASSERT_EQ(test::pages_pdf(pdf), 1);
    const QImage page = test::page_pdf(pdf, 1, 150);
    ASSERT_FALSE(page.isNull());

    // The printed dots: dark blobs of a 1 cm disc's area.
    const double px_cm = 150 / 2.54, disque = M_PI * 0.25 * px_cm * px_cm;
    std::vector<QPointF> points;
    // The visited mask holds one byte per pixel, row by row. Pixels are marked when pushed, so
    // none is counted twice.
    std::vector<uchar> vu(size_t(page.width()) * size_t(page.height()), 0);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (vu[size_t(y) * size_t(page.width()) + size_t(x)] || qGray(page.pixel(x, y)) >= 128)
                continue;
            double sx = 0, sy = 0, n = 0;
            // An explicit stack flood-fills the dark pixels over their four neighbours, summing
            // coordinates for the blob's centroid.
            std::vector<QPoint> pile{QPoint(x, y)};
            vu[size_t(y) * size_t(page.width()) + size_t(x)] = 1;
            while (!pile.empty()) {
                const QPoint q = pile.back();
                pile.pop_back();
                sx += q.x();
                sy += q.y();
                ++n;
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint r = q + d;
                    if (r.x() < 0 || r.y() < 0 || r.x() >= page.width() || r.y() >= page.height())
                        continue;
                    uchar& v = vu[size_t(r.y()) * size_t(page.width()) + size_t(r.x())];
                    if (!v && qGray(page.pixel(r)) < 128) {
                        v = 1;
                        pile.push_back(r);
                    }
                }
            }
            // Only blobs between 70 % and 130 % of a disc's area (about 1918 to 3562 px) count.
            // This drops dots cut at the zone's edge and stray specks.
            if (n > 0.7 * disque && n < 1.3 * disque)
                points.push_back(QPointF(sx / n, sy / n));
        }
    ASSERT_GE(points.size(), 6u);
    int paires = 0;
    double pire = 0;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) {
            // Pixel distances are turned into centimetres. Neighbours 5 cm apart match neither 10
            // nor 15, so they are ignored.
            const double d = QLineF(points[i], points[j]).length() / px_cm;
            for (double vraie : {10.0, 15.0})
                if (std::fabs(d - vraie) < 0.4) {   // (14,1 cm, a diagonal, is not 15)
                    pire = std::max(pire, std::fabs(d - vraie) / vraie);
                    ++paires;
                }
        }
    EXPECT_GT(paires, 4);
    // The worst relative error over all matched pairs must stay under 0.5 %.
    EXPECT_LT(pire, 0.005) << "sur " << paires << " paires";
    destination_impression() = {};
}


TEST(Liaisons, PhotoProgressiveImprimeeTelleQuelleJusquAuMiroir)
{
    // A progressive JPEG opened on the screen goes into the full-size PDF as its own file,
    // byte for byte; once mirrored, the PDF is drawn from the mirrored pixels.
    if (!test::outil_present(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "poppler-utils absent";
    test::DialoguesTest dialogues;
    Ecran e;
    QImage dessin(900, 700, QImage::Format_RGB32);
    dessin.fill(QColor(220, 200, 170));
    QPainter p(&dessin);
    // The right half is filled dark, so a horizontal mirror changes the pixels.
    p.fillRect(450, 0, 450, 700, QColor(40, 25, 10));
    p.end();
    const QString chemin = e.appli.fichier(QStringLiteral("table.jpg"));
    QImageWriter w(chemin, "jpeg");
    // A progressive JPEG, whose exact file bytes are then kept to be searched for inside the PDF.
    w.setProgressiveScanWrite(true);
    ASSERT_TRUE(w.write(dessin));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    ASSERT_TRUE(e.form.ouvre_image(chemin));

    const QString pdf = e.appli.fichier(QStringLiteral("gabarit.pdf"));
    destination_impression().pdf_force = pdf;
    reglages_impression().imprime_quadrillage = true;
    // 1500 units per cm with 15 units per pixel is 100 px per cm, so the 900 × 700 image is 9 × 7
    // cm. The zone covers it whole.
    e.form.fixe_echelle_cm(1500);   // 9 × 7 cm
    e.form.fixe_zone(0, 0, 900 * 15, 700 * 15);
    // Deletes the old PDF, queues one "Oui", prints, and returns how many times the JPEG's bytes
    // appear in the new PDF.
    auto imprime = [&] {
        QFile::remove(pdf);
        dialogues.questions.push_back(true);   // the scale is a guess: printed all the same
        e.liaison->get_feuille();
        QFile sortie(pdf);
        EXPECT_TRUE(sortie.open(QIODevice::ReadOnly));
        EXPECT_GE(test::pages_pdf(pdf), 1);
        return sortie.readAll().count(octets);
    };
    EXPECT_EQ(imprime(), 1);
    QAction* inverser = e.form.findChild<QAction*>(QStringLiteral("Inverser"));
    ASSERT_NE(inverser, nullptr);
    inverser->trigger();
    ASSERT_TRUE(e.form.inverse());
    // Once mirrored, the original file's bytes must no longer appear.
    EXPECT_EQ(imprime(), 0);
    destination_impression() = {};
}
