// The plan of a full-size printout, as plain numbers: sheets, grid, crosses, check bar, and
// the sheet counts of the two orientations.
#include "plan_impression.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace kvn;

namespace {
constexpr double k_twips_cm = 1440.0 / 2.54;

MesurePage page_a4(bool paysage, double marge_mm = 5)
{
    MesurePage m;
    const double l = paysage ? 297 : 210, h = paysage ? 210 : 297;
    m.gauche = m.haut = marge_mm * k_twips_par_mm;
    m.largeur_imprimable = (l - 2 * marge_mm) * k_twips_par_mm;
    m.hauteur_imprimable = (h - 2 * marge_mm) * k_twips_par_mm;
    m.largeur_papier = l * k_twips_par_mm;
    m.hauteur_papier = h * k_twips_par_mm;
    return m;
}

// A template in millimetres (10 units per cm), with the factors that print it true to size.
DemandePlan demande(double largeur_mm, double hauteur_mm, bool paysage = false, AidesAssemblage aides = {true, true, true})
{
    DemandePlan d;
    d.page = page_a4(paysage);
    d.zone = ordonne_zone(0, 0, largeur_mm, hauteur_mm);
    d.unites_par_cm = 10;
    d.rectifx = d.page.largeur_papier / d.page.largeur_imprimable;
    d.rectify = d.page.hauteur_papier / d.page.hauteur_imprimable;
    d.quadrillage = true;
    d.aides = aides;
    return d;
}

int feuilles_montrant(const PlanImpression& p, const QPointF& objet)
{
    int n = 0;
    for (const FeuillePlan& f : p.feuilles)
        if (f.visible.contains(objet))
            ++n;
    return n;
}
} // namespace

TEST(PlanImpression, FeuillesNumeroteesDansLOrdreEtVisibles)
{
    const PlanImpression p = calcule_plan(demande(1000, 562.4));
    ASSERT_TRUE(p.imprimable()) << p.refus.toStdString();
    EXPECT_EQ(double(p.feuilles.size()), p.nombre_feuilles);
    EXPECT_EQ(int(p.feuilles.size()), p.colonnes * p.rangees);
    for (std::size_t i = 0; i < p.feuilles.size(); ++i) {
        const FeuillePlan& f = p.feuilles[i];
        EXPECT_EQ(f.numero, int(i) + 1);
        EXPECT_EQ(f.colonne, int(i) / p.rangees);   // down each column first
        // One object millimetre is one paper millimetre with these factors.
        EXPECT_NEAR(p.echelle_x(), k_twips_par_mm, 1e-6);
        EXPECT_NEAR(p.vers_page(f, f.visible.bottomRight()).x(), p.geometrie.largeur_imprimable, 1e-6);
        EXPECT_NEAR(p.vers_objet(f, QPointF(1000, 2000)).x(), f.tuile.left() + 1000 / k_twips_par_mm, 1e-9);
    }
    // Every point of the zone is on the printable part of some sheet.
    for (double x = 0; x < 1000; x += 7.3)
        for (double y = 0; y < 562.4; y += 6.1)
            ASSERT_GE(feuilles_montrant(p, {x, y}), 1) << x << " " << y;
}

// Crosses sit where sheets overlap: each shows on at least two sheets, at the same point of
// the object, so the sheets line up when the crosses are laid on one another.
TEST(PlanImpression, CroixVisiblesSurLesFeuillesVoisines)
{
    struct Cas {
        double l, h;
        bool paysage;
        int croix_mini;
    };
    const Cas cas[] = {{1000, 562.4, false, 8}, {380, 150, false, 2}, {150, 600, true, 2}, {150, 200, false, 0}};
    for (const Cas& c : cas) {
        const PlanImpression p = calcule_plan(demande(c.l, c.h, c.paysage));
        ASSERT_TRUE(p.imprimable());
        EXPECT_GE(int(p.croix.size()), c.croix_mini) << c.l;
        if (p.feuilles.size() == 1) {
            EXPECT_TRUE(p.croix.empty());
        }
        for (const QPointF& croix : p.croix)
            EXPECT_GE(feuilles_montrant(p, croix), 2) << c.l << " " << croix.x() << " " << croix.y();
        for (const FeuillePlan& f : p.feuilles)
            for (const QPointF& centre : f.croix) {
                const QPointF objet = p.vers_objet(f, centre);
                bool connue = false;
                for (const QPointF& croix : p.croix)
                    connue = connue || QLineF(objet, croix).length() < 1e-6;
                EXPECT_TRUE(connue);
                EXPECT_GE(centre.x(), 0);
                EXPECT_LE(centre.x(), p.geometrie.largeur_imprimable);
            }
    }
    // One sheet has nothing to assemble: no plan page either.
    EXPECT_FALSE(calcule_plan(demande(150, 200)).aides.plan);
    EXPECT_TRUE(calcule_plan(demande(380, 150)).aides.plan);
    // Without the choice, none.
    EXPECT_TRUE(calcule_plan(demande(1000, 562.4, false, {true, true, false})).croix.empty());
}

