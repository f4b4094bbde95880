// razuz --exporte for a neck definition (.tch): the calculator's exports and the full-size
// fret template, from the definition as the calculator loads it.
#include "export_touche.h"
#include "fichier_touche.h"
#include "gabarit_frettes.h"
#include "imprimante.h"
#include "lecture.h"
#include "ligne_commande.h"
#include "reglages_impression.h"
#include <QFileInfo>

namespace kvn {

ResultatSauvegarde exporte_manche(const QString& entree, const QString& sortie, const QString& format,
                                  QStringList* remarques)
{
    Q_UNUSED(remarques);
    // The absolute path: a bare name is the file of the current folder, not of the data folder.
    const QString chemin = QFileInfo(entree).absoluteFilePath();
    const std::optional<QList<LigneTouche>> lignes = lit_touche(chemin);
    if (!lignes)
        return {false, lit_fichier_borne(entree, k_octets_touche_max).probleme(entree)};
    // The calculator's fresh fields, then every line that names one of them.
    const std::optional<DefinitionTouche> lue = definition_lue(*lignes, DefinitionTouche());
    if (!lue)
        return {false, QStringLiteral("« %1 » n'est pas un fichier de manche.").arg(entree)};
    const DefinitionTouche& d = *lue;

    // The title the window gives its exports: the definition's name.
    QString titre = QFileInfo(entree).completeBaseName().trimmed();
    if (titre.isEmpty())
        titre = QStringLiteral("Touche");
    if (format == QStringLiteral("csv"))
        return exporte_touche(d, sortie, FormatExportTouche::csv, titre);
    if (format == QStringLiteral("svg"))
        return exporte_touche(d, sortie, FormatExportTouche::svg, titre);
    if (format == QStringLiteral("dxf"))
        return exporte_touche(d, sortie, FormatExportTouche::dxf, titre);

    QString erreur;
    const std::optional<Gabarit> g = gabarit_frettes(d, titre, &erreur);
    if (!g)
        return {false, erreur};
    const int papier = reglages_impression().taille_papier;
    return ecrit_pdf_atomique(
        sortie, QStringLiteral("Gabarit de frettes"),
        [&](Imprimante& imprimante) {
            imprimante.fixe_taille_papier(papier);
            imprimante.fixe_orientation(orientation_gabarit(*g, papier));
            return imprime_gabarit(imprimante, *g, &erreur);
        },
        &erreur);
}

} // namespace kvn
