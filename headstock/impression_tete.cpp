/*
 * Draws the headstock on one printer page, using the stored paper settings and a renderer made for
 * that page at printer scale; imprime_tete wraps this with its own titled Imprimante.
 */
#include "impression_tete.h"
#include "imprimante.h"
#include "reglages_impression.h"

namespace kvn {

bool dessine_impression_tete(const DocumentTete& doc, CacheLogos& logos, Imprimante& imprimante)
{
    imprimante.fixe_taille_papier(reglages_impression().taille_papier);
    imprimante.fixe_orientation(reglages_impression().orientation_papier);
    Surface& page = imprimante.surface();
    // The page has its own origin and scale: a renderer of its own.
    RenduTete rendu(doc, logos);
    rendu.Drawbastete(page, k_echelle_imprimante);
    rendu.redessine_tous_objets(page);
    return true;
}

bool imprime_tete(const DocumentTete& doc, CacheLogos& logos)
{
    Imprimante imprimante;
    imprimante.fixe_titre(QStringLiteral("Tete"));
    // termine runs only after the drawing returns true.
    return dessine_impression_tete(doc, logos, imprimante) && imprimante.termine();
}

}
