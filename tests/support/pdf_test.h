// Reading printed PDFs back with poppler's tools: page count and size, text, words with
// their boxes, rasterized pages and the ink of a drawn line.
#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

namespace kvn::test {

// pdfinfo, pdftotext and pdftoppm are all on PATH (poppler-utils).
bool outils_pdf_presents();

int pages_pdf(const QString& pdf);                             // -1 when unreadable
QSizeF taille_page_pdf(const QString& pdf, int page);          // points

// Text of one page (1-based), or of every page with page 0; Disposition keeps the
// columns in place (pdftotext -layout).
enum class MiseEnPage { Flux, Disposition };
QString texte_pdf(const QString& pdf, int page = 0, MiseEnPage mise = MiseEnPage::Flux);

struct MotPdf {
    QString texte;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // points from the page's top-left corner
    double centre_x() const { return (x0 + x1) / 2; }
    double centre_y() const { return (y0 + y1) / 2; }
};
std::vector<MotPdf> mots_pdf(const QString& pdf, int page);

// One page rasterized at the resolution: in grey levels with smoothing (Grayscale8), or in
// colour without any smoothing (RGB32), for counting pixels of an exact colour.
enum class Rendu { Gris, CouleurNette };
QImage page_pdf(const QString& pdf, int page, int dpi, Rendu rendu = Rendu::Gris);

// The ink across a line in a grey page: the sum of the darkness (0 white, 1 black) of the
// pixels within demi pixels of a position along a row (a vertical line) or a column (a
// horizontal line), so about the line's width in pixels whatever the resampling.
double encre_ligne(const QImage& gris, int y, double x, int demi = 4);
double encre_colonne(const QImage& gris, int x, double y, int demi = 4);

constexpr double mm_vers_pixels(double mm, int dpi) { return mm / 25.4 * dpi; }

} // namespace kvn::test
