/*
 * Collects vector entities into named layers and writes the same drawing in two formats. Each
 * adding method builds an EntiteVectorielle and appends it to the layer that calque finds or
 * creates, and limites gives the box used for the SVG viewBox and for the DXF extents. vers_svg
 * writes XML through QXmlStreamWriter, one g element per layer, in millimetre units. vers_dxf
 * writes R12 group-code pairs in header, tables and entities sections, negating y on every point.
 * Numbers in both formats go through nombre, and the ecrit_ functions hand the finished bytes to
 * ecrit_fichier_atomique.
 */
#include "dessin_vectoriel.h"
#include <QBuffer>
#include <QRectF>
#include <QXmlStreamWriter>
#include <cmath>
#include <numbers>

namespace kvn {

// Layers are found by exact name with a linear search, and an existing layer keeps its first
// colour, so couleur is then ignored. The returned reference stays valid only until another layer
// is added, because push_back may reallocate calques.
CalqueVectoriel& DessinVectoriel::calque(const QString& nom, int couleur)
{
    for (CalqueVectoriel& c : calques)
        if (c.nom == nom)
            return c;
    calques.push_back({nom, couleur, {}});
    return calques.back();
}

// Every adding method calls calque with the default colour 7, so a layer first created this way is
// colour 7 unless calque was called earlier with another colour.
void DessinVectoriel::ligne(const QString& c, QPointF a, QPointF b)
{
    EntiteVectorielle e;
    e.sorte = EntiteVectorielle::Sorte::ligne;
    e.points = {a, b};
    calque(c).entites.push_back(std::move(e));
}

void DessinVectoriel::polyligne(const QString& c, std::vector<QPointF> points, bool fermee)
{
    EntiteVectorielle e;
    e.sorte = EntiteVectorielle::Sorte::polyligne;
    e.points = std::move(points);
    e.fermee = fermee;
    calque(c).entites.push_back(std::move(e));
}

void DessinVectoriel::cercle(const QString& c, QPointF centre, double rayon)
{
    EntiteVectorielle e;
    e.sorte = EntiteVectorielle::Sorte::cercle;
    e.centre = centre;
    e.rayon = rayon;
    calque(c).entites.push_back(std::move(e));
}

void DessinVectoriel::arc(const QString& c, QPointF centre, double rayon, double debut_deg, double fin_deg)
{
    EntiteVectorielle e;
    e.sorte = EntiteVectorielle::Sorte::arc;
    e.centre = centre;
    e.rayon = rayon;
    e.debut = debut_deg;
    e.fin = fin_deg;
    calque(c).entites.push_back(std::move(e));
}

void DessinVectoriel::bezier(const QString& c, QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    EntiteVectorielle e;
    e.sorte = EntiteVectorielle::Sorte::bezier;
    e.points = {p0, p1, p2, p3};
    calque(c).entites.push_back(std::move(e));
}

void DessinVectoriel::texte(const QString& c, QPointF position, const QString& t, double hauteur, double taille_police)
{
    EntiteVectorielle e;
    e.sorte = EntiteVectorielle::Sorte::texte;
    e.points = {position};
    e.texte = t;
    e.hauteur = hauteur;
    e.taille_police = taille_police;
    calque(c).entites.push_back(std::move(e));
}

void DessinVectoriel::image(const QString& c, QPointF coin, double largeur, double hauteur, const QImage& im)
{
    EntiteVectorielle e;
    e.sorte = EntiteVectorielle::Sorte::image;
    e.points = {coin};
    e.largeur = largeur;
    e.hauteur = hauteur;
    e.picture = im;
    calque(c).entites.push_back(std::move(e));
}

QRectF DessinVectoriel::limites() const
{
    // Min and max by hand: QRectF::united ignores rectangles of zero size (a point, a line).
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // vide lets the first box set all four bounds, so the starting zeros never act as a bound: a
    // single line from (10,20) to (30,5) gives x 10..30 and y 5..20.
    bool vide = true;
    auto ajoute = [&](const QRectF& b) {
        if (vide) {
            x0 = b.left(), y0 = b.top(), x1 = b.right(), y1 = b.bottom();
            vide = false;
            return;
        }
        x0 = std::min(x0, b.left());
        y0 = std::min(y0, b.top());
        x1 = std::max(x1, b.right());
        y1 = std::max(y1, b.bottom());
    };
    for (const CalqueVectoriel& c : calques)
        for (const EntiteVectorielle& e : c.entites) {
            switch (e.sorte) {
            case EntiteVectorielle::Sorte::cercle:
            case EntiteVectorielle::Sorte::arc:
                // An arc counts with its full circle, so the box can be larger than the arc
                // itself.
                ajoute(QRectF(e.centre.x() - e.rayon, e.centre.y() - e.rayon, 2 * e.rayon, 2 * e.rayon));
                break;
            case EntiteVectorielle::Sorte::image:
                ajoute(QRectF(e.points.front(), QSizeF(e.largeur, e.hauteur)));
                break;
            case EntiteVectorielle::Sorte::texte:
                // Text is boxed from hauteur above its point down to the point, 0.6 × hauteur wide
                // per character: hauteur 5 and "ABC" give a box 9 wide and 5 high.
                ajoute(QRectF(e.points.front() - QPointF(0, e.hauteur), QSizeF(e.hauteur * 0.6 * e.texte.size(), e.hauteur)));
                break;
            // Lines, polylines and Béziers add each of their points; for a Bézier this includes
            // the two control points, which can lie outside the curve.
            default:
                for (const QPointF& p : e.points)
                    ajoute(QRectF(p, QSizeF(0, 0)));
            }
        }
    // An empty drawing gives a null QRectF.
    return vide ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

std::vector<QPointF> echantillonne_bezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3, int n)
{
    // n is held to 1..10000 and n + 1 points are made, with both ends included: for n = 64, t goes
    // 0, 1/64 and so on up to 1.
    n = std::clamp(n, 1, 10000);
    std::vector<QPointF> pts;
    pts.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        // This is the Bernstein form of the cubic: t = 0 gives exactly p0 and t = 1 gives exactly
        // p3.
        pts.push_back(u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3);
    }
    return pts;
}

