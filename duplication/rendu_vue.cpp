/*
 * Paints the duplication view onto a Surface scaled in twips. Only the part of the picture that
 * lies on the surface is stretched onto it, then the vectors are drawn over it. Each drawing mode
 * changed here is put back after use.
 */
#include "rendu_vue.h"
#include "surface.h"
#include "vue.h"

namespace kvn::duplication {

void copie_image_visible(Surface& s, const QImage& image, double zoom)
{
    // Normalized because the surface's scale may run in either direction.
    const QRectF surface = QRectF(s.echelle_gauche(), s.echelle_haut(), s.largeur_echelle(), s.hauteur_echelle()).normalized();
    const QRectF vue(0, 0, zoom * image.width() * k_twips_par_pixel, zoom * image.height() * k_twips_par_pixel);
    const QRectF visible = surface.intersected(vue);
    // Clears only when the picture leaves part of the surface uncovered; otherwise the copy
    // overwrites all of it.
    if (visible != surface)
        s.efface();
    if (visible.isEmpty() || image.isNull() || zoom <= 0)
        return;
    // The inverse of the stretch: view twips to picture pixels.
    const double f = 1.0 / (zoom * k_twips_par_pixel);
    const QRectF source(visible.left() * f, visible.top() * f, visible.width() * f, visible.height() * f);
    const int mode = s.mode_dessin();
    s.fixe_mode_dessin(mode_copie);
    s.copie_etiree(image, visible, source);
    s.fixe_mode_dessin(mode);
}

void redessine_vue(Surface& s, const document_duplication& doc, double zoom, bool etiquettes_masquees,
                   std::vector<Etiquette>* etiquettes)
{
    s.fixe_mode_dessin(mode_copie);
    copie_image_visible(s, doc.image, zoom);
    s.fixe_mode_dessin(mode_non_xor);
    const int ecrit = etiquettes_masquees ? ecrit_trait : ecrit_trait | ecrit_etiquette;
    // Every label starts as a default one (not visible) and is filled only when labels are
    // written.
    if (etiquettes)
        etiquettes->assign(size_t(doc.nombre_vecteurs()), Etiquette{});
    for (int i = 0; i < doc.nombre_vecteurs(); ++i) {
        const vecteur& v = doc.vecteurs[size_t(i)];
        dessine_trait_vecteur(s, v, zoom, ecrit);
        if (etiquettes && (ecrit & ecrit_etiquette))
            (*etiquettes)[size_t(i)] = etiquette_vecteur(v, zoom, doc.echelle_cm);
    }
    // The pen is left in copy mode.
    s.fixe_mode_dessin(mode_copie);
}

double dessine_image_seule(Surface& s, const QImage& image)
{
    s.efface();
    s.fixe_mode_dessin(mode_copie);
    s.fixe_mode_echelle(echelle_twips);
    double l = 0, h = 0;
    // Fitted at zero offset; r is 0 for an empty picture, and then nothing is copied.
    const double r = get_echelle(s.largeur_echelle(), s.hauteur_echelle(), image.width() * k_twips_par_pixel,
                                 image.height() * k_twips_par_pixel, l, h);
    if (r > 0)
        s.copie_etiree(image, QRectF(0, 0, l, h), QRectF(0, 0, image.width(), image.height()));
    return r;
}

} // namespace kvn::duplication
