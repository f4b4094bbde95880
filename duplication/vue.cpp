/*
 * Computes the duplication view's geometry without drawing: fitting a picture to a frame, the
 * zoom's text and range, and GeometrieVue, which keeps the frame, picture, zoom and the view's
 * place. initdessin fits and then calls Picture1_Posit, which resizes the view for the zoom.
 * Picture1_Posit then calls redimensionne to centre the view or set up both scroll bars, and the
 * defile_ methods move it in steps of 10 twips. The frame and picture sizes must be set before any
 * of these.
 */
#include "vue.h"
#include "texte.h"
#include <algorithm>
#include <cmath>

namespace kvn::duplication {

namespace {
// Window sizes are single-precision twips, the product of two singles: a fitted
// 30000 × 0.2 is 6000, not 6000.0001.
double simple(double taille, float z) { return double(float(taille) * z); }
} // namespace

// Fits by height first, then by width when too wide: a surface of 1000 × 500 and a picture of 400
// × 400 give r = 1.25 and 500 × 500. A non-positive picture size gives 0 and a zero size.
double get_echelle(double largeur_c, double hauteur_c, double largeur_p, double hauteur_p,
                   double& largeur_ajustee, double& hauteur_ajustee)
{
    if (hauteur_p <= 0 || largeur_p <= 0) {
        largeur_ajustee = hauteur_ajustee = 0;
        return 0;
    }
    double r = hauteur_c / hauteur_p;
    largeur_ajustee = r * largeur_p;
    hauteur_ajustee = hauteur_c;
    if (largeur_ajustee > largeur_c) {
        r = largeur_c / largeur_p;
        largeur_ajustee = largeur_c;
        hauteur_ajustee = r * hauteur_p;
    }
    return r;
}

QString texte_zoom(double zoom)
{
    QString t = format_nombre(zoom * 100, QStringLiteral("0.0000"));
    const bool negatif = t.startsWith(u'-');
    if (negatif)
        t.remove(0, 1);
    const qsizetype marque = t.indexOf(marque_decimale());
    // Pads the whole part with zeros to three digits: zoom 0.5 gives "50.0000", shown as
    // "Zoom=050.0000%".
    for (qsizetype entiers = marque < 0 ? t.size() : marque; entiers < 3; ++entiers)
        t.prepend(u'0');
    return QStringLiteral("Zoom=") + (negatif ? QStringLiteral("-") : QString()) + t + u'%';
}

QString message_zoom_incorrect(const QString& valeur)
{
    return valeur + QStringLiteral(" est une valeur de zoom incorrecte. ") + u'\n'
           + QStringLiteral(" Plage de valeurs correcte de 10% à 1600%.");
}

bool zoom_valide(double pourcent) { return pourcent >= k_zoom_min_pourcent && pourcent <= k_zoom_max_pourcent; }

void GeometrieVue::fixe_cadre(double largeur, double hauteur)
{
    largeur_cadre_ = std::max(0.0, largeur);
    hauteur_cadre_ = std::max(0.0, hauteur);
}

void GeometrieVue::fixe_image(double largeur, double hauteur)
{
    largeur_image_ = std::max(0.0, largeur);
    hauteur_image_ = std::max(0.0, hauteur);
}

void GeometrieVue::initdessin()
{
    gauche_ = haut_ = 0;
    if (largeur_image_ <= 0 || hauteur_image_ <= 0 || largeur_cadre_ <= 0 || hauteur_cadre_ <= 0)
        return;
    // Fits by width first, then by height when the view would be too tall; the zoom stays a float,
    // like the window sizes.
    float z = float(largeur_cadre_ / largeur_image_);
    largeur_ = largeur_cadre_;
    hauteur_ = simple(hauteur_image_, z);
    if (hauteur_ > hauteur_cadre_) {
        z = float(hauteur_cadre_ / hauteur_image_);
        hauteur_ = simple(hauteur_image_, z);
        largeur_ = simple(largeur_image_, z);
    }
    zoom_ = zoom_ajuste_ = z;
    Picture1_Posit();
}

void GeometrieVue::Picture1_Posit()
{
    largeur_ = simple(largeur_image_, zoom_);
    hauteur_ = simple(hauteur_image_, zoom_);
    // Offsets the view cannot keep go back to 0: a positive one (a centred view), or one that
    // leaves the view wholly left of or above the frame. regle then centres or clamps.
    if (haut_ > 0)
        haut_ = 0;
    if (gauche_ > 0)
        gauche_ = 0;
    if (gauche_ + largeur_ < 0)
        gauche_ = 0;
    if (haut_ + hauteur_ < 0)
        haut_ = 0;
    redimensionne();
}

void GeometrieVue::regle(double cadre, double vue, double& position, Defilement& d)
{
    // A view no larger than the frame gets no scroll bar and is centred: a frame of 5000 and a
    // view of 3000 put it at 1000.
    if (cadre >= vue) {
        d = Defilement{};
        position = cadre / 2 - vue / 2;
        return;
    }
    d.visible = true;
    // In units of 10 twips: a frame of 5000 and a view of 12000 give maximum 700, large step 500
    // and small step 50. A position of -8000 would be value 800, so it is brought back to 700 and
    // -7000.
    d.maximum = int(std::nearbyint((vue - cadre) / 10));
    d.grand_pas = int(std::nearbyint(cadre / 10));
    d.petit_pas = int(std::nearbyint(cadre / 100));
    // A view left beyond the last scroll position (after a zoom out) comes back to it.
    if (position > 0)
        position = 0;
    d.valeur = int(std::nearbyint(-position / 10));
    if (d.valeur > d.maximum) {
        d.valeur = d.maximum;
        position = -double(d.maximum) * 10;
    }
}

void GeometrieVue::redimensionne()
{
    regle(hauteur_cadre_, hauteur_, haut_, vscroll_);
    regle(largeur_cadre_, largeur_, gauche_, hscroll_);
}

void GeometrieVue::defile_horizontal(int valeur)
{
    // Ignored while the bar is hidden (view centred).
    if (!hscroll_.visible)
        return;
    hscroll_.valeur = std::clamp(valeur, 0, hscroll_.maximum);
    gauche_ = -double(hscroll_.valeur) * 10;
}

void GeometrieVue::defile_vertical(int valeur)
{
    if (!vscroll_.visible)
        return;
    vscroll_.valeur = std::clamp(valeur, 0, vscroll_.maximum);
    haut_ = -double(vscroll_.valeur) * 10;
}

QRectF GeometrieVue::partie_visible_cadre() const
{
    const QRectF cadre(0, 0, largeur_cadre_, hauteur_cadre_);
    const QRectF vue(gauche_, haut_, largeur_, hauteur_);
    return cadre.intersected(vue);
}

// Moves the intersection into view coordinates: with the view scrolled to left -2000, frame column
// 0 is view twip 2000.
QRectF GeometrieVue::partie_visible() const { return partie_visible_cadre().translated(-gauche_, -haut_); }

} // namespace kvn::duplication
