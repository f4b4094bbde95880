/*
 * Composes a sheet's picture part in a 300-dpi image, stretches it onto the print page, and
 * measures pages in twips. FeuilleComposee owns the image and a Surface on it. The order of use
 * is: commence clears the image and sets a twips scale, callers draw, then copie_sur ends the
 * drawing and copies the image onto the page. copie_region_image maps a picture region onto a
 * destination, clipping on both sides. mesure_page and mesure_imprimante both turn a QPageLayout
 * into twips through mesure_mise_en_page.
 */
#include "feuille_composee.h"
#include "imprimante.h"
#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace kvn {

FeuilleComposee::FeuilleComposee(double largeur_twips, double hauteur_twips)
{
    // Zero, negative or NaN sizes (the comparison is false) and sizes over 1e6 twips are refused,
    // leaving a null image, no surface and valide() false.
    if (!(largeur_twips > 0) || !(hauteur_twips > 0) || largeur_twips > 1e6 || hauteur_twips > 1e6)
        return;
    // Each point is 1440/300 = 4.8 twips. For example, 11000 twips becomes 2291.67, which rounds
    // up to 2292 points.
    const int l = int(std::ceil(largeur_twips / k_twips_par_point_feuille));
    const int h = int(std::ceil(hauteur_twips / k_twips_par_point_feuille));
    image_ = QImage(l, h, QImage::Format_RGB32);
    if (image_.isNull())
        return;
    // The extent is rounded up to whole points (2292 × 4.8 = 11001.6 twips), so the twips scale
    // maps exactly onto the image's pixels.
    largeur_ = l * k_twips_par_point_feuille;
    hauteur_ = h * k_twips_par_point_feuille;
    surface_ = std::make_unique<Surface>(&image_);
}

int largeur_trait_feuille(int pixels_imprimante, double twips_par_pixel_imprimante)
{
    // Example: 3 printer pixels at 2.4 twips each is 7.2 twips, or 1.5 sheet points, which rounds
    // to 2. A result under 0.5 rounds to 0 and is raised to 1.
    const long l = std::lround(pixels_imprimante * twips_par_pixel_imprimante / k_twips_par_point_feuille);
    return l < 1 ? 1 : int(l);
}

Surface& FeuilleComposee::commence()
{
    Surface& s = *surface_;
    // Scale, colours, mode and pen are all reset at each sheet, so nothing carries over from the
    // previous sheet's drawing.
    s.fixe_echelle(0, 0, largeur_, hauteur_);
    s.fixe_couleur_fond(0xFFFFFF);
    s.efface();
    s.fixe_mode_dessin(mode_copie);
    s.fixe_largeur_trait(1);
    return s;
}

void FeuilleComposee::copie_sur(Surface& page)
{
    // Drawing is ended before the copy, so the image is complete when it is stretched onto the
    // page.
    surface_->termine();
    page.copie_etiree(image_, QRectF(0, 0, largeur_, hauteur_), QRectF(image_.rect()));
}

void copie_region_image(Surface& s, const QImage& image, const QRectF& region, const QRectF& destination)
{
    if (image.isNull() || region.width() <= 0 || region.height() <= 0)
        return;
    // The picture's size in twips, at 15 twips per pixel.
    const QRectF image_twips(0, 0, image.width() * 15.0, image.height() * 15.0);
    const double ex = destination.width() / region.width(), ey = destination.height() / region.height();
    // Region → destination and back, so both clips keep the stretch.
    auto vers_destination = [&](const QRectF& r) {
        return QRectF(destination.left() + (r.left() - region.left()) * ex,
                      destination.top() + (r.top() - region.top()) * ey, r.width() * ex, r.height() * ey);
    };
    auto vers_region = [&](const QRectF& d) {
        return QRectF(region.left() + (d.left() - destination.left()) / ex,
                      region.top() + (d.top() - destination.top()) / ey, d.width() / ex, d.height() / ey);
    };
    // The region is clipped to the picture, then to the surface's extent in destination units,
    // then mapped back. This keeps the source matched to the clipped target, so the stretch does
    // not change.
    const QRectF source = region.intersected(image_twips);
    if (source.isEmpty())
        return;
    // The extent is normalized, so a scale with a negative width or height still gives a usable
    // rectangle to clip against.
    const QRectF etendue(s.echelle_gauche(), s.echelle_haut(), s.largeur_echelle(), s.hauteur_echelle());
    const QRectF cible = vers_destination(source).intersected(etendue.normalized());
    if (cible.isEmpty())
        return;
    const QRectF r = vers_region(cible);
    // Twips become source pixels by dividing by 15; fractional pixels are kept.
    const QRectF pixels_source(r.left() / 15.0, r.top() / 15.0, r.width() / 15.0, r.height() / 15.0);
    // An opaque picture gets a plain stretched copy. A picture with alpha is blended over what is
    // already on the sheet, without smoothing.
    if (!image.hasAlphaChannel()) {
        s.copie_etiree(image, cible, pixels_source);
        return;
    }
    QPainter& p = s.peintre();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The painter works in device pixels, so both corners are converted through the surface's
    // scale.
    p.drawImage(QRectF(s.vers_pixels(cible.left(), cible.top()), s.vers_pixels(cible.right(), cible.bottom())),
                image, pixels_source);
}

