// Every PDF is written to a temporary file and takes the place of the target only when the
// job ended well: a cut file never replaces the previous one, and the user reads the file
// name and the reason.
#include "imprimante.h"
#include "outils_test.h"
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace kvn;

namespace {

class PdfSur : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixe_messager_impression([this](const QString& m) { messages_ << m; });
        destination_impression().marges_pdf_mm = QMarginsF(5, 5, 5, 5);
    }
    void TearDown() override
    {
        fixe_messager_impression({});
        destination_impression() = DestinationImpression{};
    }
    // A job of a few pages with some weight (a picture per page), into `chemin`.
    // `donnee`: through a printer given by the caller (the preview's print to a file).
    bool imprime(const QString& chemin, QString* erreur = nullptr, bool donnee = false)
    {
        std::optional<QPrinter> qprinter;
        std::optional<Imprimante> propre;
        if (donnee) {
            qprinter.emplace(QPrinter::HighResolution);
            qprinter->setOutputFormat(QPrinter::PdfFormat);
            qprinter->setOutputFileName(chemin);
            propre.emplace(&*qprinter);
        } else {
            destination_impression().pdf_force = chemin;
            propre.emplace();
        }
        Imprimante& imp = *propre;
        QImage image(600, 600, QImage::Format_RGB32);
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                imp.nouvelle_page();
            image.fill(QColor(page * 80, 120, 200 - page * 60));
            for (int y = 0; y < 600; y += 7)
                for (int x = 0; x < 600; x += 5)
                    image.setPixel(x, y, qRgb((x * y) % 255, x % 255, y % 255));
            imp.surface().copie_etiree(image, QRectF(0, 0, 5000, 5000), QRectF(image.rect()));
            imp.surface().fixe_position(0, 6000);
            imp.surface().imprime(QStringLiteral("Page %1").arg(page + 1));
        }
        const bool ok = imp.termine();
        if (erreur)
            *erreur = imp.erreur();
        return ok;
    }
    static QByteArray contenu(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList restes(const QString& dossier)
    {
        return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    test::DossierAppliTemporaire appli_;
    QTemporaryDir dossier_;
    QStringList messages_;
};

} // namespace

TEST_F(PdfSur, RemplaceLAncienSeulementQuandLeTravailABienFini)
{
    for (const bool donnee : {false, true}) {
        SCOPED_TRACE(donnee ? "imprimante donnée" : "PDF du programme");
        messages_.clear();
        const QString cible = dossier_.filePath(QStringLiteral("gabarit.pdf"));
        QFile::remove(cible);
        ASSERT_TRUE(imprime(cible, nullptr, donnee));
        const QByteArray premier = contenu(cible);
        ASSERT_TRUE(premier.startsWith("%PDF"));
        EXPECT_EQ(restes(dossier_.path()), QStringList{QStringLiteral("gabarit.pdf")});   // no temporary file left

        // The disk fills up after 4 kB: the job is cut, the previous PDF stays byte for byte.
        rlimit avant {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
        const auto signal_avant = std::signal(SIGXFSZ, SIG_IGN);
        rlimit petite = avant;
        petite.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
        QString erreur;
        const bool ok = imprime(cible, &erreur, donnee);
        setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signal_avant);
        EXPECT_FALSE(ok);
        EXPECT_EQ(contenu(cible), premier);
        EXPECT_TRUE(erreur.contains(QDir::toNativeSeparators(cible))) << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("précédent est conservé"))) << erreur.toStdString();
        ASSERT_FALSE(messages_.isEmpty());
        EXPECT_EQ(messages_.last(), erreur);
        EXPECT_EQ(restes(dossier_.path()), QStringList{QStringLiteral("gabarit.pdf")});
    }
}

// A folder that takes no file is named, and nothing is left behind.
TEST_F(PdfSur, DossierSansEcritureNommé)
{
    QStringList dossiers{QStringLiteral("/proc"), dossier_.filePath(QStringLiteral("absent"))};
    QTemporaryDir lecture_seule;
    if (geteuid() != 0) {   // root writes anywhere
        QFile::setPermissions(lecture_seule.path(), QFile::ReadOwner | QFile::ExeOwner);
        dossiers << lecture_seule.path();
    }
    for (const QString& d : dossiers) {
        messages_.clear();
        const QString cible = d + QStringLiteral("/plan.pdf");
        QString erreur;
        EXPECT_FALSE(imprime(cible, &erreur)) << d.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("« %1 »").arg(QDir::toNativeSeparators(d)))) << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("plan.pdf"))) << erreur.toStdString();
        EXPECT_EQ(messages_, QStringList{erreur});
        EXPECT_FALSE(QFile::exists(cible));
    }
    QFile::setPermissions(lecture_seule.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
