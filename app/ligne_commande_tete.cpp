// razuz --exporte for a headstock (.tte): the designer's SVG/DXF export and its true-size
// printout, from the file as the designer loads it.
#include "export_tete.h"
#include "fichier_tete.h"
#include "impression_tete.h"
#include "ini.h"
#include "lecture.h"
#include "ligne_commande.h"
#include <QFileInfo>

namespace kvn {

ResultatSauvegarde exporte_tete_fichier(const QString& entree, const QString& sortie, const QString& format,
                                        QStringList* remarques)
{
    const FichierLu lu = lit_fichier_borne(entree, k_taille_max_ini);
    if (!lu.ok())
        return {false, lu.probleme(entree)};
    // A file with neither the general section nor an object is no headstock.
    const FichierIni ini = FichierIni::depuis_octets(lu.octets);
    bool objet = false;
    for (const QString& s : ini.sections())
        objet = objet || s.startsWith(QStringLiteral("Objet_"), Qt::CaseInsensitive);
    if (!objet && !ini.contient_section(QStringLiteral("General")))
        return {false, QStringLiteral("« %1 » n'est pas un fichier de tête.").arg(entree)};

    DocumentTete doc;
    const ResultatChargement r = lit_tete(doc, lu.octets);
    if (!r.lu)
        return {false, r.remarques.join(u' ')};
    if (remarques)
        *remarques << r.remarques;
    RenduTete rendu(doc);
    QString titre = QFileInfo(entree).completeBaseName().trimmed();
    if (titre.isEmpty())
        titre = QStringLiteral("Tête");
    if (format == QStringLiteral("svg"))
        return exporte_tete(doc, rendu.logos(), sortie, FormatExportTete::svg, titre);
    if (format == QStringLiteral("dxf"))
        return exporte_tete(doc, rendu.logos(), sortie, FormatExportTete::dxf, titre);
    return ecrit_pdf_atomique(sortie, QStringLiteral("Tete"),
                              [&](Imprimante& imprimante) { return dessine_impression_tete(doc, rendu.logos(), imprimante); });
}

} // namespace kvn
