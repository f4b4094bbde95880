#include "dessin_plan.h"
#include "imprimante.h"
#include "empreinte.h"
#include "pdf_jpeg.h"
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include "texte.h"
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace kvn {

namespace {

constexpr double k_twips_par_pixel_image = 15.0;
constexpr double k_resolution_traits = 600.0;   // grid pen widths are pixels of a 600 dpi printer
constexpr int k_pas_bande = 3;   // picture pixels along a line per pixel of its inverted strip

QRectF rect_pixels(const Surface& s, const QRectF& r)
{
    return QRectF(s.vers_pixels(r.left(), r.top()), s.vers_pixels(r.right(), r.bottom())).normalized();
}

QRectF page_pixels(const Surface& s) { return QRectF(0, 0, s.largeur_pixels(), s.hauteur_pixels()); }

double pixels_de_mm(const Surface& s, double mm) { return mm * k_twips_par_mm / s.twips_par_pixel(); }

// A grid pen width in device pixels.
double epaisseur_trait(const Surface& s, int largeur)
{
    return largeur * (1440.0 / k_resolution_traits) / s.twips_par_pixel();
}

// The surface set to object units over the sheet's printable area.
void echelle_objet(Surface& s, const QRectF& visible)
{
    s.fixe_echelle(visible.left(), visible.top(), visible.right(), visible.bottom());
}

void texte_a(Surface& s, const QString& t, double x, double y)
{
    s.fixe_position(x, y);
    s.imprime(t, false);
}

// The grid of one sheet over the object, then its labels: whole values along the top,
// centred on their lines, and down the left edge, below the label lines of the header.
void dessine_grille(Surface& s, const PlanImpression& plan, const FeuillePlan& f, const ContenuPlan& contenu)
{
    const QRectF page = page_pixels(s);
    echelle_objet(s, f.visible);
    for (const TraitPlan& t : f.verticales) {
        const double x = t.position / s.twips_par_pixel(), e = epaisseur_trait(s, t.largeur);
        const QRectF r = QRectF(x - e / 2, page.top(), e, page.height()).intersected(page);
        if (!r.isEmpty())
            contenu.dessine_trait(s, r, true, t.objet);
    }
    for (const TraitPlan& t : f.horizontales) {
        const double y = t.position / s.twips_par_pixel(), e = epaisseur_trait(s, t.largeur);
        const QRectF r = QRectF(page.left(), y - e / 2, page.width(), e).intersected(page);
        if (!r.isEmpty())
            contenu.dessine_trait(s, r, false, t.objet);
    }
    s.fixe_mode_echelle(echelle_twips);
    s.fixe_mode_dessin(mode_copie);
    // The label lines take the first three lines of the sheet.
    const double bas_entete = 3 * s.hauteur_texte(QStringLiteral("0"));
    const double largeur = plan.geometrie.largeur_imprimable, hauteur = plan.geometrie.hauteur_imprimable;
    for (const TraitPlan& t : f.verticales) {
        if (!t.etiquette)
            continue;
        const QString texte = texte_nombre(t.valeur);
        const double lt = s.largeur_texte(texte);
        if (t.position - lt / 2 + lt < largeur)
            texte_a(s, texte, t.position - lt / 2, 0);
    }
    for (const TraitPlan& t : f.horizontales) {
        if (!t.etiquette)
            continue;
        const QString texte = texte_nombre(t.valeur);
        const double ht = s.hauteur_texte(texte);
        if (t.position + 2 * ht < hauteur && t.position - ht / 2 >= bas_entete)
            texte_a(s, texte, 0, t.position - ht / 2);
    }
}

// A cross: white under black, so that it shows on any picture.
void dessine_croix(Surface& s, const QPointF& centre)
{
    QPainter& p = s.peintre();
    const QPointF c(centre.x() / s.twips_par_pixel(), centre.y() / s.twips_par_pixel());
    const double bras = pixels_de_mm(s, k_bras_croix_mm);
    for (const auto& [couleur, mm] : {std::pair{Qt::white, 0.6}, std::pair{Qt::black, 0.2}}) {
        p.setPen(QPen(couleur, pixels_de_mm(s, mm), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(c.x() - bras, c.y()), QPointF(c.x() + bras, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - bras), QPointF(c.x(), c.y() + bras));
    }
}

// The label lines at the sheet's corner; `retrait` (twips) leaves room for a cross there.
void dessine_entete(Surface& s, const EnteteFeuilles& entete, const QString& feuille, int page, double retrait)
{
    s.fixe_mode_dessin(mode_copie);
    s.fixe_position(retrait, 0);
    s.imprime(QString(), false);
    s.fixe_position(retrait, s.hauteur_texte(QStringLiteral("0")));
    s.imprime(entete.debut + feuille + QStringLiteral(" Page : ") + QString::number(page), false);
    s.fixe_position(retrait, 2 * s.hauteur_texte(QStringLiteral("0")));
    s.imprime(entete.titre, false);
}

// The assembly page: the zone in miniature with every sheet's printable part outlined and
// numbered in printing order.
void dessine_page_plan(Surface& s, const PlanImpression& plan, const ContenuPlan& contenu, const QString& debut)
{
    const GeometrieTuiles& g = plan.geometrie;
    const QFont police = s.police();
    s.fixe_mode_echelle(echelle_twips);
    s.fixe_mode_dessin(mode_copie);
    s.fixe_position(0, 0);
    s.imprime(QString());
    s.imprime(debut);
    QFont titre = police;
    titre.setPointSizeF(16);
    titre.setBold(true);
    s.fixe_police(titre);
    s.imprime(k_titre_plan);
    s.fixe_police(police);
    s.imprime(QStringLiteral("%1 feuilles : %2 colonne(s) de %3 rangée(s). Chaque feuille porte son numéro ; "
                             "elle recouvre sa voisine de droite et celle du dessous.")
                  .arg(plan.feuilles.size())
                  .arg(plan.colonnes)
                  .arg(plan.rangees));
    const double haut = s.y_courant() + 5 * k_twips_par_mm;
    const double marge = 2 * k_twips_par_mm;
    const QRectF boite(marge, haut, g.largeur_imprimable - 2 * marge, g.hauteur_imprimable - haut - marge);
    // Everything the sheets show, which the miniature must hold.
    QRectF tout;
    for (const FeuillePlan& f : plan.feuilles)
        tout = tout.united(f.visible);
    if (boite.width() <= 0 || boite.height() <= 0 || tout.isEmpty())
        return;
    const double r = std::min(boite.width() / tout.width(), boite.height() / tout.height());   // twips per unit
    const double x1 = tout.left() - boite.left() / r, y1 = tout.top() - boite.top() / r;
    s.fixe_echelle(x1, y1, x1 + g.largeur_imprimable / r, y1 + g.hauteur_imprimable / r);
    const QRectF zone(plan.zone.gauche, plan.zone.haut, plan.zone.largeur(), plan.zone.hauteur());
    QPainter& p = s.peintre();
    p.save();
    p.setClipRect(rect_pixels(s, zone));
    contenu.dessine(s, zone);
    p.restore();
    p.save();
    p.setBrush(Qt::NoBrush);
    QFont numeros = police;
    numeros.setPointSizeF(std::clamp(r * g.pas_y / 1440 * 72 / 4, 6.0, 28.0));
    numeros.setBold(true);
    s.fixe_police(numeros);
    for (const FeuillePlan& f : plan.feuilles) {
        p.setPen(QPen(Qt::white, pixels_de_mm(s, 0.8)));
        p.drawRect(rect_pixels(s, f.visible));
        p.setPen(QPen(Qt::red, pixels_de_mm(s, 0.3)));
        p.drawRect(rect_pixels(s, f.visible));
        // The number in the middle of the part that is this sheet's own.
        const QRectF propre = QRectF(f.visible.topLeft(), QSizeF(g.pas_x, g.pas_y)).intersected(zone);
        const QString n = QString::number(f.numero);
        const QPointF c = propre.center();
        const double lt = s.largeur_texte(n), ht = s.hauteur_texte(n);
        const QRectF fond = rect_pixels(s, QRectF(c.x() - lt * 0.7, c.y() - ht * 0.6, lt * 1.4, ht * 1.2));
        p.fillRect(fond, Qt::white);
        s.fixe_couleur_trait(0x0000C0);
        texte_a(s, n, c.x() - lt / 2, c.y() - ht / 2);
    }
    s.fixe_couleur_trait(0);
    s.fixe_police(police);
    p.restore();
    s.fixe_mode_echelle(echelle_twips);
}

} // namespace

void ContenuPlan::dessine_trait(Surface& s, const QRectF& pixels, bool, double) const
{
    s.peintre().fillRect(pixels, Qt::black);
}

void ContenuImage::dessine(Surface& s, const QRectF& visible) const
{
    if (image_.isNull())
        return;
    QPainter& p = s.peintre();
    p.save();
    p.setClipRect(rect_pixels(s, visible).intersected(page_pixels(s)), Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Whole, so the same picture is drawn on every sheet.
    p.drawImage(rect_pixels(s, QRectF(0, 0, image_.width() * k_twips_par_pixel_image,
                                      image_.height() * k_twips_par_pixel_image)),
                *dessinee_);
    p.restore();
}

const QImage& ContenuImage::bande(bool verticale, int debut, int fin) const
{
    const auto cle = std::make_pair(verticale, std::make_pair(debut, fin));
    auto it = bandes_.find(cle);
    if (it != bandes_.end())
        return it->second;
    const QRect source = verticale ? QRect(debut, 0, fin - debut, image_.height())
                                   : QRect(0, debut, image_.width(), fin - debut);
    // Across the line the picture's own pixels; along it, every k_pas_bande pixels averaged:
    // at the scale of a full-size photo a line changes colour every half millimetre or so, and
    // the PDF stays light.
    const int longueur = verticale ? source.height() : source.width();
    const int reduite = std::max(1, (longueur + k_pas_bande - 1) / k_pas_bande);
    const QSize taille = verticale ? QSize(source.width(), reduite) : QSize(reduite, source.height());
    QImage b(taille, QImage::Format_RGB32);
    b.fill(Qt::white);   // a transparent picture lies on the white sheet
    {
        QPainter p(&b);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(taille)), image_, QRectF(source));
    }
    b.invertPixels();
    return bandes_.emplace(cle, std::move(b)).first->second;
}

void ContenuImage::dessine_trait(Surface& s, const QRectF& pixels, bool verticale, double objet) const
{
    QPainter& p = s.peintre();
    p.fillRect(pixels, Qt::black);   // white paper inverted, wherever the picture does not reach
    if (image_.isNull())
        return;
    // The picture's pixels under the line: its width in object units around `objet`.
    const QRectF objets = QRectF(s.depuis_pixels(pixels.left(), pixels.top()),
                                 s.depuis_pixels(pixels.right(), pixels.bottom())).normalized();
    const double demi = (verticale ? objets.width() : objets.height()) / 2;
    const int limite = verticale ? image_.width() : image_.height();
    const int debut = std::max(0, int(std::floor((objet - demi) / k_twips_par_pixel_image)));
    const int fin = std::min(limite, int(std::ceil((objet + demi) / k_twips_par_pixel_image)));
    if (fin <= debut)
        return;
    const QImage& b = bande(verticale, debut, fin);
    const double d = debut * k_twips_par_pixel_image, f = fin * k_twips_par_pixel_image;
    const QRectF cible = verticale ? QRectF(d, 0, f - d, image_.height() * k_twips_par_pixel_image)
                                   : QRectF(0, d, image_.width() * k_twips_par_pixel_image, f - d);
    p.save();
    p.setClipRect(pixels, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(rect_pixels(s, cible), b);
    p.restore();
}

JpegOrigine jpeg_d_origine(const QString& chemin, const QImage& image, const QByteArray& empreinte)
{
    constexpr int k_reduction = 8;          // the stand-in: the picture's top at an eighth of its size
    constexpr qint64 k_taille_maxi = 512ll << 20;
    JpegOrigine j;
    if (image.isNull() || image.hasAlphaChannel() || image.width() < 32 * k_reduction ||
        image.height() < 32 * k_reduction)
        return j;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly) || f.size() > k_taille_maxi)
        return j;
    QByteArray octets = f.readAll();
    const EnteteJpeg e = lit_entete_jpeg(octets);
    if (e.composantes == 0 || e.largeur != image.width() || e.hauteur != image.height())
        return j;
    const int bande = std::max(k_reduction, image.height() / 6 / k_reduction * k_reduction);
    const int lv = (image.width() + k_reduction - 1) / k_reduction, hv = bande / k_reduction;
    // The mean of the picture's block (vx, vy) of k_reduction pixels square (the last column
    // of blocks may stick out of the picture: only its pixels inside count).
    const bool rgb32 = image.format() == QImage::Format_RGB32;
    auto moyenne_bloc = [&](int vx, int vy) {
        int r = 0, g = 0, b = 0, n = 0;
        const int x0 = vx * k_reduction, x1 = std::min(image.width(), x0 + k_reduction);
        for (int y = vy * k_reduction; y < (vy + 1) * k_reduction; ++y) {
            const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = x0; x < x1; ++x) {
                const QRgb c = rgb32 ? ligne[x] : image.pixel(x, y);
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
                ++n;
            }
        }
        return qRgb(r / n, g / n, b / n);
    };
    // The document says its picture is still exactly what this file decoded to, and the file
    // has not changed since: its bytes go in as they are, progressive or not. The stand-in,
    // replaced by them in the PDF, is then made from the picture itself.
    if (!empreinte.isEmpty() && empreinte_octets(octets) == empreinte) {
        QImage vignette(lv, hv, QImage::Format_RGB32);
        for (int vy = 0; vy < hv; ++vy) {
            auto* ligne = reinterpret_cast<QRgb*>(vignette.scanLine(vy));
            for (int vx = 0; vx < lv; ++vx)
                ligne[vx] = moyenne_bloc(vx, vy);
        }
        j.octets = std::move(octets);
        j.vignette = std::move(vignette);
        return j;
    }
    // Otherwise the file is checked against the picture. A progressive file cannot be checked
    // without decoding it whole again (as long and as heavy as reading it): its picture is
    // drawn from its pixels instead.
    if (e.progressif)
        return j;
    // The top sixth of the file at an eighth of its size: decoding stops there, so the check
    // costs a few hundredths of a second.
    QBuffer tampon(&octets);
    QImageReader lecteur(&tampon, "jpeg");
    lecteur.setAutoTransform(false);
    lecteur.setClipRect(QRect(0, 0, image.width(), bande));
    lecteur.setScaledSize(QSize(lv, hv));
    QImage vignette = lecteur.read().convertToFormat(QImage::Format_RGB32);
    if (vignette.size() != QSize(lv, hv))
        return j;
    // The same pixels: the stand-in against the mean of the picture's blocks, on a sample.
    double ecart = 0;
    int n = 0;
    for (int vy = 0; vy + 1 < hv; vy += std::max(1, hv / 24))
        for (int vx = 0; vx + 1 < lv; vx += std::max(1, lv / 24)) {
            const QRgb m = moyenne_bloc(vx, vy), v = vignette.pixel(vx, vy);
            ecart += std::abs(qRed(m) - qRed(v)) + std::abs(qGreen(m) - qGreen(v)) + std::abs(qBlue(m) - qBlue(v));
            n += 3;
        }
    if (n == 0 || ecart / n > 6)
        return j;
    j.octets = std::move(octets);
    j.vignette = std::move(vignette);
    return j;
}

