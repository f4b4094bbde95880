/*
 * Reads a printed PDF back through the poppler command-line tools so tests can check it. Each PDF
 * helper runs one tool through lance, which waits for the tool and returns its standard output.
 * The helper then parses that text with a regular expression or by splitting it into columns.
 * pages restricts a tool to a single page. page_pdf rasterizes a page into grey levels, and
 * encre_ligne and encre_colonne sum the darkness of a short run of that raster to measure how wide
 * a printed line is.
 */
#include "outils_pdf.h"
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>

namespace kvn::test {

namespace {
QString lance(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    // Waits up to two minutes. If the tool cannot start, the output read is empty, so each parser
    // falls back to its empty result.
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
// Builds the first and last page options for the same page: page 3 gives -f 3 -l 3.
QStringList pages(int page) { return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)}; }
} // namespace

int pages_pdf(const QString& pdf)
{
    const QString info = lance(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Returns -1 when no "Pages:" line is found, for example when pdfinfo is absent or cannot read
    // the file.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::vector<ImagePdf> images_pdf(const QString& pdf)
{
    // pdfimages -list: page num type width height color comp bpc enc interp object ID ...
    const QStringList lignes = lance(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    std::vector<ImagePdf> images;
    QSet<QString> objets;
    // Skips the two header lines of pdfimages -list: the column titles and the dashes.
    for (const QString& l : lignes.mid(2)) {
        const QStringList c = l.simplified().split(u' ');
        // Skips short lines such as the final empty one, rows whose type is not "image" (masks),
        // and any object number in column 10 already seen, so a picture shown on several pages
        // counts once.
        if (c.size() < 12 || c[2] != QStringLiteral("image") || objets.contains(c[10]))
            continue;
        objets.insert(c[10]);
        images.push_back({c[3].toInt(), c[4].toInt(), c[8]});
    }
    return images;
}

QSizeF taille_page_pdf(const QString& pdf, int page)
{
    // With one page selected, pdfinfo prints that page's "size: W x H pts" line. An empty QSizeF
    // means that line was not found.
    const QString info = lance(QStringLiteral("pdfinfo"), pages(page) << pdf);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QString texte_pdf(const QString& pdf, int page)
{
    // "-" sends the text to standard output, where lance collects it. -layout keeps words in their
    // page positions.
    return lance(QStringLiteral("pdftotext"), pages(page) << QStringLiteral("-layout") << pdf << QStringLiteral("-"));
}

std::vector<MotPdf> mots_pdf(const QString& pdf, int page)
{
    const QString html = lance(QStringLiteral("pdftotext"), pages(page) << QStringLiteral("-bbox") << pdf << QStringLiteral("-"));
    // Static so the pattern is compiled only once. The word text is taken as written in the HTML,
    // up to the next '<', without unescaping entities.
    static const QRegularExpression mot(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<MotPdf> mots;
    for (auto it = mot.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        mots.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                        m.captured(4).toDouble()});
    }
    return mots;
}

QImage page_pdf(const QString& pdf, int page, int dpi)
{
    // The folder and the raster file are removed when dossier goes out of scope, which happens
    // after the QImage has loaded the pixels.
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("page"));
    // -gray writes a PGM file, and -singlefile drops the page suffix, so the file is exactly base
    // plus ".pgm".
    lance(QStringLiteral("pdftoppm"), pages(page) << QStringLiteral("-r") << QString::number(dpi)
                                                  << QStringLiteral("-gray") << QStringLiteral("-singlefile") << pdf
                                                  << base);
    QImage image(base + QStringLiteral(".pgm"));
    return image.convertToFormat(QImage::Format_Grayscale8);
}

double encre_ligne(const QImage& image, int y, double x, int demi)
{
    // A row outside the image gives zero ink instead of reading out of bounds.
    if (y < 0 || y >= image.height())
        return 0;
    double encre = 0;
    // Rounds the centre to the nearest pixel. For x = 10.6 and demi = 4, this sums pixels 7 to 15,
    // which is 9 pixels.
    const int centre = int(std::lround(x));
    for (int i = std::max(0, centre - demi); i <= std::min(image.width() - 1, centre + demi); ++i)
        encre += (255 - image.constScanLine(y)[i]) / 255.0;
    return encre;
}

double encre_colonne(const QImage& image, int x, double y, int demi)
{
    if (x < 0 || x >= image.width())
        return 0;
    double encre = 0;
    const int centre = int(std::lround(y));
    // Clips the run to the image height, just as encre_ligne clips to the width.
    for (int i = std::max(0, centre - demi); i <= std::min(image.height() - 1, centre + demi); ++i)
        encre += (255 - image.constScanLine(i)[x]) / 255.0;
    return encre;
}

} // namespace kvn::test
