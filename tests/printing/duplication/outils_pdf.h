// Reading printed PDFs back: page count and size, words with their boxes, rasterized pages.
#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

namespace kvn::test {

struct MotPdf {
    QString texte;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // points from the page's top-left corner
    double centre_x() const { return (x0 + x1) / 2; }
    double centre_y() const { return (y0 + y1) / 2; }
};

int pages_pdf(const QString& pdf);
// The pictures a PDF holds (each stored object once, whatever the number of pages showing it).
struct ImagePdf {
    int largeur = 0, hauteur = 0;
    QString codage;   // "jpeg", "image"...
};
std::vector<ImagePdf> images_pdf(const QString& pdf);
QSizeF taille_page_pdf(const QString& pdf, int page);          // points
QString texte_pdf(const QString& pdf, int page);
std::vector<MotPdf> mots_pdf(const QString& pdf, int page);
// The page rasterized by pdftoppm at the given resolution, in grey levels.
QImage page_pdf(const QString& pdf, int page, int dpi);

// The ink across a line: the sum of the darkness (0 white, 1 black) of the pixels within
// demi pixels of a position along a row (a vertical line) or a column (a horizontal line),
// so about the line's width in pixels whatever the resampling.
double encre_ligne(const QImage& image, int y, double x, int demi = 4);
double encre_colonne(const QImage& image, int x, double y, int demi = 4);

constexpr double mm_vers_pixels(double mm, int dpi) { return mm / 25.4 * dpi; }

} // namespace kvn::test
