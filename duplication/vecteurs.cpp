/*
 * Draws and hit-tests the measuring vectors of a document_duplication, whose ends are stored in
 * picture twips and multiplied by the zoom for the view. The drawing functions clip against the
 * surface's extent and put back the width and mode they change, so a redraw can call them in any
 * order.
 */
#include "dessin.h"
#include "vecteurs.h"
#include "calibrage.h"
#include "surface.h"
#include <cmath>

namespace kvn::duplication {

// Returns a 1-based number. The test is a square of side 2 × k_tolerance_prise, not a circle, and
// a vector's start is tried before its end.
int select_obj(const document_duplication& doc, double zoom, double X, double Y, bool& debut)
{
    auto touche = [&](float x, float y) {
        return std::fabs(zoom * x - X) < k_tolerance_prise && std::fabs(zoom * y - Y) < k_tolerance_prise;
    };
    for (int i = 0; i < doc.nombre_vecteurs(); ++i) {
        const vecteur& v = doc.vecteurs[size_t(i)];
        if (touche(v.Xd, v.Yd)) {
            debut = true;
            return i + 1;
        }
        if (touche(v.Xf, v.Yf)) {
            debut = false;
            return i + 1;
        }
    }
    return -1;
}

namespace {
// The surface's extent in its units, widened by a margin in pixels.
QRectF etendue(const Surface& s, double marge_pixels)
{
    // fabs because a surface's scale may run backwards, giving negative units.
    const double mx = std::fabs(s.unites_x(marge_pixels)), my = std::fabs(s.unites_y(marge_pixels));
    QRectF r(s.echelle_gauche(), s.echelle_haut(), s.largeur_echelle(), s.hauteur_echelle());
    return r.normalized().adjusted(-mx, -my, mx, my);
}

} // namespace

void ligne_coupee(Surface& s, double x1, double y1, double x2, double y2, int couleur)
{
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)))
        return;
    // The extent is widened by the line's width plus 4 pixels, so a thick line just outside the
    // edge is still drawn. Nothing is drawn when coupe_segment finds no part inside.
    if (!coupe_segment(x1, y1, x2, y2, etendue(s, s.largeur_trait() + 4)))
        return;
    s.ligne(x1, y1, x2, y2, couleur);
}

void dessine_trait_vecteur(Surface& ctrl, const vecteur& v, double zoom, int ecrit)
{
    if (!(ecrit & ecrit_trait))
        return;
    const int largeur = ctrl.largeur_trait();
    // The vector's own width; the surface's width is put back after.
    ctrl.fixe_largeur_trait(v.LargeurTrait);
    ligne_coupee(ctrl, zoom * v.Xd, zoom * v.Yd, zoom * v.Xf, zoom * v.Yf, k_couleur_vecteur);
    ctrl.fixe_largeur_trait(largeur);
}

void draw_poignee_obj(Surface& ctrl, const vecteur& v, double zoom)
{
    const int mode = ctrl.mode_dessin(), largeur = ctrl.largeur_trait();
    ctrl.fixe_mode_dessin(mode_inverse);
    ctrl.fixe_largeur_trait(1);
    const QRectF zone = etendue(ctrl, 4);
    const double d = k_cote_poignee / 2;
    for (const QPointF p : {QPointF(zoom * v.Xd, zoom * v.Yd), QPointF(zoom * v.Xf, zoom * v.Yf)}) {
        // Each handle is a box of side k_cote_poignee around one end; boxes wholly off the surface
        // are skipped.
        if (zone.intersects(QRectF(p.x() - d, p.y() - d, 2 * d, 2 * d)))
            ctrl.boite(p.x() - d, p.y() - d, p.x() + d, p.y() + d, RGB(127, 10, 10));
    }
    ctrl.fixe_mode_dessin(mode);
    ctrl.fixe_largeur_trait(largeur);
}

Etiquette etiquette_vecteur(const vecteur& v, double zoom, double echelle_cm)
{
    Etiquette e;
    // Measured in picture twips, before the zoom, so the text does not change with the zoom.
    const double d = get_distance_entre_2_points(v.Xd, v.Yd, v.Xf, v.Yf);
    e.texte = texte_longueur(d, echelle_cm, QStringLiteral("0.0000")) + QStringLiteral("Cm");
    // The midpoint is computed in double, not float.
    e.centre = QPointF(zoom * ((double(v.Xf) - v.Xd) / 2 + v.Xd), zoom * ((double(v.Yf) - v.Yd) / 2 + v.Yd));
    e.visible = true;
    return e;
}

QString premiere_ligne(const QString& nom)
{
    qsizetype fin = nom.indexOf(u'\r');
    const qsizetype nl = nom.indexOf(u'\n');
    // Cuts at whichever of \r or \n comes first: "a\r\nb" gives "a".
    if (fin < 0 || (nl >= 0 && nl < fin))
        fin = nl;
    return (fin < 0 ? nom : nom.left(fin)).trimmed();
}

QString infobulle_vecteur(const vecteur& v, double echelle_cm)
{
    const QString nom = premiere_ligne(v.Nom);
    const double d = get_distance_entre_2_points(v.Xd, v.Yd, v.Xf, v.Yf);
    return (nom.isEmpty() ? QString() : nom + QStringLiteral(" - ")) + QStringLiteral("Distance mesurée =")
           + texte_longueur(d, echelle_cm, QStringLiteral("0.0000")) + QStringLiteral("Cm");
}

QString infobulle_centre(double twips, double echelle_cm)
{
    return texte_longueur(twips, echelle_cm, QStringLiteral("0.00"));
}

} // namespace kvn::duplication
