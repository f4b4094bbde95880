// The entry of razuz: a French-language Qt application whose first window is Ecranpal.
#include "Ecranpal.h"
#include "ligne_commande.h"
#include "outils_programme.h"
#include <QApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    // --exporte, --help, --version: answered without any window.
    if (const std::optional<int> code = kvn::traite_ligne_commande(argc, argv))
        return *code;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Qt's own dialogs (files, colours, print preview, message boxes) in French too.
    QTranslator traduction_qt;
    if (traduction_qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction_qt);
    // Camera photos exceed Qt's default picture allocation limit.
    QImageReader::setAllocationLimit(2048);
    kvn::enregistre_outils_programme();
    kvn::Ecranpal ecran;
    ecran.show();
    return app.exec();
}
