/*
 * Builds and prints the information sheet. The title combines the file name and a locale date, the
 * text lines come from the definition, and a second page shows the supplied drawing with the title
 * again. imprime_fiche sets the margins, selects the printer's surface as output with
 * choisit_sortie, prints line by line through imprime_texte and releases the output with
 * oublie_sortie. The ¤ markers inside the strings are passed to imprime_texte unchanged.
 */
#include "fiche_touche.h"
#include "imprimante.h"
#include "multiechelle.h"
#include "modprt_print.h"
#include "reglages_impression.h"
#include "surface.h"
#include <QLocale>

namespace kvn {

QString date_generale(const QDateTime& quand)
{
    // The date is in the locale's short format and the time is always 24-hour with seconds,
    // whatever the locale.
    return QLocale().toString(quand.date(), QLocale::ShortFormat) + u' ' + quand.time().toString(QStringLiteral("HH:mm:ss"));
}

QString titre_fiche(const QString& nom_fichier, const QDateTime& quand)
{
    return QStringLiteral("¤B Fichier ¤S") + nom_fichier + QStringLiteral("¤n édité le ") + date_generale(quand);
}

QStringList lignes_fiche(const DefinitionTouche& d)
{
    // nombre formats the stored numeric value with texte_derive, while texte takes the stored text
    // of the key as it is. The fret numbers and the bridge values use texte.
    auto nombre = [&](const QString& c) { return texte_derive(d.valeur(c)); };
    auto texte = [&](const QString& c) { return d.texte(c); };
    const QString vide;
    QStringList lignes = {
        QStringLiteral(" Diapason : ¤B") + nombre(cle::diapason) + QStringLiteral(" mm ¤b soit (") +
            nombre(cle::diapason_pouces) + QStringLiteral(" Pouces)"),
        vide,
        QStringLiteral(" ¤bDiviseur utilisé pour calculer l'espacement des frettes : ¤B") + nombre(cle::diviseur),
        vide,
        QStringLiteral("¤STouche.¤s"),
        vide,
        QStringLiteral(" ¤bNombre de frettes : ¤B") + texte(cle::nb_frettes),
        QStringLiteral(" ¤bNombre de cordes : ¤B") + texte(cle::nb_cordes),
        QStringLiteral(" ¤bDistance entre le bord de la touche et la corde la plus proche : ¤B") + nombre(cle::marge) +
            QStringLiteral(" mm "),
        QStringLiteral(" ¤bEpaisseur de la touche au centre : ¤B") + nombre(cle::epaisseur_touche) + QStringLiteral(" mm "),
        vide,
        QStringLiteral("¤SSillet.¤s"),
        vide,
        QStringLiteral(" ¤bRayon de la touche au sillet : ¤B") + nombre(cle::rayon_sillet) + QStringLiteral(" mm¤b soit (¤B") +
            nombre(cle::rayon_pouces_sillet) + QStringLiteral("¤b Pouces)."),
        QStringLiteral(" ¤bEcartement entre deux cordes au sillet : ¤B") + nombre(cle::ecart_sillet) + QStringLiteral(" mm "),
        QStringLiteral(" ¤bDistance entre les axes des cordes extremes au sillet : ¤B") + nombre(cle::entraxe_sillet) +
            QStringLiteral(" mm "),
        QStringLiteral(" ¤bLargeur de la touche au sillet : ¤B") + nombre(cle::largeur_sillet) + QStringLiteral(" mm "),
        QStringLiteral(" ¤bEpaisseur du manche (sans la touche) : ¤B") + nombre(cle::epaisseur_sillet) + QStringLiteral(" mm "),
        vide,
        QStringLiteral("¤SPont.¤s"),
        vide,
        QStringLiteral(" ¤bRayon de la touche à la ¤B") + texte(cle::frette_rayon) + QStringLiteral("¤b eme frette : ¤B") +
            texte(cle::rayon_frette) + QStringLiteral(" mm ¤bsoit (¤B") + texte(cle::rayon_pouces_frette) +
            QStringLiteral("¤b Pouces)."),
        QStringLiteral(" ¤bEcartement entre deux cordes au pont : ¤B") + texte(cle::ecart_pont) + QStringLiteral(" mm "),
        QStringLiteral(" ¤bDistance entre les axes des cordes extremes au pont : ¤B") + texte(cle::entraxe_pont) +
            QStringLiteral(" mm "),
        QStringLiteral(" ¤bLargeur de la touche à la ¤B") + texte(cle::frette_largeur) +
            QStringLiteral("¤b eme frette¤b (soit à ¤B") + texte(cle::distance_frette) +
            QStringLiteral(" ¤ mm ¤bdu sillet) =¤B ") + texte_fiche(d.valeur(cle::largeur_frette)) + QStringLiteral(" mm "),
        QStringLiteral(" ¤bEpaisseur du manche à la ¤B") + texte(cle::frette_epaisseur) + QStringLiteral("¤b eme frette : ¤B") +
            texte(cle::epaisseur_frette) + QStringLiteral(" mm "),
        vide,
        vide,
        vide,
    };
    // Fanned frets: the bass string's scale and the perpendicular fret, under the treble's.
    if (est_multiechelle(d)) {
        // For fanned frets, the two inserts go at positions 1 and 2, right after the treble scale
        // line and before the empty line that follows it.
        lignes.insert(1, QStringLiteral(" Diapason grave : ¤B") + nombre(cle::diapason_grave) + QStringLiteral(" mm ¤b soit (") +
                             nombre(cle::diapason_grave_pouces) + QStringLiteral(" Pouces)"));
        lignes.insert(2, QStringLiteral(" ¤bFrette perpendiculaire à l'axe : ¤B") + nombre(cle::frette_perpendiculaire));
    }
    return lignes;
}

void applique_reglages_papier(Imprimante& imprimante)
{
    // The paper size and orientation both come from the current print settings, read at each call.
    imprimante.fixe_taille_papier(reglages_impression().taille_papier);
    imprimante.fixe_orientation(reglages_impression().orientation_papier);
}

void fixe_taille_police(Surface& s, double points)
{
    // Only the size changes; the family and style of the current font are kept.
    QFont f = s.police();
    f.setPointSizeF(points);
    s.fixe_police(f);
}

void imprime_fiche(Imprimante& imprimante, const DefinitionTouche& d, const QString& nom_fichier, const QImage& dessin,
                   const QDateTime& quand)
{
    // A home printer cuts what lies at the paper's edge: the sheet keeps 12 mm all round.
    imprimante.fixe_marges_minimales(12);
    Surface& s = imprimante.surface();
    // Output is selected here and released at the end, so every imprime_texte between the two goes
    // to this printer.
    choisit_sortie(s);
    s.fixe_mode_echelle(echelle_twips);
    s.fixe_mode_dessin(mode_copie);
    fixe_taille_police(s, 16);
    const QString titre = titre_fiche(nom_fichier, quand);
    s.fixe_position(0, 0);
    imprime_texte(titre, 0);
    imprime_texte(QString(), 0);
    fixe_taille_police(s, 8);
    for (const QString& ligne : lignes_fiche(d))
        imprime_texte(ligne, 0);

    imprimante.nouvelle_page();
    // The image is stretched to fill the whole page, ignoring its aspect ratio; with a null image
    // the second page carries only the title, which is printed over the top-left corner.
    if (!dessin.isNull())
        s.copie_etiree(dessin, QRectF(0, 0, s.largeur_echelle(), s.hauteur_echelle()), QRectF(dessin.rect()));
    s.fixe_position(0, 0);
    imprime_texte(titre, 0);
    oublie_sortie(s);
}

} // namespace kvn
