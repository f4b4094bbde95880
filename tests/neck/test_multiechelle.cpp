// Fanned frets: each string's own scale, the perpendicular fret, the fret lines extended to
// the fingerboard edges, and the single-scale neck answered by the same geometry.
#include "export_touche.h"
#include "fichier_touche.h"
#include "multiechelle.h"
#include "outils_test.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace kvn;

namespace {
DefinitionTouche avec(std::initializer_list<std::pair<QString, QString>> valeurs)
{
    DefinitionTouche d;
    for (const auto& [c, v] : valeurs)
        d.fixe(c, v);
    return d;
}

// A 6-string 648/686 mm neck, fret 8 square to the centre line, equal temperament.
DefinitionTouche six_cordes(const QString& perpendiculaire = QStringLiteral("8"))
{
    return avec({{cle::diapason, QStringLiteral("648")},
                 {cle::diapason_grave, QStringLiteral("686")},
                 {cle::frette_perpendiculaire, perpendiculaire},
                 {cle::diviseur, QString::number(diviseur_temperament_egal(), 'g', 17)},
                 {cle::nb_cordes, QStringLiteral("6")},
                 {cle::nb_frettes, QStringLiteral("24")},
                 {cle::entraxe_sillet, QStringLiteral("35")},
                 {cle::entraxe_pont, QStringLiteral("52,5")},
                 {cle::largeur_sillet, QStringLiteral("43")}});
}

// Distance of p from the infinite line l.
double hors_ligne(QPointF p, const QLineF& l)
{
    const QPointF u = l.p2() - l.p1();
    return std::fabs(u.x() * (p.y() - l.y1()) - u.y() * (p.x() - l.x1())) / std::hypot(u.x(), u.y());
}
} // namespace

TEST(Multiechelle, QuandLeMancheEstMultiDiapason)
{
    const struct { const char* grave; bool multi; } cas[] = {
        {"", false}, {"abc", false}, {"0", false}, {"-686", false}, {"648", false}, {"648,0", false},
        {"686", true}, {"600", true}, {"686.5", true},
    };
    for (const auto& c : cas) {
        const DefinitionTouche d = avec({{cle::diapason, QStringLiteral("648")}, {cle::diapason_grave, QString::fromUtf8(c.grave)}});
        EXPECT_EQ(est_multiechelle(d), c.multi) << c.grave;
    }
    EXPECT_FALSE(est_multiechelle(DefinitionTouche()));
}

TEST(Multiechelle, TemperamentEgalExactSurChaqueCorde)
{
    EXPECT_NEAR(diviseur_temperament_egal(), 17.817153745105756, 1e-12);
    const auto t = touche_multiechelle(six_cordes());
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->multiechelle);
    ASSERT_EQ(t->frettes.size(), 26u);   // nut, 24 frets, end of the fingerboard
    EXPECT_EQ(t->nombre_frettes(), 24);
    for (int n : {0, 1, 5, 12, 19, 24, 25}) {
        const FretteMultiechelle& f = t->frettes[n];
        EXPECT_EQ(f.numero, n);
        const double part = 1 - std::exp2(-n / 12.0);
        EXPECT_NEAR(f.distance_aigu, 648 * part, 1e-9) << n;
        EXPECT_NEAR(f.distance_grave, 686 * part, 1e-9) << n;
        // The points lie on their strings at those distances from the nut points.
        EXPECT_NEAR(QLineF(t->cordes.back().p1(), f.aigu).length(), f.distance_aigu, 1e-9) << n;
        EXPECT_NEAR(QLineF(t->cordes.front().p1(), f.grave).length(), f.distance_grave, 1e-9) << n;
    }
    EXPECT_NEAR(t->frettes[12].distance_aigu, 324, 1e-9);
    EXPECT_NEAR(t->frettes[12].distance_grave, 343, 1e-9);
}

