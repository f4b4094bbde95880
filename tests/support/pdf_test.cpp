/*
 * Runs the poppler command-line tools through QProcess and parses what they print. pdfinfo gives
 * the page count and size, pdftotext gives the text and the -bbox word boxes, and pdftoppm gives a
 * rasterized page. Each call goes through lance and pages, so a timeout or an unreadable file ends
 * as empty output and then as each reader's failure value.
 */
#include "pdf_test.h"
#include "outils_test.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace kvn::test {

namespace {
QString lance(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    // Each run may take at most two minutes. On a timeout the output is treated as empty.
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pages(int page)
{
    // A page of 0 or below selects every page by passing no range. Page 3 gives -f 3 -l 3.
    if (page <= 0)
        return {};
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
}

// One byte is read per pixel, so the image must be Grayscale8. Level 0 gives 1.0 and level 255
// gives 0.
double sombre(const QImage& gris, int x, int y) { return (255 - gris.constScanLine(y)[x]) / 255.0; }
} // namespace

bool outils_pdf_presents()
{
    return outil_present(QStringLiteral("pdfinfo")) && outil_present(QStringLiteral("pdftotext")) &&
           outil_present(QStringLiteral("pdftoppm"));
}

int pages_pdf(const QString& pdf)
{
    const QString info = lance(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF taille_page_pdf(const QString& pdf, int page)
{
    const QString info = lance(QStringLiteral("pdfinfo"), pages(page) << pdf);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QString texte_pdf(const QString& pdf, int page, MiseEnPage mise)
{
    QStringList args = pages(page);
    if (mise == MiseEnPage::Disposition)
        args << QStringLiteral("-layout");
    return lance(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

std::vector<MotPdf> mots_pdf(const QString& pdf, int page)
{
    const QString html = lance(QStringLiteral("pdftotext"), pages(page) << QStringLiteral("-bbox") << pdf << QStringLiteral("-"));
    static const QRegularExpression mot(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<MotPdf> mots;
    for (auto it = mot.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The captures follow the pattern's order: xMin, yMin, xMax, yMax, then the text. They are
        // reordered here with the text first, as MotPdf expects.
        mots.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                        m.captured(4).toDouble()});
    }
    return mots;
}

QImage page_pdf(const QString& pdf, int page, int dpi, Rendu rendu)
{
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("page"));
    // -singlefile drops the page number from the output name, so the file is exactly base plus the
    // extension read below.
    QStringList args = pages(page) << QStringLiteral("-r") << QString::number(dpi) << QStringLiteral("-singlefile");
    if (rendu == Rendu::Gris)
        args << QStringLiteral("-gray");
    else
        args << QStringLiteral("-png") << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector")
             << QStringLiteral("no");
    lance(QStringLiteral("pdftoppm"), args << pdf << base);
    if (rendu == Rendu::Gris)
        return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

double encre_ligne(const QImage& gris, int y, double x, int demi)
{
    if (gris.format() != QImage::Format_Grayscale8 || y < 0 || y >= gris.height())
        return 0;
    double encre = 0;
    const int centre = int(std::lround(x));
    // The window is clamped to the image. With x = 295.3 and demi 4, columns 291 to 299 are
    // summed, nine pixels, so a fully black 1 mm line at 150 dpi adds about 5.9.
    for (int i = std::max(0, centre - demi); i <= std::min(gris.width() - 1, centre + demi); ++i)
        encre += sombre(gris, i, y);
    return encre;
}

double encre_colonne(const QImage& gris, int x, double y, int demi)
{
    if (gris.format() != QImage::Format_Grayscale8 || x < 0 || x >= gris.width())
        return 0;
    double encre = 0;
    const int centre = int(std::lround(y));
    for (int i = std::max(0, centre - demi); i <= std::min(gris.height() - 1, centre + demi); ++i)
        encre += sombre(gris, x, i);
    return encre;
}

} // namespace kvn::test