// The bar is 10 cm of the object: 100 mm of paper with exact factors, 100 mm ÷ factor error
// otherwise; it lies in the band the next row covers, inside the printable area.
TEST(PlanImpression, BarreDeControleDansLaBande)
{
    for (const double erreur : {1.0, 1.02, 0.97}) {
        DemandePlan d = demande(1000, 562.4);
        d.rectifx *= erreur;
        d.rectify *= erreur;
        const PlanImpression p = calcule_plan(d);
        ASSERT_TRUE(p.imprimable());
        for (const FeuillePlan& f : p.feuilles) {
            ASSERT_TRUE(f.avec_barre);
            const BarreControle& b = f.barre;
            EXPECT_NEAR(b.barre.length(), 100 * k_twips_par_mm / erreur, 1e-6) << erreur;
            EXPECT_EQ(b.graduations.size(), 101u);
            EXPECT_NEAR(b.graduations[10].x1() - b.graduations[0].x1(), b.barre.length() / 10, 1e-6);
            EXPECT_GT(b.graduations[10].length(), b.graduations[5].length());
            EXPECT_GT(b.graduations[5].length(), b.graduations[1].length());
            EXPECT_GE(b.fond.left(), 0);
            EXPECT_LE(b.fond.right(), p.geometrie.largeur_imprimable);
            EXPECT_LE(b.fond.bottom(), p.geometrie.hauteur_imprimable);
            // Below where the next row starts on this sheet.
            EXPECT_GT(b.barre.y1(), p.geometrie.pas_y * p.echelle_y());
            EXPECT_TRUE(b.fond.contains(QPointF(b.texte.x(), b.texte.y() + 1)));
        }
    }
    EXPECT_FALSE(calcule_plan(demande(1000, 562.4, false, {true, false, true})).feuilles.front().avec_barre);
}

// The same zone counted for both orientations: a wide zone needs fewer sheets in landscape,
// a tall one in portrait; a wide zone a little taller than a landscape step is fewer sheets in
// portrait.
TEST(PlanImpression, FeuillesSelonLOrientation)
{
    struct Cas {
        double l, h;
        bool paysage_moins;
    };
    const Cas cas[] = {{1000, 180, true}, {180, 1000, false}, {700, 170, true}, {560, 190, false}};
    for (const Cas& c : cas) {
        const DemandePlan p = demande(c.l, c.h, false), q = demande(c.l, c.h, true);
        const double portrait = compte_feuilles(p.zone, 10, p.rectifx, p.rectify, p.page);
        const double paysage = compte_feuilles(q.zone, 10, q.rectifx, q.rectify, q.page);
        EXPECT_EQ(portrait, calcule_plan(p).nombre_feuilles);
        EXPECT_GT(portrait, 0);
        EXPECT_GT(paysage, 0);
        EXPECT_EQ(paysage < portrait, c.paysage_moins) << c.l << " " << portrait << " " << paysage;
    }
    // A zone or scale that cannot print counts 0.
    const DemandePlan d = demande(100, 100);
    EXPECT_EQ(compte_feuilles(ordonne_zone(0, 0, 0, 50), 10, 1, 1, d.page), 0);
    EXPECT_EQ(compte_feuilles(d.zone, 0, 1, 1, d.page), 0);
}

// The grid lines land on the sheet where their centimetre is, whole values labelled.
TEST(PlanImpression, GrilleDeLaFeuille)
{
    DemandePlan d = demande(300, 200);
    d.centrex = 50;   // 0 at 5 cm from the zone's left edge
    d.centrey = 20;
    const PlanImpression p = calcule_plan(d);
    ASSERT_TRUE(p.imprimable());
    const FeuillePlan& f = p.feuilles.front();
    ASSERT_FALSE(f.verticales.empty());
    for (const TraitPlan& t : f.verticales) {
        EXPECT_NEAR(t.objet, 50 + 10 * t.valeur, 1e-9);
        EXPECT_NEAR(t.position, p.vers_page(f, {t.objet, 0}).x(), 1e-6);
        EXPECT_EQ(t.etiquette, std::floor(t.valeur) == t.valeur);
        EXPECT_EQ(t.largeur, t.etiquette ? 6 : 1);
    }
    for (const TraitPlan& t : f.horizontales)
        EXPECT_NEAR(t.objet, 20 + 10 * t.valeur, 1e-9);
    d.quadrillage = false;
    EXPECT_TRUE(calcule_plan(d).feuilles.front().verticales.empty());
}

TEST(PlanImpression, Refus)
{
    DemandePlan d = demande(100, 100);
    d.unites_par_cm = 0;
    EXPECT_TRUE(calcule_plan(d).refus.contains(QStringLiteral("échelle")));
    d = demande(0, 100);
    EXPECT_TRUE(calcule_plan(d).refus.contains(QStringLiteral("Rien à imprimer")));
    d = demande(1e7, 1e7);
    const PlanImpression p = calcule_plan(d);
    EXPECT_TRUE(p.refus.isEmpty());
    EXPECT_GT(p.nombre_feuilles, k_feuilles_maxi);
    EXPECT_TRUE(p.feuilles.empty());
    EXPECT_FALSE(p.imprimable());
}
