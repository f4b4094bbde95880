/*
 * Produces the calculator's exports: the fret table as CSV bytes and the fingerboard as a
 * DessinVectoriel, written by exporte_touche. Straight and fanned frets take separate branches
 * that share the layer set from calques. dessin_touche_vectoriel checks the scale length, the
 * length of the fingerboard and the widths with a_portee before building anything, and refuse
 * hands the first failing reason, in French, to the caller. The CSV is written with
 * ecrit_fichier_atomique, and the drawing with ecrit_svg or ecrit_dxf.
 */
#include "export_touche.h"
#include "dessin_touche.h"
#include "multiechelle.h"
#include "texte.h"
#include <QStringList>
#include <cmath>

namespace kvn {

// ---- the fret table ----------------------------------------------------------------------

QChar separateur_csv() { return marque_decimale() == u',' ? u';' : u','; }

namespace {
// A cell is quoted only when it holds the separator, a quote or a line break, and inner quotes are
// doubled: a"b becomes "a""b".
QString cellule_csv(const QString& t, QChar separateur)
{
    if (!t.contains(separateur) && !t.contains(u'"') && !t.contains(u'\n') && !t.contains(u'\r'))
        return t;
    return u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}
} // namespace

QByteArray tableau_csv(const DefinitionTouche& d)
{
    const QChar sep = separateur_csv();
    auto ligne = [sep](const QStringList& cellules) {
        QStringList l;
        for (const QString& c : cellules)
            l << cellule_csv(c, sep);
        return l.join(sep) + QStringLiteral("\r\n");
    };
    if (est_multiechelle(d)) {
        // Fanned frets: each fret along both outer strings, and how far the bass end lies
        // behind the treble end along the centre line.
        QString texte = ligne({QStringLiteral("Frette"), QStringLiteral("Distance du sillet, corde aiguë (mm)"),
                               QStringLiteral("Distance du sillet, corde grave (mm)"), QStringLiteral("Décalage (mm)")});
        // When the fanned geometry cannot be built, the file holds only its header line; only
        // frets 1 to F are listed.
        if (const auto t = touche_multiechelle(d))
            for (const FretteMultiechelle& f : t->frettes)
                if (f.numero >= 1 && f.numero <= t->nombre_frettes())
                    texte += ligne({QString::number(f.numero), texte_fiche(f.distance_aigu), texte_fiche(f.distance_grave),
                                    texte_fiche(f.decalage)});
        // The three bytes are the UTF-8 byte order mark.
        return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
    }
    QString texte = ligne({QStringLiteral("Frette"), QStringLiteral("Distance du sillet (mm)"),
                           QStringLiteral("Distance depuis la frette précédente (mm)"), QStringLiteral("Largeur (mm)"),
                           QStringLiteral("Epaisseur totale (mm)")});
    // A width or thickness with no value gives an empty cell rather than dropping the row.
    for (const LigneFrette& f : table_frettes(d))
        texte += ligne({QString::number(f.numero), cellule_distance(f.distance), cellule_distance(f.ecart),
                        cellule_mesure(f.largeur), cellule_mesure(f.epaisseur)});
    return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
}

// ---- the drawing -------------------------------------------------------------------------

namespace {
// Rejects NaN and infinities as well as magnitudes beyond k_limite_touche_mm.
bool a_portee(double v) { return std::isfinite(v) && std::fabs(v) <= k_limite_touche_mm; }

// The reason is stored only when the caller passed a place for it; the result never has a value.
std::optional<DessinVectoriel> refuse(QString* erreur, const QString& raison)
{
    if (erreur)
        *erreur = raison;
    return std::nullopt;
}
} // namespace

namespace {
// Each branch declares the layers before drawing anything on them.
void calques(DessinVectoriel& v)
{
    // Layers in drawing order, each with its DXF colour.
    v.calque(k_calque_contour, 7);
    v.calque(k_calque_sillet, 1);
    v.calque(k_calque_frettes, 5);
    v.calque(k_calque_axe, 8);
    v.calque(k_calque_cordes, 3);
}

// Fanned frets: the outline through the ends of the nut and of the end line, every fret
// from edge to edge, the strings from the nut to the end of the fingerboard.
std::optional<DessinVectoriel> dessin_multiechelle(const DefinitionTouche& d, const QString& titre, QString* erreur)
{
    // erreur is passed on so that the geometry's own reason reaches the caller.
    const std::optional<ToucheMultiechelle> t = touche_multiechelle(d, erreur);
    if (!t)
        return std::nullopt;
    const FretteMultiechelle &sillet = t->sillet(), &fin = t->fin();
    // Only the four corners are checked; a fret or string beyond reach is still checked on its own
    // further down.
    for (const QPointF& p : {sillet.gauche, sillet.droite, fin.gauche, fin.droite})
        if (!a_portee(p.x()) || !a_portee(p.y()))
            return refuse(erreur, QStringLiteral("La touche n'a pas de longueur utilisable : vérifiez le diviseur et "
                                                 "le nombre de frettes."));
    DessinVectoriel v;
    v.titre = titre;
    v.commentaires << QStringLiteral("%1 : touche à l'échelle 1:1, en millimètres ; sillet en haut, axe en x = 0, "
                                     "cordes graves à gauche.").arg(titre)
                   << QStringLiteral("Diapasons %1 mm (aigu) et %2 mm (grave), frette %3 perpendiculaire, diviseur %4, "
                                     "%5 frettes, %6 cordes.")
                          .arg(texte_nombre(t->diapason_aigu), texte_nombre(t->diapason_grave),
                               texte_nombre(t->frette_perpendiculaire), texte_nombre(d.valeur(cle::diviseur)),
                               texte_nombre(t->nombre_frettes()), texte_nombre(d.valeur(cle::nb_cordes)));
    calques(v);
    v.polyligne(k_calque_contour, {sillet.gauche, sillet.droite, fin.droite, fin.gauche}, true);
    v.ligne(k_calque_sillet, sillet.gauche, sillet.droite);
    for (const FretteMultiechelle& f : t->frettes)
        if (f.numero >= 1 && f.numero <= t->nombre_frettes())
            v.ligne(k_calque_frettes, f.gauche, f.droite);
    v.ligne(k_calque_axe, QPointF(0, sillet.y_axe()), QPointF(0, fin.y_axe()));
    const QLineF bout(fin.gauche, fin.droite);
    // QLineF::intersects treats both segments as infinite lines and gives NoIntersection only for
    // parallel ones, so each string runs from its start p1 to where its line meets the end line,
    // even beyond the segment.
    for (const QLineF& corde : t->cordes) {
        QPointF p;
        if (corde.intersects(bout, &p) != QLineF::NoIntersection && a_portee(p.x()) && a_portee(p.y()))
            v.ligne(k_calque_cordes, corde.p1(), p);
    }
    return v;
}
} // namespace

std::optional<DessinVectoriel> dessin_touche_vectoriel(const DefinitionTouche& d, const QString& titre, QString* erreur)
{
    if (est_multiechelle(d))
        return dessin_multiechelle(d, titre, erreur);
    const double l = d.valeur(cle::diapason);
    const double f = d.valeur(cle::nb_frettes);
    const double fin = distance_from_nut(d, l, f + 1);
    // Writing !(l > 0) rejects NaN as well as zero and negative values; the checks run in order
    // and the first failure gives the message.
    if (!(l > 0) || !a_portee(l))
        return refuse(erreur, QStringLiteral("Le diapason doit être un nombre positif d'au plus %1 mm.")
                                  .arg(texte_nombre(k_limite_touche_mm)));
    if (!(fin > 0) || !a_portee(fin))
        return refuse(erreur, QStringLiteral("La touche n'a pas de longueur utilisable : vérifiez le diviseur et "
                                             "le nombre de frettes."));
    const Mesure w0 = largeur_a_distance(d, 0), we = largeur_a_distance(d, fin);
    if (!w0 || !we || !(*w0 > 0) || !(*we > 0) || !a_portee(*w0) || !a_portee(*we))
        return refuse(erreur, QStringLiteral("La largeur de la touche n'est pas utilisable : vérifiez la largeur au "
                                             "sillet et l'entraxe des cordes au pont."));

    DessinVectoriel v;
    v.titre = titre;
    v.commentaires << QStringLiteral("%1 : touche à l'échelle 1:1, en millimètres ; sillet en haut, axe en x = 0.").arg(titre)
                   << QStringLiteral("Diapason %1 mm, diviseur %2, %3 frettes, %4 cordes.")
                          .arg(texte_nombre(l), texte_nombre(d.valeur(cle::diviseur)), texte_nombre(f),
                               texte_nombre(d.valeur(cle::nb_cordes)));
    calques(v);

    // The nut line is at y = 0 and the end line at y = fin, both centred on x = 0 and in
    // millimetres.
    v.polyligne(k_calque_contour, {QPointF(-*w0 / 2, 0), QPointF(*w0 / 2, 0), QPointF(*we / 2, fin), QPointF(-*we / 2, fin)},
                true);
    v.ligne(k_calque_sillet, QPointF(-*w0 / 2, 0), QPointF(*w0 / 2, 0));
    for (const LigneFrette& fr : table_frettes(d)) {
        // Frets without a width, at or before the nut, or beyond the end line are not drawn.
        if (!fr.largeur || !(fr.distance > 0) || fr.distance > fin || !a_portee(*fr.largeur))
            continue;
        v.ligne(k_calque_frettes, QPointF(-*fr.largeur / 2, fr.distance), QPointF(*fr.largeur / 2, fr.distance));
    }
    v.ligne(k_calque_axe, QPointF(0, 0), QPointF(0, fin));

    // Strings: from their places at the nut towards those at the bridge, up to the end of
    // the fingerboard; a single string runs along the centre line.
    const double nb = std::floor(std::min(d.valeur(cle::nb_cordes), double(k_cordes_dessinees_max)));
    const double sn = d.valeur(cle::entraxe_sillet), sb = d.valeur(cle::entraxe_pont);
    if (nb >= 1 && a_portee(sn) && a_portee(sb)) {
        const int n = int(nb);
        for (int k = 0; k < n; ++k) {
            const double t = n == 1 ? 0.5 : double(k) / (n - 1);
            const double xs = -sn / 2 + t * sn, xp = -sb / 2 + t * sb;
            // x moves linearly from the nut span at y = 0 toward the bridge span at y = l and is
            // stopped at fin. For example, with sn 42, sb 52, fin 450 and l 650, the bass string
            // goes from -21 to -21 - 5 × 450 / 650, about -24.46.
            const double xf = xs + (xp - xs) * fin / l;
            if (a_portee(xf))
                v.ligne(k_calque_cordes, QPointF(xs, 0), QPointF(xf, fin));
        }
    }
    return v;
}

ResultatSauvegarde exporte_touche(const DefinitionTouche& d, const QString& chemin, FormatExportTouche format,
                                  const QString& titre)
{
    // The CSV path skips the drawing checks; the table's own empty cells stand in for values that
    // cannot be computed.
    if (format == FormatExportTouche::csv)
        return ecrit_fichier_atomique(chemin, tableau_csv(d));
    QString erreur;
    const std::optional<DessinVectoriel> v = dessin_touche_vectoriel(d, titre, &erreur);
    // On failure the reason set by refuse or by the fanned geometry becomes the result's message.
    if (!v)
        return {false, erreur};
    return format == FormatExportTouche::svg ? ecrit_svg(chemin, *v) : ecrit_dxf(chemin, *v);
}

} // namespace kvn
