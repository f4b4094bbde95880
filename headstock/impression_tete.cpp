#include "impression_tete.h"
#include "imprimante.h"
#include "reglages_impression.h"

namespace kvn {

bool dessine_impression_tete(DocumentTete& doc, RenduTete& rendu, Imprimante& imprimante)
{
    imprimante.fixe_taille_papier(reglages_impression().taille_papier);
    imprimante.fixe_orientation(reglages_impression().orientation_papier);
    Surface& page = imprimante.surface();
    // The printer draws with its own origin and scale; the screen's come back afterwards,
    // so that objects added later are placed where the screen shows them.
    const RepereTete ecran = doc.repere;
    rendu.Drawbastete(page, k_echelle_imprimante);
    rendu.redessine_tous_objets(page);
    doc.repere = ecran;
    return true;
}

bool imprime_tete(DocumentTete& doc, RenduTete& rendu)
{
    Imprimante imprimante;
    imprimante.fixe_titre(QStringLiteral("Tete"));
    return dessine_impression_tete(doc, rendu, imprimante) && imprimante.termine();
}

}
