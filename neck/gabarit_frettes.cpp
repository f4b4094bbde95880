#include "gabarit_frettes.h"
#include "multiechelle.h"
#include "imprimante.h"
#include "texte.h"
#include <QDateTime>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace kvn {

namespace {
constexpr double k_marge_papier_mm = 7.0;    // nothing closer to the paper's edge
constexpr double k_entete_mm = 8.0;
constexpr double k_bande_barre_mm = 16.0;
constexpr double k_bras_croix_mm = 3.0;
constexpr double k_ecart_numero_mm = 2.0;

QRectF englobe(const std::vector<TraitGabarit>& traits)
{
    QRectF r;
    for (const TraitGabarit& t : traits)
        r = r.united(QRectF(t.a, t.b).normalized().adjusted(-t.epaisseur, -t.epaisseur, t.epaisseur, t.epaisseur));
    return r;
}
} // namespace

std::optional<Gabarit> gabarit_frettes(const DefinitionTouche& d, const QString& titre, QString* erreur)
{
    const std::optional<ToucheMultiechelle> t = touche_multiechelle(d, erreur);
    if (!t)
        return std::nullopt;
    Gabarit g;
    g.titre = titre;
    const FretteMultiechelle& sillet = t->sillet();
    const FretteMultiechelle& fin = t->fin();
    g.traits.push_back({TraitGabarit::Sorte::contour, t->bord_grave.p1(), t->bord_grave.p2(), k_trait_contour_mm});
    g.traits.push_back({TraitGabarit::Sorte::contour, t->bord_aigu.p1(), t->bord_aigu.p2(), k_trait_contour_mm});
    g.traits.push_back({TraitGabarit::Sorte::sillet, sillet.gauche, sillet.droite, k_trait_frette_mm});
    for (size_t i = 1; i + 1 < t->frettes.size(); ++i) {
        const FretteMultiechelle& f = t->frettes[i];
        g.traits.push_back({TraitGabarit::Sorte::frette, f.gauche, f.droite, k_trait_frette_mm});
        // The number right-aligned before the bass end of its fret.
        g.textes.push_back({f.gauche - QPointF(k_ecart_numero_mm, 0), QString::number(f.numero), true});
    }
    g.frettes = t->nombre_frettes();
    g.traits.push_back({TraitGabarit::Sorte::fin, fin.gauche, fin.droite, k_trait_frette_mm});
    g.traits.push_back({TraitGabarit::Sorte::axe, QPointF(0, sillet.y_axe()), QPointF(0, fin.y_axe()), k_trait_axe_mm});
    g.textes.push_back({sillet.droite + QPointF(k_ecart_numero_mm, 0), QStringLiteral("Sillet"), false});
    g.textes.push_back({fin.droite + QPointF(k_ecart_numero_mm, 0), QStringLiteral("Fin de touche"), false});
    g.longueur = fin.y_axe() - sillet.y_axe();

    const QRectF dessin_mm = englobe(g.traits);
    if (!std::isfinite(dessin_mm.width()) || !std::isfinite(dessin_mm.height()) ||
        std::max({std::fabs(dessin_mm.left()), std::fabs(dessin_mm.right()), std::fabs(dessin_mm.top()),
                  std::fabs(dessin_mm.bottom())}) > k_limite_gabarit_mm) {
        if (erreur)
            *erreur = QStringLiteral("La touche dépasse %1 mm : vérifiez le diapason et les largeurs.")
                          .arg(texte_nombre(k_limite_gabarit_mm));
        return std::nullopt;
    }
    // Room for the numbers (right-aligned at the left of each fret) and the names (at the
    // right), and for the crosses across; little along the neck, where nothing is written.
    const double place_numeros = g.frettes > 0 ? k_ecart_numero_mm + 4 * k_hauteur_numero_mm : 0;
    const double place_noms = k_ecart_numero_mm + 8 * k_hauteur_numero_mm;
    g.limites = dessin_mm.adjusted(-k_bord_gabarit_mm - place_numeros, -k_bord_long_mm,
                                   k_bord_gabarit_mm + place_noms, k_bord_long_mm);
    return g;
}

