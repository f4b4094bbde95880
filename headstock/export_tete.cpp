/*
 * Builds the headstock as a 1:1 vector drawing in millimetres and writes it as SVG or DXF.
 * dessin_tete declares the layers, then drives one Exportation: first the base (fingerboard edges,
 * nut, strings), then each object in screen z-order, sent by its type to a method that draws it on
 * its own layer, and last the centre line. The centre line must come last because its top is taken
 * from the bounds of what is already drawn. Each object is checked before drawing and left out
 * whole when a coordinate or radius is not finite or is beyond k_limite_export_mm. Objects marked
 * symmetric are drawn a second time mirrored across x = 0.
 */
#include "export_tete.h"
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <limits>

namespace kvn {

namespace {

// Both coordinates must be finite and within the limit; a NaN fails std::isfinite, so the object
// that holds it is dropped.
bool point_sur(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) <= k_limite_export_mm &&
           std::fabs(p.y()) <= k_limite_export_mm;
}

// A radius must be strictly positive, so a zero radius is refused here as well.
bool rayon_sur(double r) { return std::isfinite(r) && r > 0 && r <= k_limite_export_mm; }

// Mirror across the centre line x = 0; y is kept because the mirror is left-right only.
QPointF miroir(const QPointF& p) { return {-p.x(), p.y()}; }

// std::fmod keeps the sign of its first argument, so -30 stays -30 and is lifted to 330; the
// result lies in [0, 360).
double dans_un_tour(double d)
{
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360 : d;
}

// A direction (degrees clockwise from straight up) as a drawing angle: degrees
// counter-clockwise from 3 o'clock, as the screen draws it.
double angle_arc(double direction)
{
    // Example: direction 0 (straight up) gives 450, less 360, so 90, which is 12 o'clock;
    // direction 90 (to the right) gives 360, which dans_un_tour turns into 0, which is 3 o'clock.
    double d = (360 - direction) + 90;
    if (d > 360)
        d -= 360;
    return dans_un_tour(d);
}

// The same direction on the mirror arc (the mirror runs from the end's angle to the start's).
double angle_arc_miroir(double direction)
{
    // Example: direction 90 (to the right) becomes 180 (to the left), and direction 0 stays at 90,
    // straight up.
    double d = direction + 90;
    if (d > 360)
        d -= 360;
    return dans_un_tour(d);
}

// The size of a text on the printed page, in points; a size the printer would refuse keeps
// the previous text's size, as on the page.
double points_texte(const DocumentTete& doc, int k, double& precedente)
{
    // A size outside (0, k_points_texte_max] leaves precedente unchanged and returns it, so the
    // first refused text takes the starting 8.25 held in points_.
    const double points = doc.nombre_carac(k, QStringLiteral("fntsize")) * k_echelle_imprimante * 150;
    if (points > 0 && points <= k_points_texte_max)
        precedente = points;
    return precedente;
}

// Draws the objects of one document into one drawing. The text size carried in points_ depends on
// earlier texts, so objects must come in the page's order.
class Exportation {
public:
    Exportation(const DocumentTete& doc, CacheLogos& logos, DessinVectoriel& d) : doc_(doc), logos_(logos), d_(d) {}

    void base()
    {
        // Width across the strings: 2m + e(n - 1). Example: m = 6, e = 10, n = 5 gives w = 52,
        // with the edges at x = ±26. The count is clamped to 0..255 before use. A width that is
        // not finite or too large leaves the whole base out.
        const double m = doc_.marge_mm(), e = doc_.ecartement_mm();
        const int n = std::clamp(doc_.nbcordes, 0, 255);
        const double w = 2 * m + e * (n - 1);
        const double xl = -w / 2, xr = w / 2, bas = k_base_sous_sillet_mm;
        if (!std::isfinite(w) || std::fabs(w) > k_limite_export_mm)
            return;
        d_.ligne(k_calque_base, {xl, bas}, {xl, 0});
        d_.ligne(k_calque_base, {xr, bas}, {xr, 0});
        // The nut, 3 mm deep below the nut line (its top edge is the nut line).
        d_.polyligne(k_calque_base, {{xl, 0}, {xr, 0}, {xr, 3}, {xl, 3}}, true);
        // One string per number, running from the nut line down to k_base_sous_sillet_mm.
        for (int i = 1; i <= n; ++i) {
            const double x = x_corde(i);
            d_.ligne(k_calque_cordes, {x, 0}, {x, bas});
        }
    }

    void axe()
    {
        // With y downwards, the highest point is the smallest y. The line starts 10 mm above it,
        // or 10 mm above the nut line when nothing rises above it or nothing is drawn yet.
        const QRectF b = d_.limites();
        const double haut = std::min(b.isNull() ? 0.0 : b.top(), 0.0) - 10;
        d_.ligne(k_calque_axe, {0, haut}, {0, k_base_sous_sillet_mm});
    }

