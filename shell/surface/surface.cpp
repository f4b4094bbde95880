/*
 * Implements Surface, which maps scale units to device pixels through twips per pixel and the
 * current scale mode. It also keeps the pen, fill, font and current-position state and turns each
 * drawing call into QPainter calls on the image or device. The painter is created lazily by
 * peintre() and commence(), and released by termine(), which the destructor also calls, so drawing
 * can resume after the device has been resized or printed. Each drawing method prepares the
 * composition mode and pen, converts coordinates with vers_pixels, draws, and then usually moves
 * the current position. Raster operations act only on an image; on any other device painting falls
 * back to plain source-over.
 */
#include "surface.h"
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPaintDevice>
#include <cmath>
#include <numbers>

namespace kvn {

// The program's colour has red in the low byte, so 0x0000FF gives QColor(255, 0, 0) and 0xFF0000
// gives blue.
QColor couleur_qt(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
int couleur_rgb(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// An image always gets 15 twips per pixel, which is 1440 / 15 = 96 pixels per inch, whatever
// resolution the QImage itself records.
Surface::Surface(QImage* image) : image_(image), appareil_(image), twips_par_pixel_(15.0)
{
    police_ = QFont(QStringLiteral("Liberation Sans"));
    police_.setPointSizeF(8.25);
}

Surface::Surface(QPaintDevice* appareil) : appareil_(appareil)
{
    // A QImage passed as a plain device is recognised, so it gets the same fixed 15 twips per
    // pixel and the raster operations of the image constructor.
    if (auto* img = dynamic_cast<QImage*>(appareil)) {
        image_ = img;
        twips_par_pixel_ = 15.0;
    } else {
        // Falls back to 600 dpi when the device is null or reports no resolution. For example, a
        // 1200 dpi printer gives 1440 / 1200 = 1.2 twips per pixel.
        const int dpi = appareil && appareil->logicalDpiX() > 0 ? appareil->logicalDpiX() : 600;
        twips_par_pixel_ = 1440.0 / dpi;
    }
    police_ = QFont(QStringLiteral("Liberation Sans"));
    police_.setPointSizeF(8.25);
}

Surface::~Surface() { termine(); }

void Surface::commence()
{
    // Returns early while a painter is active, so every drawing call reuses one painting session;
    // after termine() a fresh painter is made and begun.
    if (peintre_ && peintre_->isActive())
        return;
    peintre_ = std::make_unique<QPainter>();
    if (appareil_)
        peintre_->begin(appareil_);
    peintre_->setRenderHint(QPainter::Antialiasing, false);
    peintre_->setRenderHint(QPainter::TextAntialiasing, !est_image());
}

QPainter& Surface::peintre()
{
    commence();
    return *peintre_;
}

void Surface::termine()
{
    // Ending before the reset releases the device, and the reset makes the next peintre() call
    // begin a new session.
    if (peintre_ && peintre_->isActive())
        peintre_->end();
    peintre_.reset();
}

int Surface::largeur_pixels() const
{
    // With no image and no device the size is 0, which the conversions below turn into lengths of
    // 0 instead of dividing by zero.
    if (image_)
        return image_->width();
    return appareil_ ? appareil_->width() : 0;
}

int Surface::hauteur_pixels() const
{
    if (image_)
        return image_->height();
    return appareil_ ? appareil_->height() : 0;
}

// ---- scale -------------------------------------------------------------------------------

double Surface::unites_par_twip(int mode) const
{
    // Gives the factor from twips to the mode's units; twips, user scale and unknown modes give 1.
    // For example, in millimetres 1440 twips × 25.4 / 1440 = 25.4.
    switch (mode) {
    case echelle_points: return 1.0 / 20.0;
    case echelle_pixels: return 1.0 / twips_par_pixel_;
    case echelle_pouces: return 1.0 / 1440.0;
    case echelle_millimetres: return 25.4 / 1440.0;
    case echelle_centimetres: return 2.54 / 1440.0;
    default: return 1.0;
    }
}

void Surface::fixe_mode_echelle(int mode)
{
    // Switching to user scale freezes the extent computed under the old mode as the user width and
    // height and keeps the origin; any other mode resets the origin to (0, 0).
    if (mode == echelle_utilisateur) {
        largeur_ = largeur_echelle();
        hauteur_ = hauteur_echelle();
        mode_echelle_ = echelle_utilisateur;
        return;
    }
    mode_echelle_ = mode;
    gauche_ = haut_ = 0;
}

void Surface::fixe_echelle(double x1, double y1, double x2, double y2)
{
    mode_echelle_ = echelle_utilisateur;
    gauche_ = x1;
    haut_ = y1;
    largeur_ = x2 - x1;
    hauteur_ = y2 - y1;
}

void Surface::fixe_largeur_echelle(double l)
{
    // The other extent is read before the mode changes, because once the mode is user,
    // hauteur_echelle() returns the stored field instead of deriving it from the pixels.
    const double h = hauteur_echelle();
    mode_echelle_ = echelle_utilisateur;
    largeur_ = l;
    hauteur_ = h;
}

void Surface::fixe_hauteur_echelle(double h)
{
    const double l = largeur_echelle();
    mode_echelle_ = echelle_utilisateur;
    largeur_ = l;
    hauteur_ = h;
}

double Surface::largeur_echelle() const
{
    if (mode_echelle_ == echelle_utilisateur)
        return largeur_;
    // Example: an 800 pixel wide image in points gives 800 × 15 / 20 = 600 units.
    return largeur_pixels() * twips_par_pixel_ * unites_par_twip(mode_echelle_);
}

double Surface::hauteur_echelle() const
{
    if (mode_echelle_ == echelle_utilisateur)
        return hauteur_;
    return hauteur_pixels() * twips_par_pixel_ * unites_par_twip(mode_echelle_);
}

double Surface::pixels_x(double l) const
{
    const double le = largeur_echelle();
    // A negative extent from a flipped user scale gives a negative pixel length; callers that need
    // a size take its absolute value.
    return le == 0 ? 0 : l * largeur_pixels() / le;
}

double Surface::pixels_y(double h) const
{
    const double he = hauteur_echelle();
    return he == 0 ? 0 : h * hauteur_pixels() / he;
}

double Surface::unites_x(double p) const
{
    const int w = largeur_pixels();
    return w == 0 ? 0 : p * largeur_echelle() / w;
}

double Surface::unites_y(double p) const
{
    const int h = hauteur_pixels();
    return h == 0 ? 0 : p * hauteur_echelle() / h;
}

QPointF Surface::vers_pixels(double x, double y) const
{
    // Subtracts the origin, then scales. For example, after fixe_echelle(0, 0, 100, 100) on a 200
    // × 200 image, (50, 25) maps to pixel (100, 50).
    return {pixels_x(x - gauche_), pixels_y(y - haut_)};
}

QPointF Surface::depuis_pixels(double px, double py) const
{
    return {gauche_ + unites_x(px), haut_ + unites_y(py)};
}

// ---- state -------------------------------------------------------------------------------

void Surface::fixe_police(const QString& nom, double points, bool gras, bool italique, bool souligne)
{
    QFont f(nom);
    // A size of zero or less falls back to the 8.25 point default of the constructors.
    f.setPointSizeF(points > 0 ? points : 8.25);
    f.setBold(gras);
    f.setItalic(italique);
    f.setUnderline(souligne);
    police_ = f;
}

namespace {
// The font sized in pixels for a device of the given resolution, so that an image surface
// (96 pixels per inch) and a printer measure text alike.
QFont police_appareil(const QFont& f, double pixels_par_pouce)
{
    QFont r = f;
    // A pixel-sized font reports pointSizeF() as -1, so its pixel size is turned back into points
    // at 96 per inch. Rounding then gives whole pixels, at least 1: 8.25 pt is 11 px at 96 dpi and
    // 68.75, rounded to 69, at 600 dpi.
    const double pts = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
    r.setPixelSize(std::max(1, int(std::lround(pts * pixels_par_pouce / 72.0))));
    return r;
}
} // namespace

double Surface::largeur_texte(const QString& texte) const
{
    // Measures with the same device-sized font that imprime draws with; the width is that of the
    // widest line between '\n' characters, converted back to scale units.
    const QFontMetricsF fm(police_appareil(police_, 1440.0 / twips_par_pixel_));
    double l = 0;
    for (const QString& ligne : texte.split(u'\n'))
        l = std::max(l, fm.horizontalAdvance(ligne));
    return unites_x(l);
}

double Surface::hauteur_texte(const QString& texte) const
{
    const QFontMetricsF fm(police_appareil(police_, 1440.0 / twips_par_pixel_));
    // The height is the line height × (number of '\n' + 1), so a trailing newline counts as one
    // more empty line.
    return unites_y(fm.height() * (texte.count(u'\n') + 1));
}

void Surface::prepare_mode()
{
    QPainter& p = peintre();
    if (est_image()) {
        // Any draw mode other than not-xor and invert paints normally.
        switch (mode_dessin_) {
        case mode_non_xor: p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
        case mode_inverse: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
        default: p.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
        }
    } else {
        // A printer has no raster operations: on white paper, not-xor gives the pen's colour
        // and inverting gives black. A printout that inverts over a picture composes that
        // part in an image surface first and copies it to the page.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void Surface::prepare_stylo(int couleur)
{
    prepare_mode();
    // Any negative colour selects the pen's colour.
    QColor c = couleur_qt(couleur < 0 ? couleur_trait_ : couleur);
    // In invert mode the given colour is replaced: white on an image, black on a printer, where
    // the printer case follows the rule explained in prepare_mode.
    if (mode_dessin_ == mode_inverse)
        c = est_image() ? Qt::white : Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    switch (style_trait_) {
    case trait_tirets: style = Qt::DashLine; break;
    case trait_points: style = Qt::DotLine; break;
    case trait_tiret_point: style = Qt::DashDotLine; break;
    case trait_tiret_point_point: style = Qt::DashDotDotLine; break;
    case trait_invisible: style = Qt::NoPen; break;
    default: break;
    }
    // A width above 1 turns every visible style solid and gets round caps below; one-pixel pens
    // keep their style with flat caps.
    if (largeur_trait_ > 1 && style != Qt::NoPen)
        style = Qt::SolidLine;   // wide pens are always solid
    QPen stylo(c, largeur_trait_, style, Qt::FlatCap, Qt::MiterJoin);
    if (largeur_trait_ > 1)
        stylo.setCapStyle(Qt::RoundCap);
    peintre_->setPen(stylo);
    peintre_->setBrush(Qt::NoBrush);
}

// ---- drawing -----------------------------------------------------------------------------

void Surface::efface()
{
    QPainter& p = peintre();
    // Source composition makes the back colour replace the pixels outright, whatever mode an
    // earlier call left; source-over is restored right after.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, largeur_pixels(), hauteur_pixels()), couleur_qt(couleur_fond_));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    x_courant_ = gauche_;
    y_courant_ = haut_;
}

void Surface::ligne(double x1, double y1, double x2, double y2, int couleur)
{
    prepare_stylo(couleur);
    const QPointF a = vers_pixels(x1, y1), b = vers_pixels(x2, y2);
    // A zero-length line draws a single point, so it still leaves a mark.
    if (a == b)
        peintre_->drawPoint(a);
    else
        peintre_->drawLine(a, b);
    x_courant_ = x2;
    y_courant_ = y2;
}

void Surface::ligne_vers(double x, double y, int couleur) { ligne(x_courant_, y_courant_, x, y, couleur); }

void Surface::boite(double x1, double y1, double x2, double y2, int couleur, bool pleine)
{
    const QPointF a = vers_pixels(x1, y1), b = vers_pixels(x2, y2);
    QRectF r = QRectF(a, b).normalized();
    if (pleine) {
        prepare_mode();
        QColor c = couleur_qt(couleur < 0 ? couleur_trait_ : couleur);
        if (mode_dessin_ == mode_inverse)
            c = est_image() ? Qt::white : Qt::black;
        // Whole pixels, edges included, as the box of a pixel grid.
        const QRect pix(QPoint(int(std::floor(r.left())), int(std::floor(r.top()))),
                        QPoint(int(std::ceil(r.right())) - 1, int(std::ceil(r.bottom())) - 1));
        // Example: edges from 2.3 to 5.0 fill pixels 2 to 4. A box that rounds to nothing, such as
        // zero width, still fills the one pixel at its corner.
        peintre_->fillRect(pix.isValid() ? pix : QRect(pix.topLeft(), QSize(1, 1)), c);
    } else {
        prepare_stylo(couleur);
        peintre_->setBrush(Qt::NoBrush);
        // The fill uses couleur_remplissage_, not the box's colour; unknown fill styles fall back
        // to solid.
        if (style_remplissage_ != remplissage_transparent) {
            Qt::BrushStyle bs = Qt::SolidPattern;
            switch (style_remplissage_) {
            case remplissage_horizontal: bs = Qt::HorPattern; break;
            case remplissage_vertical: bs = Qt::VerPattern; break;
            case remplissage_diagonale_montante: bs = Qt::BDiagPattern; break;
            case remplissage_diagonale_descendante: bs = Qt::FDiagPattern; break;
            case remplissage_croix: bs = Qt::CrossPattern; break;
            case remplissage_croix_diagonale: bs = Qt::DiagCrossPattern; break;
            default: break;
            }
            peintre_->setBrush(QBrush(couleur_qt(couleur_remplissage_), bs));
        }
        // With the inside style and a wide pen, the rectangle shrinks by half the width so the
        // stroke stays inside the box; a width of 4 moves each edge 2 pixels inward.
        if (style_trait_ == trait_interieur && largeur_trait_ > 1) {
            const double d = largeur_trait_ / 2.0;
            r.adjust(d, d, -d, -d);
        }
        peintre_->drawRect(r);
    }
    x_courant_ = x2;
    y_courant_ = y2;
}

void Surface::cercle(double x, double y, double rayon, int couleur, double debut, double fin, bool arc, double aspect)
{
    prepare_stylo(couleur);
    const QPointF c = vers_pixels(x, y);
    // The radius is along the longer axis: horizontal when aspect < 1, vertical otherwise.
    double rx_u = rayon, ry_u = rayon * aspect;
    // Example: rayon 10 with aspect 2 gives rx 5 and ry 10; with aspect 0.5 it gives rx 10 and ry
    // 5.
    if (aspect > 1) {
        ry_u = rayon;
        rx_u = rayon / aspect;
    }
    const double rx = std::fabs(pixels_x(rx_u));
    const double ry = std::fabs(pixels_y(ry_u));
    const QRectF r(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    // When an axis of the scale is flipped, angles are mirrored through angle_ecran, so an arc
    // keeps its ends at the same places in scale coordinates.
    const bool inverse_x = largeur_echelle() < 0, inverse_y = hauteur_echelle() < 0;
    auto angle_ecran = [&](double a) {
        double ax = std::cos(a), ay = std::sin(a);
        if (inverse_x) ax = -ax;
        if (inverse_y) ay = -ay;
        return std::atan2(ay, ax);
    };
    if (!arc) {
        // The full ellipse is filled solid with the fill colour unless the fill is transparent;
        // hatch styles are not used here.
        if (style_remplissage_ != remplissage_transparent)
            peintre_->setBrush(QBrush(couleur_qt(couleur_remplissage_), Qt::SolidPattern));
        peintre_->drawEllipse(r);
    } else {
        constexpr double pi = std::numbers::pi;
        const double a0 = std::fabs(debut), a1 = std::fabs(fin);
        double s0 = angle_ecran(a0), s1 = angle_ecran(a1);
        // With exactly one axis flipped, the mirrored sweep runs the other way, so it goes from s1
        // to s0. The span is kept in (0, 2π], so equal start and end angles draw a full turn.
        double etendue = (inverse_x != inverse_y) ? s0 - s1 : s1 - s0;
        while (etendue <= 0) etendue += 2 * pi;
        while (etendue > 2 * pi) etendue -= 2 * pi;
        const double depart = (inverse_x != inverse_y) ? s1 : s0;
        // Qt takes angles in sixteenths of a degree: π/2 becomes 90 × 16 = 1440.
        peintre_->drawArc(r, int(std::lround(depart * 180 / pi * 16)), int(std::lround(etendue * 180 / pi * 16)));
        auto rayon_vers = [&](double a) {
            const double s = angle_ecran(a);
            // Screen y grows downward, hence the minus on the sine.
            peintre_->drawLine(c, QPointF(c.x() + rx * std::cos(s), c.y() - ry * std::sin(s)));
        };
        if (debut < 0) rayon_vers(a0);
        if (fin < 0) rayon_vers(a1);
    }
    x_courant_ = x;
    y_courant_ = y;
}

void Surface::point(double x, double y, int couleur)
{
    prepare_stylo(couleur);
    peintre_->drawPoint(vers_pixels(x, y));
    x_courant_ = x;
    y_courant_ = y;
}

int Surface::lit_pixel(double x, double y) const
{
    // Only an image can be read. Flooring picks the pixel that contains a fractional position, and
    // positions outside the image give -1.
    if (!image_)
        return -1;
    const QPointF p = vers_pixels(x, y);
    const int px = int(std::floor(p.x())), py = int(std::floor(p.y()));
    if (px < 0 || py < 0 || px >= image_->width() || py >= image_->height())
        return -1;
    return couleur_rgb(QColor::fromRgb(image_->pixel(px, py) | 0xFF000000u));
}

void Surface::imprime(const QString& texte, bool a_la_ligne)
{
    // Text is drawn in the pen's colour with the font sized for the device resolution, matching
    // largeur_texte and hauteur_texte.
    prepare_stylo(-1);
    const double dpi = 1440.0 / twips_par_pixel_;
    const QFont f = police_appareil(police_, dpi);
    peintre_->setFont(f);
    const QFontMetricsF fm(f);
    const QPointF p = vers_pixels(x_courant_, y_courant_);
    const QStringList lignes = texte.split(u'\n');
    double y = p.y();
    for (const QString& l : lignes) {
        // drawText places the baseline, so the ascent is added to make the current position the
        // text's top-left corner.
        peintre_->drawText(QPointF(p.x(), y + fm.ascent()), l);
        y += fm.height();
    }
    // Example with a 15 px line height and two lines starting at pixel y 0: with a_la_ligne, y
    // becomes 30 px at the left edge gauche_. Without it, x goes past the second line's width and
    // y stays on that line's top, 15 px.
    if (a_la_ligne) {
        x_courant_ = gauche_;
        y_courant_ = depuis_pixels(0, y).y();
    } else {
        x_courant_ = depuis_pixels(p.x() + fm.horizontalAdvance(lignes.back()), 0).x();
        y_courant_ = depuis_pixels(0, y - fm.height()).y();
    }
}

void Surface::polygone(const QPolygonF& points, int couleur_brosse, Qt::BrushStyle brosse)
{
    // Outlined with the current pen. The brush is reset afterwards so later outlines are not
    // filled, and the current position does not move.
    prepare_stylo(-1);
    QPolygonF px;
    px.reserve(points.size());
    for (const QPointF& q : points)
        px << vers_pixels(q.x(), q.y());
    peintre_->setBrush(QBrush(couleur_qt(couleur_brosse), brosse));
    peintre_->drawPolygon(px);
    peintre_->setBrush(Qt::NoBrush);
}

void Surface::bezier(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3)
{
    prepare_stylo(-1);
    // Each control point is converted on its own; the current position moves to p3.
    QPainterPath chemin(vers_pixels(p0.x(), p0.y()));
    chemin.cubicTo(vers_pixels(p1.x(), p1.y()), vers_pixels(p2.x(), p2.y()), vers_pixels(p3.x(), p3.y()));
    peintre_->drawPath(chemin);
    x_courant_ = p3.x();
    y_courant_ = p3.y();
}

void Surface::copie_etiree(const QImage& source, const QRectF& destination, const QRectF& rect_source, OperationCopie op)
{
    QPainter& p = peintre();
    const QPointF a = vers_pixels(destination.left(), destination.top());
    const QPointF b = vers_pixels(destination.right(), destination.bottom());
    const QRectF d = QRectF(a, b).normalized();
    // Raster operations apply only on an image, where the plain copy uses Source so the source
    // pixels replace the destination instead of blending. Smooth transform is off, so stretching
    // picks whole source pixels.
    if (est_image()) {
        switch (op) {
        case copie_et: p.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
        case copie_ou: p.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
        case copie_xor: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
        default: p.setCompositionMode(QPainter::CompositionMode_Source); break;
        }
    } else {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(d, source, rect_source);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace kvn
