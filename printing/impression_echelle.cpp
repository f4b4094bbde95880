// The full-size printing of the zone: the plan first, then each sheet drawn from it.
#include <optional>
#include "dessin_plan.h"
#include "feuille_composee.h"
#include "imprimante.h"
#include "impression_duplication.h"
#include <QLocale>

namespace kvn {

namespace {

// True only for a picture that is present, not null and at least one pixel wide and high. Both the
// sheet count and the full-size printing refuse anything else before any printer work.
bool image_utilisable(const DocumentImpression& doc)
{
    return doc.image && !doc.image->isNull() && doc.image->width() > 0 && doc.image->height() > 0;
}

} // namespace

// Copies the document record into a plan request. The zone is ordered from the two corners, so
// dragging in any direction gives the same request. The scale goes in as object units per
// centimetre.
DemandePlan demande_plan(const DocumentImpression& doc, const MesurePage& page, double rectifx, double rectify,
                         bool quadrillage, const AidesAssemblage& aides)
{
    DemandePlan d;
    d.zone = ordonne_zone(doc.tailledebx, doc.tailledeby, doc.taillefinx, doc.taillefiny);
    d.unites_par_cm = doc.echelle_cm;
    d.rectifx = rectifx;
    d.rectify = rectify;
    d.page = page;
    d.quadrillage = quadrillage;
    d.centrex = doc.centrex;
    d.centrey = doc.centrey;
    d.aides = aides;
    return d;
}

// Returns 0 without a usable picture. The page is measured from the paper size and orientation and
// the factors come from the stored table, so counting opens no print job. compte_feuilles also
// gives 0 for bad tile geometry or an empty zone.
double feuilles_taille_reelle(const DocumentImpression& doc, const FacteursCorrection& facteurs, int taille_papier,
                              int orientation)
{
    if (!image_utilisable(doc))
        return 0;
    const PaireFacteurs f = paire_facteurs(facteurs, taille_papier, orientation);
    return compte_feuilles(ordonne_zone(doc.tailledebx, doc.tailledeby, doc.taillefinx, doc.taillefiny),
                           doc.echelle_cm, f.rectifx, f.rectify, mesure_page(taille_papier, orientation));
}

ResultatImpression imprime_taille_reelle(const DocumentImpression& doc, ReglagesImpression& reglages,
                                         const FacteursCorrection& facteurs, const Confirmation& confirme,
                                         Imprimante* cible, const AidesAssemblage& aides)
{
    ResultatImpression r;
    // The ordered zone is filled in before any check, so the caller can store it even when nothing
    // is printed.
    r.zone = ordonne_zone(doc.tailledebx, doc.tailledeby, doc.taillefinx, doc.taillefiny);
    if (!image_utilisable(doc)) {
        r.message = QStringLiteral("Aucune image à imprimer.");
        return r;
    }
    // The paper as the printer will read it, then the factor pair for it.
    std::optional<Imprimante> propre;
    // Uses `cible` when given; otherwise a new job is built in `propre`. `propre` lives to the end
    // of the function, so the reference stays valid until termine.
    Imprimante& imprimante = travail_impression(propre, cible, reglages, QStringLiteral("Duplication taille réelle"));
    const MesurePage page = mesure_imprimante(imprimante);
    // Must run before the plan is requested. It writes rectifx and rectify into `reglages` from
    // the printer's actual paper size, and demande_plan reads them on the next line.
    derive_paire_facteurs(reglages, facteurs, imprimante.taille_papier(), reglages.orientation_papier);
    const PlanImpression plan = calcule_plan(
        demande_plan(doc, page, reglages.rectifx, reglages.rectify, reglages.imprime_quadrillage, aides));
    r.message = plan.refus;
    if (!r.message.isEmpty())
        return r;
    const double n = plan.nombre_feuilles;
    // Checked here because calcule_plan stops before building sheets above this limit and leaves
    // only the count.
    if (n > k_feuilles_maxi) {
        r.message = QStringLiteral("Impression impossible : la zone choisie demanderait %1 feuilles (%2 au plus). "
                                   "Vérifiez la zone et l'échelle.")
                        .arg(QLocale().toString(n, 'f', 0), QLocale().toString(k_feuilles_maxi, 'f', 0));
        return r;
    }
    // Without a confirmation callback, any printing over the threshold is abandoned rather than
    // printed.
    if (n > k_feuilles_a_confirmer &&
        !(confirme && confirme(QStringLiteral("La zone choisie demande %1 feuilles. Imprimer quand même ?")
                                   .arg(QLocale().toString(n, 'f', 0))))) {
        r.abandonne = true;
        return r;
    }
    {   // the strips and the stand-in are let go before the job ends
        // This block ends the picture content and the JPEG bytes before termine runs.
        ContenuImage contenu(*doc.image);
        // Into a PDF file, the photo's own JPEG bytes: no second compression, the file's weight.
        JpegOrigine origine;
        if (imprimante.vers_pdf())
            origine = jpeg_d_origine(doc.chemin_image, *doc.image, doc.empreinte_image);
        // Only PDF output can yield original bytes. When it does, the thumbnail is drawn in place
        // of the decoded picture, and the printer is given the bytes to put at the thumbnail's
        // size.
        if (!origine.octets.isEmpty()) {
            contenu.remplace_par(origine.vignette);
            imprimante.place_jpeg_d_origine(origine.vignette.size(), origine.octets);
        }
        dessine_plan(imprimante, plan, contenu,
                     {doc.chemin_image + u' ' + date_heure_impression() + u' ',
                      QStringLiteral("Impression taille réelle (la page est à l'échelle)")});
    }
    // Sheets are counted from the plan only when the job was sent. The PDF path is reported in
    // either case.
    r.imprime = imprimante.termine();
    r.feuilles = r.imprime ? int(plan.feuilles.size()) : 0;
    r.chemin_pdf = imprimante.chemin_pdf();
    return r;
}

} // namespace kvn
