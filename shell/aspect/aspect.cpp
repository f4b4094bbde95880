/*
 * Paints shaded looks on a drawing surface: a gradient background of 256 bands, a top and a bottom
 * bevel, and a raised or sunken caption with edge lines. Each routine sets the line width, style,
 * mode or scale it needs and puts back the width, and peint_fond also puts back the style, mode
 * and scale. dessine_relief clears the surface and builds on dessine_biseau, working in twips
 * through the surface's pixel conversions.
 */
#include "aspect.h"
#include <cmath>

namespace kvn {

namespace {
// The components of a colour through its six-digit hexadecimal form (blue, green, red).
void decompose(int couleur, int& r, int& v, int& b)
{
    // The low 24 bits as six hex digits: 0x0080FF gives "0080ff", so b = 0x00, v = 0x80 and r =
    // 0xFF.
    const QString hex = QStringLiteral("%1").arg(couleur & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    b = hex.mid(0, 2).toInt(nullptr, 16);
    v = hex.mid(2, 2).toInt(nullptr, 16);
    r = hex.mid(4, 2).toInt(nullptr, 16);
}
// The absolute value, cut to 0..255.
int composante(double c) { return std::clamp(int(std::fabs(c)), 0, 255); }
} // namespace

void peint_fond(Surface& s, const OptionsFond& o)
{
    const bool rouge = o.rouge.value_or(false), vert = o.vert.value_or(false);
    // Blue is forced when neither red nor green is asked for, so the gradient is never black.
    const bool bleu = (!rouge && !vert) ? true : o.bleu.value_or(false);
    const bool horiz = o.bandes_horizontales.value_or(false);
    bool vert_bandes = o.bandes_verticales.value_or(!horiz);
    // At least one band direction is drawn; vertical bands are the default when horizontal ones
    // are not asked for.
    if (!horiz && !vert_bandes)
        vert_bandes = true;
    const bool inverse = o.inverse.value_or(true);
    if (s.largeur_pixels() <= 0 || s.hauteur_pixels() <= 0)
        return;

    const int largeur = s.largeur_trait(), style = s.style_trait(), mode = s.mode_dessin();
    const int mode_echelle = s.mode_echelle();
    const double g = s.echelle_gauche(), h = s.echelle_haut();
    const double l = s.largeur_echelle(), ht = s.hauteur_echelle();

    s.fixe_largeur_trait(2);
    s.fixe_style_trait(trait_interieur);
    s.fixe_mode_dessin(mode_copie);
    s.fixe_mode_echelle(echelle_pixels);
    // A 512 by 512 pixel scale holds the 256 bands of 2 units each, whatever the surface's real
    // size.
    s.fixe_echelle(0, 0, 512, 512);
    double x = 0, y = 0;
    for (int i = 0; i <= 255; ++i) {
        // With inverse, which is the default, the brightest band comes first: i = 0 gives level
        // 255 at x = 0.
        const int niveau = inverse ? 255 - i : i;
        const int c = RGB(rouge ? niveau : 0, vert ? niveau : 0, bleu ? niveau : 0);
        // When both directions are on, each level draws a row and a column, so later levels paint
        // over earlier ones where they cross.
        if (horiz) {
            s.boite(0, y, 512, y + 2, c, true);
            y += 2;
        }
        if (vert_bandes) {
            s.boite(x, 0, x + 2, 512, c, true);
            x += 2;
        }
    }
    s.fixe_largeur_trait(largeur);
    s.fixe_style_trait(style);
    s.fixe_mode_dessin(mode);
    // A user scale is restored with its coordinates; any other mode is restored by mode alone.
    if (mode_echelle == echelle_utilisateur)
        s.fixe_echelle(g, h, g + l, h + ht);
    else
        s.fixe_mode_echelle(mode_echelle);
}

void dessine_biseau(Surface& s, int sorte, bool enfonce, int pourcentage)
{
    s.fixe_mode_dessin(mode_copie);
    int br, bv, bb;
    decompose(s.couleur_fond(), br, bv, bb);
    // The bevel height is pourcentage percent of the outer height; steps are 1 below 100 and 4
    // otherwise, and the line width matches the step.
    const double H = pourcentage * s.hauteur_externe() / 100.0;
    const double pas = H < 100 ? 1 : 4;
    s.fixe_largeur_trait(int(pas));
    const double lignes = H / pas;
    // The bevels are measured in twips of the surface, whatever its scale.
    auto ligne_twips = [&](double y, int couleur) {
        const double yp = y / s.twips_par_pixel();
        const QPointF a = s.depuis_pixels(0, yp), b = s.depuis_pixels(s.largeur_pixels(), yp);
        s.ligne(a.x(), a.y(), b.x(), b.y(), couleur);
    };
    if (sorte == biseau_haut) {
        const double cible = enfonce ? 0 : 255;
        double r = cible, v = cible, b = cible;
        // The top bevel runs from white (raised) or black (sunken) toward the background colour;
        // with H = 200 and a background of 55, 50 lines change it by -4 each.
        const double dr = lignes > 0 ? (br - cible) / lignes : 0;
        const double dv = lignes > 0 ? (bv - cible) / lignes : 0;
        const double db = lignes > 0 ? (bb - cible) / lignes : 0;
        int couleur = RGB(composante(r), composante(v), composante(b));
        // With H = 0, lignes is 0, the deltas are 0 and a single line is drawn at y = 0.
        for (double y = 0; y <= H; y += pas) {
            ligne_twips(y, couleur);
            r += dr; v += dv; b += db;
            couleur = RGB(composante(r), composante(v), composante(b));
        }
    } else if (sorte == biseau_bas && H > 1) {
        const double cible = enfonce ? 255 : 0;
        double r = br, v = bv, b = bb;
        const double dr = (cible - br) / lignes, dv = (cible - bv) / lignes, db = (cible - bb) / lignes;
        int couleur = RGB(composante(r), composante(v), composante(b));
        // Drawn from H above the bottom edge down to it, from the background colour toward black
        // (raised) or white (sunken).
        const double haut = s.hauteur_externe() - H;
        for (double y = 0; y <= H; y += pas) {
            ligne_twips(haut + y, couleur);
            r += dr; v += dv; b += db;
            couleur = RGB(composante(r), composante(v), composante(b));
        }
    }
}

void dessine_relief(Surface& s, int pourcentage, const QString& legende, bool enfonce)
{
    // Clamped to 0..255 before it reaches dessine_biseau.
    pourcentage = std::clamp(pourcentage, 0, 255);
    s.efface();
    const int largeur = s.largeur_trait();
    s.fixe_largeur_trait(4);
    dessine_biseau(s, biseau_haut, enfonce, pourcentage);
    dessine_biseau(s, biseau_bas, enfonce, pourcentage);
    const double W = s.largeur_externe();
    // Edge lines are 2 wide on surfaces under 2000 twips and 4 wide on larger ones.
    const int e = W < 2000 ? 2 : 4;
    s.fixe_largeur_trait(e);
    // Edge lines in twips, converted to the surface's scale.
    auto verticale = [&](double x_twips, int couleur) {
        const double xp = x_twips / s.twips_par_pixel();
        const QPointF a = s.depuis_pixels(xp, 0), b = s.depuis_pixels(xp, s.hauteur_pixels());
        s.ligne(a.x(), a.y(), b.x(), b.y(), couleur);
    };
    const double droite = W - e - 1;
    // The right edge is white and the left one black when sunken, the other way round when raised.
    verticale(droite, enfonce ? 0xFFFFFF : 0);
    verticale(0, enfonce ? 0 : 0xFFFFFF);

    QString texte = legende;
    // A non-empty caption is stored as the tag; an empty one reuses the stored tag.
    if (!texte.isEmpty())
        s.fixe_tag(texte);
    else
        texte = s.tag();
    if (!texte.isEmpty()) {
        const QPointF origine = s.depuis_pixels(0, 0);
        // Centered in the scale's width and height from the surface's top-left corner.
        const double x = origine.x() + (s.largeur_echelle() - s.largeur_texte(texte)) / 2;
        const double y = origine.y() + (s.hauteur_echelle() - s.hauteur_texte(texte)) / 2;
        const int avant = s.couleur_trait();
        // Sunken: a grey copy 45 twips down and right, then the text in the former colour 15 twips
        // down and right on top of it.
        if (enfonce) {
            s.fixe_couleur_trait(RGB(100, 100, 100));
            s.fixe_position(x + s.unites_x(45 / s.twips_par_pixel()), y + s.unites_y(45 / s.twips_par_pixel()));
            s.imprime(texte, false);
            s.fixe_couleur_trait(avant);
            s.fixe_position(x + s.unites_x(15 / s.twips_par_pixel()), y + s.unites_y(15 / s.twips_par_pixel()));
        } else {
            s.fixe_position(x, y);
        }
        s.imprime(texte, false);
    }
    // Only the line width is restored here.
    s.fixe_largeur_trait(largeur);
}

}
