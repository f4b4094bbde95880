// The whole picture fitted on one sheet, with a centimetre grid counted from the centre.
#include <optional>
#include "dessin_plan.h"
#include "feuille_composee.h"
#include "imprimante.h"
#include "impression_duplication.h"
#include "texte.h"
#include <cmath>

namespace kvn {

namespace {

// One grid label and its page position. Labels are kept until the composed sheet has been copied
// onto the page, so they print normally and not in inverted mode.
struct Etiquette {
    QString texte;
    double x = 0, y = 0;
};

// The lines of one direction that fit on the page, drawn inverted on the composed sheet;
// their labels (multiples of 5) are kept for the page.
void lignes_direction(Surface& traits, Surface& page, const std::vector<LigneGrille>& lignes, bool verticales,
                      double largeur, double hauteur, double twips_imprimante, std::vector<Etiquette>& etiquettes)
{
    // A line is skipped entirely, stroke and label, when it falls outside the room its label
    // needs. For example, with a page 10000 wide and a label 300 wide, a vertical line at 9800 is
    // skipped because it lies past 9700.
    for (const LigneGrille& l : lignes) {
        const QString t = texte_nombre(l.valeur);
        const double u = l.position;
        if (verticales) {
            const double lt = page.largeur_texte(t);
            if (!(u > 0 && u < largeur - lt))
                continue;
            if (l.etiquette)
                etiquettes.push_back({t, u - lt / 2, 20});
        } else {
            const double ht = page.hauteur_texte(t);
            if (!(u > 0 && u + ht / 2 < hauteur))
                continue;
            if (l.etiquette)
                etiquettes.push_back({t, 20, u - ht / 2});
        }
        // The line width is converted for the printer's twips per pixel before each stroke.
        traits.fixe_largeur_trait(largeur_trait_feuille(l.largeur, twips_imprimante));
        if (verticales)
            traits.ligne(u, 0, u, hauteur);
        else
            traits.ligne(0, u, largeur, u);
    }
}

} // namespace

ResultatImpression imprime_une_page(const DocumentImpression& doc, const ReglagesImpression& reglages,
                                    Imprimante* cible, bool barre)
{
    ResultatImpression r;
    r.zone = ordonne_zone(doc.tailledebx, doc.tailledeby, doc.taillefinx, doc.taillefiny);
    // Only the picture's presence is checked here, not its size. The scale test that follows also
    // rejects NaN, because !(NaN > 0) is true.
    if (!doc.image || doc.image->isNull()) {
        r.message = QStringLiteral("Aucune image à imprimer.");
        return r;
    }
    if (!std::isfinite(doc.echelle_cm) || !(doc.echelle_cm > 0)) {
        r.message = QStringLiteral("Impression impossible : l'échelle de l'image (%1 points par centimètre) doit "
                                   "être supérieure à 0. Calibrez l'image avant d'imprimer.")
                        .arg(texte_nombre(doc.echelle_cm));
        return r;
    }
    std::optional<Imprimante> propre;
    Imprimante& imprimante = travail_impression(propre, cible, reglages, QStringLiteral("Duplication sur une page"));
    const MesurePage mesure = mesure_imprimante(imprimante);
    // The composed sheet covers the printable area. Its allocation can fail on large pages, and
    // that case is reported instead of printed.
    FeuilleComposee composee(mesure.largeur_imprimable, mesure.hauteur_imprimable);
    if (!composee.valide()) {
        r.message = QStringLiteral("Impression impossible : la mémoire manque pour préparer la feuille.");
        return r;
    }

    Surface& page = imprimante.surface();
    page.fixe_mode_echelle(echelle_twips);
    const double largeur = mesure.largeur_imprimable, hauteur = mesure.hauteur_imprimable;

    // The picture alone, fitted from the page's corner.
    const double largeur_image = doc.image->width() * k_twips_image;
    const double hauteur_image = doc.image->height() * k_twips_image;
    // get_echelle supplies the fitted size and the ratio `rapport`. The picture is drawn from the
    // page's top-left corner at that size.
    const Ajustement a = get_echelle(largeur, hauteur, largeur_image, hauteur_image);
    Surface& traits = composee.commence();
    copie_region_image(traits, *doc.image, QRectF(0, 0, largeur_image, hauteur_image),
                       QRectF(0, 0, a.largeur, a.hauteur));

    // The grid at the print ratio: centre and scale of the document times the ratio. The
    // fit is measured on the page being printed, A3 included, so no other ratio applies.
    const double centrex = doc.centrex * a.rapport, centrey = doc.centrey * a.rapport;
    // Grid spacing on the page. For example, a scale of 500 picture twips per cm with a ratio of
    // 0.4 gives a line every 200 page twips.
    const double ppcm = doc.echelle_cm * a.rapport;
    std::vector<Etiquette> etiquettes;
    // Inverted strokes stay visible on both dark and light parts of the picture. Copy mode is
    // restored before the sheet is transferred.
    traits.fixe_mode_dessin(mode_inverse);
    lignes_direction(traits, page, lignes_une_page(centrex, ppcm), true, largeur, hauteur, page.twips_par_pixel(),
                     etiquettes);
    lignes_direction(traits, page, lignes_une_page(centrey, ppcm), false, largeur, hauteur,
                     page.twips_par_pixel(), etiquettes);
    traits.fixe_mode_dessin(mode_copie);
    // The picture and grid go onto the page as one copy. The label line, the grid labels and the
    // bar are then drawn directly on the page above it.
    composee.copie_sur(page);

    imprime_lignes_etiquette(page, doc.chemin_image + u' ' + date_heure_impression(),
                             QStringLiteral("Impression sur une page (la page n'est pas à l'échelle)"));
    for (const Etiquette& e : etiquettes) {
        page.fixe_position(e.x, e.y);
        page.imprime(e.texte, false);
    }
    // The check bar is drawn last, on top of everything else.
    if (barre)
        dessine_barre_controle(page, barre_page(largeur, hauteur));
    r.imprime = imprimante.termine();
    r.feuilles = r.imprime ? 1 : 0;
    r.chemin_pdf = imprimante.chemin_pdf();
    return r;
}

} // namespace kvn