namespace {
QString nombre(double v)
{
    // Non-finite values are printed as 0, so neither file ever holds nan or inf.
    if (!std::isfinite(v))
        v = 0;
    // The value is printed with four decimals, then trailing zeros and a trailing dot are cut
    // while a dot remains: 2.5 gives "2.5000" and then "2.5", 100 gives "100", and -0.00001 gives
    // "-0", which is returned as "0".
    QString s = QString::number(v, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString identifiant(const QString& nom)
{
    QString id;
    // Form D splits an accented letter into its base letter and a mark, so the ASCII base is kept
    // and the mark dropped: "Perçage 2" gives "Percage_2". Other characters are left out, and a
    // name that ends up empty becomes "calque".
    for (QChar c : nom.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            id += c;
        else if (c == u' ' || c == u'_' || c == u'-')
            id += u'_';
    return id.isEmpty() ? QStringLiteral("calque") : id;
}
} // namespace

QByteArray vers_svg(const DessinVectoriel& d)
{
    // A box with zero width and height, as for an empty drawing or a single point, is replaced by
    // a 1 mm square at the origin; after that, 5 mm of margin is added on each side.
    QRectF b = d.limites();
    if (b.isNull())
        b = QRectF(0, 0, 1, 1);
    b.adjust(-5, -5, 5, 5);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QXmlStreamWriter x(&tampon);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    for (const QString& c : d.commentaires)
        x.writeComment(QLatin1Char(' ') + QString(c).replace(QStringLiteral("--"), QStringLiteral("- -")) + QLatin1Char(' '));
    x.writeStartElement(QStringLiteral("svg"));
    x.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    x.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
    const QString inkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");
    x.writeNamespace(inkscape, QStringLiteral("inkscape"));
    // A width and height in mm with a viewBox of the same numbers make one user unit equal one
    // millimetre: limits of 0..100 by 0..50 give width 110mm and viewBox "-5 -5 110 60".
    x.writeAttribute(QStringLiteral("width"), nombre(b.width()) + QStringLiteral("mm"));
    x.writeAttribute(QStringLiteral("height"), nombre(b.height()) + QStringLiteral("mm"));
    x.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("%1 %2 %3 %4").arg(nombre(b.x()), nombre(b.y()), nombre(b.width()), nombre(b.height())));
    if (!d.titre.isEmpty())
        x.writeTextElement(QStringLiteral("title"), d.titre);
    for (const CalqueVectoriel& c : d.calques) {
        x.writeStartElement(QStringLiteral("g"));
        x.writeAttribute(QStringLiteral("id"), identifiant(c.nom));
        // Each layer is a g element that Inkscape treats as a layer labelled with the full name,
        // while id holds the ASCII form; its entities inherit no fill and a black stroke 0.2 wide.
        x.writeAttribute(inkscape, QStringLiteral("label"), c.nom);
        x.writeAttribute(inkscape, QStringLiteral("groupmode"), QStringLiteral("layer"));
        x.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        x.writeAttribute(QStringLiteral("stroke"), QStringLiteral("black"));
        x.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.2"));
        for (const EntiteVectorielle& e : c.entites) {
            switch (e.sorte) {
            case EntiteVectorielle::Sorte::ligne:
                x.writeEmptyElement(QStringLiteral("line"));
                x.writeAttribute(QStringLiteral("x1"), nombre(e.points[0].x()));
                x.writeAttribute(QStringLiteral("y1"), nombre(e.points[0].y()));
                x.writeAttribute(QStringLiteral("x2"), nombre(e.points[1].x()));
                x.writeAttribute(QStringLiteral("y2"), nombre(e.points[1].y()));
                break;
            case EntiteVectorielle::Sorte::polyligne: {
                QStringList pts;
                for (const QPointF& p : e.points)
                    pts << nombre(p.x()) + u',' + nombre(p.y());
                x.writeEmptyElement(e.fermee ? QStringLiteral("polygon") : QStringLiteral("polyline"));
                x.writeAttribute(QStringLiteral("points"), pts.join(u' '));
                break;
            }
            case EntiteVectorielle::Sorte::cercle:
                x.writeEmptyElement(QStringLiteral("circle"));
                x.writeAttribute(QStringLiteral("cx"), nombre(e.centre.x()));
                x.writeAttribute(QStringLiteral("cy"), nombre(e.centre.y()));
                x.writeAttribute(QStringLiteral("r"), nombre(e.rayon));
                break;
            case EntiteVectorielle::Sorte::arc: {
                // Counter-clockwise on the drawing (y down) is a negative angle on screen axes.
                const double a0 = e.debut * std::numbers::pi / 180, a1 = e.fin * std::numbers::pi / 180;
                // The sweep is brought into (0, 360]: going from 90 to 0 gives -90, then 270, so
                // the large-arc flag is 1, while going from 0 to 90 gives 90 and flag 0.
                double etendue = e.fin - e.debut;
                while (etendue <= 0) etendue += 360;
                while (etendue > 360) etendue -= 360;
                // The sine is subtracted because the drawing's y points down: centre (0,0), radius
                // 10 and 90° give (0,-10), which is above the centre.
                const QPointF p0(e.centre.x() + e.rayon * std::cos(a0), e.centre.y() - e.rayon * std::sin(a0));
                const QPointF p1(e.centre.x() + e.rayon * std::cos(a1), e.centre.y() - e.rayon * std::sin(a1));
                x.writeEmptyElement(QStringLiteral("path"));
                // Sweep flag 0 draws from p0 to p1 in the direction of negative angles, which on a
                // y-down canvas looks counter-clockwise.
                x.writeAttribute(QStringLiteral("d"), QStringLiteral("M %1 %2 A %3 %3 0 %4 0 %5 %6")
                                                          .arg(nombre(p0.x()), nombre(p0.y()), nombre(e.rayon),
                                                               etendue > 180 ? QStringLiteral("1") : QStringLiteral("0"),
                                                               nombre(p1.x()), nombre(p1.y())));
                break;
            }
            case EntiteVectorielle::Sorte::bezier:
                x.writeEmptyElement(QStringLiteral("path"));
                x.writeAttribute(QStringLiteral("d"), QStringLiteral("M %1 %2 C %3 %4 %5 %6 %7 %8")
                                                          .arg(nombre(e.points[0].x()), nombre(e.points[0].y()),
                                                               nombre(e.points[1].x()), nombre(e.points[1].y()),
                                                               nombre(e.points[2].x()), nombre(e.points[2].y()),
                                                               nombre(e.points[3].x()), nombre(e.points[3].y())));
                break;
            case EntiteVectorielle::Sorte::texte:
                // SVG takes x, y as the start of the text's baseline; with hauteur 3.6 and no
                // taille_police, the font size is 3.6 / 0.72 = 5.
                x.writeStartElement(QStringLiteral("text"));
                x.writeAttribute(QStringLiteral("x"), nombre(e.points[0].x()));
                x.writeAttribute(QStringLiteral("y"), nombre(e.points[0].y()));
                x.writeAttribute(QStringLiteral("font-family"), QStringLiteral("Liberation Sans, Arial, sans-serif"));
                // hauteur is the capital height; the font size is the em (capitals ~0.72 em).
                x.writeAttribute(QStringLiteral("font-size"), nombre(e.taille_police > 0 ? e.taille_police : e.hauteur / 0.72));
                x.writeAttribute(QStringLiteral("fill"), QStringLiteral("black"));
                x.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
                x.writeCharacters(e.texte);
                x.writeEndElement();
                break;
            case EntiteVectorielle::Sorte::image: {
                QByteArray png;
                QBuffer tp(&png);
                tp.open(QIODevice::WriteOnly);
                // The picture is encoded as PNG in memory and embedded as a base64 data URL, so
                // the SVG needs no separate file; preserveAspectRatio none stretches it to exactly
                // largeur by hauteur.
                e.picture.save(&tp, "PNG");
                x.writeEmptyElement(QStringLiteral("image"));
                x.writeAttribute(QStringLiteral("x"), nombre(e.points[0].x()));
                x.writeAttribute(QStringLiteral("y"), nombre(e.points[0].y()));
                x.writeAttribute(QStringLiteral("width"), nombre(e.largeur));
                x.writeAttribute(QStringLiteral("height"), nombre(e.hauteur));
                x.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
                x.writeAttribute(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
                break;
            }
            }
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return octets;
}

namespace {
class EcrivainDxf {
public:
    // Each pair is the group code right-aligned in three characters, then the value, each on its
    // own CRLF line: code(0, "SECTION") gives "  0" and then "SECTION".
    void code(int c, const QString& v) { texte_ += QString::number(c).rightJustified(3) + QStringLiteral("\r\n") + v + QStringLiteral("\r\n"); }
    void code(int c, double v) { code(c, nombre(v)); }
    void code(int c, int v) { code(c, QString::number(v)); }
    // A point uses the codes base, base + 10 and base + 20 for x, y and z; y is negated to turn
    // the y-down drawing into the y-up convention of CAD programs, and z is always 0.
    void point(int base, QPointF p) { code(base, p.x()); code(base + 10, -p.y()); code(base + 20, 0.0); }
    // The output is Latin-1; free texts reach it through texte_dxf, which escapes everything
    // outside printable ASCII.
    QByteArray octets() const { return texte_.toLatin1(); }
private:
    QString texte_;
};

QString nom_dxf(const QString& nom)
{
    // A layer name is the uppercase ASCII identifier cut to 31 characters, so two names that
    // differ only in dropped characters, or after the 31st character, end up on the same DXF
    // layer.
    QString n = identifiant(nom).toUpper();
    return n.left(31);
}

QString texte_dxf(const QString& t)
{
    QString r;
    // Printable ASCII is kept as it is; any other UTF-16 unit, control characters included, is
    // written as \U+ followed by four uppercase hex digits, so "é" becomes "\U+00E9".
    for (QChar c : t)
        r += c.unicode() < 128 && c.unicode() >= 32 ? QString(c) : QStringLiteral("\\U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("\\U+"), QStringLiteral("\\U+"));
    return r;
}
} // namespace

QByteArray vers_dxf(const DessinVectoriel& d)
{
    EcrivainDxf w;
    // Comments go out as 999 groups before the first section.
    for (const QString& c : d.commentaires)
        w.code(999, texte_dxf(c));
    // The same zero-size rule as in the SVG applies here, but no margin is added.
    const QRectF b = d.limites().isNull() ? QRectF(0, 0, 1, 1) : d.limites();
    w.code(0, QStringLiteral("SECTION"));
    w.code(2, QStringLiteral("HEADER"));
    w.code(9, QStringLiteral("$ACADVER"));
    w.code(1, QStringLiteral("AC1009"));
    w.code(9, QStringLiteral("$INSBASE"));
    w.point(10, QPointF(0, 0));
    w.code(9, QStringLiteral("$EXTMIN"));
    // In y-down terms the bottom-left corner has the largest y, which becomes the smallest after
    // negation: limits of x 0..100 and y 10..50 give $EXTMIN (0, -50) and $EXTMAX (100, -10).
    w.point(10, b.bottomLeft());
    w.code(9, QStringLiteral("$EXTMAX"));
    w.point(10, b.topRight());
    w.code(9, QStringLiteral("$MEASUREMENT"));
    w.code(70, 1);
    w.code(0, QStringLiteral("ENDSEC"));

    w.code(0, QStringLiteral("SECTION"));
    w.code(2, QStringLiteral("TABLES"));
    w.code(0, QStringLiteral("TABLE"));
    w.code(2, QStringLiteral("LTYPE"));
    w.code(70, 1);
    w.code(0, QStringLiteral("LTYPE"));
    w.code(2, QStringLiteral("CONTINUOUS"));
    w.code(70, 0);
    w.code(3, QStringLiteral("Solid line"));
    w.code(72, 65);
    w.code(73, 0);
    w.code(40, 0.0);
    w.code(0, QStringLiteral("ENDTAB"));
    w.code(0, QStringLiteral("TABLE"));
    w.code(2, QStringLiteral("LAYER"));
    // The table count includes layer 0, which is always written with colour 7 before the drawing's
    // own layers.
    w.code(70, int(d.calques.size()) + 1);
    w.code(0, QStringLiteral("LAYER"));
    w.code(2, QStringLiteral("0"));
    w.code(70, 0);
    w.code(62, 7);
    w.code(6, QStringLiteral("CONTINUOUS"));
    for (const CalqueVectoriel& c : d.calques) {
        w.code(0, QStringLiteral("LAYER"));
        w.code(2, nom_dxf(c.nom));
        w.code(70, 0);
        w.code(62, c.couleur);
        w.code(6, QStringLiteral("CONTINUOUS"));
    }
    w.code(0, QStringLiteral("ENDTAB"));
    w.code(0, QStringLiteral("ENDSEC"));

    w.code(0, QStringLiteral("SECTION"));
    w.code(2, QStringLiteral("ENTITIES"));
    // This is the old-style POLYLINE: 66 1 says vertices follow, the 10 point is written as zero,
    // 70 is 1 when the line is closed, and the run ends with SEQEND; each VERTEX repeats the layer
    // name.
    auto polyligne = [&w](const QString& calque, const std::vector<QPointF>& pts, bool fermee) {
        w.code(0, QStringLiteral("POLYLINE"));
        w.code(8, calque);
        w.code(66, 1);
        w.point(10, QPointF(0, 0));
        w.code(70, fermee ? 1 : 0);
        for (const QPointF& p : pts) {
            w.code(0, QStringLiteral("VERTEX"));
            w.code(8, calque);
            w.point(10, p);
        }
        w.code(0, QStringLiteral("SEQEND"));
        w.code(8, calque);
    };
    for (const CalqueVectoriel& c : d.calques) {
        const QString calque = nom_dxf(c.nom);
        for (const EntiteVectorielle& e : c.entites) {
            switch (e.sorte) {
            case EntiteVectorielle::Sorte::ligne:
                w.code(0, QStringLiteral("LINE"));
                w.code(8, calque);
                w.point(10, e.points[0]);
                w.point(11, e.points[1]);
                break;
            case EntiteVectorielle::Sorte::polyligne:
                polyligne(calque, e.points, e.fermee);
                break;
            case EntiteVectorielle::Sorte::cercle:
                w.code(0, QStringLiteral("CIRCLE"));
                w.code(8, calque);
                w.point(10, e.centre);
                w.code(40, e.rayon);
                break;
            case EntiteVectorielle::Sorte::arc:
                // The y flip keeps angles: counter-clockwise on the drawing is counter-clockwise in CAD.
                w.code(0, QStringLiteral("ARC"));
                w.code(8, calque);
                w.point(10, e.centre);
                w.code(40, e.rayon);
                w.code(50, e.debut);
                w.code(51, e.fin);
                break;
            case EntiteVectorielle::Sorte::bezier:
                // R12 has no Bézier entity, so each Bézier becomes an open polyline of 64
                // segments, which is 65 vertices.
                polyligne(calque, echantillonne_bezier(e.points[0], e.points[1], e.points[2], e.points[3], 64), false);
                break;
            case EntiteVectorielle::Sorte::texte:
                w.code(0, QStringLiteral("TEXT"));
                w.code(8, calque);
                w.point(10, e.points[0]);
                // The height goes out as hauteur itself; taille_police is not used in the DXF.
                w.code(40, e.hauteur);
                w.code(1, texte_dxf(e.texte));
                break;
            case EntiteVectorielle::Sorte::image:
                break;   // pictures are not part of R12 drawings
            }
        }
    }
    w.code(0, QStringLiteral("ENDSEC"));
    w.code(0, QStringLiteral("EOF"));
    return w.octets();
}

// Both writers build the whole file in memory first and return whatever ecrit_fichier_atomique
// reports.
ResultatSauvegarde ecrit_svg(const QString& chemin, const DessinVectoriel& d) { return ecrit_fichier_atomique(chemin, vers_svg(d)); }
ResultatSauvegarde ecrit_dxf(const QString& chemin, const DessinVectoriel& d) { return ecrit_fichier_atomique(chemin, vers_dxf(d)); }

}
