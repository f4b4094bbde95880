// The headstock as a vector drawing: SVG read back as XML, DXF read back by our reader and by
// an outside one (ezdxf), coordinates checked in millimetres.
#include "export_tete.h"
#include "lecture_dxf.h"
#include "outils_test.h"
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace kvn;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }

constexpr double k_tol = 0.001;

// Six strings (margin 3, spacing 8), their machines, and one object of each drawn kind.
struct TeteExemple {
    test::DossierAppliTemporaire tmp;
    DocumentTete doc;
    CacheLogos logos;
    QString png;

    TeteExemple()
    {
        creermecaniques(doc, 6, [] { return true; });
        doc.ajoute_objet(type_trait, Q("X=-20;Y=-100;X1=20,5;Y1=-120;Couleur=255;Symetrie=1"));
        doc.ajoute_objet(type_cercle, Q("X=10;Y=-60;Rayon=12,5;AngleDeb=0;AngleFin=180;Symetrie=1"));
        doc.ajoute_objet(type_bezier, Q("X0=-30;Y0=-150;X1=-25;Y1=-170;X2=-5;Y2=-175;X3=0;Y3=-180;Symetrie=0"));
        doc.ajoute_objet(type_texte, Q("txt=Korvane;X=-15;Y=-140;Fntname=Liberation Sans;fntsize=") +
                                         QString::number(fntsize_pour_points(20, k_echelle_imprimante), 'g', 17) +
                                         Q(";Fntbold=False"));
        png = tmp.fichier(Q("logo.png"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 5; y < 15; ++y)
            for (int x = 10; x < 30; ++x)
                image.setPixel(x, y, qRgb(200, 0, 0));
        image.save(png);
        doc.ajoute_objet(type_logo, Q("X=-10;Y=-200;w=20;h=10;fic=") + png);
    }
};

// The elements of each layer group of an SVG file, with their attributes.
struct ElementSvg {
    QString nom;
    std::map<QString, QString> attributs;
    double nombre(const char* a) const
    {
        const auto i = attributs.find(Q(a));
        return i == attributs.end() ? std::nan("") : i->second.toDouble();
    }
};
struct FichierSvg {
    bool bien_forme = false;
    QString largeur;
    QRectF page;   // the viewBox
    QStringList groupes;
    std::map<QString, std::vector<ElementSvg>> elements;
};

FichierSvg lit_svg(const QByteArray& octets)
{
    FichierSvg f;
    QXmlStreamReader x(octets);
    QString groupe;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString nom = x.name().toString();
        if (nom == Q("svg")) {
            f.largeur = x.attributes().value(Q("width")).toString();
            const QStringList v = x.attributes().value(Q("viewBox")).toString().split(u' ');
            if (v.size() == 4)
                f.page = QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
        }
        if (nom == Q("g")) {
            groupe = x.attributes().value(Q("http://www.inkscape.org/namespaces/inkscape"), Q("label")).toString();
            f.groupes << groupe;
            continue;
        }
        ElementSvg e;
        e.nom = nom;
        for (const QXmlStreamAttribute& a : x.attributes())
            e.attributs[a.qualifiedName().toString()] = a.value().toString();
        if (!groupe.isEmpty())
            f.elements[groupe].push_back(e);
    }
    f.bien_forme = !x.hasError();
    return f;
}

std::vector<test::EntiteDxf> entites(const test::FichierDxf& f, const QString& sorte, const QString& calque)
{
    std::vector<test::EntiteDxf> r;
    for (const test::EntiteDxf& e : f.entites)
        if (e.sorte == sorte && e.calque() == calque)
            r.push_back(e);
    return r;
}
} // namespace

