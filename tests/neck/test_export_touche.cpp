// The fret table as CSV and the fingerboard as SVG and DXF, read back: the table's numbers,
// the fret lines at the table's distances, the layers, and an outside DXF reader.
#include "dessin_touche.h"
#include "export_touche.h"
#include "lecture_dxf.h"
#include "outils_test.h"
#include "texte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <cmath>
#include <map>

using namespace kvn;
using test::lit_octets;

namespace {
QString Q(const char* t) { return QString::fromUtf8(t); }

// Starts from a default definition and sets each listed key from text through fixe, so decimal
// commas such as "6,5" are parsed like typed input; unlisted keys keep their defaults.
DefinitionTouche avec(std::initializer_list<std::pair<QString, const char*>> valeurs)
{
    DefinitionTouche d;
    for (const auto& [c, v] : valeurs)
        d.fixe(c, Q(v));
    return d;
}

// A classical guitar: 650 mm, 6 strings, 19 frets.
DefinitionTouche guitare_650()
{
    return avec({{cle::diapason, "650"}, {cle::nb_cordes, "6"}, {cle::nb_frettes, "19"}, {cle::diviseur, "17.817"},
                 {cle::marge, "4.5"}, {cle::entraxe_sillet, "43"}, {cle::largeur_sillet, "52"}, {cle::entraxe_pont, "58"},
                 {cle::epaisseur_touche, "6,5"}, {cle::epaisseur_sillet, "20"}, {cle::frette_epaisseur, "12"},
                 {cle::epaisseur_frette, "22"}});
}

// The CSV as lines of cells; checks the byte order mark and the CR LF line ends.
QList<QStringList> lit_csv(const QByteArray& octets, QChar separateur)
{
    // mid(3) below skips these three BOM bytes.
    EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(octets.endsWith("\r\n"));
    // A bare LF line end would make the '\n' count larger than the "\r\n" count.
    EXPECT_EQ(octets.count('\n'), octets.count("\r\n"));
    QList<QStringList> lignes;
    // SkipEmptyParts drops the empty piece that follows the final CR LF.
    for (const QString& l : QString::fromUtf8(octets.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lignes << l.split(separateur);
    return lignes;
}

// Every fret row against the geometry, computed here fret by fret.
void verifie_csv(const DefinitionTouche& d, QChar separateur)
{
    // Each row is checked twice: against table_frettes formatted with the screen's cell functions,
    // and against distances recomputed here from distance_from_nut.
    const QList<QStringList> lignes = lit_csv(tableau_csv(d), separateur);
    const int f = int(d.valeur(cle::nb_frettes));
    // One header row, then one row per fret.
    ASSERT_EQ(lignes.size(), f + 1);
    EXPECT_EQ(lignes[0], QStringList({Q("Frette"), Q("Distance du sillet (mm)"), Q("Distance depuis la frette précédente (mm)"),
                                      Q("Largeur (mm)"), Q("Epaisseur totale (mm)")}));
    const std::vector<LigneFrette> table = table_frettes(d);   // what the screen draws
    ASSERT_EQ(int(table.size()), f);
    const double l = d.valeur(cle::diapason), tt = d.valeur(cle::epaisseur_touche);
    for (int i = 1; i <= f; ++i) {
        const QStringList& c = lignes[i];
        const LigneFrette& t = table[size_t(i - 1)];
        const QStringList ecran = {QString::number(t.numero), cellule_distance(t.distance), cellule_distance(t.ecart),
                                   cellule_mesure(t.largeur), cellule_mesure(t.epaisseur)};
        EXPECT_EQ(c, ecran) << i;
        // For i = 1, avant is position 0, the nut.
        const double di = distance_from_nut(d, l, i), avant = distance_from_nut(d, l, i - 1);
        // The gap is the difference of the raw distances, rounded to four places; the thickness
        // column adds the fingerboard thickness tt to the neck thickness at the fret.
        const QStringList attendu = {QString::number(i), texte_derive(di), texte_derive(arrondi_4(di - avant)),
                                     texte_table(*getlargeur_toucheAt(d, i)), texte_table(*getepaisseur_mancheat(d, i) + tt)};
        EXPECT_EQ(c, attendu) << i;
        // The printed gap must equal the difference of the printed distances, e.g. row 2: 94,1283
        // − 48,4216 = 45,7067.
        EXPECT_NEAR(val_nombre(c[1]) - val_nombre(lignes[i - 1].value(1)), val_nombre(c[2]), 1e-9);   // the header reads as 0
    }
}

class ExportTouche : public ::testing::Test {
protected:
    // CsvCommeLeTableauDeLEcran switches the default locale to English, so each test ends by
    // restoring French, which the other tests' comma decimals expect.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    test::DossierAppliTemporaire tmp_;
};

struct LigneSvg {
    double x1, y1, x2, y2;
};
// What lit_svg gathers: group labels in document order, line segments keyed by the label of the
// group last opened, and the points of the outline polygon.
struct Svg {
    bool valide = false;
    QStringList groupes;
    std::map<QString, std::vector<LigneSvg>> lignes;
    std::vector<QPointF> contour;
};

Svg lit_svg(const QByteArray& octets)
{
    Svg s;
    QXmlStreamReader x(octets);
    const QString inkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");
    QString groupe;
    // groupe changes only when a <g> starts and is never reset when it closes, so an element is
    // filed under the label of the last group opened; lines before any group go under an empty
    // key.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = x.attributes();
        if (x.name() == QLatin1String("g")) {
            groupe = a.value(inkscape, QStringLiteral("label")).toString();
            s.groupes << groupe;
        } else if (x.name() == QLatin1String("line")) {
            auto v = [&](const char* n) { return a.value(QLatin1String(n)).toDouble(); };
            s.lignes[groupe].push_back({v("x1"), v("y1"), v("x2"), v("y2")});
        } else if (x.name() == QLatin1String("polygon") && groupe == k_calque_contour) {
            // points holds space-separated "x,y" pairs.
            for (const QString& p : a.value(QLatin1String("points")).toString().split(u' ', Qt::SkipEmptyParts))
                s.contour.emplace_back(p.section(u',', 0, 0).toDouble(), p.section(u',', 1, 1).toDouble());
        }
    }
    // False when the XML is malformed or cut short.
    s.valide = !x.hasError();
    return s;
}

// Keeps the file's order, which the tests read as fret order and vertex order.
std::vector<test::EntiteDxf> du_calque(const test::FichierDxf& f, const QString& sorte, const QString& calque)
{
    std::vector<test::EntiteDxf> r;
    for (const auto& e : f.entites)
        if (e.sorte == sorte && e.calque() == calque)
            r.push_back(e);
    return r;
}
} // namespace

TEST_F(ExportTouche, CsvCommeLeTableauDeLEcran)
{
    // Both definitions use the semicolon because the locale is French here.
    verifie_csv(DefinitionTouche(), u';');
    verifie_csv(guitare_650(), u';');
    // Values known from the fret recursion, French decimal mark.
    const QList<QStringList> l = lit_csv(tableau_csv(DefinitionTouche()), u';');
    // Cells 0 to 2: number, distance, gap. For fret 1 the gap equals the distance because the nut
    // is at 0.
    EXPECT_EQ(l[1].mid(0, 3), QStringList({Q("1"), Q("48,4216"), Q("48,4216")}));
    EXPECT_EQ(l[2].mid(0, 3), QStringList({Q("2"), Q("94,1283"), Q("45,7067")}));
    EXPECT_EQ(l[12][1], Q("431,4915"));
    // Row 24 exists, so the default definition has at least 24 frets.
    EXPECT_EQ(l[24][1], Q("647,3915"));
    EXPECT_EQ(l[1][4], Q("25,0000"));   // 19 + 6 all along when both thicknesses are 19

    // Where the decimal mark is a point, the separator is a comma.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // separateur_csv follows the default locale's decimal mark, so the separator never equals it.
    EXPECT_EQ(separateur_csv(), u',');
    verifie_csv(guitare_650(), u',');
    EXPECT_EQ(lit_csv(tableau_csv(DefinitionTouche()), u',')[12][1], Q("431.4915"));
}

TEST_F(ExportTouche, CsvDesCasLimites)
{
    // No fret: the header alone. Beyond the table's limit: its limit. A cell that cannot be
    // computed (no scale length for the width) stays empty, as on the screen.
    EXPECT_EQ(lit_csv(tableau_csv(avec({{cle::nb_frettes, "0"}})), u';').size(), 1);
    // 1e9 frets is clamped to k_frettes_dessinees_max rows.
    EXPECT_EQ(lit_csv(tableau_csv(avec({{cle::nb_frettes, "1e9"}})), u';').size(), k_frettes_dessinees_max + 1);
    // An unparsable scale length gives distances of 0 and empty width and thickness cells.
    const QList<QStringList> sans = lit_csv(tableau_csv(avec({{cle::diapason, "abc"}, {cle::nb_frettes, "2"}})), u';');
    ASSERT_EQ(sans.size(), 3);
    EXPECT_EQ(sans[1], QStringList({Q("1"), Q("0"), Q("0"), QString(), QString()}));

    const QString chemin = tmp_.fichier(Q("table.csv"));
    // The written file must hold exactly the bytes of tableau_csv.
    ASSERT_TRUE(exporte_touche(DefinitionTouche(), chemin, FormatExportTouche::csv));
    EXPECT_EQ(lit_octets(chemin), tableau_csv(DefinitionTouche()));
}

TEST_F(ExportTouche, SvgBienFormeAuxDistancesDuTableau)
{
    // Both definitions write to the same path, so the second run overwrites the first.
    for (const DefinitionTouche& d : {DefinitionTouche(), guitare_650()}) {
        const QString chemin = tmp_.fichier(Q("touche.svg"));
        ASSERT_TRUE(exporte_touche(d, chemin, FormatExportTouche::svg, Q("Essai")));
        const Svg s = lit_svg(lit_octets(chemin));
        ASSERT_TRUE(s.valide);
        EXPECT_EQ(s.groupes, QStringList({Q("Contour"), Q("Sillet"), Q("Frettes"), Q("Axe"), Q("Cordes")}));

        const std::vector<LigneFrette> table = table_frettes(d);
        const std::vector<LigneSvg>& frettes = s.lignes.at(k_calque_frettes);
        ASSERT_EQ(frettes.size(), table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            // Distances are compared after four-decimal formatting, hence the 0.001 tolerance;
            // each fret is level (y2 = y1) and centred on x = 0 (x1 = -x2).
            EXPECT_NEAR(frettes[i].y1, val_nombre(cellule_distance(table[i].distance)), 0.001) << i;
            EXPECT_NEAR(frettes[i].y2, frettes[i].y1, 1e-9);
            EXPECT_NEAR(frettes[i].x2 - frettes[i].x1, val_nombre(cellule_mesure(table[i].largeur)), 0.001) << i;
            EXPECT_NEAR(frettes[i].x1 + frettes[i].x2, 0, 1e-9);
        }

        // The outline from the nut width to the width at the end of the fingerboard.
        const double l = d.valeur(cle::diapason), fin = distance_from_nut(d, l, d.valeur(cle::nb_frettes) + 1);
        const double w0 = d.valeur(cle::largeur_sillet), we = *getlargeur_toucheAt(d, d.valeur(cle::nb_frettes) + 1);
        ASSERT_EQ(s.contour.size(), 4u);
        // Vertex order: nut left, nut right, end right, end left. The SVG y grows from the nut at
        // 0 toward the bridge.
        const QPointF attendu[] = {{-w0 / 2, 0}, {w0 / 2, 0}, {we / 2, fin}, {-we / 2, fin}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(s.contour[size_t(i)].x(), attendu[i].x(), 0.001) << i;
            EXPECT_NEAR(s.contour[size_t(i)].y(), attendu[i].y(), 0.001) << i;
        }
        ASSERT_EQ(s.lignes.at(k_calque_sillet).size(), 1u);
        EXPECT_NEAR(s.lignes.at(k_calque_sillet)[0].x2 - s.lignes.at(k_calque_sillet)[0].x1, w0, 0.001);
        ASSERT_EQ(s.lignes.at(k_calque_axe).size(), 1u);
        EXPECT_NEAR(s.lignes.at(k_calque_axe)[0].y2, fin, 0.001);

        // Strings: the outer ones at the nut span, heading for the bridge span, cut at the end.
        const std::vector<LigneSvg>& cordes = s.lignes.at(k_calque_cordes);
        ASSERT_EQ(int(cordes.size()), int(d.valeur(cle::nb_cordes)));
        const double sn = d.valeur(cle::entraxe_sillet), sb = d.valeur(cle::entraxe_pont);
        EXPECT_NEAR(cordes.front().x1, -sn / 2, 0.001);
        EXPECT_NEAR(cordes.back().x1, sn / 2, 0.001);
        // The outer string runs linearly from sn/2 at the nut to sb/2 at distance l, then is cut
        // at fin. For guitare_650: 21.5 + 7.5 × fin / 650.
        EXPECT_NEAR(cordes.back().x2, sn / 2 + (sb - sn) / 2 * fin / l, 0.001);
        EXPECT_NEAR(cordes.back().y2, fin, 0.001);
        // Each string end must lie within half the end width.
        for (const LigneSvg& c : cordes)
            EXPECT_LT(std::fabs(c.x2), we / 2);   // within the fingerboard
    }
}

TEST_F(ExportTouche, DxfRelu)
{
    const DefinitionTouche d = guitare_650();
    const QString chemin = tmp_.fichier(Q("touche.dxf"));
    ASSERT_TRUE(exporte_touche(d, chemin, FormatExportTouche::dxf));
    const test::FichierDxf f = test::lit_dxf(lit_octets(chemin));
    ASSERT_TRUE(f.valide);
    // The DXF layer names are in capitals, unlike the SVG group labels.
    for (const char* c : {"CONTOUR", "SILLET", "FRETTES", "AXE", "CORDES"})
        EXPECT_TRUE(f.calques.contains(Q(c))) << c;

    // One LINE per fret, y turned up: the nut at 0, the frets below it.
    const std::vector<LigneFrette> table = table_frettes(d);
    const auto frettes = du_calque(f, Q("LINE"), Q("FRETTES"));
    ASSERT_EQ(frettes.size(), table.size());
    ASSERT_EQ(table.size(), 19u);
    for (size_t i = 0; i < table.size(); ++i) {
        // In DXF, group codes 10/20 are the start x/y and 11/21 the end x/y; y points up, so a
        // fret at distance d sits at y = -d.
        EXPECT_NEAR(frettes[i].nombre(20), -table[i].distance, 0.001) << i;
        EXPECT_NEAR(frettes[i].nombre(21), -table[i].distance, 0.001) << i;
        EXPECT_NEAR(frettes[i].nombre(11) - frettes[i].nombre(10), *table[i].largeur, 0.001) << i;
    }
    // Fret 12 (index 11) is checked against the geometry directly, not only against the table.
    EXPECT_NEAR(frettes[11].nombre(20), -distance_from_nut(d, 650, 12), 0.001);

    // The outline: a closed polyline of four vertices.
    const auto contour = du_calque(f, Q("POLYLINE"), Q("CONTOUR"));
    ASSERT_EQ(contour.size(), 1u);
    // Flag 1 in group code 70 marks the polyline as closed.
    EXPECT_EQ(contour[0].nombre(70), 1);
    const auto sommets = du_calque(f, Q("VERTEX"), Q("CONTOUR"));
    ASSERT_EQ(sommets.size(), 4u);
    const double fin = distance_from_nut(d, 650, 20);
    // -26 is half of guitare_650's 52 mm nut width, the left nut corner.
    EXPECT_NEAR(sommets[0].nombre(10), -26, 0.001);
    EXPECT_NEAR(sommets[0].nombre(20), 0, 0.001);
    EXPECT_NEAR(sommets[2].nombre(20), -fin, 0.001);
    // Vertex 2 is the right end corner, at half the width at distance fin.
    EXPECT_NEAR(sommets[2].nombre(10), *largeur_a_distance(d, fin) / 2, 0.001);
    EXPECT_EQ(du_calque(f, Q("LINE"), Q("SILLET")).size(), 1u);
    EXPECT_EQ(du_calque(f, Q("LINE"), Q("AXE")).size(), 1u);
    EXPECT_EQ(du_calque(f, Q("LINE"), Q("CORDES")).size(), 6u);
}

// A 6-string 648/686 mm fanned neck, fret 8 square to the centre line, equal temperament.
DefinitionTouche eventail()
{
    return avec({{cle::diapason, "648"}, {cle::diapason_grave, "686"}, {cle::frette_perpendiculaire, "8"},
                 {cle::diviseur, "17,8171537451058"}, {cle::nb_cordes, "6"}, {cle::entraxe_sillet, "35"},
                 {cle::entraxe_pont, "52,5"}, {cle::marge, "4"}, {cle::largeur_sillet, "43"}});
}

// An outside reader audits the file: no error, the layers' entities, and where frets 8 and
// 12 cross the centre line (the fanned values worked out apart from the program).
TEST_F(ExportTouche, DxfAccepteParEzdxf)
{
    // Exits with 3 only when ezdxf cannot be imported, so the test is skipped instead of failed.
    // It prints the total of recovery and audit errors, then one "TYPE LAYER count" line per
    // sorted key. For frets 8 and 12, it prints the y where the segment crosses x = 0, found by
    // linear interpolation, and whether the segment is level.
    const QString script = Q("import sys\n"
                             "try:\n"
                             "    import ezdxf\n"
                             "    from ezdxf import recover\n"
                             "except ImportError:\n"
                             "    sys.exit(3)\n"
                             "doc, audit = recover.readfile(sys.argv[1])\n"
                             "print('erreurs', len(audit.errors) + len(doc.audit().errors))\n"
                             "n = {}\n"
                             "for e in doc.modelspace():\n"
                             "    k = e.dxftype() + ' ' + e.dxf.layer\n"
                             "    n[k] = n.get(k, 0) + 1\n"
                             "for k in sorted(n):\n"
                             "    print(k, n[k])\n"
                             "f = [e for e in doc.modelspace() if e.dxf.layer == 'FRETTES']\n"
                             "for i in (8, 12):\n"
                             "    a, b = f[i - 1].dxf.start, f[i - 1].dxf.end\n"
                             "    print('frette%d' % i, '%.4f' % (a.y + (b.y - a.y) * (0 - a.x) / (b.x - a.x)),\n"
                             "          'droite' if abs(a.y - b.y) < 1e-9 else 'biaise')\n");
    const struct {
        const char* nom;
        DefinitionTouche d;
        // Lines in the order the script prints them; the default definition yields 5 strings, and
        // in the fanned neck only fret 8 is level.
        QStringList attendu;
    } cas[] = {
        {"un diapason", DefinitionTouche(),
         {Q("erreurs 0"), Q("LINE AXE 1"), Q("LINE CORDES 5"), Q("LINE FRETTES 24"), Q("LINE SILLET 1"),
          Q("POLYLINE CONTOUR 1"), Q("frette8 -319.3070 droite"), Q("frette12 -431.4915 droite")}},
        {"multi-diapason", eventail(),
         {Q("erreurs 0"), Q("LINE AXE 1"), Q("LINE CORDES 6"), Q("LINE FRETTES 24"), Q("LINE SILLET 1"),
          Q("POLYLINE CONTOUR 1"), Q("frette8 -246.7951 droite"), Q("frette12 -333.4713 biaise")}},
    };
    for (const auto& c : cas) {
        const QString chemin = tmp_.fichier(Q("touche.dxf"));
        ASSERT_TRUE(exporte_touche(c.d, chemin, FormatExportTouche::dxf));
        // Every case overwrites the same touche.dxf.
        QProcess p;
        p.start(Q("/usr/bin/python3"), {Q("-c"), script, chemin});
        ASSERT_TRUE(p.waitForFinished(-1));
        // The exit status is checked as well, so a crash that happens to return 3 is not taken for
        // a missing module.
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 3)
            GTEST_SKIP() << "ezdxf absent";
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList lignes = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Joined with '|' so that a mismatch shows the whole output at once.
        EXPECT_EQ(lignes.join(u'|').toStdString(), c.attendu.join(u'|').toStdString()) << c.nom;
    }
}

