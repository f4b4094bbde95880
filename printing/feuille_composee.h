// A printed sheet's picture part, composed in an image at 300 dots per inch so that the
// grid can invert the picture under it (a printer has no raster operations), then copied
// onto the page. Also the page-size probe and the small pieces both printouts share.
#pragma once
#include "imprimante.h"
#include "reglages_impression.h"
#include "tuiles.h"
#include "surface.h"
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

namespace kvn {

inline constexpr double k_points_par_pouce_feuille = 300.0;
inline constexpr double k_twips_par_point_feuille = 1440.0 / k_points_par_pouce_feuille;

class FeuilleComposee {
public:
    // The page part to compose, in page twips (the printable area).
    FeuilleComposee(double largeur_twips, double hauteur_twips);
    bool valide() const { return !image_.isNull(); }
    // Starts a sheet: white, scale in page twips from the printable area's corner.
    Surface& commence();
    Surface& surface() { return *surface_; }
    // Ends the drawing and copies the sheet onto the page at its origin.
    void copie_sur(Surface& page);
    const QImage& image() const { return image_; }

private:
    QImage image_;
    std::unique_ptr<Surface> surface_;
    double largeur_ = 0, hauteur_ = 0;     // the image's extent in page twips
};

// Copies the picture's region (picture twips) stretched onto the destination rectangle
// (the surface's units), clipped to the picture and to the surface. A plain copy; a picture
// with transparency is laid over the sheet's white.
// A pen width given in printer pixels, in pixels of the composed sheet (at least 1), for a
// printer of the given twips per pixel.
int largeur_trait_feuille(int pixels_imprimante, double twips_par_pixel_imprimante);

void copie_region_image(Surface& s, const QImage& image, const QRectF& region, const QRectF& destination);

// The page of a paper size and orientation as the next print job will have it (twips),
// read without starting a job.
MesurePage mesure_page(int taille_papier, int orientation);
// The same, read from a print job whose paper size and orientation are set.
MesurePage mesure_imprimante(Imprimante& imprimante);

// The print job of a tracing printout: `cible` when given (a preview, a chosen PDF), else a
// new job on the default printer held in `propre`; paper and orientation from the settings.
Imprimante& travail_impression(std::optional<Imprimante>& propre, Imprimante* cible,
                               const ReglagesImpression& reglages, const QString& titre);

// The three label lines at the page's origin: an empty line, then the two texts.
void imprime_lignes_etiquette(Surface& page, const QString& ligne2, const QString& ligne3);
// The current date and time in the user's locale.
QString date_heure_impression();

} // namespace kvn