DecoupeGabarit decoupe_gabarit(const QRectF& limites, const QSizeF& utile, double recouvrement)
{
    DecoupeGabarit dg;
    dg.utile = utile;
    dg.recouvrement = recouvrement;
    const double pas_x = utile.width() - recouvrement, pas_y = utile.height() - recouvrement;
    if (!(pas_x > 0) || !(pas_y > 0) || !limites.isValid() || !std::isfinite(limites.width()) ||
        !std::isfinite(limites.height()))
        return dg;
    // Enough sheets that the last one reaches the far edge.
    const double colonnes = std::max(1.0, std::ceil((limites.width() - recouvrement) / pas_x - 1e-9));
    const double rangees = std::max(1.0, std::ceil((limites.height() - recouvrement) / pas_y - 1e-9));
    if (colonnes * rangees > k_feuilles_gabarit_max)
        return dg;
    dg.colonnes = int(colonnes);
    dg.rangees = int(rangees);
    // The sheets are centred on the drawing: the spare room is shared by both sides.
    const double gauche = limites.center().x() - (dg.colonnes * pas_x + recouvrement) / 2;
    const double haut = limites.top();
    int numero = 0;
    for (int c = 0; c < dg.colonnes; ++c)
        for (int r = 0; r < dg.rangees; ++r)
            dg.feuilles.push_back({QRectF(gauche + c * pas_x, haut + r * pas_y, utile.width(), utile.height()), c, r,
                                   ++numero});
    return dg;
}

std::vector<QPointF> croix_feuille(const DecoupeGabarit& dg, const FeuilleGabarit& f)
{
    std::vector<QPointF> croix;
    const double m = dg.recouvrement / 2;
    const QRectF z = f.zone;
    const double bord = std::min(m, k_bras_croix_mm + 2);
    // Shared with the sheet above / below: crosses on the band's middle line, near both sides.
    if (f.rangee > 0) {
        croix.emplace_back(z.left() + bord + k_bras_croix_mm, z.top() + m);
        croix.emplace_back(z.right() - bord - k_bras_croix_mm, z.top() + m);
    }
    if (f.rangee + 1 < dg.rangees) {
        croix.emplace_back(z.left() + bord + k_bras_croix_mm, z.bottom() - m);
        croix.emplace_back(z.right() - bord - k_bras_croix_mm, z.bottom() - m);
    }
    if (f.colonne > 0) {
        croix.emplace_back(z.left() + m, z.top() + bord + k_bras_croix_mm + m);
        croix.emplace_back(z.left() + m, z.bottom() - bord - k_bras_croix_mm - m);
    }
    if (f.colonne + 1 < dg.colonnes) {
        croix.emplace_back(z.right() - m, z.top() + bord + k_bras_croix_mm + m);
        croix.emplace_back(z.right() - m, z.bottom() - bord - k_bras_croix_mm - m);
    }
    return croix;
}

MiseEnPageGabarit mise_en_page_gabarit(const QSizeF& imprimable, double marge_gauche, double marge_haut,
                                       double marge_droite, double marge_bas)
{
    const double g = std::max(0.0, k_marge_papier_mm - marge_gauche);
    const double h = std::max(0.0, k_marge_papier_mm - marge_haut);
    const double dr = std::max(0.0, k_marge_papier_mm - marge_droite);
    const double b = std::max(0.0, k_marge_papier_mm - marge_bas);
    const double largeur = imprimable.width() - g - dr;
    MiseEnPageGabarit m;
    m.entete = QRectF(g, h, largeur, k_entete_mm);
    m.utile = QRectF(g, h + k_entete_mm, largeur, imprimable.height() - h - b - k_entete_mm - k_bande_barre_mm);
    m.barre = QRectF(g, m.utile.bottom(), largeur, k_bande_barre_mm);
    return m;
}

int orientation_gabarit(const Gabarit& g, int taille_papier)
{
    const QSizeF papier = taille_papier == papier_a3 ? QSizeF(297, 420) : QSizeF(210, 297);
    auto feuilles = [&g](QSizeF p) {
        const MiseEnPageGabarit m = mise_en_page_gabarit(p, 0, 0, 0, 0);
        const DecoupeGabarit d = decoupe_gabarit(g.limites, m.utile.size(), k_recouvrement_mm);
        return d.feuilles.empty() ? 1e9 : double(d.feuilles.size());
    };
    return feuilles(papier.transposed()) < feuilles(papier) ? orientation_paysage : orientation_portrait;
}

// ---- drawing on the printer ------------------------------------------------------------