// The fanned neck as SVG: one unit is one millimetre, the page holds the whole outline, and
// the frets lie where they cross the centre line.
TEST_F(ExportTouche, SvgMultiDiapasonEnMillimetres)
{
    const QString chemin = tmp_.fichier(Q("eventail.svg"));
    ASSERT_TRUE(exporte_touche(eventail(), chemin, FormatExportTouche::svg, Q("Eventail")));
    const QByteArray octets = lit_octets(chemin);
    QXmlStreamReader x(octets);
    // The empty body only advances the reader to the root <svg> start element, whose attributes
    // are read next.
    while (!x.atEnd() && !(x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("svg"))) {
    }
    const QXmlStreamAttributes a = x.attributes();
    const QString largeur = a.value(QLatin1String("width")).toString(), hauteur = a.value(QLatin1String("height")).toString();
    ASSERT_TRUE(largeur.endsWith(Q("mm")) && hauteur.endsWith(Q("mm"))) << largeur.toStdString();
    const QStringList vue = a.value(QLatin1String("viewBox")).toString().split(u' ');
    ASSERT_EQ(vue.size(), 4);
    // chopped(2) removes "mm"; a width equal to the viewBox width means one user unit is one
    // millimetre.
    EXPECT_DOUBLE_EQ(largeur.chopped(2).toDouble(), vue[2].toDouble());
    EXPECT_DOUBLE_EQ(hauteur.chopped(2).toDouble(), vue[3].toDouble());
    const QRectF page(vue[0].toDouble(), vue[1].toDouble(), vue[2].toDouble(), vue[3].toDouble());

    const Svg s = lit_svg(octets);
    ASSERT_TRUE(s.valide);
    ASSERT_EQ(s.contour.size(), 4u);
    // Every outline vertex must fall inside the viewBox rectangle.
    for (const QPointF& p : s.contour)
        EXPECT_TRUE(page.contains(p)) << p.x() << " " << p.y();
    const std::vector<LigneSvg>& frettes = s.lignes.at(k_calque_frettes);
    ASSERT_EQ(frettes.size(), 24u);
    // The y where the fret segment crosses the centre line x = 0, by linear interpolation between
    // its ends.
    auto sur_l_axe = [](const LigneSvg& l) { return l.y1 + (l.y2 - l.y1) * (0 - l.x1) / (l.x2 - l.x1); };
    // frets[7] is fret 8, the perpendicular one: it is level, and its y matches the ezdxf value
    // -246.7951 with the sign flipped, because SVG y points down.
    EXPECT_NEAR(frettes[7].y1, 246.7951, 1e-3);
    EXPECT_NEAR(frettes[7].y2, frettes[7].y1, 1e-9);
    EXPECT_NEAR(sur_l_axe(frettes[11]), 333.4713, 1e-3);
    // frets[23] is the last of the 24 frets.
    EXPECT_NEAR(sur_l_axe(frettes[23]), 500.2069, 1e-3);
}

