/*
 * Runs the poppler command-line tools to read a printed PDF back. Each helper goes through lance,
 * which returns the tool's standard output, or an empty array if the tool is still running after a
 * minute. pages_pdf parses pdfinfo's page count, texte_pdf takes pdftotext's output, and page_pdf
 * rasterizes one page into a temporary folder and loads the PNG. outils_pdf_presents lets callers
 * skip the test before any of these runs when a tool is missing.
 */
#include "outils_pdf.h"
#include "outils_test.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kvn::test {

namespace {
QByteArray lance(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    // A tool still running after 60 seconds gives empty output, so the caller sees -1 pages, empty
    // text or a null image instead of waiting forever.
    if (!p.waitForFinished(60000))
        return {};
    return p.readAllStandardOutput();
}
} // namespace

bool outils_pdf_presents()
{
    return outil_present(QStringLiteral("pdfinfo")) && outil_present(QStringLiteral("pdftotext")) &&
           outil_present(QStringLiteral("pdftoppm"));
}

int pages_pdf(const QString& pdf)
{
    const QString info = QString::fromUtf8(lance(QStringLiteral("pdfinfo"), {pdf}));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString texte_pdf(const QString& pdf, int page)
{
    QStringList args;
    // With page 0 or below, there is no -f/-l range, so every page is read; "-" sends the text to
    // standard output.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    return QString::fromUtf8(lance(QStringLiteral("pdftotext"), args));
}

QImage page_pdf(const QString& pdf, int page, int points_par_pouce)
{
    // The folder and the PNG are deleted when dir goes out of scope, after the image has been
    // loaded into memory.
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/page");
    // -singlefile writes base.png with no page-number suffix; turning antialiasing off for text
    // and vectors keeps the edges hard for pixel measuring.
    lance(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(points_par_pouce),
                                       QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                       QStringLiteral("no"), QStringLiteral("-f"), QString::number(page),
                                       QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf,
                                       base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace kvn::test