namespace {

class Dessinateur {
public:
    Dessinateur(QPainter& p, double pixels_par_mm_x, double pixels_par_mm_y)
        : p_(p), kx_(pixels_par_mm_x), ky_(pixels_par_mm_y), k_((kx_ + ky_) / 2)
    {
    }
    QPointF px(QPointF mm) const { return QPointF(mm.x() * kx_, mm.y() * ky_); }
    QRectF px(const QRectF& mm) const { return QRectF(px(mm.topLeft()), px(mm.bottomRight())); }

    void trait(QPointF a, QPointF b, double epaisseur_mm, Qt::PenStyle style = Qt::SolidLine,
               const QColor& couleur = Qt::black)
    {
        QPen pen(couleur, epaisseur_mm * k_, style, Qt::FlatCap);
        // Dash-dot of 6 mm dashes, whatever the pen's width (Qt counts in widths).
        if (style == Qt::DashDotLine)
            pen.setDashPattern({6 / epaisseur_mm, 1.5 / epaisseur_mm, 0.5 / epaisseur_mm, 1.5 / epaisseur_mm});
        p_.setPen(pen);
        p_.drawLine(px(a), px(b));
    }
    // Text of the given height (mm), anchored at its left or right end, vertically centred.
    void texte(QPointF ancre, const QString& t, double hauteur_mm, bool a_droite, bool gras = false)
    {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(std::max(1, int(std::lround(hauteur_mm * k_))));
        f.setBold(gras);
        p_.setFont(f);
        p_.setPen(Qt::black);
        const QFontMetricsF fm(f, p_.device());
        const double l = fm.horizontalAdvance(t);
        const QPointF a = px(ancre);
        const double x = a_droite ? a.x() - l : a.x();
        p_.drawText(QPointF(x, a.y() + (fm.ascent() - fm.descent()) / 2), t);
    }
    void croix(QPointF c)
    {
        trait(c - QPointF(k_bras_croix_mm, 0), c + QPointF(k_bras_croix_mm, 0), 0.15);
        trait(c - QPointF(0, k_bras_croix_mm), c + QPointF(0, k_bras_croix_mm), 0.15);
    }
    double k() const { return k_; }
    QPainter& peintre() { return p_; }

private:
    QPainter& p_;
    double kx_, ky_, k_;
};

void dessine_barre(Dessinateur& d, const QRectF& bande)
{
    // 10 cm with millimetre ticks, longer every 5 mm and every centimetre.
    const double x0 = bande.left() + 2, y = bande.top() + 5;
    d.trait(QPointF(x0, y), QPointF(x0 + 100, y), 0.2);
    for (int i = 0; i <= 100; ++i) {
        const double h = i % 10 == 0 ? 3.5 : i % 5 == 0 ? 2.5 : 1.5;
        d.trait(QPointF(x0 + i, y), QPointF(x0 + i, y - h), 0.1);
        if (i % 10 == 0)
            d.texte(QPointF(x0 + i + 0.6, y + 2.2), QString::number(i / 10), 2.0, false);
    }
    d.texte(QPointF(x0, y + 7), QStringLiteral("Cette barre doit mesurer 10 cm"), 3.0, false);
}

void dessine_gabarit(Dessinateur& d, const Gabarit& g)
{
    for (const TraitGabarit& t : g.traits) {
        if (t.sorte == TraitGabarit::Sorte::axe)
            d.trait(t.a, t.b, t.epaisseur, Qt::DashDotLine);
        else
            d.trait(t.a, t.b, t.epaisseur);
    }
    for (const TexteGabarit& t : g.textes)
        d.texte(t.ancre, t.texte, k_hauteur_numero_mm, t.a_droite);
}

void dessine_plan(Dessinateur& d, const Gabarit& g, const DecoupeGabarit& dg, const MiseEnPageGabarit& m)
{
    d.texte(QPointF(m.entete.left(), m.entete.center().y()),
            QStringLiteral("Plan d'assemblage : gabarit de frettes « %1 »").arg(g.titre), 4.5, false, true);
    const QString resume = QStringLiteral("%1 feuilles (%2 colonne(s) × %3 rangée(s)), recouvrement de %4 mm. "
                                          "Superposez les croix des feuilles voisines.")
                               .arg(dg.feuilles.size())
                               .arg(dg.colonnes)
                               .arg(dg.rangees)
                               .arg(texte_nombre(dg.recouvrement));
    d.texte(QPointF(m.utile.left(), m.utile.top() + 4), resume, 3.0, false);
    // The whole template scaled into the rest of the page, each sheet drawn with its number.
    QRectF tout;
    for (const FeuilleGabarit& f : dg.feuilles)
        tout = tout.united(f.zone);
    const QRectF cadre = m.utile.adjusted(5, 14, -5, -5);
    const double s = std::min(cadre.width() / tout.width(), cadre.height() / tout.height());
    const QPointF origine(cadre.center().x() - tout.width() * s / 2, cadre.top());
    auto vers_plan = [&](QPointF p) { return origine + (p - tout.topLeft()) * s; };
    for (const TraitGabarit& t : g.traits)
        if (t.sorte != TraitGabarit::Sorte::axe)
            d.trait(vers_plan(t.a), vers_plan(t.b), 0.2);
    for (const FeuilleGabarit& f : dg.feuilles) {
        const QRectF r(vers_plan(f.zone.topLeft()), vers_plan(f.zone.bottomRight()));
        d.peintre().setPen(QPen(QColor(0, 80, 200), 0.3 * d.k()));
        d.peintre().setBrush(Qt::NoBrush);
        d.peintre().drawRect(d.px(r));
        d.texte(r.topLeft() + QPointF(2, 5), QString::number(f.numero), 4.0, false, true);
    }
}
} // namespace

