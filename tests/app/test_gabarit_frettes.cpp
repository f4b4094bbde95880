// The full-size fret template: its lines, straight or fanned, and the printed sheets of the
// tiled printing measured with a ruler:
// nut to fret 12 and nut to the last fret on the assembled sheets, and the check bar.
#include "gabarit_frettes.h"
#include "imprimante.h"
#include "plan_impression.h"
#include "outils_pdf.h"
#include "outils_test.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

using namespace kvn;

namespace {

std::vector<const TraitGabarit*> traits(const Gabarit& g, TraitGabarit::Sorte s)
{
    std::vector<const TraitGabarit*> r;
    for (const TraitGabarit& t : g.traits)
        if (t.sorte == s)
            r.push_back(&t);
    return r;
}

DefinitionTouche neck(double diapason, int frettes)
{
    DefinitionTouche d;
    d.fixe(cle::diapason, QString::number(diapason));
    d.fixe(cle::nb_frettes, QString::number(frettes));
    return d;
}

} // namespace

TEST(GabaritFrettes, LignesDeLaTouche)
{
    const DefinitionTouche d;   // 863,6 mm, 24 frets, divisor 17,835
    const std::optional<Gabarit> g = gabarit_frettes(d, QStringLiteral("basse"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->frettes, 24);
    const auto frettes = traits(*g, TraitGabarit::Sorte::frette);
    ASSERT_EQ(frettes.size(), 24u);
    for (int i = 1; i <= 24; ++i) {
        SCOPED_TRACE(i);
        const TraitGabarit& t = *frettes[size_t(i - 1)];
        EXPECT_DOUBLE_EQ(t.a.y(), distance_from_nut(d, 863.6, i));
        EXPECT_DOUBLE_EQ(t.b.y(), t.a.y());
        EXPECT_NEAR(std::fabs(t.b.x() - t.a.x()), *getlargeur_toucheAt(d, i), 1e-9);
        EXPECT_DOUBLE_EQ(t.epaisseur, 0.2);
    }
    EXPECT_DOUBLE_EQ(distance_from_nut(d, 863.6, 12), 431.4915);
    const auto sillet = traits(*g, TraitGabarit::Sorte::sillet);
    ASSERT_EQ(sillet.size(), 1u);
    EXPECT_DOUBLE_EQ(sillet[0]->a.y(), 0);
    EXPECT_NEAR(std::fabs(sillet[0]->b.x() - sillet[0]->a.x()), 47.62, 1e-9);
    const auto fin = traits(*g, TraitGabarit::Sorte::fin);
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_DOUBLE_EQ(fin[0]->a.y(), distance_from_nut(d, 863.6, 25));
    EXPECT_DOUBLE_EQ(g->longueur, fin[0]->a.y());
    EXPECT_EQ(traits(*g, TraitGabarit::Sorte::contour).size(), 2u);
    const auto axe = traits(*g, TraitGabarit::Sorte::axe);
    ASSERT_EQ(axe.size(), 1u);
    EXPECT_DOUBLE_EQ(axe[0]->a.x(), 0);
    // Each fret carries its number left of the fingerboard; the nut and the end their names.
    QStringList textes;
    for (const TexteGabarit& t : g->textes)
        textes << t.texte;
    EXPECT_EQ(textes.mid(0, 3), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(textes.contains(QStringLiteral("24")));
    EXPECT_TRUE(textes.contains(QStringLiteral("Sillet")));
    EXPECT_TRUE(textes.contains(QStringLiteral("Fin de touche")));
    EXPECT_LT(g->textes[11].ancre.x(), frettes[11]->a.x());
    EXPECT_TRUE(g->limites.contains(QRectF(-40, 0, 80, g->longueur)));
}

TEST(GabaritFrettes, RefuseUneToucheSansLongueur)
{
    const struct {
        const char* cle;
        const char* texte;
    } cas[] = {{"txtdiviseurfrettes", "0"}, {"txtdiapason", "-650"}, {"txtdiapason", "abc"}, {"txtdiapason", "1e300"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        DefinitionTouche d;
        d.fixe(QString::fromLatin1(c.cle), QString::fromLatin1(c.texte));
        QString erreur;
        EXPECT_FALSE(gabarit_frettes(d, QStringLiteral("x"), &erreur));
        EXPECT_FALSE(erreur.isEmpty());
    }
}

TEST(GabaritFrettes, OrientationQuiDemandeMoinsDeFeuilles)
{
    Gabarit long_;
    long_.limites = QRectF(-60, -3, 120, 500);
    EXPECT_EQ(orientation_gabarit(long_, papier_a4), orientation_portrait);
    Gabarit large;
    large.limites = QRectF(-130, -3, 260, 150);
    EXPECT_EQ(orientation_gabarit(large, papier_a4), orientation_paysage);
    EXPECT_EQ(orientation_gabarit(large, papier_a3), orientation_portrait);
}

// ---- the printed sheets, measured ---------------------------------------------------------

namespace {
constexpr int k_ppp = 300;
constexpr double k_px_mm = k_ppp / 25.4;

// The centre of the dark line crossing the column x near y (page pixels), weighted by its
// darkness; NaN when no line is within the search window.
double centre_ligne_horizontale(const QImage& page, double x, double y, double fenetre)
{
    double somme = 0, poids = 0;
    for (int py = int(y - fenetre); py <= int(y + fenetre); ++py) {
        if (py < 0 || py >= page.height())
            continue;
        const double noir = 255 - qGray(page.pixel(int(x), py));
        if (noir > 128) {
            somme += noir * (py + 0.5);
            poids += noir;
        }
    }
    return poids > 0 ? somme / poids : qQNaN();
}

double centre_ligne_verticale(const QImage& page, double x, double y, double fenetre)
{
    double somme = 0, poids = 0;
    for (int px = int(x - fenetre); px <= int(x + fenetre); ++px) {
        if (px < 0 || px >= page.width())
            continue;
        const double noir = 255 - qGray(page.pixel(px, int(y)));
        if (noir > 128) {
            somme += noir * (px + 0.5);
            poids += noir;
        }
    }
    return poids > 0 ? somme / poids : qQNaN();
}

struct Impression {
    QTemporaryDir dir;
    QString pdf;
    PlanImpression plan;
    explicit Impression(const Gabarit& g)
    {
        pdf = dir.filePath(QStringLiteral("gabarit.pdf"));
        DestinationImpression& dest = destination_impression();
        const DestinationImpression avant = dest;
        dest.pdf_force = pdf;
        dest.marges_pdf_mm = QMarginsF(k_marge_mm, k_marge_mm, k_marge_mm, k_marge_mm);   // a printer's margins: the scale must not follow them
        {
            Imprimante imp;
            imp.fixe_taille_papier(papier_a4);
            imp.fixe_orientation(orientation_portrait);
            plan = plan_gabarit(g, imp);
            EXPECT_TRUE(imprime_gabarit(imp, g));
            EXPECT_TRUE(imp.termine());
        }
        dest = avant;
    }
    static constexpr double k_marge_mm = 5;
    // Where a template point falls on a sheet's page (pixels of the whole sheet), as planned.
    QPointF sur_page(const FeuillePlan& f, QPointF p) const
    {
        return plan.vers_page(f, p) / 1440.0 * k_ppp + QPointF(k_marge_mm, k_marge_mm) * k_px_mm;
    }
};
} // namespace

// The y of a template line where it crosses the column x.
double y_a(const TraitGabarit& t, double x)
{
    const double dx = t.b.x() - t.a.x();
    return dx == 0 ? t.a.y() : t.a.y() + (x - t.a.x()) * (t.b.y() - t.a.y()) / dx;
}

TEST(GabaritFrettes, FeuillesAssembleesEnTailleReelle)
{
    if (!test::outils_pdf_presents())
        GTEST_SKIP() << "pdftoppm absent";
    const struct {
        double diapason, grave, perpendiculaire;
        int frettes;
    } cas[] = {{863.6, 0, 0, 24}, {650, 0, 0, 22}, {648, 686, 8, 24}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.grave);
        DefinitionTouche d = neck(c.diapason, c.frettes);
        if (c.grave > 0) {
            d.fixe(cle::diapason_grave, QString::number(c.grave));
            d.fixe(cle::frette_perpendiculaire, QString::number(c.perpendiculaire));
            d.fixe(cle::nb_cordes, QStringLiteral("6"));
        }
        const std::optional<Gabarit> g = gabarit_frettes(d, QStringLiteral("essai"));
        ASSERT_TRUE(g);
        const Impression imp(*g);
        ASSERT_TRUE(imp.plan.imprimable());
        const std::vector<FeuillePlan>& feuilles = imp.plan.feuilles;
        ASSERT_EQ(imp.plan.colonnes, 1);
        ASSERT_GE(imp.plan.rangees, 2);
        ASSERT_EQ(test::pages_pdf(imp.pdf), int(feuilles.size()) + 1);   // the plan first
        std::vector<QImage> pages;
        for (const FeuillePlan& f : feuilles)
            pages.push_back(test::page_pdf(imp.pdf, f.numero + 1, k_ppp));

        // Measured lines are looked for within 2 mm of where they should be; the distances
        // come from the pixels only, sheet to sheet through the crosses they share.
        const double fenetre = 2 * k_px_mm;
        const double x_mesure = 3;   // mm right of the centre line: only fret lines cross there
        auto mesure = [&](size_t i, QPointF p) {
            const QPointF attendu = imp.sur_page(feuilles[i], p);
            return centre_ligne_horizontale(pages[i], attendu.x(), attendu.y(), fenetre);
        };
        // A cross's horizontal arm, 2 mm beside its centre.
        auto mesure_croix = [&](size_t i, QPointF croix) { return mesure(i, croix + QPointF(2, 0)); };
        auto croix_commune = [&](size_t i) {
            for (const QPointF& c : imp.plan.croix)
                if (feuilles[i].visible.contains(c) && feuilles[i + 1].visible.contains(c))
                    return c;
            return QPointF(qQNaN(), qQNaN());
        };
        // The sheet where a point lies farthest from the edges (clear of the label lines and
        // of the check bar in the overlaps).
        auto feuille_de = [&](double y) {
            size_t meilleure = 0;
            double ecart = -1e9;
            for (size_t i = 0; i < feuilles.size(); ++i) {
                const double e = std::min(y - feuilles[i].visible.top(), feuilles[i].visible.bottom() - y);
                if (e > ecart) {
                    ecart = e;
                    meilleure = i;
                }
            }
            return meilleure;
        };
        // Distance (mm) from the nut's line to the line at y, across the sheets, in the column.
        auto distance_assemblee = [&](double y_sillet, double y) {
            size_t i = feuille_de(y_sillet);
            double cumul = -mesure(i, QPointF(x_mesure, y_sillet));
            for (const size_t fin = feuille_de(y); i < fin; ++i) {
                const QPointF c = croix_commune(i);
                cumul += mesure_croix(i, c) - mesure_croix(i + 1, c);
            }
            cumul += mesure(i, QPointF(x_mesure, y));
            return cumul / k_px_mm;
        };
        const auto frettes = traits(*g, TraitGabarit::Sorte::frette);
        const double y_sillet = y_a(*traits(*g, TraitGabarit::Sorte::sillet)[0], x_mesure);
        for (const int n : {12, c.frettes}) {
            SCOPED_TRACE(n);
            const double y = y_a(*frettes[size_t(n - 1)], x_mesure);
            if (c.grave == 0) {
                EXPECT_DOUBLE_EQ(y - y_sillet, distance_from_nut(d, c.diapason, n));
            }
            EXPECT_NEAR(distance_assemblee(y_sillet, y), y - y_sillet, 0.2);
        }
        // The check bar measures 10 cm between its end ticks (read 3 mm above the bar, where
        // only the centimetre ticks reach).
        const QLineF barre = feuilles[0].barre.barre;
        const double marge = Impression::k_marge_mm * k_px_mm;
        const double y_barre = (barre.y1() - 3 * k_twips_par_mm) / 1440 * k_ppp + marge;
        const double gauche = centre_ligne_verticale(pages[0], barre.x1() / 1440 * k_ppp + marge, y_barre, fenetre);
        const double droite = centre_ligne_verticale(pages[0], barre.x2() / 1440 * k_ppp + marge, y_barre, fenetre);
        EXPECT_NEAR((droite - gauche) / k_px_mm, 100, 0.2);
        // Fret lines 0.2 mm wide (one pixel of rounding each side), measured on a square one.
        if (c.grave == 0) {
            const QPointF f1 = imp.sur_page(feuilles[0], QPointF(x_mesure, frettes[0]->a.y()));
            int epaisseur = 0;
            for (int py = int(f1.y() - fenetre); py <= int(f1.y() + fenetre); ++py)
                epaisseur += qGray(pages[0].pixel(int(f1.x()), py)) < 128;
            EXPECT_NEAR(epaisseur / k_px_mm, 0.2, 1.0 / k_px_mm + 0.01);
        }
    }
}

// Fanned frets: the perpendicular fret is square to the centre line, the others lean the
// same way, more the farther they are; the nut and the end lean too.
TEST(GabaritFrettes, FrettesEnEventail)
{
    DefinitionTouche d = neck(648, 24);
    d.fixe(cle::diapason_grave, QStringLiteral("686"));
    d.fixe(cle::frette_perpendiculaire, QStringLiteral("8"));
    d.fixe(cle::nb_cordes, QStringLiteral("6"));
    const std::optional<Gabarit> g = gabarit_frettes(d, QStringLiteral("eventail"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->frettes, 24);
    const auto frettes = traits(*g, TraitGabarit::Sorte::frette);
    ASSERT_EQ(frettes.size(), 24u);
    auto pente = [](const TraitGabarit& t) { return (t.b.y() - t.a.y()) / (t.b.x() - t.a.x()); };
    EXPECT_NEAR(pente(*frettes[7]), 0, 1e-12);
    EXPECT_GT(std::fabs(pente(*traits(*g, TraitGabarit::Sorte::sillet)[0])), std::fabs(pente(*frettes[0])));
    EXPECT_LT(pente(*frettes[0]) * pente(*frettes[23]), 0);   // on both sides of fret 8
    EXPECT_GT(std::fabs(pente(*traits(*g, TraitGabarit::Sorte::fin)[0])), std::fabs(pente(*frettes[23])));
    // Numbers at the bass end of each fret.
    EXPECT_LT(g->textes[7].ancre.x(), frettes[7]->a.x());
}
