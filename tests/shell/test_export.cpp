// Vector drawings written as SVG and DXF: read back and checked.
#include "dessin_vectoriel.h"
#include "lecture_dxf.h"
#include "outils_test.h"
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
// Builds one drawing that holds each entity kind once. The line and the closed polyline share
// "Contour", and every other entity gets its own layer. The SVG and DXF tests below count
// elements, layers and entities against exactly this content, so adding or moving an entity here
// changes their expected numbers.
DessinVectoriel exemple()
{
    DessinVectoriel d;
    d.titre = QStringLiteral("Essai");
    d.commentaires << QStringLiteral("Dessin à l'échelle 1:1, millimètres");
    d.calque(QStringLiteral("Contour"), 7);
    d.ligne(QStringLiteral("Contour"), {0, 0}, {100, 0});
    d.polyligne(QStringLiteral("Contour"), {{0, 0}, {10, 10}, {0, 20}}, true);
    d.cercle(QStringLiteral("Mécaniques"), {50, 50}, 5);
    d.arc(QStringLiteral("Arcs"), {0, 0}, 10, 0, 90);
    d.bezier(QStringLiteral("Courbes"), {0, 0}, {0, 10}, {10, 10}, {10, 0});
    d.texte(QStringLiteral("Textes"), {5, 5}, QStringLiteral("Tête à 5 mm"), 5);
    // A 4×4 opaque red bitmap placed as an 8×8 image; the SVG test only needs an image element to
    // appear.
    QImage logo(4, 4, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    d.image(QStringLiteral("Logos"), {20, 20}, 8, 8, logo);
    return d;
}
}

TEST(Export, SvgBienFormeEnMillimetres)
{
    const QByteArray svg = vers_svg(exemple());
    QXmlStreamReader x(svg);
    QStringList groupes;
    int chemins = 0;
    bool cubique = false, arc_vrai = false, image = false;
    // Every token is read, but only start elements are examined, so text, comments and end tags
    // fall through to the continue.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = x.attributes();
        if (x.name() == QStringLiteral("svg")) {
            EXPECT_TRUE(a.value(QStringLiteral("width")).endsWith(QStringLiteral("mm")));
        }
        if (x.name() == QStringLiteral("g"))
            groupes << a.value(QStringLiteral("http://www.inkscape.org/namespaces/inkscape"), QStringLiteral("label")).toString();
        if (x.name() == QStringLiteral("line")) {
            EXPECT_EQ(a.value(QStringLiteral("x2")).toDouble(), 100);
        }
        if (x.name() == QStringLiteral("path")) {
            ++chemins;
            // A " C " segment comes from the Bézier, and " A 10 10 " is an arc with both radii 10,
            // the radius given to arc(). Only two path elements are expected, so every other
            // entity must be written as some other element.
            cubique |= a.value(QStringLiteral("d")).contains(QStringLiteral(" C "));
            arc_vrai |= a.value(QStringLiteral("d")).contains(QStringLiteral(" A 10 10 "));
        }
        image |= x.name() == QStringLiteral("image");
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(groupes, QStringList({QStringLiteral("Contour"), QStringLiteral("Mécaniques"), QStringLiteral("Arcs"),
                                    QStringLiteral("Courbes"), QStringLiteral("Textes"), QStringLiteral("Logos")}));
    EXPECT_EQ(chemins, 2);
    EXPECT_TRUE(cubique);
    EXPECT_TRUE(arc_vrai);
    EXPECT_TRUE(image);
}

TEST(Export, LimitesDesLignesSeules)
{
    DessinVectoriel d;
    d.ligne(QStringLiteral("Axe"), {0, -50}, {0, 120});
    d.ligne(QStringLiteral("Axe"), {-20, 0}, {30, 0});
    // The bounds take the extreme x and y over all endpoints, so the corners (-20, -50) and (30,
    // 120) come from different lines.
    EXPECT_EQ(d.limites(), QRectF(QPointF(-20, -50), QPointF(30, 120)));
}

TEST(Export, DxfR12RelisibleAvecSesCalques)
{
    // The DXF bytes are parsed back by the test reader. Layer names return upper-cased and without
    // accents: "Mécaniques" is looked up as "MECANIQUES".
    const test::FichierDxf f = test::lit_dxf(vers_dxf(exemple()));
    ASSERT_TRUE(f.valide);
    EXPECT_TRUE(f.calques.contains(QStringLiteral("CONTOUR")));
    EXPECT_TRUE(f.calques.contains(QStringLiteral("MECANIQUES")));
    QStringList sortes;
    for (const auto& e : f.entites)
        sortes << e.sorte;
    EXPECT_EQ(sortes.count(QStringLiteral("LINE")), 1);
    EXPECT_EQ(sortes.count(QStringLiteral("CIRCLE")), 1);
    EXPECT_EQ(sortes.count(QStringLiteral("ARC")), 1);
    EXPECT_EQ(sortes.count(QStringLiteral("POLYLINE")), 2);   // the closed outline and the Bézier curve
    EXPECT_EQ(sortes.count(QStringLiteral("TEXT")), 1);
    for (const auto& e : f.entites) {
        if (e.sorte == QStringLiteral("CIRCLE")) {
            EXPECT_EQ(e.calque(), QStringLiteral("MECANIQUES"));
            // DXF group codes 10, 20 and 40 hold the centre x, centre y and radius. The centre
            // (50, 50) reads back as (50, -50) because y is negated.
            EXPECT_DOUBLE_EQ(e.nombre(10), 50);
            EXPECT_DOUBLE_EQ(e.nombre(20), -50);   // y up in CAD
            EXPECT_DOUBLE_EQ(e.nombre(40), 5);
        }
        if (e.sorte == QStringLiteral("ARC")) {
            // Group codes 50 and 51 are the start and end angles in degrees, the same 0 and 90
            // that were passed to arc().
            EXPECT_DOUBLE_EQ(e.nombre(50), 0);
            EXPECT_DOUBLE_EQ(e.nombre(51), 90);
        }
    }
}

TEST(Export, LecteurDxfExterne)
{
    // Skipped rather than failed when there is no interpreter at that path.
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP();
    test::DossierAppliTemporaire tmp;
    const QString chemin = tmp.fichier(QStringLiteral("essai.dxf"));
    ASSERT_TRUE(ecrit_dxf(chemin, exemple()));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, ezdxf\n"
                                                  "from ezdxf import recover\n"
                                                  "doc, audit = recover.readfile(sys.argv[1])\n"
                                                  "msp = doc.modelspace()\n"
                                                  "print(len(audit.errors), len(msp), doc.dxfversion)\n"),
             chemin});
    // The script prints three values: the number of errors found by ezdxf's recovery audit, the
    // number of modelspace entities, and the DXF version code.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // Only a missing ezdxf module turns into a skip. Any other failure reaches the comparison
    // below and fails there.
    if (p.exitCode() != 0 && QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("No module named")))
        GTEST_SKIP() << "python3-ezdxf absent";
    // The count of six matches the entities counted by the reader test above. This means the image
    // of exemple() is not written as a modelspace entity.
    EXPECT_EQ(sortie, QStringLiteral("0 6 AC1009")) << sortie.toStdString();
}
