// The PDF reading helpers on a page drawn here: what they report is what was drawn.
#include "outils_test.h"
#include "pdf_test.h"
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvn::test;

TEST(PdfTest, PagesTexteMotsEtEncre)
{
    if (!outils_pdf_presents())
        GTEST_SKIP() << "poppler-utils absent";
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("essai.pdf"));
    {
        QPdfWriter w(pdf);
        w.setResolution(720);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&w);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 20));
        p.drawText(QPointF(720, 720), Q("Règlage défonceuse"));
        // A vertical black line 1 mm wide, 50 mm from the left edge.
        p.fillRect(QRectF(50 / 25.4 * 720 - 14.17, 1440, 28.35, 2880), Qt::black);
        w.newPage();
        p.drawText(QPointF(720, 720), QStringLiteral("Deuxième"));
    }
    EXPECT_EQ(pages_pdf(pdf), 2);
    EXPECT_EQ(pages_pdf(dossier.filePath(QStringLiteral("absent.pdf"))), -1);
    const QSizeF a4 = taille_page_pdf(pdf, 1);
    EXPECT_NEAR(a4.width(), 595.3, 0.5);
    EXPECT_NEAR(a4.height(), 841.9, 0.5);
    EXPECT_TRUE(texte_pdf(pdf, 1).contains(Q("Règlage défonceuse")));
    EXPECT_FALSE(texte_pdf(pdf, 1).contains(Q("Deuxième")));
    EXPECT_TRUE(texte_pdf(pdf).contains(Q("Deuxième")));

    const auto mots = mots_pdf(pdf, 1);
    ASSERT_EQ(mots.size(), 2u);
    EXPECT_EQ(mots[0].texte, Q("Règlage"));
    EXPECT_NEAR(mots[0].x0, 72, 2);   // one inch from the left edge
    // Written on the baseline one inch down: the box from above it to the descender below.
    EXPECT_LT(mots[0].y0, 72);
    EXPECT_GT(mots[0].y1, 72);
    EXPECT_LT(mots[0].y1, 80);

    const QImage gris = page_pdf(pdf, 1, 150);
    ASSERT_EQ(gris.format(), QImage::Format_Grayscale8);
    const int y = int(mm_vers_pixels(80, 150));
    EXPECT_NEAR(encre_ligne(gris, y, mm_vers_pixels(50, 150)), mm_vers_pixels(1, 150), 1.0);
    EXPECT_EQ(encre_ligne(gris, y, mm_vers_pixels(100, 150)), 0);
    const QImage couleur = page_pdf(pdf, 1, 150, Rendu::CouleurNette);
    ASSERT_EQ(couleur.format(), QImage::Format_RGB32);
    EXPECT_EQ(couleur.pixel(int(mm_vers_pixels(50, 150)), y), qRgb(0, 0, 0));
    EXPECT_EQ(couleur.pixel(int(mm_vers_pixels(100, 150)), y), qRgb(255, 255, 255));
}
