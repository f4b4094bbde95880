// The entry of razuz: a French-language Qt application whose first window is Ecranpal.
#include "Ecranpal.h"
#include "outils_programme.h"
#include <QApplication>
#include <QImageReader>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QApplication::setOrganizationName(QStringLiteral("Korvane"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Camera photos exceed Qt's default picture allocation limit.
    QImageReader::setAllocationLimit(2048);
    kvn::enregistre_outils_programme();
    kvn::Ecranpal ecran;
    ecran.show();
    return app.exec();
}
