#include "gabarit_frettes.h"
#include "multiechelle.h"
#include "dessin_plan.h"
#include "feuille_composee.h"
#include "imprimante.h"
#include "plan_impression.h"
#include "texte.h"
#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace kvn {

namespace {
constexpr double k_ecart_numero_mm = 2.0;

QRectF englobe(const std::vector<TraitGabarit>& traits)
{
    QRectF r;
    for (const TraitGabarit& t : traits)
        r = r.united(QRectF(t.a, t.b).normalized().adjusted(-t.epaisseur, -t.epaisseur, t.epaisseur, t.epaisseur));
    return r;
}
} // namespace

std::optional<Gabarit> gabarit_frettes(const DefinitionTouche& d, const QString& titre, QString* erreur)
{
    const std::optional<ToucheMultiechelle> t = touche_multiechelle(d, erreur);
    if (!t)
        return std::nullopt;
    Gabarit g;
    g.titre = titre;
    const FretteMultiechelle& sillet = t->sillet();
    const FretteMultiechelle& fin = t->fin();
    g.traits.push_back({TraitGabarit::Sorte::contour, t->bord_grave.p1(), t->bord_grave.p2(), k_trait_contour_mm});
    g.traits.push_back({TraitGabarit::Sorte::contour, t->bord_aigu.p1(), t->bord_aigu.p2(), k_trait_contour_mm});
    g.traits.push_back({TraitGabarit::Sorte::sillet, sillet.gauche, sillet.droite, k_trait_frette_mm});
    for (size_t i = 1; i + 1 < t->frettes.size(); ++i) {
        const FretteMultiechelle& f = t->frettes[i];
        g.traits.push_back({TraitGabarit::Sorte::frette, f.gauche, f.droite, k_trait_frette_mm});
        // The number right-aligned before the bass end of its fret.
        g.textes.push_back({f.gauche - QPointF(k_ecart_numero_mm, 0), QString::number(f.numero), true});
    }
    g.frettes = t->nombre_frettes();
    g.traits.push_back({TraitGabarit::Sorte::fin, fin.gauche, fin.droite, k_trait_frette_mm});
    g.traits.push_back({TraitGabarit::Sorte::axe, QPointF(0, sillet.y_axe()), QPointF(0, fin.y_axe()), k_trait_axe_mm});
    g.textes.push_back({sillet.droite + QPointF(k_ecart_numero_mm, 0), QStringLiteral("Sillet"), false});
    g.textes.push_back({fin.droite + QPointF(k_ecart_numero_mm, 0), QStringLiteral("Fin de touche"), false});
    g.longueur = fin.y_axe() - sillet.y_axe();

    const QRectF dessin_mm = englobe(g.traits);
    if (!std::isfinite(dessin_mm.width()) || !std::isfinite(dessin_mm.height()) ||
        std::max({std::fabs(dessin_mm.left()), std::fabs(dessin_mm.right()), std::fabs(dessin_mm.top()),
                  std::fabs(dessin_mm.bottom())}) > k_limite_gabarit_mm) {
        if (erreur)
            *erreur = QStringLiteral("La touche dépasse %1 mm : vérifiez le diapason et les largeurs.")
                          .arg(texte_nombre(k_limite_gabarit_mm));
        return std::nullopt;
    }
    // Room for the numbers (right-aligned at the left of each fret) and the names (at the
    // right), and for the crosses across; little along the neck, where nothing is written.
    const double place_numeros = g.frettes > 0 ? k_ecart_numero_mm + 4 * k_hauteur_numero_mm : 0;
    const double place_noms = k_ecart_numero_mm + 8 * k_hauteur_numero_mm;
    g.limites = dessin_mm.adjusted(-k_bord_gabarit_mm - place_numeros, -k_bord_long_mm,
                                   k_bord_gabarit_mm + place_noms, k_bord_long_mm);
    return g;
}

// ---- printing -----------------------------------------------------------------------------

