// Printing the headstock: a real PDF, rasterized and measured at true size.
#include "dossiers.h"
#include "frmtete2.h"
#include "imprimante.h"
#include "outils_test.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }

// Runs a tool and returns its standard output.
QByteArray lance(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

bool rouge(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
bool bleu(QRgb c) { return qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90; }

// Centres of the runs of matching pixels along a row.
std::vector<double> centres(const QImage& image, int y, bool (*couleur)(QRgb))
{
    std::vector<double> r;
    for (int x = 0; x < image.width(); ++x) {
        if (!couleur(image.pixel(x, y)))
            continue;
        const int debut = x;
        while (x < image.width() && couleur(image.pixel(x, y)))
            ++x;
        r.push_back((debut + x - 1) / 2.0);
    }
    return r;
}
} // namespace

TEST(ImpressionTete, DixMillimetresMesurentDixMillimetres)
{
    if (!test::outil_present(Q("pdftoppm")) || !test::outil_present(Q("pdfinfo")))
        GTEST_SKIP() << "poppler-utils absent";
    test::DossierAppliTemporaire tmp;
    QDir().mkpath(dossier_datas());
    const QString pdf = tmp.fichier(Q("tete.pdf"));
    destination_impression().pdf_force = pdf;
    destination_impression().marges_pdf_mm = QMarginsF(10, 10, 10, 10);

    frmtete2 f;
    f.resize(1000, 700);
    f.show();
    QApplication::processEvents();
    DocumentTete& d = f.document();
    d.marge = Q("5");
    d.ecartement = Q("10");
    d.nbcordes = 4;   // strings at -15, -5, 5 and 15 mm: clear of the grid
    // A 100 mm red line, 100 mm above the nut.
    d.ajoute_objet(type_trait, Q("X=-50;Y=-100;X1=50;Y1=-100;Couleur=255;ETrait=3"));
    f.Redessiner();
    const RepereTete ecran = f.rendu().repere();
    const std::vector<ObjetTete> avant = d.objets;
    QTest::mouseClick(f.findChild<QPushButton*>(Q("cmdimprime")), Qt::LeftButton);
    destination_impression().pdf_force.clear();
    // Printing changes nothing of the document, and the screen keeps its own origin and scale.
    EXPECT_EQ(d.objets, avant);
    EXPECT_EQ(f.rendu().repere().echelle, ecran.echelle);
    EXPECT_EQ(f.rendu().repere().ox, ecran.ox);

    ASSERT_TRUE(QFile::exists(pdf));
    const QByteArray info = lance(Q("pdfinfo"), {pdf});
    EXPECT_TRUE(QString::fromLatin1(info).contains(QRegularExpression(Q("Pages: +1\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains("595.276 x 841.89") || info.contains("595 x 842")) << info.toStdString();

    // 254 pixels per inch: 10 pixels per millimetre.
    const QString base = tmp.fichier(Q("page"));
    lance(Q("pdftoppm"), {Q("-r"), Q("254"), Q("-png"), Q("-singlefile"), Q("-aa"), Q("no"), Q("-aaVector"), Q("no"), pdf, base});
    const QImage page(base + Q(".png"));
    ASSERT_FALSE(page.isNull());

    // The red line.
    int y_trait = -1;
    for (int y = 0; y < page.height() && y_trait < 0; ++y)
        if (centres(page, y, rouge).size() == 1) {
            int n = 0;
            for (int x = 0; x < page.width(); ++x)
                n += rouge(page.pixel(x, y)) ? 1 : 0;
            if (n > 500)
                y_trait = y;
        }
    ASSERT_GE(y_trait, 0);
    int gauche = page.width(), droite = -1;
    for (int x = 0; x < page.width(); ++x)
        if (rouge(page.pixel(x, y_trait))) {
            gauche = std::min(gauche, x);
            droite = std::max(droite, x);
        }
    // From the first to the last lit pixel; the round caps add the pen's width (3 dots at
    // 600 per inch: 0.127 mm).
    const double longueur_mm = (droite - gauche) / 10.0;
    EXPECT_NEAR(longueur_mm - 3 * 25.4 / 600, 100.0, 0.2);

    // The strings, 10 mm apart, below the nut (100 mm under the line).
    const int y_cordes = y_trait + 1000 + 150;   // 15 mm below the nut line
    ASSERT_LT(y_cordes, page.height());
    const std::vector<double> c = centres(page, y_cordes, bleu);
    ASSERT_EQ(c.size(), 4u);
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_NEAR((c[i] - c[i - 1]) / 10.0, 10.0, 0.2) << i;
    // The line is centred on the strings: the middle string under its middle.
    EXPECT_NEAR((gauche + droite) / 2.0, (c[1] + c[2]) / 2, 3);
}