BarreControle barre_page(double largeur_imprimable, double hauteur_imprimable)
{
    const double mm = k_twips_par_mm;
    BarreControle b;
    const double longueur = 100 * mm, bas = hauteur_imprimable - 0.5 * mm;
    const double gauche = largeur_imprimable - longueur - 5 * mm, base = bas - 1.5 * mm;
    b.barre = QLineF(gauche, base, gauche + longueur, base);
    b.fond = QRectF(gauche - 3 * mm, bas - 8.5 * mm, longueur + 6 * mm, 8.5 * mm);
    for (int i = 0; i <= 100; ++i) {
        const double x = gauche + i * mm;
        b.graduations.emplace_back(x, base, x, base - (i % 10 == 0 ? 3.5 : i % 5 == 0 ? 2.5 : 1.5) * mm);
    }
    b.texte = QPointF(gauche + longueur / 2, bas - 7.2 * mm);
    return b;
}

void dessine_barre_controle(Surface& s, const BarreControle& barre)
{
    QPainter& p = s.peintre();
    const double t = s.twips_par_pixel();
    auto px = [t](const QLineF& l) { return QLineF(l.p1() / t, l.p2() / t); };
    p.save();
    p.fillRect(QRectF(barre.fond.topLeft() / t, barre.fond.size() / t), Qt::white);
    p.setPen(QPen(Qt::black, pixels_de_mm(s, 0.2), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(px(barre.barre));
    p.setPen(QPen(Qt::black, pixels_de_mm(s, 0.12), Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& g : barre.graduations)
        p.drawLine(px(g));
    p.restore();
    const QFont police = s.police();
    QFont petite = police;
    petite.setPointSizeF(7);
    s.fixe_police(petite);
    s.fixe_mode_dessin(mode_copie);
    texte_a(s, k_texte_barre, barre.texte.x() - s.largeur_texte(k_texte_barre) / 2, barre.texte.y());
    s.fixe_police(police);
}

void dessine_plan(Imprimante& imprimante, const PlanImpression& plan, const ContenuPlan& contenu,
                  const EnteteFeuilles& entete)
{
    Surface& s = imprimante.surface();
    s.fixe_mode_echelle(echelle_twips);
    bool premiere = true;
    if (plan.aides.plan) {
        dessine_page_plan(s, plan, contenu, entete.debut + QStringLiteral("Page : ") +
                                                QString::number(imprimante.numero_page()));
        premiere = false;
    }
    const int total = int(plan.feuilles.size());
    for (const FeuillePlan& f : plan.feuilles) {
        if (!premiere)
            imprimante.nouvelle_page();
        premiere = false;
        QPainter& p = s.peintre();
        p.save();
        p.setClipRect(page_pixels(s));
        echelle_objet(s, f.visible);
        contenu.dessine(s, f.visible);
        dessine_grille(s, plan, f, contenu);
        for (const QPointF& c : f.croix)
            dessine_croix(s, c);
        if (f.avec_barre)
            dessine_barre_controle(s, f.barre);
        p.restore();
        dessine_entete(s, entete,
                       QStringLiteral("Feuille %1/%2 – colonne %3 – rangée %4")
                           .arg(f.numero).arg(total).arg(f.colonne + 1).arg(f.rangee + 1),
                       imprimante.numero_page(), plan.aides.croix ? (2 * k_bras_croix_mm + 2) * k_twips_par_mm : 0);
    }
}

} // namespace kvn
