// The full-size printing of the zone, sheet by sheet, with its half-centimetre grid.
#include <optional>
#include "feuille_composee.h"
#include "imprimante.h"
#include "impression_duplication.h"
#include "texte.h"
#include <QLocale>
#include <cmath>

namespace kvn {

namespace {

bool image_utilisable(const DocumentImpression& doc)
{
    return doc.image && !doc.image->isNull() && doc.image->width() > 0 && doc.image->height() > 0;
}

std::vector<LigneGrille> lignes_x(const ParametresGrille& p, double xd, double largeur)
{
    return lignes_echelle1(p.centrex, -100, p.ppcm, xd, largeur, p.taillefinx + largeur, p.largeur_feuille);
}

std::vector<LigneGrille> lignes_y(const ParametresGrille& p, double yd, double hauteur)
{
    return lignes_echelle1(p.centrey, -200, p.ppcm, yd, hauteur, p.taillefiny + hauteur, p.hauteur_feuille);
}

int largeur_trait(const ParametresGrille& p, int pixels_imprimante)
{
    return largeur_trait_feuille(pixels_imprimante, p.twips_par_pixel_imprimante);
}

} // namespace

void quadrillepageechelle1(Surface& traits, const ParametresGrille& p, double xd, double yd, double largeur,
                           double hauteur)
{
    const int mode = traits.mode_dessin();
    const int trait = traits.largeur_trait();
    traits.fixe_mode_dessin(mode_inverse);
    for (const LigneGrille& l : lignes_x(p, xd, largeur)) {
        traits.fixe_largeur_trait(largeur_trait(p, l.largeur));
        traits.ligne(l.position, 0, l.position, p.hauteur_feuille);
    }
    for (const LigneGrille& l : lignes_y(p, yd, hauteur)) {
        traits.fixe_largeur_trait(largeur_trait(p, l.largeur));
        traits.ligne(0, l.position, p.largeur_feuille, l.position);
    }
    traits.fixe_mode_dessin(mode);
    traits.fixe_largeur_trait(trait);
}

void etiquettes_echelle1(Surface& page, const ParametresGrille& p, double xd, double yd, double largeur,
                         double hauteur)
{
    page.fixe_mode_dessin(mode_copie);
    for (const LigneGrille& l : lignes_x(p, xd, largeur)) {
        if (!l.etiquette)
            continue;
        const QString t = texte_nombre(l.valeur);
        const double lt = page.largeur_texte(t);
        if (l.position - lt / 2 + lt < p.largeur_imprimable) {
            page.fixe_position(l.position - lt / 2, 0);
            page.imprime(t, false);
        }
    }
    for (const LigneGrille& l : lignes_y(p, yd, hauteur)) {
        if (!l.etiquette)
            continue;
        const QString t = texte_nombre(l.valeur);
        const double ht = page.hauteur_texte(t);
        if (l.position + 2 * ht < p.hauteur_imprimable) {
            page.fixe_position(0, l.position - ht / 2);
            page.imprime(t, false);
        }
    }
}

ResultatImpression imprime_taille_reelle(const DocumentImpression& doc, ReglagesImpression& reglages,
                                         const FacteursCorrection& facteurs, const Confirmation& confirme,
                                         Imprimante* cible)
{
    ResultatImpression r;
    r.zone = ordonne_zone(doc.tailledebx, doc.tailledeby, doc.taillefinx, doc.taillefiny);
    if (!image_utilisable(doc)) {
        r.message = QStringLiteral("Aucune image à imprimer.");
        return r;
    }
    // The paper as the printer will read it, then the factor pair for it.
    std::optional<Imprimante> propre;
    Imprimante& imprimante = travail_impression(propre, cible, reglages, QStringLiteral("Duplication taille réelle"));
    const int taille = imprimante.taille_papier();
    const MesurePage page = mesure_imprimante(imprimante);
    derive_paire_facteurs(reglages, facteurs, taille, reglages.orientation_papier);
    const GeometrieTuiles g = calcule_tuiles(doc.echelle_cm, reglages.rectifx, reglages.rectify,
                                             page.largeur_imprimable, page.hauteur_imprimable,
                                             page.largeur_papier, page.hauteur_papier);
    r.message = verifie_tuiles(g);
    if (!r.message.isEmpty())
        return r;
    if (!r.zone.utile()) {
        r.message = QStringLiteral("Rien à imprimer : la zone choisie n'a pas de largeur ou pas de hauteur. "
                                   "Faites glisser la souris sur l'image pour choisir la zone.");
        return r;
    }
    const double n = nombre_feuilles(r.zone, g);
    if (n > k_feuilles_maxi) {
        r.message = QStringLiteral("Impression impossible : la zone choisie demanderait %1 feuilles (%2 au plus). "
                                   "Vérifiez la zone et l'échelle.")
                        .arg(QLocale().toString(n, 'f', 0), QLocale().toString(k_feuilles_maxi, 'f', 0));
        return r;
    }
    if (n > k_feuilles_a_confirmer &&
        !(confirme && confirme(QStringLiteral("La zone choisie demande %1 feuilles. Imprimer quand même ?")
                                   .arg(QLocale().toString(n, 'f', 0))))) {
        r.abandonne = true;
        return r;
    }
    const std::vector<OrigineFeuille> feuilles = origines_feuilles(r.zone, g);
    FeuilleComposee composee(g.largeur_imprimable, g.hauteur_imprimable);
    if (!composee.valide()) {
        r.message = QStringLiteral("Impression impossible : la mémoire manque pour préparer une feuille.");
        return r;
    }

    Surface& s = imprimante.surface();
    s.fixe_mode_echelle(echelle_twips);

    ParametresGrille p;
    p.centrex = doc.centrex;
    p.centrey = doc.centrey;
    p.taillefinx = r.zone.droite;
    p.taillefiny = r.zone.bas;
    p.ppcm = g.ppcm;
    p.largeur_feuille = g.largeur_papier;
    p.hauteur_feuille = g.hauteur_papier;
    p.largeur_imprimable = g.largeur_imprimable;
    p.hauteur_imprimable = g.hauteur_imprimable;
    p.twips_par_pixel_imprimante = s.twips_par_pixel();

    const QString date = date_heure_impression();
    for (std::size_t i = 0; i < feuilles.size(); ++i) {
        const OrigineFeuille& f = feuilles[i];
        if (i > 0)
            imprimante.nouvelle_page();
        Surface& traits = composee.commence();
        copie_region_image(traits, *doc.image, QRectF(f.x, f.y, g.largeur_tuile, g.hauteur_tuile),
                           QRectF(0, 0, g.largeur_papier, g.hauteur_papier));
        if (reglages.imprime_quadrillage)
            quadrillepageechelle1(traits, p, f.x, f.y, g.largeur_tuile, g.hauteur_tuile);
        composee.copie_sur(s);
        if (reglages.imprime_quadrillage)
            etiquettes_echelle1(s, p, f.x, f.y, g.largeur_tuile, g.hauteur_tuile);
        imprime_lignes_etiquette(s,
                                 doc.chemin_image + u' ' + date + QStringLiteral(" Page : ") +
                                     QString::number(imprimante.numero_page()),
                                 QStringLiteral("Impression taille réelle (la page est à l'échelle)"));
    }
    r.imprime = imprimante.termine();
    r.feuilles = r.imprime ? int(feuilles.size()) : 0;
    r.chemin_pdf = imprimante.chemin_pdf();
    return r;
}

} // namespace kvn
