// The geometry of the duplication view as plain numbers: the picture shown at a zoom factor
// inside the frame, its place when scrolled or centred, and the scroll bars. The view is
// zoom × the picture's size in twips, but only its visible part is ever painted.
#pragma once
#include <QRectF>
#include <QString>

namespace kvn::duplication {

inline constexpr double k_zoom_min_pourcent = 10;
inline constexpr double k_zoom_max_pourcent = 1600;

// One scroll bar: one unit is 10 twips of the view.
struct Defilement {
    bool visible = false;
    int maximum = 0, grand_pas = 0, petit_pas = 0, valeur = 0;
};

// The ratio that fits a picture (largeur_p × hauteur_p) into a surface (largeur_c ×
// hauteur_c) keeping its proportions; the fitted size goes to the outputs.
double get_echelle(double largeur_c, double hauteur_c, double largeur_p, double hauteur_p,
                   double& largeur_ajustee, double& hauteur_ajustee);

// "Zoom=" followed by the percentage in the pattern "000.0000" and "%".
QString texte_zoom(double zoom);
// The message for a zoom outside 10 % .. 1600 % (valeur: the value as typed or computed).
QString message_zoom_incorrect(const QString& valeur);
bool zoom_valide(double pourcent);

class GeometrieVue {
public:
    // Sizes of the frame (twips) and of the picture (picture twips).
    void fixe_cadre(double largeur, double hauteur);
    void fixe_image(double largeur, double hauteur);
    double largeur_cadre() const { return largeur_cadre_; }
    double hauteur_cadre() const { return hauteur_cadre_; }
    double largeur_image() const { return largeur_image_; }
    double hauteur_image() const { return hauteur_image_; }

    float zoom() const { return zoom_; }
    float zoom_ajuste() const { return zoom_ajuste_; }
    void fixe_zoom(float z) { zoom_ = z; }

    // The view's place in the frame and its size (twips; left and top are 0 or negative
    // when scrolled, positive when centred).
    double gauche() const { return gauche_; }
    double haut() const { return haut_; }
    double largeur() const { return largeur_; }
    double hauteur() const { return hauteur_; }

    // Fit: the view at the frame's corner, zoom and fit zoom so that the whole picture shows.
    void initdessin();
    // Size and place the view for the current zoom, then the resize handling.
    void Picture1_Posit();
    // Centres a view smaller than the frame and sets up the scroll bars otherwise.
    void redimensionne();
    // A scroll bar moved: the view's left (top) becomes -valeur × 10.
    void defile_horizontal(int valeur);
    void defile_vertical(int valeur);
    const Defilement& HScroll1() const { return hscroll_; }
    const Defilement& VScroll1() const { return vscroll_; }

    // The part of the view that the frame shows, in view twips (origin at the view's corner).
    QRectF partie_visible() const;
    // The same part in frame twips.
    QRectF partie_visible_cadre() const;

private:
    static void regle(double cadre, double vue, double& position, Defilement& d);
    double largeur_cadre_ = 0, hauteur_cadre_ = 0;
    double largeur_image_ = 0, hauteur_image_ = 0;
    float zoom_ = 1, zoom_ajuste_ = 1;
    double gauche_ = 0, haut_ = 0, largeur_ = 0, hauteur_ = 0;
    Defilement hscroll_, vscroll_;
};

} // namespace kvn::duplication