TEST_F(ExportTouche, CordesSeuleOuTropNombreuses)
{
    // Returns the entities of the strings layer, or an empty list when the drawing has no such
    // layer.
    auto cordes = [](const char* nb) {
        const auto v = dessin_touche_vectoriel(avec({{cle::nb_cordes, nb}}), Q("Essai"));
        EXPECT_TRUE(v.has_value());
        for (const CalqueVectoriel& c : v->calques)
            if (c.nom == k_calque_cordes)
                return c.entites;
        return std::vector<EntiteVectorielle>();
    };
    const auto une = cordes("1");
    ASSERT_EQ(une.size(), 1u);
    // A single string runs along the centre line, x = 0, starting at the nut.
    EXPECT_EQ(une[0].points[0], QPointF(0, 0));
    EXPECT_EQ(une[0].points[1].x(), 0);
    // A zero or negative count draws no string; 1e12 is clamped to k_cordes_dessinees_max.
    EXPECT_TRUE(cordes("0").empty());
    EXPECT_TRUE(cordes("-4").empty());
    EXPECT_EQ(cordes("1e12").size(), size_t(k_cordes_dessinees_max));
}

TEST_F(ExportTouche, DessinImpossibleRefuseSansToucherAuFichier)
{
    const QString chemin = tmp_.fichier(Q("touche.svg"));
    // A valid file is written first, so each refused export can be shown to leave its bytes
    // untouched.
    ASSERT_TRUE(exporte_touche(DefinitionTouche(), chemin, FormatExportTouche::svg));
    const QByteArray avant = lit_octets(chemin);
    const struct {
        QString cle;
        const char* texte;
    } cas[] = {{cle::diapason, "0"},        {cle::diapason, "abc"},      {cle::diapason, "-650"},
               {cle::diapason, "1e300"},    {cle::diviseur, "0"},        {cle::nb_frettes, "-1"},
               {cle::largeur_sillet, "-80"}, {cle::entraxe_pont, "1e200"}};
    for (const auto& c : cas) {
        DefinitionTouche d;
        d.fixe(c.cle, Q(c.texte));
        for (FormatExportTouche format : {FormatExportTouche::svg, FormatExportTouche::dxf}) {
            const ResultatSauvegarde r = exporte_touche(d, chemin, format);
            EXPECT_FALSE(r) << c.cle.toStdString() << " " << c.texte;
            EXPECT_FALSE(r.erreur.isEmpty());
        }
        // After both formats have been refused, the earlier file must be unchanged.
        EXPECT_EQ(lit_octets(chemin), avant) << c.texte;
    }
    // A file that cannot be written: told, and the folder in its place left alone.
    const QString dossier = tmp_.fichier(Q("pris.dxf"));
    // A folder takes the place of the target file, so opening it for writing fails.
    ASSERT_TRUE(QDir().mkpath(dossier));
    const ResultatSauvegarde r = exporte_touche(DefinitionTouche(), dossier, FormatExportTouche::dxf);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.erreur.isEmpty());
    // The failed export must not remove or replace the folder.
    EXPECT_TRUE(QFileInfo(dossier).isDir());
}