TEST(ExportTete, SvgEnMillimetresParCalque)
{
    TeteExemple t;
    const QString chemin = t.tmp.fichier(Q("tete.svg"));
    ASSERT_TRUE(exporte_tete(t.doc, t.logos, chemin, FormatExportTete::svg));
    const FichierSvg f = lit_svg(test::lit_octets(chemin));
    ASSERT_TRUE(f.bien_forme);
    // One unit of the page is one millimetre, and the page holds the whole drawing: from the
    // logo 200 mm above the nut to the strings' ends 30 mm below, the machines 30 mm aside.
    EXPECT_EQ(f.largeur, QString::number(f.page.width()) + Q("mm"));
    EXPECT_LE(f.page.top(), -200);
    EXPECT_GE(f.page.bottom(), 30);
    EXPECT_LE(f.page.left(), -30);
    EXPECT_GE(f.page.right(), 30);
    EXPECT_EQ(f.groupes, QStringList({Q("Base"), Q("Cordes"), Q("Axe"), Q("Mécaniques"), Q("Lignes"), Q("Arcs"),
                                      Q("Courbes"), Q("Textes"), Q("Logos")}));

    // The line and its mirror image about the centre line.
    const auto& lignes = f.elements.at(Q("Lignes"));
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_NEAR(lignes[0].nombre("x1"), -20, k_tol);
    EXPECT_NEAR(lignes[0].nombre("y1"), -100, k_tol);
    EXPECT_NEAR(lignes[0].nombre("x2"), 20.5, k_tol);
    EXPECT_NEAR(lignes[0].nombre("y2"), -120, k_tol);
    EXPECT_NEAR(lignes[1].nombre("x1"), 20, k_tol);
    EXPECT_NEAR(lignes[1].nombre("x2"), -20.5, k_tol);

    // Six machine bodies of 5 mm touching their posts from outside: string 1 on the left
    // (post at x = -20, 25 mm above the nut), string 6 on the right.
    const auto& mecaniques = f.elements.at(Q("Mécaniques"));
    ASSERT_EQ(mecaniques.size(), 6u);
    for (const ElementSvg& e : mecaniques)
        EXPECT_NEAR(e.nombre("r"), 5, k_tol);
    EXPECT_NEAR(mecaniques[0].nombre("cx"), -25, k_tol);
    EXPECT_NEAR(mecaniques[0].nombre("cy"), -25, k_tol);
    EXPECT_NEAR(mecaniques[5].nombre("cx"), 25, k_tol);
    EXPECT_NEAR(mecaniques[2].nombre("cy"), -85, k_tol);

    // Base: the two fingerboard edges 18 mm from the centre and the nut; six strings 8 mm
    // apart plus the six ways to the posts; the centre line on x = 0.
    const auto& base = f.elements.at(Q("Base"));
    ASSERT_EQ(base.size(), 3u);
    EXPECT_NEAR(base[0].nombre("x1"), -23, k_tol);
    EXPECT_NEAR(base[1].nombre("x1"), 23, k_tol);
    EXPECT_EQ(base[2].nom, Q("polygon"));
    const auto& cordes = f.elements.at(Q("Cordes"));
    ASSERT_EQ(cordes.size(), 12u);
    EXPECT_NEAR(cordes[0].nombre("x1"), -20, k_tol);
    EXPECT_NEAR(cordes[5].nombre("x1"), 20, k_tol);
    EXPECT_NEAR(cordes[0].nombre("y1"), 0, k_tol);
    const auto& axe = f.elements.at(Q("Axe"));
    ASSERT_EQ(axe.size(), 1u);
    EXPECT_EQ(axe[0].nombre("x1"), 0);
    EXPECT_LT(axe[0].nombre("y1"), -200);   // above the highest object

    // A true arc and its mirror, a true cubic curve.
    const auto& arcs = f.elements.at(Q("Arcs"));
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_TRUE(arcs[0].attributs.at(Q("d")).contains(Q(" A 12.5 12.5 ")));
    const auto& courbes = f.elements.at(Q("Courbes"));
    ASSERT_EQ(courbes.size(), 1u);
    EXPECT_EQ(courbes[0].attributs.at(Q("d")), Q("M -30 -150 C -25 -170 -5 -175 0 -180"));

    // The logo as a picture of its size in mm; the text at its baseline, cap height in mm.
    const auto& logos = f.elements.at(Q("Logos"));
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0].nom, Q("image"));
    EXPECT_NEAR(logos[0].nombre("x"), -10, k_tol);
    EXPECT_NEAR(logos[0].nombre("width"), 20, k_tol);
    EXPECT_NEAR(logos[0].nombre("height"), 10, k_tol);
    EXPECT_TRUE(logos[0].attributs.at(Q("xlink:href")).startsWith(Q("data:image/png;base64,")));
    const auto& textes = f.elements.at(Q("Textes"));
    ASSERT_EQ(textes.size(), 1u);
    const double em = 20 * 25.4 / 72;   // 20 points on paper
    QFont police(Q("Liberation Sans"));
    police.setPixelSize(1000);
    const QFontMetricsF fm(police);
    EXPECT_NEAR(textes[0].nombre("x"), -15, k_tol);
    EXPECT_NEAR(textes[0].nombre("y"), -140 + fm.ascent() / 1000 * em, 0.01);
    EXPECT_NEAR(textes[0].nombre("font-size"), em, 0.01);
}

