// The whole picture on one sheet, checked on the PDF: the fit, the centimetre grid counted
// from the centre, its widths, and nothing left changed by the printing.
#include "impression_duplication.h"
#include "imprimante.h"
#include "feuille_composee.h"
#include "outils_pdf.h"
#include "outils_test.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

using namespace kvn;
using namespace kvn::test;

namespace {

class UnePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!outil_present(QStringLiteral("pdftoppm")) || !outil_present(QStringLiteral("pdftotext")))
            GTEST_SKIP() << "poppler-utils manquant";
        pdf_ = dossier_.filePath(QStringLiteral("page.pdf"));
        destination_impression().pdf_force = pdf_;
        destination_impression().marges_pdf_mm = QMarginsF(6, 10, 8, 12);
    }
    void TearDown() override { destination_impression() = DestinationImpression{}; }
    // The printable area as the printer reports it, in millimetres.
    QRectF imprimable() const
    {
        const MesurePage m = mesure_page(reglages_.taille_papier, reglages_.orientation_papier);
        const double mm = 25.4 / 1440;
        return {m.gauche * mm, m.haut * mm, m.largeur_imprimable * mm, m.hauteur_imprimable * mm};
    }

    DossierAppliTemporaire appli_;
    QTemporaryDir dossier_;
    QString pdf_;
    ReglagesImpression reglages_;
};

DocumentImpression document(const QImage& image)
{
    DocumentImpression d;
    d.image = &image;
    d.chemin_image = QStringLiteral("/ateliers/violon.bmp");
    d.centrex = image.width() * 15.0 / 2;
    d.centrey = image.height() * 15.0 / 2;
    d.echelle_cm = 567;
    return d;
}

// The longest stretch of non-white pixels (the grey picture, with the grid inverted over
// it and the labels printed on it) on a row or a column, in millimetres. The grid lines on
// the white paper around it are short stretches.
std::pair<double, double> etendue_grise(const QImage& page, int dpi, bool rangee, double a_mm)
{
    const int fixe = int(mm_vers_pixels(a_mm, dpi));
    const int n = rangee ? page.width() : page.height();
    int meilleur = -1, longueur = 0;
    for (int i = 0; i < n;) {
        auto sombre = [&](int j) { return (rangee ? page.constScanLine(fixe)[j] : page.constScanLine(j)[fixe]) < 200; };
        if (!sombre(i)) {
            ++i;
            continue;
        }
        int fin = i;
        while (fin < n && sombre(fin))
            ++fin;
        if (fin - i > longueur)
            meilleur = i, longueur = fin - i;
        i = fin;
    }
    return {meilleur * 25.4 / dpi, (meilleur + longueur) * 25.4 / dpi};
}

} // namespace

