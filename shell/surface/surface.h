// The drawing surface: one set of drawing operations over an image (screen drawing areas)
// or any other paint device (the printer), so that screen and paper share one code path.
//
// Coordinates are in the surface's scale units: twips by default (15 per image pixel,
// 1440 per inch on a printer), or a user scale. Pen widths are in device pixels. Colours
// are 24-bit RGB values with red in the low byte (255 is red, 0xFF0000 is blue).
#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <memory>

namespace kvn {

// RGB value of the program (red in the low byte) to and from Qt.
constexpr int RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
QColor couleur_qt(int rgb);
int couleur_rgb(const QColor& c);

// Draw modes of the pen.
enum ModeDessin : int {
    mode_inverse = 6,     // the pixels under the pen are inverted
    mode_non_xor = 10,    // not (pen xor screen): drawing twice restores the picture
    mode_copie = 13,      // the pen's colour
};

// Scale modes.
enum ModeEchelle : int {
    echelle_utilisateur = 0, echelle_twips = 1, echelle_points = 2, echelle_pixels = 3,
    echelle_pouces = 5, echelle_millimetres = 6, echelle_centimetres = 7,
};

// Line styles (style_trait) and fill styles (style_remplissage).
enum StyleTrait : int { trait_plein = 0, trait_tirets = 1, trait_points = 2, trait_tiret_point = 3,
                        trait_tiret_point_point = 4, trait_invisible = 5, trait_interieur = 6 };
enum StyleRemplissage : int { remplissage_plein = 0, remplissage_transparent = 1, remplissage_horizontal = 2,
                              remplissage_vertical = 3, remplissage_diagonale_montante = 4,
                              remplissage_diagonale_descendante = 5, remplissage_croix = 6,
                              remplissage_croix_diagonale = 7 };

// Raster operations of the stretched copy. They act exactly on an image surface; a printer
// has none, and every copy is a plain copy there.
enum OperationCopie : int { copie_source, copie_et, copie_ou, copie_xor };

class Surface {
public:
    // Over an image (kept alive by the caller): 15 twips per pixel.
    explicit Surface(QImage* image);
    // Over a printer or any other device: 1440 twips per inch of the device's resolution.
    explicit Surface(QPaintDevice* appareil);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    bool est_image() const { return image_ != nullptr; }
    QImage* image() const { return image_; }
    QPaintDevice* appareil() const { return appareil_; }
    // The painter, for the rare drawing this class does not offer (coordinates in pixels).
    QPainter& peintre();
    // Ends the painting (before the device is resized or printed); the next call begins again.
    void termine();
    bool peintre_actif() const { return peintre_ && peintre_->isActive(); }

    // --- sizes --------------------------------------------------------------------------
    double twips_par_pixel() const { return twips_par_pixel_; }
    int largeur_pixels() const;
    int hauteur_pixels() const;
    double largeur_externe() const { return largeur_pixels() * twips_par_pixel_; }  // twips
    double hauteur_externe() const { return hauteur_pixels() * twips_par_pixel_; }  // twips

    // --- scale --------------------------------------------------------------------------
    int mode_echelle() const { return mode_echelle_; }
    void fixe_mode_echelle(int mode);                     // resets the origin to (0, 0)
    // User scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
    void fixe_echelle(double x1, double y1, double x2, double y2);
    double echelle_gauche() const { return gauche_; }
    double echelle_haut() const { return haut_; }
    double largeur_echelle() const;                       // inner width in scale units
    double hauteur_echelle() const;
    void fixe_largeur_echelle(double l);                  // user scale keeping the origin
    void fixe_hauteur_echelle(double h);
    QPointF vers_pixels(double x, double y) const;
    QPointF depuis_pixels(double px, double py) const;
    double pixels_x(double largeur) const;                // a horizontal length in pixels
    double pixels_y(double hauteur) const;
    double unites_x(double pixels) const;                 // pixels to scale units
    double unites_y(double pixels) const;