// Declared here because mesure_page calls it before its definition below.
MesurePage mesure_mise_en_page(const QPageLayout& mise_en_page);

MesurePage mesure_page(int taille_papier, int orientation)
{
    const QPageSize taille(taille_papier == papier_a3 ? QPageSize::A3 : QPageSize::A4);
    const QPageLayout::Orientation o =
        orientation == orientation_paysage ? QPageLayout::Landscape : QPageLayout::Portrait;
    const DestinationImpression& d = destination_impression();
    QPageLayout mise_en_page;
    // The default printer is asked only when no PDF is forced and such a printer exists. Otherwise
    // the layout stays invalid and is built from the paper size with the PDF margins.
    if (d.pdf_force.isEmpty()) {
        const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
        if (!defaut.isNull()) {
            QPrinter p(defaut, QPrinter::HighResolution);
            p.setPageSize(taille);
            p.setPageOrientation(o);
            mise_en_page = p.pageLayout();
        }
    }
    if (!mise_en_page.isValid())
        mise_en_page = QPageLayout(taille, o, d.marges_pdf_mm, QPageLayout::Millimeter);
    return mesure_mise_en_page(mise_en_page);
}

MesurePage mesure_imprimante(Imprimante& imprimante) { return mesure_mise_en_page(imprimante.mise_en_page()); }

Imprimante& travail_impression(std::optional<Imprimante>& propre, Imprimante* cible,
                               const ReglagesImpression& reglages, const QString& titre)
{
    // Without a target, a new job is constructed inside `propre`, which the caller keeps alive for
    // the job's length.
    Imprimante& imprimante = cible ? *cible : propre.emplace();
    imprimante.fixe_taille_papier(reglages.taille_papier);
    imprimante.fixe_orientation(reglages.orientation_papier);
    imprimante.fixe_titre(titre);
    return imprimante;
}

MesurePage mesure_mise_en_page(const QPageLayout& mise_en_page)
{
    MesurePage m;
    // The printable area as the back end sees it (whole pixels at 600 per inch).
    const QRect imprimable = mise_en_page.paintRectPixels(600);
    // 600-dpi pixels become twips by × 2.4; for example, 100 pixels is 240 twips.
    m.gauche = imprimable.left() * 1440.0 / 600;
    m.haut = imprimable.top() * 1440.0 / 600;
    m.largeur_imprimable = imprimable.width() * 1440.0 / 600;
    m.hauteur_imprimable = imprimable.height() * 1440.0 / 600;
    const QRectF papier = mise_en_page.fullRect(QPageLayout::Millimeter);
    // Example: 210 mm × 1440 / 25.4 ≈ 11905.5 twips.
    m.largeur_papier = papier.width() * 1440.0 / 25.4;
    m.hauteur_papier = papier.height() * 1440.0 / 25.4;
    return m;
}

void imprime_lignes_etiquette(Surface& page, const QString& ligne2, const QString& ligne3)
{
    page.fixe_mode_dessin(mode_copie);
    // Printing starts again at the origin, and the first, empty string gives the empty first line.
    page.fixe_position(0, 0);
    page.imprime(QString());
    page.imprime(ligne2);
    page.imprime(ligne3);
}

QString date_heure_impression()
{
    // The date uses the short format of the default locale.
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

} // namespace kvn
