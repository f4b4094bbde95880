/*
 * Reads the router dimension texts, derives the template offset and its rule sentence, and draws
 * the schematic and legend on a Surface in twips. lit_cote and etat_cote share est_un_nombre, so
 * they agree on what counts as a number. They differ on zero: lit_cote accepts it, while etat_cote
 * reports it as not positive. Each drawing function sets its own scale mode and styles and clears
 * the surface first, so earlier surface state does not carry into the drawing.
 */
#include "gabarit_defonceuse.h"
#include "dessin.h"
#include "texte.h"
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace kvn {

namespace {
// The pattern takes optional spaces and sign, then digits with an optional "," or "." and more
// digits, or a mark followed by digits, then an optional exponent. "12," and ",5" match, while ","
// and "1e" do not. A text that matches but parses to a non-finite value, such as one with a huge
// exponent, is refused.
bool est_un_nombre(const QString& texte)
{
    // The pattern is static, so it is compiled once and shared by every call.
    static const QRegularExpression nombre(
        QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
    return nombre.match(texte).hasMatch() && std::isfinite(val_nombre(texte));
}
} // namespace

// Negative values, values above 1000 and unparsable texts all return precedente, while 0 is
// accepted. For example, "1000" gives 1000 but "1000,5" keeps the previous value.
float lit_cote(const QString& texte, float precedente)
{
    if (!est_un_nombre(texte))
        return precedente;
    const double v = val_nombre(texte);
    if (v < 0 || v > double(k_cote_max_mm))
        return precedente;
    return float(v);
}

// Checks run in the same order as in lit_cote, but zero and negatives both report pas_positive.
EtatCote etat_cote(const QString& texte)
{
    if (!est_un_nombre(texte))
        return EtatCote::pas_un_nombre;
    const double v = val_nombre(texte);
    if (v <= 0)
        return EtatCote::pas_positive;
    if (v > double(k_cote_max_mm))
        return EtatCote::trop_grande;
    return EtatCote::correcte;
}

float decalage_gabarit(float diametre_fraise, float diametre_guide)
{
    // With equal diameters the negation yields −0.0, which compares equal to 0 and is folded to
    // +0.0 on the next line.
    const float e = -(diametre_fraise - diametre_guide) / 2.0f;
    return e == 0.0f ? 0.0f : e;   // no "-0"
}

QString explication_gabarit(double x, SorteGabarit sorte)
{
    // A zero offset gives the same-size sentence whatever the kind of template.
    if (x == 0)
        return QStringLiteral("Le gabarit doit avoir la même taille que la piece à obtenir");
    const QString plus_petit = QStringLiteral(" plus petit (de ");
    const QString plus_grand = QStringLiteral(" plus grand (de ");
    QString mot;
    QString legende;
    // An inside template is smaller for a positive offset. Exterieur and also aucune take the else
    // branch, where a negative offset means smaller. The magnitude is printed with the sign
    // dropped.
    if (sorte == SorteGabarit::interieur) {
        mot = x > 0 ? plus_petit : plus_grand;
        legende = k_gabarit_interieur;
    } else {
        mot = x < 0 ? plus_petit : plus_grand;
        legende = k_gabarit_exterieur;
    }
    return QStringLiteral("Pour un ") + legende + u'\n' + QStringLiteral(" le gabarit doit-être ") + mot +
           texte_nombre(std::fabs(x)) + QStringLiteral("mm) que la forme à obtenir.");
}

namespace {
constexpr int k_noir = RGB(0, 0, 0);
constexpr int k_jaune = RGB(255, 255, 0);
constexpr int k_bleu_corps = RGB(10, 10, 255);
constexpr double k_twips_par_mm = 50;   // lengths of the view
constexpr double k_hauteur_guide = 350;

// A filled box outlined in black, so parts of one colour stay apart.
void piece(Surface& s, double x1, double y1, double x2, double y2, int couleur)
{
    // The box is filled and then outlined, so the outline is not covered by the fill.
    s.boite(x1, y1, x2, y2, couleur, true);
    s.boite(x1, y1, x2, y2, k_noir, false);
}

// A polygon given in twips, drawn by dessine_polygone in pixels.
void polygone_twips(Surface& s, const std::vector<QPointF>& points, int couleur)
{
    // Each point is divided by twips_par_pixel and rounded to whole pixels; for example, 1510
    // twips at 15 twips per pixel gives 101. The numbers are joined as "x;y;x;y…". The scale mode
    // is switched to pixels for the call and then restored to the caller's mode.
    QStringList champs;
    for (const QPointF& p : points) {
        champs << QString::number(std::lround(p.x() / s.twips_par_pixel()))
               << QString::number(std::lround(p.y() / s.twips_par_pixel()));
    }
    const int mode = s.mode_echelle();
    s.fixe_mode_echelle(echelle_pixels);
    dessine_polygone(s, champs.join(u';'), int(points.size()), couleur, 0, 0);
    s.fixe_mode_echelle(mode);
}

// The bushing screwed under the base plate: a flange against the plate and a tube that
// hangs around the shank down to the cutter, its outside at the guide's diameter.
void douille(Surface& s, double xc, double yb, double demi_guide)
{
    // The flange top is 800 twips above yb and 150 thick. The tube wall is 150 thick and ends 100
    // below yb, which is level with the top of the cutter.
    constexpr double paroi = 150, epaisseur_collerette = 150, bout_collerette = 1400;
    const double y_semelle = yb - 800, y_collerette = y_semelle + epaisseur_collerette, y_bas = yb + 100;
    // One six-point outline per side, mirrored by cote: along the flange, down the inner wall,
    // across the tube end and back up the outside.
    for (int cote : {-1, 1}) {
        const double exterieur = xc + cote * demi_guide, interieur = xc + cote * (demi_guide - paroi);
        const double bout = xc + cote * bout_collerette;
        polygone_twips(s,
                       {{bout, y_semelle}, {interieur, y_semelle}, {interieur, y_bas}, {exterieur, y_bas},
                        {exterieur, y_collerette}, {bout, y_collerette}},
                       k_jaune);
    }
}
} // namespace

void dessine_schema_defonceuse(Surface& s, const ReglageDefonceuse& r, int couleur_face)
{
    s.fixe_mode_echelle(echelle_twips);
    s.fixe_mode_dessin(mode_copie);
    s.fixe_style_trait(trait_plein);
    s.fixe_style_remplissage(remplissage_transparent);
    s.fixe_largeur_trait(1);
    s.fixe_couleur_trait(k_noir);
    s.efface();

    // The centre is at mid-width and the reference line yb at a third of the height. At 50 twips
    // per mm, a 20 mm depth gives a 1000-twip cutter.
    const double xc = s.largeur_echelle() / 2, yb = s.hauteur_echelle() / 3;
    const double profondeur = k_twips_par_mm * r.profondeur;
    const double demi_fraise = k_twips_par_mm * r.diametre_fraise;
    const double demi_guide = k_twips_par_mm * r.diametre_guide;

    // The body fills from the top edge down to 1000 twips above yb, and the 600-twip shank runs
    // from there to the bottom of the cutter.
    s.boite(xc - 2500, 0, xc + 2500, yb - 1000, k_bleu_corps, true);
    piece(s, xc - 300, yb - 1000, xc + 300, yb + 100 + profondeur, couleur_face);
    piece(s, xc - demi_fraise, yb + 100, xc + demi_fraise, yb + 100 + profondeur, couleur_face);
    // A bearing above sits on the cutter top and a bearing below hangs under its bottom, both 350
    // twips tall. Any other position_guide value, guide_semelle included, draws the two base-plate
    // boxes and the bushing.
    switch (r.position_guide) {
    case guide_dessus:
        piece(s, xc - demi_guide, yb + 100 - k_hauteur_guide, xc + demi_guide, yb + 100, k_jaune);
        break;
    case guide_dessous:
        piece(s, xc - demi_guide, yb + 100 + profondeur, xc + demi_guide, yb + 100 + profondeur + k_hauteur_guide,
              k_jaune);
        break;
    default:
        s.boite(xc - 1500, yb - 1000, xc - 1000, yb - 800, k_noir, false);
        s.boite(xc + 1000, yb - 1000, xc + 1500, yb - 800, k_noir, false);
        douille(s, xc, yb, demi_guide);
        break;
    }
}

void dessine_legende_defonceuse(Surface& s)
{
    s.fixe_mode_echelle(echelle_twips);
    s.fixe_mode_dessin(mode_copie);
    s.fixe_style_trait(trait_plein);
    s.efface();
    const double h = s.hauteur_echelle();
    // The sample lines sit at one third and two thirds of the height. Each caption starts at x =
    // 900, after the lines end at 720, and is centred on its line by moving it up half its text
    // height.
    const double ligne1 = h / 3, ligne2 = 2 * h / 3;
    s.fixe_largeur_trait(3);
    s.ligne(120, ligne1, 720, ligne1, k_couleur_forme);
    s.ligne(120, ligne2, 720, ligne2, k_couleur_gabarit);
    s.fixe_largeur_trait(1);
    s.fixe_couleur_trait(k_noir);
    const QString forme = QStringLiteral("Forme à obtenir"), gabarit = QStringLiteral("Gabarit");
    s.fixe_position(900, ligne1 - s.hauteur_texte(forme) / 2);
    s.imprime(forme, false);
    s.fixe_position(900, ligne2 - s.hauteur_texte(gabarit) / 2);
    s.imprime(gabarit, false);
}

} // namespace kvn