    void objet(int k)
    {
        // Types not listed here are kept in the document but give nothing in the drawing.
        switch (doc_.type(k)) {
        case type_trait: trait(k); break;
        case type_cercle: cercle(k); break;
        case type_texte: texte(k); break;
        case type_rectangle: rectangle(k); break;
        case type_mecanique: mecanique(k); break;
        case type_bezier: bezier(k); break;
        case type_logo: logo(k); break;
        default: break;
        }
    }

    bool logos_presents() const { return logos_presents_; }

private:
    QPointF point(int k, const QString& cx, const QString& cy) const
    {
        return {doc_.nombre_carac(k, cx), doc_.nombre_carac(k, cy)};
    }

    // Uses the same width as base() but with the unclamped count. Example: m = 6, e = 10, 5
    // strings puts string 1 at -20 and string 5 at 20. Fractional numbers fall between strings.
    double x_corde(double numcorde) const
    {
        const double m = doc_.marge_mm(), e = doc_.ecartement_mm();
        const double w = 2 * m + e * (doc_.nbcordes - 1);
        return -w / 2 + m + (numcorde - 1) * e;
    }

    void trait(int k)
    {
        const QPointF a = point(k, QStringLiteral("X"), QStringLiteral("Y"));
        const QPointF b = point(k, QStringLiteral("X1"), QStringLiteral("Y1"));
        // If either end is refused, the line and its mirror are both left out.
        if (!point_sur(a) || !point_sur(b))
            return;
        d_.ligne(k_calque_lignes, a, b);
        if (doc_.get_symetrie(k))
            d_.ligne(k_calque_lignes, miroir(a), miroir(b));
    }

    void cercle(int k)
    {
        const QPointF c = point(k, QStringLiteral("X"), QStringLiteral("Y"));
        // The sign of the radius is ignored.
        const double r = std::fabs(doc_.get_rayon(k));
        if (!point_sur(c) || !rayon_sur(r))
            return;
        // A missing angle reads 1e6. When both angles are missing, both give the same drawing
        // angle, so the object becomes a whole circle.
        const double deb = doc_.nombre_carac(k, QStringLiteral("AngleDeb"), 1e6);
        const double fin = doc_.nombre_carac(k, QStringLiteral("AngleFin"), 1e6);
        const double a0 = angle_arc(deb), a1 = angle_arc(fin);
        // Equal directions make a whole circle, as on the screen.
        const bool complet = std::fabs(a0 - a1) < 1e-9;
        if (complet)
            d_.cercle(k_calque_arcs, c, r);
        else
            d_.arc(k_calque_arcs, c, r, a0, a1);
        if (doc_.get_symetrie(k)) {
            if (complet)
                d_.cercle(k_calque_arcs, miroir(c), r);
            else
                d_.arc(k_calque_arcs, miroir(c), r, angle_arc_miroir(fin), angle_arc_miroir(deb));
        }
    }

    void mecanique(int k)
    {
        const QPointF p = point(k, QStringLiteral("X"), QStringLiteral("Y"));
        if (!point_sur(p))
            return;
        // A missing string number reads 1e6, which puts the nut point far beyond the limit. The
        // string line is then left out, while the machine body is still drawn.
        const double num = doc_.nombre_carac(k, QStringLiteral("Numcorde"), 1e6);
        const QPointF sillet(x_corde(num), 0);
        if (point_sur(sillet))
            d_.ligne(k_calque_cordes, sillet, p);
        double r = std::fabs(doc_.get_rayon(k));
        if (r == 0)
            r = 7;   // a machine without radius is drawn with 7 mm
        if (!rayon_sur(r))
            return;
        // The body touches its post from outside, on the side of the headstock it stands on.
        QString cote = doc_.get_orientation(k);
        if (cote == QStringLiteral("Auto"))
            cote = p.x() < 0 ? QStringLiteral("Gauche") : QStringLiteral("Droite");
        // The centre is one radius beside the post, so the circle passes through the post. Any
        // orientation other than "Gauche" puts the body on the right.
        const QPointF centre(cote == QStringLiteral("Gauche") ? p.x() - r : p.x() + r, p.y());
        if (point_sur(centre))
            d_.cercle(k_calque_mecaniques, centre, r);
    }

    void bezier(int k)
    {
        std::array<QPointF, 4> p;
        for (int i = 0; i < 4; ++i) {
            // The points are read from keys X0/Y0 to X3/Y3; one refused point drops the curve and
            // its mirror.
            p[size_t(i)] = point(k, u'X' + QString::number(i), u'Y' + QString::number(i));
            if (!point_sur(p[size_t(i)]))
                return;
        }
        d_.bezier(k_calque_courbes, p[0], p[1], p[2], p[3]);
        if (doc_.get_symetrie(k))
            d_.bezier(k_calque_courbes, miroir(p[0]), miroir(p[1]), miroir(p[2]), miroir(p[3]));
    }

