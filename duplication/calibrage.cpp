/*
 * Calibration arithmetic and the two operations that rewrite the document's picture. Scales are
 * picture twips per real centimetre: calcule_echelle divides a segment by its typed length,
 * texte_longueur divides a length by the scale, and get_nbppoints_pour_distance multiplies back.
 * dessine_reference and inverse_image both clear empreinte_image.
 */
#include "calibrage.h"
#include "surface.h"
#include "texte.h"
#include <cmath>

namespace kvn::duplication {

double get_distance_entre_2_points(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double get_nbppoints_pour_distance(double distance_en_cm, double echelle_cm)
{
    return val_nombre(distance_en_cm) * val_nombre(echelle_cm);
}

double lit_reponse_calibrage(const QString& reponse)
{
    const QString t = reponse.trimmed();
    // "P34" gives 34 × 2.54 = 86.36 cm.
    if (t.startsWith(u'P', Qt::CaseInsensitive))
        return val_nombre(t.mid(1)) * 2.54;
    return val_nombre(t);
}

std::optional<float> calcule_echelle(double longueur_twips, double cm)
{
    // The negated comparisons also reject NaN; 1000 twips over 2 cm gives a scale of 500.
    if (!(cm > 0) || !std::isfinite(cm) || !(longueur_twips > 0))
        return std::nullopt;
    const double e = longueur_twips / cm;
    // Quotients beyond float range, or that become 0 as a float, are refused.
    if (!std::isfinite(e) || e > 3.0e38 || float(e) <= 0)
        return std::nullopt;
    return float(e);
}

QString texte_longueur(double twips, double echelle_cm, const QString& motif)
{
    // At scale 250, 500 twips read as 2 cm, shown as "2.00" with pattern "0.00"; a zero or
    // non-finite scale, or a huge result, gives "#####".
    if (!std::isfinite(twips) || echelle_cm == 0 || !std::isfinite(echelle_cm))
        return QStringLiteral("#####");
    const double cm = twips / echelle_cm;
    if (!std::isfinite(cm) || std::fabs(cm) >= 1e15)
        return QStringLiteral("#####");
    return format_nombre(cm, motif);
}

void dessine_reference(document_duplication& doc)
{
    QImage image(k_cote_reference, k_cote_reference, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Surface s(&image);
        s.fixe_mode_echelle(echelle_centimetres);
        // Coordinates here are in the surface's centimetre scale: a cross of ±6 and a square of ±5
        // around the centre, labelled on each side.
        const double cx = s.largeur_echelle() / 2, cy = s.hauteur_echelle() / 2;
        s.fixe_largeur_trait(1);
        s.fixe_couleur_trait(0);
        const int bleu = 16711680;
        s.ligne(cx, cy - 6, cx, cy + 6, bleu);
        s.ligne(cx - 6, cy, cx + 6, cy, bleu);
        s.ligne(cx - 5, cy - 5, cx + 5, cy - 5, 0);
        s.ligne(cx - 5, cy + 5, cx + 5, cy + 5, 0);
        s.ligne(cx - 5, cy - 5, cx - 5, cy + 5, 0);
        s.ligne(cx + 5, cy - 5, cx + 5, cy + 5, 0);
        auto texte = [&s](double x, double y, const QString& t) {
            s.fixe_position(x, y);
            s.imprime(t);
        };
        texte(cx + 0.1, cy + 0.1, QStringLiteral("0 cm centre"));
        texte(cx - 5, cy, QStringLiteral("-5 cm"));
        texte(cx, cy - 5, QStringLiteral("-5 cm"));
        texte(cx + 4.5, cy, QStringLiteral("+5 cm"));
        texte(cx, cy + 4.5, QStringLiteral("+5 cm"));
    }
    doc.image = std::move(image);
    doc.empreinte_image.clear();
    doc.chemin_image = k_chemin_reference;
    doc.image_ouverte = false;
    doc.dossier.clear();
    doc.nom.clear();
    doc.extension.clear();
    doc.centrex = k_centrex_reference;
    doc.centrey = k_centrey_reference;
    doc.tailledebx = k_tailledebx_reference;
    doc.tailledeby = k_tailledeby_reference;
    doc.taillefinx = k_taillefinx_reference;
    doc.taillefiny = k_taillefiny_reference;
    doc.echelle_cm = k_echelle_cm_reference;
}

void inverse_image(document_duplication& doc)
{
    if (!doc.image.isNull())
        doc.image = std::move(doc.image).mirrored(true, false);
    // Mirrored back, the pixels would be the file's again; printed from them all the same.
    doc.empreinte_image.clear();
    doc.inverse = !doc.inverse;
}

} // namespace kvn::duplication