TEST(ExportTete, DxfCalquesArcsEtYRetourne)
{
    TeteExemple t;
    const QString chemin = t.tmp.fichier(Q("tete.dxf"));
    ASSERT_TRUE(exporte_tete(t.doc, t.logos, chemin, FormatExportTete::dxf));
    const QByteArray octets = test::lit_octets(chemin);
    const test::FichierDxf f = test::lit_dxf(octets);
    ASSERT_TRUE(f.valide);
    for (const char* c : {"BASE", "CORDES", "AXE", "MECANIQUES", "LIGNES", "ARCS", "COURBES", "TEXTES"})
        EXPECT_TRUE(f.calques.contains(Q(c))) << c;
    // The logo is left out, and the file says so at its head.
    EXPECT_TRUE(octets.startsWith("999\r\n")) << octets.left(40).toStdString();
    EXPECT_TRUE(octets.contains("Les logos sont des images"));
    for (const test::EntiteDxf& e : f.entites)
        EXPECT_NE(e.calque(), Q("LOGOS"));

    // The arc from 0 to 180 degrees (clockwise from up) is the left half: 90 to 270 in CAD,
    // centre with y turned up; its mirror is the right half about the centre line.
    const auto arcs = entites(f, Q("ARC"), Q("ARCS"));
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(arcs[0].nombre(10), 10, k_tol);
    EXPECT_NEAR(arcs[0].nombre(20), 60, k_tol);
    EXPECT_NEAR(arcs[0].nombre(40), 12.5, k_tol);
    EXPECT_NEAR(arcs[0].nombre(50), 90, k_tol);
    EXPECT_NEAR(arcs[0].nombre(51), 270, k_tol);
    EXPECT_NEAR(arcs[1].nombre(10), -10, k_tol);
    EXPECT_NEAR(arcs[1].nombre(20), 60, k_tol);
    EXPECT_NEAR(arcs[1].nombre(50), 270, k_tol);
    EXPECT_NEAR(arcs[1].nombre(51), 90, k_tol);

    const auto mecaniques = entites(f, Q("CIRCLE"), Q("MECANIQUES"));
    ASSERT_EQ(mecaniques.size(), 6u);
    EXPECT_NEAR(mecaniques[0].nombre(10), -25, k_tol);
    EXPECT_NEAR(mecaniques[0].nombre(20), 25, k_tol);
    EXPECT_NEAR(mecaniques[0].nombre(40), 5, k_tol);

    const auto lignes = entites(f, Q("LINE"), Q("LIGNES"));
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_NEAR(lignes[0].nombre(10), -20, k_tol);
    EXPECT_NEAR(lignes[0].nombre(20), 100, k_tol);
    EXPECT_NEAR(lignes[0].nombre(11), 20.5, k_tol);
    EXPECT_NEAR(lignes[0].nombre(21), 120, k_tol);

    EXPECT_EQ(entites(f, Q("POLYLINE"), Q("COURBES")).size(), 1u);   // the sampled curve
    EXPECT_EQ(entites(f, Q("POLYLINE"), Q("BASE")).size(), 1u);      // the nut
    EXPECT_EQ(entites(f, Q("LINE"), Q("CORDES")).size(), 12u);
    const auto textes = entites(f, Q("TEXT"), Q("TEXTES"));
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].codes.value(1).value(0), Q("Korvane"));
}

