// razuz --exporte on a headstock: the designer's own export routines and printed page.
#include "export_tete.h"
#include "fichier_tete.h"
#include "impression_tete.h"
#include "imprimante.h"
#include "lance_razuz.h"
#include "outils_pdf.h"
#include <gtest/gtest.h>

using namespace kvn;
using test::LigneCommande;
using test::razuz;
using Resultat = test::ResultatRazuz;

TEST_F(LigneCommande, TeteSvgDxfCommeLaFenetre)
{
    DocumentTete doc;
    ASSERT_TRUE(load_tete(doc, chemin(QStringLiteral("tete.tte"))).lu);
    RenduTete rendu(doc);
    for (const auto& [extension, format] : {std::pair{"svg", FormatExportTete::svg}, std::pair{"dxf", FormatExportTete::dxf}}) {
        SCOPED_TRACE(extension);
        const QString sortie = QStringLiteral("tete.") + QString::fromLatin1(extension);
        const Resultat r = razuz({QStringLiteral("--exporte"), QStringLiteral("tete.tte"), sortie}, dir.path());
        EXPECT_EQ(r.code, 0) << r.erreurs.toStdString();
        const QString attendu = chemin(QStringLiteral("attendu.") + QString::fromLatin1(extension));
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
    const DestinationImpression avant = dest;
    dest.pdf_force = attendu;
    {
        Imprimante imp;
        ASSERT_TRUE(dessine_impression_tete(doc, rendu.logos(), imp));
        ASSERT_TRUE(imp.termine());
    }
    dest = avant;
    ASSERT_EQ(test::pages_pdf(chemin(QStringLiteral("tete.pdf"))), 1);
    const QImage a = test::page_pdf(chemin(QStringLiteral("tete.pdf")), 1, 50);
    const QImage b = test::page_pdf(attendu, 1, 50);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a, b);
}