bool imprime_gabarit(Imprimante& imprimante, const Gabarit& g, QString* erreur)
{
    auto refuse = [erreur](const QString& raison) {
        if (erreur)
            *erreur = raison;
        return false;
    };
    const QPageLayout page = imprimante.mise_en_page();
    const QRectF imprimable = page.paintRect(QPageLayout::Millimeter);
    const QMarginsF marges = page.margins(QPageLayout::Millimeter);
    const MiseEnPageGabarit m = mise_en_page_gabarit(imprimable.size(), marges.left(), marges.top(),
                                                     marges.right(), marges.bottom());
    const DecoupeGabarit dg = decoupe_gabarit(g.limites, m.utile.size(), k_recouvrement_mm);
    if (dg.feuilles.empty())
        return refuse(QStringLiteral("Le gabarit ne tient pas sur %1 feuilles de ce papier.").arg(k_feuilles_gabarit_max));

    Surface& surface = imprimante.surface();
    QPainter& p = surface.peintre();
    if (!p.isActive())
        return refuse(QStringLiteral("L'impression n'a pas pu commencer."));
    p.setRenderHint(QPainter::Antialiasing, true);
    // Painter pixels per mm from the device's resolution: its size in pixels is rounded from
    // the paper's size in whole points and would make the drawing 0.05 % short.
    const double kx = p.device()->logicalDpiX() / 25.4, ky = p.device()->logicalDpiY() / 25.4;
    const double k = (kx + ky) / 2;
    Dessinateur d(p, kx, ky);
    const QString quand = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    bool premiere = true;
    if (dg.feuilles.size() > 1) {
        dessine_plan(d, g, dg, m);
        premiere = false;
    }
    for (const FeuilleGabarit& f : dg.feuilles) {
        if (!premiere)
            imprimante.nouvelle_page();
        premiere = false;
        d.texte(QPointF(m.entete.left(), m.entete.center().y()),
                QStringLiteral("Gabarit de frettes « %1 » : feuille %2 / %3 (colonne %4, rangée %5), taille réelle, %6")
                    .arg(g.titre)
                    .arg(f.numero)
                    .arg(dg.feuilles.size())
                    .arg(f.colonne + 1)
                    .arg(f.rangee + 1)
                    .arg(quand),
                3.0, false);
        dessine_barre(d, m.barre);
        // The sheet's part of the template at 1:1 in its useful area.
        p.save();
        p.setClipRect(d.px(m.utile));
        p.translate(d.px(m.utile.topLeft() - f.zone.topLeft()));
        dessine_gabarit(d, g);
        for (const QPointF& c : croix_feuille(dg, f))
            d.croix(c);
        p.restore();
        // The edges of the useful area, to trim the sheets.
        p.setPen(QPen(QColor(150, 150, 150), 0.1 * k, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(d.px(m.utile));
    }
    return true;
}

} // namespace kvn