TEST(Multiechelle, CordesInterpoleesEtSilletSurLAxe)
{
    const auto t = touche_multiechelle(six_cordes());
    ASSERT_TRUE(t);
    ASSERT_EQ(t->cordes.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(t->cordes[k].length(), 686 + (648 - 686) * k / 5.0, 1e-9) << k;
    // Bass on the left, the outer strings at the nut and bridge spans.
    EXPECT_NEAR(t->cordes.front().x1(), -17.5, 1e-12);
    EXPECT_NEAR(t->cordes.back().x1(), 17.5, 1e-12);
    EXPECT_NEAR(t->cordes.front().x2(), -26.25, 1e-12);
    EXPECT_NEAR(t->cordes.back().x2(), 26.25, 1e-12);
    // The nut line crosses the centre line at the origin; the bass end is nearer the head.
    EXPECT_NEAR(t->sillet().y_axe(), 0, 1e-9);
    EXPECT_LT(t->sillet().grave.y(), t->sillet().aigu.y());
    EXPECT_GT(t->fin().grave.y(), t->fin().aigu.y());
}

TEST(Multiechelle, DecalageNulALaFrettePerpendiculaire)
{
    const struct { const char* p; int frette_nulle; } cas[] = {{"8", 8}, {"0", 0}, {"12", 12}, {"7", 7}};
    for (const auto& c : cas) {
        const auto t = touche_multiechelle(six_cordes(QString::fromUtf8(c.p)));
        ASSERT_TRUE(t) << c.p;
        EXPECT_NEAR(t->frettes[c.frette_nulle].decalage, 0, 1e-9) << c.p;
        // Every string's point of that fret on the same line square to the centre line.
        const double part = 1 - std::exp2(-c.frette_nulle / 12.0);
        for (const QLineF& corde : t->cordes)
            EXPECT_NEAR(corde.pointAt(part).y(), t->frettes[c.frette_nulle].aigu.y(), 1e-9) << c.p;
        // The offset grows from the nut (bass ahead) to the end (bass behind).
        for (size_t i = 1; i < t->frettes.size(); ++i)
            EXPECT_GT(t->frettes[i].decalage, t->frettes[i - 1].decalage) << c.p << " " << i;
    }
    // A fractional perpendicular fret: between the two frets.
    const auto t = touche_multiechelle(six_cordes(QStringLiteral("7,5")));
    ASSERT_TRUE(t);
    EXPECT_LT(t->frettes[7].decalage, 0);
    EXPECT_GT(t->frettes[8].decalage, 0);
    EXPECT_EQ(t->frette_perpendiculaire, 7.5);
}

TEST(Multiechelle, FrettesProlongeesJusquAuxBords)
{
    const auto t = touche_multiechelle(six_cordes());
    ASSERT_TRUE(t);
    for (const FretteMultiechelle& f : t->frettes) {
        EXPECT_NEAR(hors_ligne(f.gauche, t->bord_grave), 0, 1e-9) << f.numero;
        EXPECT_NEAR(hors_ligne(f.droite, t->bord_aigu), 0, 1e-9) << f.numero;
        EXPECT_NEAR(hors_ligne(f.gauche, QLineF(f.grave, f.aigu)), 0, 1e-9) << f.numero;
        EXPECT_NEAR(hors_ligne(f.droite, QLineF(f.grave, f.aigu)), 0, 1e-9) << f.numero;
        EXPECT_LT(f.gauche.x(), f.grave.x());
        EXPECT_GT(f.droite.x(), f.aigu.x());
    }
    // The edges run 4 mm (half of width minus span at the nut) outside the outer strings.
    EXPECT_NEAR(hors_ligne(t->cordes.front().p1() - QPointF(4, 0), t->bord_grave), 0, 1e-9);
}

TEST(Multiechelle, UnSeulDiapasonCommeLeCalculateur)
{
    const DefinitionTouche d;   // 863,6 mm, divisor 17,835, 24 frets
    const auto t = touche_multiechelle(d);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->multiechelle);
    ASSERT_EQ(t->frettes.size(), 26u);
    for (const FretteMultiechelle& f : t->frettes) {
        const double y = distance_from_nut(d, 863.6, f.numero);
        EXPECT_EQ(f.distance_aigu, y);
        EXPECT_EQ(f.distance_grave, y);
        EXPECT_EQ(f.decalage, 0);
        EXPECT_NEAR(f.gauche.y(), y, 1e-9);
        EXPECT_NEAR(f.droite.x() - f.gauche.x(), *largeur_a_distance(d, y), 1e-9) << f.numero;
    }
    EXPECT_NEAR(t->frettes[12].distance_aigu, 431.4915, 1e-9);
}

TEST(Multiechelle, ValeursInutilisablesRefusees)
{
    const struct { QString cle; const char* texte; } cas[] = {
        {cle::diviseur, "0,5"}, {cle::diviseur, "1"}, {cle::diviseur, "abc"}, {cle::nb_cordes, "1"},
        {cle::nb_cordes, ""}, {cle::frette_perpendiculaire, "-1"}, {cle::diapason_grave, "1e6"},
        {cle::diapason, "-648"}, {cle::largeur_sillet, "0"}, {cle::entraxe_pont, "5000"},
    };
    for (const auto& c : cas) {
        DefinitionTouche d = six_cordes();
        d.fixe(c.cle, QString::fromUtf8(c.texte));
        QString erreur;
        EXPECT_FALSE(touche_multiechelle(d, &erreur)) << c.cle.toStdString() << " " << c.texte;
        EXPECT_FALSE(erreur.isEmpty()) << c.cle.toStdString() << " " << c.texte;
    }
    // Far too many frets: capped, and the geometry stays finite.
    DefinitionTouche d = six_cordes();
    d.fixe(cle::nb_frettes, QStringLiteral("1e9"));
    const auto t = touche_multiechelle(d);
    ASSERT_TRUE(t);
    EXPECT_LE(t->nombre_frettes(), 200);
    EXPECT_TRUE(std::isfinite(t->fin().gauche.y()) && std::isfinite(t->fin().droite.y()));
}