TEST_F(UnePage, LImageRemplitLaLargeurOuLaHauteur)
{
    struct Cas { int l, h; bool largeur; };
    for (const Cas c : {Cas{3000, 1500, true}, Cas{1500, 3000, false}}) {
        QFile::remove(pdf_);
        QImage image(c.l, c.h, QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
        const ResultatImpression r = imprime_une_page(document(image), reglages_);
        ASSERT_TRUE(r.imprime) << r.message.toStdString();
        ASSERT_EQ(pages_pdf(pdf_), 1);
        const int dpi = 150;
        const QImage page = page_pdf(pdf_, 1, dpi);
        const QRectF zone = imprimable();
        const double l = c.largeur ? zone.width() : zone.height() / 2;
        const double h = c.largeur ? zone.width() / 2 : zone.height();
        const auto [x0, x1] = etendue_grise(page, dpi, true, zone.top() + h * 0.6);
        const auto [y0, y1] = etendue_grise(page, dpi, false, zone.left() + l * 0.6);
        EXPECT_NEAR(x0, zone.left(), 0.3);
        EXPECT_NEAR(x1 - x0, l, 0.4);
        EXPECT_NEAR(y0, zone.top(), 0.3);
        EXPECT_NEAR(y1 - y0, h, 0.4);
        const QString texte = texte_pdf(pdf_, 1).simplified();
        EXPECT_TRUE(texte.contains(QStringLiteral("/ateliers/violon.bmp ")));
        EXPECT_TRUE(texte.contains(QStringLiteral("Impression sur une page (la page n'est pas à l'échelle)")));
    }
}

// With the centre at the picture's middle, the lines labelled 0 cross that middle; lines
// every centimetre at the print ratio, 6 / 3 / 1 printer pixels wide on tens, fives and the
// others (3 / 2 / 1 pixels at 300 dots per inch). On A3 too: the fit follows the A3 page.
TEST_F(UnePage, LesLignesZeroCroisentLeMilieu)
{
    for (int taille : {papier_a4, papier_a3}) {
        QFile::remove(pdf_);
        reglages_.taille_papier = taille;
        QImage image(2000, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        const DocumentImpression d = document(image);
        const ResultatImpression r = imprime_une_page(d, reglages_);
        ASSERT_TRUE(r.imprime) << r.message.toStdString();
        const QRectF zone = imprimable();
        const double rapport = zone.width() / (2000 * 15.0);       // mm of the sheet per picture twip
        const double milieu_x = zone.left() + 1000 * 15.0 * rapport, milieu_y = zone.top() + 500 * 15.0 * rapport;
        const double cm = 567 * rapport;                             // mm of the sheet per real cm

        const auto mots = mots_pdf(pdf_, 1);
        auto label = [&](const QString& t, bool en_haut) -> const MotPdf* {
            for (const MotPdf& m : mots)
                if (m.texte == t && (en_haut ? m.y0 < (zone.top() + 3) / 25.4 * 72 : m.x0 < (zone.left() + 3) / 25.4 * 72))
                    return &m;
            return nullptr;
        };
        const MotPdf* haut = label(QStringLiteral("0"), true);
        const MotPdf* gauche = label(QStringLiteral("0"), false);
        ASSERT_NE(haut, nullptr);
        ASSERT_NE(gauche, nullptr);
        EXPECT_NEAR(haut->centre_x() / 72 * 25.4, milieu_x, 0.3);
        EXPECT_NEAR(gauche->centre_y() / 72 * 25.4, milieu_y, 0.3);
        ASSERT_NE(label(QStringLiteral("-5"), true), nullptr);
        EXPECT_NEAR(label(QStringLiteral("-5"), true)->centre_x() / 72 * 25.4, milieu_x - 5 * cm, 0.3);
        EXPECT_EQ(label(QStringLiteral("3"), true), nullptr);   // only multiples of 5 are labelled

        const int dpi = 300;
        const QImage page = page_pdf(pdf_, 1, dpi);
        // A row between two horizontal lines, below the label lines.
        const int rangee = int(mm_vers_pixels(milieu_y + 0.5 * cm, dpi));
        auto encre = [&](double n) { return encre_ligne(page, rangee, mm_vers_pixels(milieu_x + n * cm, dpi)); };
        EXPECT_NEAR(encre(0), 3, 0.7);
        EXPECT_NEAR(encre(10), 3, 0.7);
        EXPECT_NEAR(encre(-20), 3, 0.7);
        EXPECT_NEAR(encre(-5), 2, 0.6);
        EXPECT_NEAR(encre(15), 2, 0.6);
        EXPECT_NEAR(encre(1), 1, 0.5);
        EXPECT_NEAR(encre(-3), 1, 0.5);
        EXPECT_LT(encre(0.5), 0.2);    // one line per centimetre
        // And down a column.
        const int colonne = int(mm_vers_pixels(milieu_x + 0.5 * cm, dpi));
        auto encre_v = [&](double n) { return encre_colonne(page, colonne, mm_vers_pixels(milieu_y + n * cm, dpi)); };
        EXPECT_NEAR(encre_v(0), 3, 0.7);
        EXPECT_NEAR(encre_v(5), 2, 0.6);
        EXPECT_NEAR(encre_v(-1), 1, 0.5);
    }
}

// The document is read, never changed: printing twice gives the same sheet.
TEST_F(UnePage, DeuxImpressionsIdentiques)
{
    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    DocumentImpression d = document(image);
    d.centrex = 4000;
    d.centrey = 5000;
    ASSERT_TRUE(imprime_une_page(d, reglages_).imprime);
    const QImage premiere = page_pdf(pdf_, 1, 100);
    const auto mots = mots_pdf(pdf_, 1);
    EXPECT_EQ(d.centrex, 4000);
    EXPECT_EQ(d.centrey, 5000);
    EXPECT_EQ(d.echelle_cm, 567);
    QFile::remove(pdf_);
    ASSERT_TRUE(imprime_une_page(d, reglages_).imprime);
    const QImage seconde = page_pdf(pdf_, 1, 100);
    const auto mots2 = mots_pdf(pdf_, 1);
    ASSERT_EQ(mots.size(), mots2.size());
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (mots[i].texte.contains(u':'))
            continue;   // the time of day may move on
        EXPECT_EQ(mots[i].texte, mots2[i].texte);
        EXPECT_EQ(mots[i].x0, mots2[i].x0);
        EXPECT_EQ(mots[i].y0, mots2[i].y0);
    }
    // The sheet below the label lines is the same picture.
    const int depuis = int(mm_vers_pixels(25, 100));
    EXPECT_EQ(premiere.copy(0, depuis, premiere.width(), premiere.height() - depuis),
              seconde.copy(0, depuis, seconde.width(), seconde.height() - depuis));
}

TEST_F(UnePage, RefusSansImageOuSansEchelle)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    DocumentImpression d = document(image);
    for (double e : {0.0, -1.0, double(NAN)}) {
        d.echelle_cm = e;
        const ResultatImpression r = imprime_une_page(d, reglages_);
        EXPECT_FALSE(r.imprime);
        EXPECT_TRUE(r.message.contains(QStringLiteral("échelle"))) << r.message.toStdString();
    }
    d.echelle_cm = 567;
    d.image = nullptr;
    EXPECT_EQ(imprime_une_page(d, reglages_).message, QStringLiteral("Aucune image à imprimer."));
    EXPECT_FALSE(QFile::exists(pdf_));
}
