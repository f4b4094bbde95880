/*
 * Draws a headstock document onto a Surface, either the screen's image or the printer page.
 * Drawbastete clears the surface, draws the base and sets the origin and scale in repere_; every
 * later point conversion reads that state, so it must run before any object is drawn.
 * dessine_objet saves the pen state, sets up the not-xor mode and hands each object to its own
 * draw method, then restores the state. Under not-xor a second drawing erases the first, so
 * mirrored lines and arcs that land on themselves are drawn once. CacheLogos reads each logo
 * picture once and keeps its image, mask and cut-out copy until the file's size or modification
 * time changes.
 */
#include "rendu_tete.h"
#include "chemins.h"
#include "dessin.h"
#include "dossiers.h"
#include "jpeg_complet.h"
#include "png_sur.h"
#include "texte.h"
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kvn {

namespace {
// std::nearbyint uses the current rounding mode, which is round-half-to-even by default. For
// example, a width of 801 gives 400.5, which rounds to 400.
double arrondi_pair(double v) { return std::nearbyint(v); }   // halves to even

// The box outside which nothing is drawn: the surface widened by its own size.
QRectF bornes(const RepereTete& r)
{
    // The margin is never less than 1000 units. With W = 800 and H = 600, m is 1000 and the box
    // runs from (-1000, -1000) to (1800, 1600).
    const double m = std::max({r.W, r.H, 1000.0});
    return QRectF(-m, -m, r.W + 2 * m, r.H + 2 * m);
}

// One exact cubic curve through the painter's own curve call (points in pixels), in one
// stroke: under not-xor every pixel is covered once, so drawing it again erases it. Flat ends
// and bevelled joins cost half what round ends do, for the same look at these widths.
void courbe_ecran(Surface& s, const std::array<QPointF, 4>& c, int couleur)
{
    QPainter& p = s.peintre();
    p.setCompositionMode(s.mode_dessin() == mode_non_xor ? QPainter::RasterOp_NotSourceXorDestination
                                                         : QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(couleur_qt(couleur), s.largeur_trait(), Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath chemin(c[0]);
    chemin.cubicTo(c[1], c[2], c[3]);
    p.drawPath(chemin);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Converting the last control point back from pixels to surface units leaves the surface's
    // current position at the curve's end.
    s.fixe_position(s.depuis_pixels(c[3].x(), c[3].y()).x(), s.depuis_pixels(c[3].x(), c[3].y()).y());
}
} // namespace

// ---- transparent copy --------------------------------------------------------------------

QImage masque_transparent(const QImage& source, int transparente)
{
    // A null source gives a null mask, which copie_transparente treats as nothing to copy.
    if (source.isNull())
        return {};
    // ARGB32 lets every pixel be read as one QRgb with its alpha, whatever the source format was.
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    QImage masque(argb.size(), QImage::Format_RGB32);
    // The shifts read the colour with red in the low byte and blue in the third byte. For example,
    // 0x0000FF becomes qRgb(255, 0, 0).
    const QRgb t = qRgb(transparente & 0xFF, (transparente >> 8) & 0xFF, (transparente >> 16) & 0xFF);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(masque.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // A pixel is clear when it is fully transparent, or when its RGB bits equal the
            // transparent colour; its alpha byte is ignored in that comparison.
            const bool clair = qAlpha(src[x]) == 0 || (src[x] & 0xFFFFFF) == (t & 0xFFFFFF);
            dst[x] = clair ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return masque;
}

bool copie_transparente(Surface& d, const QRectF& dest, const QImage& source, const QRect& rs, int transparente,
                        const QImage* masque)
{
    // An empty source rectangle, or an empty or invalid destination, returns false before any work
    // is done.
    if (source.isNull() || rs.isEmpty() || dest.isEmpty() || !dest.isValid())
        return false;
    QImage m_local;
    // A supplied mask is used only when its size matches the source; otherwise a mask is built
    // locally for this call.
    if (!masque || masque->size() != source.size()) {
        m_local = masque_transparent(source, transparente);
        masque = &m_local;
    }
    if (masque->isNull())
        return false;
    if (d.est_image()) {
        // The xor steps combine the colour bits only, so the source is brought to RGB32, without
        // alpha.
        const QImage src = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
        // Source xor, mask and, source xor: the destination stays where the mask is white
        // and takes the source elsewhere.
        d.copie_etiree(src, dest, rs, copie_xor);
        // Trace at a white mask pixel: d^s, then AND with white keeps d^s, then ^s gives d back.
        // At a black pixel: d^s AND black gives 0, then ^s gives s. All three steps are needed;
        // dropping one leaves xor-mixed colours on the surface.
        d.copie_etiree(*masque, dest, rs, copie_et);
        d.copie_etiree(src, dest, rs, copie_xor);
        return true;
    }
    // No raster operations on a printer: the transparent pixels are made clear instead.
    QImage detouree = source.convertToFormat(QImage::Format_ARGB32);
    // The mask has the source's size, as checked above, so both scan lines index the same pixels.
    for (int y = 0; y < detouree.height(); ++y) {
        QRgb* l = reinterpret_cast<QRgb*>(detouree.scanLine(y));
        const QRgb* m = reinterpret_cast<const QRgb*>(masque->constScanLine(y));
        for (int x = 0; x < detouree.width(); ++x)
            if ((m[x] & 0xFFFFFF) == 0xFFFFFF)
                l[x] = 0;
    }
    // The cleared pixels have zero alpha, so the plain source copy leaves the page blank there.
    d.copie_etiree(detouree, dest, rs, copie_source);
    return true;
}

// ---- logos ------------------------------------------------------------------------------------

QString CacheLogos::trouve_fichier(const QString& fichier)
{
    // Surrounding spaces are trimmed. An empty or blank path gives "" without touching the disk.
    const QString f = fichier.trimmed();
    if (f.isEmpty())
        return {};
    const QString natif = chemin_natif(f);
    if (QFileInfo(natif).isFile())
        return natif;
    // The name is what follows the last '/', or the whole path when it has none. A path ending in
    // '/' yields no name and so no file.
    const QString nom = natif.mid(natif.lastIndexOf(u'/') + 1);
    if (nom.isEmpty())
        return {};
    const QString dans_datas = termine_chemin(dossier_datas()) + nom;
    return QFileInfo(dans_datas).isFile() ? dans_datas : QString();
}

QSize CacheLogos::taille_image(const QString& chemin)
{
    // QImageReader reports the size from the file's header without decoding it. Only when the
    // header gives no size is the whole picture decoded through lit_image, which applies the same
    // checks.
    QImageReader r(chemin);
    QSize t = r.size();
    if (!t.isValid()) {
        const QImage i = lit_image(chemin);
        t = i.size();
    }
    // The product is taken in qint64 so large sides cannot overflow int. The limit itself is
    // allowed: 8192 × 8192 is exactly 64 × 1024 × 1024 and is accepted.
    if (!t.isValid() || t.isEmpty() || qint64(t.width()) * t.height() > k_pixels_logo_max)
        return {};
    return t;
}

QImage CacheLogos::lit_image(const QString& chemin)
{
    // The file must pass both the png_sur and jpeg_complet checks before any decoding is tried.
    if (!png_sur(chemin) || !jpeg_complet(chemin))
        return {};
    QImageReader r(chemin);
    const QSize t = r.size();
    if (t.isValid() && qint64(t.width()) * t.height() > k_pixels_logo_max)
        return {};
    QImage i = r.read();
    if (i.isNull() || qint64(i.width()) * i.height() > k_pixels_logo_max)
        return {};
    return i;
}

const CacheLogos::Logo* CacheLogos::logo(const QString& fichier)
{
    const QString chemin = trouve_fichier(fichier);
    if (chemin.isEmpty())
        return nullptr;
    const QFileInfo info(chemin);
    // operator[] creates a missing entry with taille -1, so a new path never matches the cache
    // test below.
    Entree& e = entrees_[chemin];
    // A hit returns the stored logo, and that may be null. An unreadable file is therefore not
    // read again until its size or time changes.
    if (e.taille == info.size() && e.modifie == info.lastModified())
        return e.logo.get();
    e.taille = info.size();
    e.modifie = info.lastModified();
    // The old logo is dropped before reading, so a failed reread leaves the entry null rather than
    // stale.
    e.logo.reset();
    const QImage lue = lit_image(chemin);
    if (lue.isNull())
        return nullptr;
    auto l = std::make_shared<Logo>();
    const QImage argb = lue.convertToFormat(QImage::Format_ARGB32);
    l->transparente = couleur_rgb(QColor::fromRgba(argb.pixel(0, 0)));   // its top-left pixel
    l->image = lue.convertToFormat(QImage::Format_RGB32);
    // The mask is built from the ARGB copy, so pixels with no opacity count as transparent too,
    // and not only those of the top-left colour.
    l->masque = masque_transparent(argb, l->transparente);
    l->detouree = argb;
    // The printer's cut-out is built once here, with the same rule copie_transparente applies on
    // each call.
    for (int y = 0; y < argb.height(); ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(l->detouree.scanLine(y));
        const QRgb* m = reinterpret_cast<const QRgb*>(l->masque.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((m[x] & 0xFFFFFF) == 0xFFFFFF)
                d[x] = 0;
    }
    e.logo = std::move(l);
    // The pointer stays valid until a later call for this path finds the file changed, or vide()
    // empties the cache. std::map does not move its entries on insert.
    return e.logo.get();
}

// ---- geometry ----------------------------------------------------------------------------------

QPointF RenduTete::point_surface(double X, double Y) const { return {repere_.surface_x(X), repere_.surface_y(Y)}; }

double RenduTete::largeur_touche() const
{
    // For example, with echelle 50, marge 3, ecartement 10 and 6 strings, the width is 50 × (6 +
    // 50) = 2800 units.
    return repere_.echelle * (2 * doc_.marge_mm() + doc_.ecartement_mm() * (doc_.nbcordes - 1));
}

double RenduTete::x_corde(double numcorde) const
{
    const double e = repere_.echelle;
    const double xl = repere_.ox - largeur_touche() / 2;
    // String 1 sits one margin inside the left edge. Continuing the example with ox = 400: xl =
    // -1000, string 1 is at -850 and string 6 at -850 + 5 × 500 = 1650. A fractional string number
    // lands between two strings.
    return xl + doc_.marge_mm() * e + (numcorde - 1) * doc_.ecartement_mm() * e;
}

bool RenduTete::corps_mecanique(int k, QPointF& centre, double& rayon) const
{
    const auto* m = doc_.objet(k).comme<FormeMecanique>();
    if (!m || doc_.type(k) != type_mecanique)
        return false;
    // A negative radius keeps its size, since only its absolute value is used.
    const double r = m->rayon == 0 ? 7 : m->rayon;
    rayon = std::fabs(r) * repere_.echelle;
    const QPointF p = point_surface(m->poste);
    // Orientation 0 is left. Orientation 1 picks the side from where the post lies against the
    // middle of the surface. Any other value is right. The centre is one radius from the post, so
    // the circle passes through the post. For example, a post at x = 300 on W = 800 with
    // orientation 1 gets its centre at 300 - r.
    const bool gauche = m->orientation == 0 || (m->orientation == 1 && p.x() < repere_.W / 2);
    centre = QPointF(gauche ? p.x() - rayon : p.x() + rayon, p.y());
    return true;
}

QRectF RenduTete::rect_objet(int k) const
{
    const double e = repere_.echelle;
    // A logo is tested before a rectangle. Sizes can be negative here, so callers normalise the
    // result.
    if (const auto* l = doc_.objet(k).comme<FormeLogo>()) {
        const QPointF p = point_surface(l->coin);
        return QRectF(p.x(), p.y(), l->w * e, l->h * e);
    }
    if (const auto* r = doc_.objet(k).comme<FormeRectangle>()) {
        const QPointF p = point_surface(r->coin);
        return QRectF(p.x(), p.y(), r->largeur * e, r->hauteur * e);
    }
    return {};
}

bool RenduTete::point_dessinable(const QPointF& p) const
{
    // The finiteness test comes first, so NaN or infinite coordinates are rejected before
    // contains.
    return std::isfinite(p.x()) && std::isfinite(p.y()) && bornes(repere_).contains(p);
}

int RenduTete::couleur_trait_objet(const Surface& s, int couleur) const
{
    // Under not-xor over the grey background the pen Couleur ^ &H3F3F3F shows Couleur; a
    // printer has no raster operation and draws the colour itself.
    return s.est_image() ? (couleur ^ 0x3F3F3F) & 0xFFFFFF : couleur & 0xFFFFFF;
}

void RenduTete::ligne_bornee(Surface& s, double x1, double y1, double x2, double y2, int couleur)
{
    // The segment is drawn only when coupe_segment returns true for it and the bounds box.
    if (coupe_segment(x1, y1, x2, y2, bornes(repere_)))
        s.ligne(x1, y1, x2, y2, couleur);
}

// ---- the base ------------------------------------------------------------------------------------

void RenduTete::Drawbastete(Surface& s, double echelle)
{
    s.efface();
    RepereTete& r = repere_;
    // A scale that is zero, negative, NaN or infinite falls back to 50.
    r.echelle = echelle > 0 && std::isfinite(echelle) ? echelle : 50;
    r.W = s.largeur_echelle();
    r.H = s.hauteur_echelle();
    r.ox = arrondi_pair(r.W / 2);
    // The nut line sits at 90% of the height, less one scale unit. With H = 600 and e = 50, oy =
    // 540 - 50 = 490.
    r.oy = arrondi_pair(0.9 * r.H - r.echelle);
    const double e = r.echelle, W = r.W, H = r.H, ox = r.ox, oy = r.oy;

    // The base is drawn in plain copy mode; only objects use not-xor.
    s.fixe_mode_dessin(mode_copie);
    s.fixe_style_trait(trait_plein);
    s.fixe_largeur_trait(2);
    const double w = largeur_touche();
    const double xl = ox - w / 2;
    // Fingerboard edges and nut line.
    ligne_bornee(s, xl, H, xl, oy, 0);
    ligne_bornee(s, ox + w / 2, H, ox + w / 2, oy, 0);
    ligne_bornee(s, xl, oy, xl + w, oy, 0);
    // The nut, 3 mm below the nut line.
    const QRectF b = bornes(r);
    // The nut's box is clamped to the bounds, because boite does not pass through ligne_bornee's
    // clipping.
    const double x1 = std::clamp(xl, b.left(), b.right()), x2 = std::clamp(xl + w, b.left(), b.right());
    const double y2 = std::clamp(oy + 3 * e, b.top(), b.bottom());
    if (std::isfinite(x1) && std::isfinite(x2)) {
        // The nut is first filled white, then outlined with a transparent fill. The caller's fill
        // style is restored afterwards.
        s.boite(x1, oy, x2, y2, 0xFFFFFF, true);
        const int remplissage = s.style_remplissage();
        s.fixe_style_remplissage(remplissage_transparent);
        s.boite(x1, oy, x2, y2, 0, false);
        s.fixe_style_remplissage(remplissage);
    }
    // Strings.
    s.fixe_largeur_trait(4);
    // Each string runs from the nut line down to the bottom of the surface, using the same x_corde
    // as editing.
    for (int i = 1; i <= doc_.nbcordes; ++i) {
        const double x = x_corde(i);
        ligne_bornee(s, x, oy, x, H, 0xFF0000);
    }
    // Grid every 10 mm, aligned on the origin, when its lines are more than 60 units apart.
    s.fixe_largeur_trait(1);
    s.fixe_style_trait(trait_points);
    const double pas = 10 * e;
    // With e = 5 the step is 50, which is not above 60, so no grid is drawn.
    if (pas > 60) {
        double x = ox;
        int k = 0;
        // The walk steps left from the origin to the first grid line left of 0, taking at most 100
        // steps. If more steps would be needed, no grid is drawn. For example, ox = 400 and pas =
        // 150 give 250, 100, then -50 with k = 3.
        while (x >= 0 && k <= 100) {
            x -= pas;
            ++k;
        }
        if (k <= 100) {
            const int vert = RGB(0, 128, 0);
            for (; x < W; x += pas)
                s.ligne(x, 0, x, H, vert);
            double y = oy;
            while (y >= 0)
                y -= pas;
            // The horizontal lines stop 1000 units below the nut line.
            for (; y < oy + 1000; y += pas)
                s.ligne(0, y, W, y, vert);
        }
    }
    // Centre line.
    s.ligne(ox, 0, ox, H, 255);
}

// ---- objects -----------------------------------------------------------------------------------------

void RenduTete::redessine_tous_objets(Surface& s, int sauf)
{
    // Objects are drawn in the order that ordre_dessin(true) returns; the index sauf is skipped.
    for (int i : doc_.ordre_dessin(true))
        if (i != sauf)
            dessine_objet(s, i);
}

void RenduTete::dessine_objet(Surface& s, int k)
{
    if (!doc_.existe(k))
        return;
    // Mode, width and style are saved here and restored at the end, so the caller's pen survives
    // any object type.
    const int mode = s.mode_dessin(), largeur = s.largeur_trait(), style = s.style_trait();
    s.fixe_mode_dessin(mode_non_xor);
    s.fixe_largeur_trait(3);
    const double et = doc_.objet(k).etrait();
    // A stroke width is used only when it is a whole number of at least 1, capped at 100. For
    // example, 2.5 keeps the default 3 and 250 gives 100.
    if (et >= 1 && et == std::floor(et))
        s.fixe_largeur_trait(int(std::min(et, 100.0)));
    s.fixe_style_trait(trait_plein);
    switch (doc_.type(k)) {
    case type_trait: draw_trait(s, k); break;
    case type_cercle: draw_cercle(s, k); break;
    case type_texte: draw_texte(s, k); break;
    case type_rectangle: draw_rectangle(s, k); break;
    // Tuning machines are drawn by their index, with no string number.
    case type_mecanique: draw_mecaniques(s, -1, k); break;
    case type_bezier: draw_bezier(s, k); break;
    case type_logo: draw_logo(s, k); break;
    default: break;
    }
    s.fixe_style_trait(style);
    s.fixe_largeur_trait(largeur);
    s.fixe_mode_dessin(mode);
}

void RenduTete::draw_trait(Surface& s, int k)
{
    const ObjetTete& o = doc_.objet(k);
    const auto* t = o.comme<FormeTrait>();
    if (!t)
        return;
    const int c = couleur_trait_objet(s, o.couleur());
    const QPointF a = point_surface(t->a), b = point_surface(t->b);
    ligne_bornee(s, a.x(), a.y(), b.x(), b.y(), c);
    if (o.symetrie()) {
        const double W = repere_.W;
        // The mirror is taken about x = W/2, which can differ by half a unit from the rounded ox.
        const QPointF ma(W - a.x(), a.y()), mb(W - b.x(), b.y());
        // A line that is its own mirror (on the centre line) is drawn once: drawn twice in
        // not-xor it would vanish.
        auto proche = [](QPointF u, QPointF v) { return std::fabs(u.x() - v.x()) < 0.5 && std::fabs(u.y() - v.y()) < 0.5; };
        // The mirror test allows either endpoint order, so a horizontal line centred on the axis
        // is also drawn once.
        if (!((proche(ma, a) && proche(mb, b)) || (proche(ma, b) && proche(mb, a))))
            ligne_bornee(s, ma.x(), ma.y(), mb.x(), mb.y(), c);
    }
}

namespace {
// Directions clockwise from straight up to drawing angles (radians, counter-clockwise from
// the positive x axis), kept within one turn.
double angle_dessin(double degres)
{
    // Worked values: 0° (straight up) gives 450, less 360 is 90, which is π/2. 90° (to the right)
    // gives 360, and fmod brings that to 0.
    double d = (360 - degres) + 90;
    if (d > 360)
        d -= 360;
    d = std::fmod(d, 360.0);
    if (d < 0)
        d += 360;
    return d * 3.14159265358979 / 180;
}
double angle_miroir(double degres)
{
    // Mirroring a direction a, measured clockwise from up, gives -a. Converted as above, that is a
    // + 90 modulo 360; for example 90° gives 180, pointing left.
    double d = degres + 90;
    if (d > 360)
        d -= 360;
    d = std::fmod(d, 360.0);
    if (d < 0)
        d += 360;
    return d * 3.14159265358979 / 180;
}
} // namespace

void RenduTete::draw_cercle(Surface& s, int k)
{
    const ObjetTete& o = doc_.objet(k);
    const auto* f = o.comme<FormeCercle>();
    if (!f)
        return;
    // Circles draw with the colour itself, under not-xor on screen.
    const int c = o.couleur();
    const QPointF p = point_surface(f->centre);
    const double r = std::fabs(f->rayon * repere_.echelle);
    const QRectF b = bornes(repere_);
    // An arc whose radius is wider than the whole bounds box is skipped, as are non-finite centres
    // and radii.
    if (!point_dessinable(p) || !std::isfinite(r) || r > b.width())
        return;
    const double a0 = angle_dessin(f->angle_deb), a1 = angle_dessin(f->angle_fin);
    s.cercle(p.x(), p.y(), r, c, a0, a1, true);
    if (o.symetrie()) {
        // The mirror runs the arc the other way, so the mirrored start comes from the end angle
        // and the mirrored end from the start angle.
        const double m0 = angle_miroir(f->angle_fin), m1 = angle_miroir(f->angle_deb);
        // An arc centred on the centre line whose mirror covers the same part of the circle
        // (a whole circle, a symmetric arc) is drawn once: twice in not-xor would erase it.
        auto meme_angle = [](double u, double v) {
            const double d = std::fmod(std::fabs(u - v), 2 * 3.14159265358979);
            return d < 1e-6 || d > 2 * 3.14159265358979 - 1e-6;
        };
        // Lying on the axis means a centre within half a unit of W/2.
        const bool sur_axe = std::fabs(repere_.W - 2 * p.x()) < 0.5;
        if (!(sur_axe && meme_angle(a0, m0) && meme_angle(a1, m1)))
            s.cercle(repere_.W - p.x(), p.y(), r, c, m0, m1, true);
    }
}

void RenduTete::draw_mecaniques(Surface& s, int numcorde, int index)
{
    int k = index;
    // With no index, the first tuning machine whose numcorde equals the given string number is
    // used.
    if (k < 1 && numcorde >= 0)
        for (int i = 1; i <= doc_.indice_max() && k < 1; ++i)
            if (const auto* m = doc_.objet(i).comme<FormeMecanique>(); m && m->numcorde == numcorde)
                k = i;
    const ObjetTete& o = doc_.objet(k);
    const auto* m = o.comme<FormeMecanique>();
    if (!m || doc_.type(k) != type_mecanique)
        return;
    s.fixe_style_trait(trait_plein);
    s.fixe_largeur_trait(doc_.get_epaisseurtrait(k));
    // Clamping the string number keeps x_corde finite for absurd stored values.
    const double num = std::clamp(m->numcorde, -1e6, 1e6);
    const int c = couleur_trait_objet(s, o.couleur());
    const QPointF p = point_surface(m->poste);
    // The string's line runs from its point on the nut line to the tuning post.
    ligne_bornee(s, x_corde(num), repere_.oy, p.x(), p.y(), c);
    QPointF centre;
    double r = 0;
    if (corps_mecanique(k, centre, r) && point_dessinable(centre) && r <= bornes(repere_).width())
        s.cercle(centre.x(), centre.y(), r, c);
}

void RenduTete::trace_courbe(Surface& s, const std::array<QPointF, 4>& p, int segments, int couleur)
{
    // A single undrawable control point cancels the whole curve, and its mirror is handled in a
    // separate call.
    for (const QPointF& q : p)
        if (!point_dessinable(q))
            return;
    s.fixe_couleur_trait(couleur);
    s.fixe_couleur_remplissage(couleur);
    if (s.est_image()) {
        // The screen: one exact cubic curve, its points on whole pixels.
        std::array<QPointF, 4> c;
        for (size_t i = 0; i < 4; ++i) {
            const QPointF px = s.vers_pixels(p[i].x(), p[i].y());
            // The control points are rounded to whole pixels before the exact curve is drawn.
            c[i] = QPointF(std::round(px.x()), std::round(px.y()));
        }
        courbe_ecran(s, c, couleur);
    } else {
        // The printer: "Steps" straight segments on whole twips.
        std::array<QPoint, 4> c;
        for (size_t i = 0; i < 4; ++i)
            c[i] = QPoint(int(std::lround(p[i].x())), int(std::lround(p[i].y())));
        trace_bezier(s, c, segments);
    }
}

void RenduTete::draw_bezier(Surface& s, int k)
{
    const ObjetTete& o = doc_.objet(k);
    const auto* f = o.comme<FormeBezier>();
    if (!f)
        return;
    std::array<QPointF, 4> p;
    for (size_t i = 0; i < 4; ++i)
        p[i] = point_surface(f->p[i]);
    const int c = couleur_trait_objet(s, o.couleur());
    // The width is never below 1, whatever entier_sur returns for the stored stroke.
    s.fixe_largeur_trait(std::max(1, entier_sur(o.etrait(), 0, 100, 1)));
    s.fixe_style_trait(trait_plein);
    trace_courbe(s, p, f->segments, c);
    if (o.symetrie()) {
        for (QPointF& q : p)
            q.setX(repere_.W - q.x());
        trace_courbe(s, p, f->segments, c);
    }
}

void RenduTete::draw_texte(Surface& s, int k)
{
    const ObjetTete& o = doc_.objet(k);
    const auto* t = o.comme<FormeTexte>();
    if (!t)
        return;
    const QPointF p = point_surface(t->point);
    if (!point_dessinable(p))
        return;
    // For example, fntsize 0.002 at echelle 50 gives 15 points. A size of zero or less, NaN or
    // above 1000 falls back to the surface's font size, or to 8.25 when that is not positive.
    double points = t->fntsize * repere_.echelle * 150;
    if (!(points > 0 && points <= k_points_texte_max))
        points = s.police().pointSizeF() > 0 ? s.police().pointSizeF() : 8.25;
    QString nom = t->fonte.trimmed();
    if (nom.isEmpty())
        nom = QStringLiteral("ARIAL");
    s.fixe_police(nom, points, t->gras);
    // Texts are drawn over what lies below them, smoothed: not-xor would show the grid through
    // the letters and leave them jagged.
    const int mode = s.mode_dessin();
    s.fixe_mode_dessin(mode_copie);
    s.fixe_couleur_trait(o.couleur());
    QPainter& peintre = s.peintre();
    // The antialiasing hint is saved and restored so only text drawing changes it.
    const bool lisse = peintre.testRenderHint(QPainter::TextAntialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing, true);
    s.fixe_position(p.x(), p.y());
    s.imprime(t->txt, false);
    peintre.setRenderHint(QPainter::TextAntialiasing, lisse);
    s.fixe_mode_dessin(mode);
}

void RenduTete::draw_logo(Surface& s, int k)
{
    const auto* f = doc_.objet(k).comme<FormeLogo>();
    if (!f)
        return;
    const CacheLogos::Logo* l = logos_->logo(f->fic);
    if (!l)
        return;
    // Normalising handles negative widths and heights. Both corners must be drawable.
    const QRectF r = rect_objet(k).normalized();
    if (r.isEmpty() || !point_dessinable(r.topLeft()) || !point_dessinable(r.bottomRight()))
        return;
    const QRect source(QPoint(0, 0), l->image.size());
    // The screen uses the cached mask, so copie_transparente builds none; the printer draws the
    // cut-out copy directly.
    if (s.est_image())
        copie_transparente(s, r, l->image, source, l->transparente, &l->masque);
    else
        s.copie_etiree(l->detouree, r, source, copie_source);
}

void RenduTete::draw_rectangle(Surface& s, int k)
{
    const QRectF r = rect_objet(k).normalized();
    if (!point_dessinable(r.topLeft()) || !point_dessinable(r.bottomRight()))
        return;
    const int remplissage = s.style_remplissage();
    // Only the outline is drawn: the fill style is set to transparent and then restored.
    s.fixe_style_remplissage(remplissage_transparent);
    s.boite(r.left(), r.top(), r.right(), r.bottom(), couleur_trait_objet(s, doc_.objet(k).couleur()), false);
    s.fixe_style_remplissage(remplissage);
}

} // namespace kvn