TEST(Multiechelle, FichierEcritLesChampsSeulementPourUnMancheMultiDiapason)
{
    // Single scale: the 23 lines as always, whatever the fanned-fret fields hold.
    DefinitionTouche simple;
    simple.fixe(cle::frette_perpendiculaire, QStringLiteral("5"));
    const QByteArray octets = octets_touche(simple);
    EXPECT_EQ(octets.count('\n'), 23);
    EXPECT_FALSE(octets.contains("grave") || octets.contains("perpendiculaire"));

    // Multiscale: the three fields after them, read back to the same definition.
    DefinitionTouche multi = six_cordes();
    multi.fixe(cle::diapason_grave_pouces, QStringLiteral("27,007874015748"));
    const QByteArray m = octets_touche(multi);
    EXPECT_EQ(m.count('\n'), 26);
    EXPECT_TRUE(m.startsWith(octets_touche(simple).left(octets_touche(simple).indexOf('\n'))));
    EXPECT_TRUE(m.endsWith("txtdiapasongravepouces=27,007874015748\r\ntxtdiapasongrave=686\r\ntxtfretteperpendiculaire=8\r\n"));
    test::DossierAppliTemporaire tmp;
    const QString chemin = tmp.fichier(QStringLiteral("eventail.tch"));
    ASSERT_TRUE(ecrit_touche(chemin, multi));
    const auto lignes = lit_touche(chemin);
    ASSERT_TRUE(lignes);
    const auto relue = definition_lue(*lignes, DefinitionTouche());
    ASSERT_TRUE(relue);
    EXPECT_TRUE(*relue == multi);

    // An older single-scale file read over a fanned neck gives a single-scale neck again.
    const auto ancienne = definition_lue({{QStringLiteral("txtdiapason"), QStringLiteral("650")}}, multi);
    ASSERT_TRUE(ancienne);
    EXPECT_FALSE(est_multiechelle(*ancienne));
    EXPECT_EQ(ancienne->texte(cle::nb_cordes), QStringLiteral("6"));
    // Nothing known: not a neck definition.
    EXPECT_FALSE(definition_lue({{QStringLiteral("NbObjets"), QStringLiteral("2")}}, multi));
}

TEST(Multiechelle, ExportsTableauEtDessin)
{
    const DefinitionTouche d = six_cordes();
    const QStringList lignes = QString::fromUtf8(tableau_csv(d).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 25);
    const QStringList titres = lignes.first().split(separateur_csv());
    ASSERT_EQ(titres.size(), 4);
    EXPECT_TRUE(titres[1].contains(QStringLiteral("aigu")));
    EXPECT_TRUE(titres[2].contains(QStringLiteral("grave")));
    EXPECT_TRUE(titres[3].contains(QStringLiteral("Décalage")));
    EXPECT_EQ(lignes[12], QStringLiteral("12;324,0000;343,0000;%1").arg(texte_fiche(touche_multiechelle(d)->frettes[12].decalage)));
    EXPECT_TRUE(lignes[8].endsWith(QStringLiteral(";0,0000")));
    EXPECT_TRUE(lignes[1].contains(QStringLiteral(";-")));   // fret 1: the bass end ahead

    QString erreur;
    const auto v = dessin_touche_vectoriel(d, QStringLiteral("Eventail"), &erreur);
    ASSERT_TRUE(v) << erreur.toStdString();
    auto calque = [&](const QString& nom) -> const CalqueVectoriel& {
        for (const CalqueVectoriel& c : v->calques)
            if (c.nom == nom)
                return c;
        static const CalqueVectoriel vide;
        return vide;
    };
    ASSERT_EQ(calque(k_calque_frettes).entites.size(), 24u);
    EXPECT_EQ(calque(k_calque_cordes).entites.size(), 6u);
    // Fret 8 square to the centre line, the others slanted the right way.
    const auto& f8 = calque(k_calque_frettes).entites[7].points;
    EXPECT_NEAR(f8[0].y(), f8[1].y(), 1e-9);
    const auto& f1 = calque(k_calque_frettes).entites[0].points;
    EXPECT_LT(f1[0].y(), f1[1].y());   // bass (left) end nearer the nut
    // A neck that cannot be made is refused with its reason.
    DefinitionTouche une_corde = d;
    une_corde.fixe(cle::nb_cordes, QStringLiteral("1"));
    EXPECT_FALSE(dessin_touche_vectoriel(une_corde, QStringLiteral("x"), &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("2 cordes")));
}