TEST(ExportTete, DxfAccepteParEzdxf)
{
    TeteExemple t;
    const QString chemin = t.tmp.fichier(Q("tete.dxf"));
    ASSERT_TRUE(exporte_tete(t.doc, t.logos, chemin, FormatExportTete::dxf));
    const QString script = Q("import sys\n"
                             "try:\n"
                             "    import ezdxf\n"
                             "    from ezdxf import recover\n"
                             "except ImportError:\n"
                             "    sys.exit(3)\n"
                             "doc, audit = recover.readfile(sys.argv[1])\n"
                             "print('erreurs', len(audit.errors))\n"
                             "for e in doc.modelspace():\n"
                             "    if e.dxftype() == 'ARC':\n"
                             "        print('ARC', e.dxf.layer, round(e.dxf.center.x, 3), round(e.dxf.center.y, 3),"
                             " round(e.dxf.radius, 3), round(e.dxf.start_angle, 3), round(e.dxf.end_angle, 3))\n"
                             "    else:\n"
                             "        print(e.dxftype(), e.dxf.layer)\n");
    QProcess p;
    p.start(Q("/usr/bin/python3"), {Q("-c"), script, chemin});
    ASSERT_TRUE(p.waitForFinished(-1));
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 3)
        GTEST_SKIP() << "ezdxf absent";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList lignes = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lignes.isEmpty());
    EXPECT_EQ(lignes.front(), Q("erreurs 0"));
    EXPECT_TRUE(lignes.contains(Q("ARC ARCS 10.0 60.0 12.5 90.0 270.0"))) << lignes.join(u'\n').toStdString();
    EXPECT_EQ(lignes.filter(Q("CIRCLE MECANIQUES")).size(), 6);
    EXPECT_EQ(lignes.filter(Q("TEXT TEXTES")).size(), 1);
}

TEST(ExportTete, AnglesDesArcsCommeALEcran)
{
    struct Cas {
        const char* deb;
        const char* fin;
        double a0, a1;       // drawing angles, counter-clockwise from 3 o'clock
        double m0, m1;       // those of the mirror arc
    };
    // Upper half (90 to 270 clockwise from up); from up to the right the long way round, as
    // the screen draws it (counter-clockwise); equal directions: a whole circle.
    const Cas cas[] = {{"90", "270", 0, 180, 0, 180}, {"0", "90", 90, 0, 180, 90}, {"45", "45", -1, -1, -1, -1}};
    for (const Cas& c : cas) {
        DocumentTete doc;
        CacheLogos logos;
        doc.ajoute_objet(type_cercle, Q("X=0;Y=-50;Rayon=10;AngleDeb=%1;AngleFin=%2;Symetrie=1").arg(Q(c.deb), Q(c.fin)));
        const DessinVectoriel d = dessin_tete(doc, logos);
        const CalqueVectoriel* arcs = nullptr;
        for (const CalqueVectoriel& k : d.calques)
            if (k.nom == k_calque_arcs)
                arcs = &k;
        ASSERT_NE(arcs, nullptr);
        ASSERT_EQ(arcs->entites.size(), 2u);
        if (c.a0 < 0) {
            EXPECT_EQ(arcs->entites[0].sorte, EntiteVectorielle::Sorte::cercle);
            EXPECT_EQ(arcs->entites[1].sorte, EntiteVectorielle::Sorte::cercle);
            continue;
        }
        EXPECT_EQ(arcs->entites[0].sorte, EntiteVectorielle::Sorte::arc);
        EXPECT_NEAR(arcs->entites[0].debut, c.a0, 1e-9) << c.deb;
        EXPECT_NEAR(arcs->entites[0].fin, c.a1, 1e-9) << c.deb;
        EXPECT_NEAR(arcs->entites[1].debut, c.m0, 1e-9) << c.deb;
        EXPECT_NEAR(arcs->entites[1].fin, c.m1, 1e-9) << c.deb;
    }
}