    // --- drawing state ------------------------------------------------------------------
    int largeur_trait() const { return largeur_trait_; }
    void fixe_largeur_trait(int pixels) { largeur_trait_ = pixels < 1 ? 1 : pixels; }
    int style_trait() const { return style_trait_; }
    void fixe_style_trait(int s) { style_trait_ = s; }
    int mode_dessin() const { return mode_dessin_; }
    void fixe_mode_dessin(int m) { mode_dessin_ = m; }
    int couleur_trait() const { return couleur_trait_; }
    void fixe_couleur_trait(int rgb) { couleur_trait_ = rgb & 0xFFFFFF; }
    int couleur_fond() const { return couleur_fond_; }
    void fixe_couleur_fond(int rgb) { couleur_fond_ = rgb & 0xFFFFFF; }
    int couleur_remplissage() const { return couleur_remplissage_; }
    void fixe_couleur_remplissage(int rgb) { couleur_remplissage_ = rgb & 0xFFFFFF; }
    int style_remplissage() const { return style_remplissage_; }
    void fixe_style_remplissage(int s) { style_remplissage_ = s; }
    double x_courant() const { return x_courant_; }
    double y_courant() const { return y_courant_; }
    void fixe_position(double x, double y) { x_courant_ = x; y_courant_ = y; }
    const QString& tag() const { return tag_; }
    void fixe_tag(const QString& t) { tag_ = t; }

    // Font: name, size in points, styles. Sizes in points follow the device resolution.
    const QFont& police() const { return police_; }
    void fixe_police(const QFont& f) { police_ = f; }
    void fixe_police(const QString& nom, double points, bool gras = false, bool italique = false,
                     bool souligne = false);
    double largeur_texte(const QString& texte) const;     // scale units
    double hauteur_texte(const QString& texte) const;     // scale units (lines × line height)

    // --- drawing ------------------------------------------------------------------------
    // Clears to the back colour and puts the current position at the origin.
    void efface();
    // A line with the current pen (colour -1: the pen's colour); the current position
    // moves to the end point.
    void ligne(double x1, double y1, double x2, double y2, int couleur = -1);
    void ligne_vers(double x, double y, int couleur = -1);
    // A box; pleine: filled with the colour, else outlined and filled by the fill style.
    void boite(double x1, double y1, double x2, double y2, int couleur = -1, bool pleine = false);
    // A circle, ellipse or arc. Angles in radians counter-clockwise from 3 o'clock; a
    // negative angle also draws the radius to that end. aspect = vertical / horizontal.
    void cercle(double x, double y, double rayon, int couleur = -1, double debut = 0, double fin = 0,
                bool arc = false, double aspect = 1.0);
    void point(double x, double y, int couleur = -1);
    int lit_pixel(double x, double y) const;            // -1 outside or on a printer
    // Text at the current position (its top-left corner). With a_la_ligne the position
    // goes to the start of the next line, else just after the text.
    void imprime(const QString& texte, bool a_la_ligne = true);
    // Closed polygon: outline with the pen, fill with the given brush.
    void polygone(const QPolygonF& points, int couleur_brosse, Qt::BrushStyle brosse);
    // A cubic Bézier path drawn exactly (the printer's smooth curve).
    void bezier(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3);
    // Stretched copy of a source rectangle (source pixels) into a destination rectangle
    // (scale units).
    void copie_etiree(const QImage& source, const QRectF& destination, const QRectF& rect_source,
                      OperationCopie op = copie_source);

private:
    void commence();
    void prepare_stylo(int couleur);
    void prepare_mode();
    void recalcule_echelle_standard();
    double unites_par_twip(int mode) const;

    QImage* image_ = nullptr;
    QPaintDevice* appareil_ = nullptr;
    std::unique_ptr<QPainter> peintre_;
    double twips_par_pixel_ = 15.0;
    int mode_echelle_ = echelle_twips;
    double gauche_ = 0, haut_ = 0, largeur_ = 0, hauteur_ = 0;
    int largeur_trait_ = 1;
    int style_trait_ = trait_plein;
    int mode_dessin_ = mode_copie;
    int couleur_trait_ = 0;
    int couleur_fond_ = 0xFFFFFF;
    int couleur_remplissage_ = 0;
    int style_remplissage_ = remplissage_transparent;
    double x_courant_ = 0, y_courant_ = 0;
    QString tag_;
    QFont police_;
};

} // namespace kvn