    void texte(int k)
    {
        // The size is taken before the empty-text check, so a text that is left out still sets the
        // size carried to later texts.
        const double points = points_texte(doc_, k, points_);
        const QString t = doc_.carac(k, QStringLiteral("txt"));
        const QPointF p = point(k, QStringLiteral("X"), QStringLiteral("Y"));
        if (t.trimmed().isEmpty() || !point_sur(p))
            return;
        QString nom = doc_.carac(k, QStringLiteral("Fntname")).trimmed();
        if (nom.isEmpty())
            nom = QStringLiteral("ARIAL");
        // The page prints the text with its top-left corner at the point; the drawing holds
        // its baseline and the height of its capitals.
        QFont police(nom);
        // Metrics are read at 1000 pixels so they can be used as fractions of the em. Example:
        // 8.25 pt gives em_mm = 8.25 × 25.4 / 72 ≈ 2.91 mm.
        police.setPixelSize(1000);
        police.setBold(vrai_sur(doc_.carac(k, QStringLiteral("Fntbold"))));
        const QFontMetricsF fm(police);
        const double em_mm = points * 25.4 / 72.0;
        const double montee = fm.ascent() / 1000.0 * em_mm;
        double capitales = fm.capHeight() / 1000.0 * em_mm;
        if (!(capitales > 0))
            capitales = 0.7 * em_mm;
        // With y downwards, the baseline lies one ascent below the top-left point the page uses.
        d_.texte(k_calque_textes, {p.x(), p.y() + montee}, t, capitales, em_mm);
    }

    void rectangle(int k)
    {
        const QPointF p = point(k, QStringLiteral("X"), QStringLiteral("Y"));
        // normalized() turns a negative Width or Height into a box on the other side of the point.
        // A zero width or height makes the box empty, and it is skipped.
        const QRectF r = QRectF(p.x(), p.y(), doc_.nombre_carac(k, QStringLiteral("Width")),
                                doc_.nombre_carac(k, QStringLiteral("Height")))
                             .normalized();
        if (r.isEmpty() || !point_sur(r.topLeft()) || !point_sur(r.bottomRight()))
            return;
        d_.polyligne(k_calque_rectangles, {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, true);
    }

    void logo(int k)
    {
        const QPointF p = point(k, QStringLiteral("X"), QStringLiteral("Y"));
        const QRectF r = QRectF(p.x(), p.y(), doc_.nombre_carac(k, QStringLiteral("w")),
                                doc_.nombre_carac(k, QStringLiteral("h")))
                             .normalized();
        if (r.isEmpty() || !point_sur(r.topLeft()) || !point_sur(r.bottomRight()))
            return;
        const CacheLogos::Logo* l = logos_.logo(doc_.carac(k, QStringLiteral("fic")));
        // A picture not found in the cache leaves the logo out.
        if (!l)
            return;
        // Transparent pixels clear, as on the printed page.
        d_.image(k_calque_logos, r.topLeft(), r.width(), r.height(), l->detouree);
        // Recorded so dessin_tete can add the note that DXF output does not carry the pictures.
        logos_presents_ = true;
    }

    const DocumentTete& doc_;
    CacheLogos& logos_;
    DessinVectoriel& d_;
    double points_ = 8.25;   // the page's first font size
    bool logos_presents_ = false;
};

} // namespace

DessinVectoriel dessin_tete(const DocumentTete& doc, CacheLogos& logos, const QString& titre)
{
    DessinVectoriel d;
    d.titre = titre;
    d.commentaires << QStringLiteral("Tête de guitare à l'échelle 1:1, en millimètres.")
                   << QStringLiteral("Origine au milieu du sillet, axe de la tête sur x = 0 ; la tête s'étend au-dessus du sillet.");
    // The layers in a fixed order; those left empty are dropped at the end.
    const std::pair<QString, int> calques[] = {
        {k_calque_base, 7},   {k_calque_cordes, 5},  {k_calque_axe, 1},        {k_calque_mecaniques, 5},
        {k_calque_lignes, 7}, {k_calque_arcs, 7},    {k_calque_courbes, 7},    {k_calque_rectangles, 7},
        {k_calque_textes, 7}, {k_calque_logos, 7}};
    // Layers are declared in a fixed order so the output keeps that order whatever the objects
    // are.
    for (const auto& [nom, couleur] : calques)
        d.calque(nom, couleur);

    Exportation ex(doc, logos, d);
    ex.base();
    // The z-order of the screen: objects without "Zo" come at their own index.
    for (int k : doc.ordre_dessin(false))
        ex.objet(k);
    ex.axe();

    // Layers are removed only after every object and the axis are drawn, so a layer is kept
    // exactly when something landed on it.
    std::erase_if(d.calques, [](const CalqueVectoriel& c) { return c.entites.empty(); });
    if (ex.logos_presents())
        d.commentaires << QStringLiteral("Les logos sont des images : le fichier SVG les contient, le fichier DXF ne les reprend pas.");
    return d;
}

ResultatSauvegarde exporte_tete(const DocumentTete& doc, CacheLogos& logos, const QString& chemin,
                                FormatExportTete format, const QString& titre)
{
    const DessinVectoriel d = dessin_tete(doc, logos, titre);
    return format == FormatExportTete::dxf ? ecrit_dxf(chemin, d) : ecrit_svg(chemin, d);
}

} // namespace kvn