namespace {
constexpr double k_unites_par_cm = 10;   // the template's units are millimetres
constexpr double k_bande_entete_mm = 16;

// The template as the object of the full-size printing, drawn in millimetres.
class ContenuGabarit : public ContenuPlan {
public:
    explicit ContenuGabarit(const Gabarit& g) : g_(g) {}
    void dessine(Surface& s, const QRectF& visible) const override
    {
        QPainter& p = s.peintre();
        p.save();
        p.setClipRect(QRectF(s.vers_pixels(visible.left(), visible.top()), s.vers_pixels(visible.right(), visible.bottom()))
                          .normalized(),
                      Qt::IntersectClip);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Pixels per mm, across and down (equal when the page is printed true to size).
        const double kx = std::fabs(s.pixels_x(1)), ky = std::fabs(s.pixels_y(1));
        const double k = (kx + ky) / 2;
        for (const TraitGabarit& t : g_.traits) {
            QPen pen(Qt::black, t.epaisseur * k, Qt::SolidLine, Qt::FlatCap);
            // Dash-dot of 6 mm dashes, whatever the pen's width (Qt counts in widths).
            if (t.sorte == TraitGabarit::Sorte::axe)
                pen.setDashPattern({6 / t.epaisseur, 1.5 / t.epaisseur, 0.5 / t.epaisseur, 1.5 / t.epaisseur});
            p.setPen(pen);
            p.drawLine(s.vers_pixels(t.a.x(), t.a.y()), s.vers_pixels(t.b.x(), t.b.y()));
        }
        QFont police(QStringLiteral("Liberation Sans"));
        police.setPixelSize(std::max(1, int(std::lround(k_hauteur_numero_mm * k))));
        p.setFont(police);
        p.setPen(Qt::black);
        const QFontMetricsF fm(police, p.device());
        for (const TexteGabarit& t : g_.textes) {
            const QPointF a = s.vers_pixels(t.ancre.x(), t.ancre.y());
            const double x = t.a_droite ? a.x() - fm.horizontalAdvance(t.texte) : a.x();
            p.drawText(QPointF(x, a.y() + (fm.ascent() - fm.descent()) / 2), t.texte);
        }
        p.restore();
    }

private:
    const Gabarit& g_;
};

DemandePlan demande_gabarit(const Gabarit& g, const MesurePage& page, double largeur_surface, double hauteur_surface)
{
    DemandePlan d;
    // A free band above the nut for the first sheets' label lines (the later rows carry theirs
    // over the overlap, which the row above shows too).
    d.zone = ordonne_zone(g.limites.left(), g.limites.top() - k_bande_entete_mm, g.limites.right(), g.limites.bottom());
    d.unites_par_cm = k_unites_par_cm;
    // The tiled printing stretches a tile of factor × printable size over the whole sheet: the
    // factors that print true to size are the sheet's size over the printable size, measured
    // on the surface drawn on (its pixel size is rounded from the paper's size in points).
    if (page.largeur_imprimable > 0 && page.hauteur_imprimable > 0) {
        d.rectifx = largeur_surface / page.largeur_imprimable * page.largeur_papier / page.largeur_imprimable;
        d.rectify = hauteur_surface / page.hauteur_imprimable * page.hauteur_papier / page.hauteur_imprimable;
    }
    d.page = page;
    d.quadrillage = false;
    d.aides.plan = true;
    d.aides.barre = true;
    d.aides.croix = true;
    return d;
}
} // namespace

PlanImpression plan_gabarit(const Gabarit& g, Imprimante& imprimante)
{
    return calcule_plan(demande_gabarit(g, mesure_imprimante(imprimante), imprimante.largeur_imprimable(),
                                        imprimante.hauteur_imprimable()));
}

bool imprime_gabarit(Imprimante& imprimante, const Gabarit& g, QString* erreur)
{
    const PlanImpression plan = plan_gabarit(g, imprimante);
    if (!plan.imprimable()) {
        if (erreur)
            *erreur = plan.refus.isEmpty() ? QStringLiteral("Le gabarit demande trop de feuilles.") : plan.refus;
        return false;
    }
    if (!imprimante.surface().peintre().isActive()) {
        if (erreur)
            *erreur = imprimante.erreur().isEmpty() ? QStringLiteral("L'impression n'a pas pu commencer.") : imprimante.erreur();
        return false;
    }
    EnteteFeuilles entete;
    entete.debut = QStringLiteral("Gabarit de frettes « %1 », %2 – ")
                       .arg(g.titre, QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    entete.titre = QStringLiteral("Taille réelle : la barre doit mesurer 10 cm ; superposez les croix des feuilles voisines.");
    dessine_plan(imprimante, plan, ContenuGabarit(g), entete);
    return true;
}

int orientation_gabarit(const Gabarit& g, int taille_papier)
{
    auto feuilles = [&](int orientation) {
        const MesurePage page = mesure_page(taille_papier, orientation);
        const DemandePlan d = demande_gabarit(g, page, page.largeur_imprimable, page.hauteur_imprimable);
        const double n = compte_feuilles(d.zone, d.unites_par_cm, d.rectifx, d.rectify, page);
        return n > 0 ? n : 1e18;
    };
    return feuilles(orientation_paysage) < feuilles(orientation_portrait) ? orientation_paysage : orientation_portrait;
}

} // namespace kvn
