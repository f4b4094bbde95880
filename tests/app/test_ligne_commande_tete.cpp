// razuz --exporte on a headstock: the designer's own export routines and printed page.
#include "dialogues_test.h"
#include "export_tete.h"
#include "frmtete2.h"
#include "fichier_tete.h"
#include "impression_tete.h"
#include "imprimante.h"
#include "lance_razuz.h"
#include "outils_pdf.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace kvn;
using test::LigneCommande;
using test::razuz;
using Resultat = test::ResultatRazuz;

// Exports the headstock from the command line, then calls exporte_tete directly on the same file
// loaded in-process. The two outputs must match byte for byte.
TEST_F(LigneCommande, TeteSvgDxfCommeLaFenetre)
{
    DocumentTete doc;
    // The lu flag of the load result is what says the file was read.
    ASSERT_TRUE(load_tete(doc, chemin(QStringLiteral("tete.tte"))).lu);
    RenduTete rendu(doc);
    for (const auto& [extension, format] : {std::pair{"svg", FormatExportTete::svg}, std::pair{"dxf", FormatExportTete::dxf}}) {
        SCOPED_TRACE(extension);
        const QString sortie = QStringLiteral("tete.") + QString::fromLatin1(extension);
        const Resultat r = razuz({QStringLiteral("--exporte"), QStringLiteral("tete.tte"), sortie}, dir.path());
        EXPECT_EQ(r.code, 0) << r.erreurs.toStdString();
        const QString attendu = chemin(QStringLiteral("attendu.") + QString::fromLatin1(extension));
        // The expected file is written with the logos prepared by RenduTete for the same document.
        ASSERT_TRUE(exporte_tete(doc, rendu.logos(), attendu, format, QStringLiteral("tete")));
        EXPECT_EQ(test::lit_octets(chemin(sortie)), test::lit_octets(attendu));
    }
}

// The headstock's PDF is its printed page: the same picture as the window's PDF export.
TEST_F(LigneCommande, TetePdfEstLaPageImprimee)
{
    if (!test::outils_pdf_presents())
        GTEST_SKIP() << "pdfinfo/pdftoppm absents";
    const Resultat r = razuz({QStringLiteral("--exporte"), QStringLiteral("tete.tte"), QStringLiteral("tete.pdf")}, dir.path());
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();

    DocumentTete doc;
    ASSERT_TRUE(load_tete(doc, chemin(QStringLiteral("tete.tte"))).lu);
    RenduTete rendu(doc);
    const QString attendu = chemin(QStringLiteral("attendu.pdf"));
    DestinationImpression& dest = destination_impression();
    // The global destination is copied here and restored below, so only this printout goes to the
    // expected file.
    const DestinationImpression avant = dest;
    dest.pdf_force = attendu;
    {
        Imprimante imp;
        ASSERT_TRUE(dessine_impression_tete(doc, rendu.logos(), imp));
        ASSERT_TRUE(imp.termine());
    }
    dest = avant;
    ASSERT_EQ(test::pages_pdf(chemin(QStringLiteral("tete.pdf"))), 1);
    // Both PDFs are rendered at 50 dpi and compared as whole images.
    const QImage a = test::page_pdf(chemin(QStringLiteral("tete.pdf")), 1, 50);
    const QImage b = test::page_pdf(attendu, 1, 50);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a, b);
}


// The designer window opening the same file from the data folder, as it does at start-up,
// and exporting it with its own "Exporter…": the same bytes.
TEST_F(LigneCommande, TeteCommeLExportDeLaFenetre)
{
    ASSERT_TRUE(QDir().mkpath(appli.fichier(QStringLiteral("datas"))));
    // The file is copied into the application's datas folder, which the window reads when it is
    // built.
    ASSERT_TRUE(QFile::copy(chemin(QStringLiteral("tete.tte")), appli.fichier(QStringLiteral("datas/tete.tte"))));
    for (const char* extension : {"svg", "dxf"}) {
        SCOPED_TRACE(extension);
        const QString ext = QString::fromLatin1(extension);
        const Resultat r = razuz({QStringLiteral("--exporte"), QStringLiteral("tete.tte"), QStringLiteral("tete.") + ext},
                                 dir.path());
        ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
        test::DialoguesTest dialogues;
        // A new window for each extension, built after the dialogs hook, so its save dialog takes
        // the queued path and filter.
        std::unique_ptr<frmtete2> fenetre = std::make_unique<frmtete2>();
        const QString attendu = chemin(QStringLiteral("fenetre.") + ext);
        dialogues.fichiers.push_back(attendu);
        dialogues.filtres.push_back(ext == QStringLiteral("svg") ? QStringLiteral("Dessin SVG (*.svg)")
                                                                 : QStringLiteral("Dessin DXF (*.dxf)"));
        ASSERT_EQ(fenetre->document().nombre(), 8);
        ASSERT_TRUE(fenetre->exporter());
        // No message box may have been shown during the export.
        EXPECT_TRUE(dialogues.messages().isEmpty()) << dialogues.messages().join(u'\n').toStdString();
        EXPECT_EQ(test::lit_octets(chemin(QStringLiteral("tete.") + ext)), test::lit_octets(attendu));
    }
}
