// The two printouts of a tracing: the zone at full size over several sheets, and the whole
// picture fitted on one sheet. Both print through kvn::Imprimante from a plain record of
// the document, leave that record unchanged, and refuse bad input with a French message.
#pragma once
#include "facteurs_correction.h"
#include "plan_impression.h"
#include "reglages_impression.h"
#include "surface.h"
#include "tuiles.h"
#include <QImage>
#include <QString>
#include <functional>

namespace kvn {

class Imprimante;

// What a printout reads from the duplication document (picture twips; scale in picture
// twips per real centimetre).
struct DocumentImpression {
    const QImage* image = nullptr;
    QString chemin_image;           // printed in the label line
    // The fingerprint (empreinte_octets) of the file at chemin_image while `image` is exactly
    // what that file decodes to; empty when unknown or no longer so.
    QByteArray empreinte_image;
    double tailledebx = 0, tailledeby = 0;   // one corner of the zone
    double taillefinx = 0, taillefiny = 0;   // the opposite corner
    double centrex = 0, centrey = 0;
    double echelle_cm = 0;
};

// Asked before a printing of more than k_feuilles_a_confirmer sheets; true goes on.
using Confirmation = std::function<bool(const QString& question)>;

struct ResultatImpression {
    bool imprime = false;       // a print job was sent
    bool abandonne = false;     // the user declined the confirmation
    int feuilles = 0;           // sheets printed
    QString message;            // why nothing was printed, in French ("" otherwise)
    QString chemin_pdf;         // the PDF written when the job went to a file
    ZoneImpression zone;        // the zone ordered, for the document to keep
};

// The full-size printing of the zone (the screen's get_feuille). Derives the factor pair
// into `reglages` from the paper size and orientation, as every full-size printing does.
// With `cible`, the sheets go to that print job (a preview, a chosen PDF) instead of a new
// job on the default printer. The plan is computed first, then drawn sheet by sheet straight
// from the one decoded picture.
ResultatImpression imprime_taille_reelle(const DocumentImpression& doc, ReglagesImpression& reglages,
                                         const FacteursCorrection& facteurs, const Confirmation& confirme,
                                         Imprimante* cible = nullptr, const AidesAssemblage& aides = {});

// The sheets the full-size printing of the document needs on a paper size and orientation
// (0 when it cannot print: no picture, no zone, no scale), with the stored factors.
double feuilles_taille_reelle(const DocumentImpression& doc, const FacteursCorrection& facteurs, int taille_papier,
                              int orientation);

// The plan of the full-size printing of a document on a page, with the factor pair given.
DemandePlan demande_plan(const DocumentImpression& doc, const MesurePage& page, double rectifx, double rectify,
                         bool quadrillage, const AidesAssemblage& aides);

// The single-sheet printing of the whole picture (the screen's imprimesurunepage), with the
// 10 cm check bar when asked.
ResultatImpression imprime_une_page(const DocumentImpression& doc, const ReglagesImpression& reglages,
                                    Imprimante* cible = nullptr, bool barre = false);

} // namespace kvn
