// Reading back a printed PDF: page count, text, and a page rasterized for measuring.
#pragma once
#include <QImage>
#include <QString>

namespace kvn::test {
bool outils_pdf_presents();
int pages_pdf(const QString& pdf);
// Text of one page (1-based), or of all pages with page 0.
QString texte_pdf(const QString& pdf, int page = 0);
// One page rasterized at the resolution, without smoothing, in colour.
QImage page_pdf(const QString& pdf, int page, int points_par_pouce);
} // namespace kvn::test