TEST(ExportTete, OrdreDeDessinEtDocumentIntact)
{
    DocumentTete doc;
    CacheLogos logos;
    // Drawn in z-order: the second line (Zo 0) before the first (no Zo: its index, 1).
    doc.ajoute_objet(type_trait, Q("X=1;Y=-1;X1=2;Y1=-2"));
    doc.ajoute_objet(type_trait, Q("X=5;Y=-5;X1=6;Y1=-6;Zo=0"));
    doc.ajoute_objet(type_mecanique, Q("X=-4;Y=-30;Numcorde=1"));   // no radius: 7 mm
    const std::vector<ObjetTete> avant = doc.objets;
    const DessinVectoriel d = dessin_tete(doc, logos);
    for (const CalqueVectoriel& c : d.calques) {
        if (c.nom == k_calque_lignes) {
            ASSERT_EQ(c.entites.size(), 2u);
            EXPECT_EQ(c.entites[0].points[0], QPointF(5, -5));
            EXPECT_EQ(c.entites[1].points[0], QPointF(1, -1));
        }
        if (c.nom == k_calque_mecaniques) {
            ASSERT_EQ(c.entites.size(), 1u);
            EXPECT_EQ(c.entites[0].rayon, 7);
            EXPECT_EQ(c.entites[0].centre, QPointF(-11, -30));
        }
    }
    ASSERT_EQ(doc.objets.size(), avant.size());
    for (size_t i = 0; i < avant.size(); ++i)
        EXPECT_EQ(doc.objets[i].Caracteristiques(), avant[i].Caracteristiques());
}

TEST(ExportTete, ValeursAbsurdesLaisseesDeCote)
{
    test::DossierAppliTemporaire tmp;
    DocumentTete doc;
    CacheLogos logos;
    doc.ajoute_objet(type_trait, Q("X=1e300;Y=0;X1=2;Y1=2"));
    doc.ajoute_objet(type_cercle, Q("X=0;Y=-50;Rayon=1e200;AngleDeb=0;AngleFin=90"));
    doc.ajoute_objet(type_cercle, Q("X=abc;Y=-50;Rayon=0"));
    doc.ajoute_objet(type_bezier, Q("X0=1;Y0=1;X1=1e50;Y1=1;X2=2;Y2=2;X3=3;Y3=3"));
    doc.ajoute_objet(type_texte, Q("txt=;X=0;Y=0"));
    doc.ajoute_objet(type_logo, Q("X=0;Y=0;w=10;h=10;fic=") + tmp.fichier(Q("absent.png")));
    doc.ajoute_objet(type_logo, Q("X=0;Y=0;w=0;h=10;fic="));
    doc.ajoute_objet(42, Q("X=0;Y=0"));
    doc.nbcordes = 0;
    const DessinVectoriel d = dessin_tete(doc, logos);
    QStringList noms;
    for (const CalqueVectoriel& c : d.calques)
        noms << c.nom;
    EXPECT_EQ(noms, QStringList({Q("Base"), Q("Axe")}));
    EXPECT_FALSE(d.commentaires.join(u' ').contains(Q("logos")));
    EXPECT_TRUE(test::lit_dxf(vers_dxf(d)).valide);

    // A folder that does not exist: a French reason, no file.
    const ResultatSauvegarde r = exporte_tete(doc, logos, tmp.fichier(Q("absent/tete.svg")), FormatExportTete::svg);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.erreur.isEmpty());
}
