/*
 * Tests the free functions behind the router dialog. lit_cote reads a size and falls back to the
 * previous value. decalage_gabarit with texte_simple gives the offset text, and
 * explication_gabarit gives its sentence. The drawing functions paint the schematic and the legend
 * onto a QImage through a Surface. The drawings are checked by sampling pixel colours at positions
 * given in twips, 15 twips to a pixel.
 */
#include "gabarit_defonceuse.h"
#include <gtest/gtest.h>
#include <QImage>

using namespace kvn;

TEST(GabaritDefonceuse, LectureDesCotes)
{
    struct Cas {
        QString texte;
        float attendu;
    };
    // Every rejected text must give back this value unchanged.
    const float precedente = 7.5f;
    // Accepted: a comma or point, surrounding spaces, a leading comma, an exponent and zero.
    // Rejected: empty text, trailing letters, a lone minus, negative numbers, 1e40 (beyond float
    // range) and anything over 1000.
    const Cas cas[] = {
        {QStringLiteral("13"), 13},       {QStringLiteral("12,5"), 12.5f}, {QStringLiteral("12.5"), 12.5f},
        {QStringLiteral(" 6 "), 6},       {QStringLiteral(",5"), 0.5f},    {QStringLiteral("1e1"), 10},
        {QStringLiteral("0"), 0},         {QStringLiteral(""), precedente}, {QStringLiteral("abc"), precedente},
        {QStringLiteral("12abc"), precedente}, {QStringLiteral("-"), precedente}, {QStringLiteral("-3"), precedente},
        {QStringLiteral("1e40"), precedente},  {QStringLiteral("1001"), precedente},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(lit_cote(c.texte, precedente), c.attendu) << c.texte.toStdString();
}

TEST(GabaritDefonceuse, DecalageEnSimplePrecision)
{
    struct Cas {
        float fraise, guide;
        QString texte;
    };
    // The offset is (guide - cutter) / 2: cutter 13 and guide 10 give -1,5; 6.35 and 12.7 give
    // 3,175.
    const Cas cas[] = {
        {13, 10, QStringLiteral("-1,5")}, {13, 17, QStringLiteral("2")}, {12, 12, QStringLiteral("0")},
        {6.35f, 12.7f, QStringLiteral("3,175")},
        // One tenth is not exact in single precision: the text keeps only its short digits.
        {0, 0.2f, QStringLiteral("0,1")},
        // (13 - 10,3) / 2 is 1.3499999 in single precision: seven digits show 1,35.
        {10.3f, 13, QStringLiteral("1,35")}, {10.3f, 12.7f, QStringLiteral("1,2")},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(texte_simple(decalage_gabarit(c.fraise, c.guide)), c.texte) << c.texte.toStdString();
}

TEST(GabaritDefonceuse, PhraseSelonLeGabarit)
{
    const QString fin = QStringLiteral("mm) que la forme à obtenir.");
    auto phrase = [&](const QString& legende, const QString& mot, const QString& nombre) {
        return QStringLiteral("Pour un ") + legende + u'\n' + QStringLiteral(" le gabarit doit-être ") + mot + nombre +
               fin;
    };
    const QString petit = QStringLiteral(" plus petit (de "), grand = QStringLiteral(" plus grand (de ");
    struct Cas {
        double x;
        SorteGabarit sorte;
        QString attendu;
    };
    // With no kind or the exterior kind, a positive offset says "plus grand" and a negative one
    // "plus petit"; the interior kind swaps them. The number is always shown without sign.
    const Cas cas[] = {
        {-1.5, SorteGabarit::aucune, phrase(k_gabarit_exterieur, petit, QStringLiteral("1,5"))},
        {2, SorteGabarit::aucune, phrase(k_gabarit_exterieur, grand, QStringLiteral("2"))},
        {2, SorteGabarit::interieur, phrase(k_gabarit_interieur, petit, QStringLiteral("2"))},
        {-1.5, SorteGabarit::interieur, phrase(k_gabarit_interieur, grand, QStringLiteral("1,5"))},
        {2, SorteGabarit::exterieur, phrase(k_gabarit_exterieur, grand, QStringLiteral("2"))},
        {-1.5, SorteGabarit::exterieur, phrase(k_gabarit_exterieur, petit, QStringLiteral("1,5"))},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(explication_gabarit(c.x, c.sorte), c.attendu);
    for (SorteGabarit s : {SorteGabarit::aucune, SorteGabarit::interieur, SorteGabarit::exterieur})
        EXPECT_EQ(explication_gabarit(0, s), QStringLiteral("Le gabarit doit avoir la même taille que la piece à obtenir"));
}

namespace {
// The schematic on a 6300 × 5400 twips image: xc = 3150, yb = 1800.
QImage schema(int position, float guide = 10)
{
    // 420 × 360 pixels at 15 twips per pixel make the 6300 × 5400 twips named above.
    QImage image(420, 360, QImage::Format_RGB32);
    Surface s(&image);
    ReglageDefonceuse r;
    r.diametre_guide = guide;
    r.position_guide = position;
    dessine_schema_defonceuse(s, r, RGB(200, 200, 200));
    // termine is called before the image is returned and sampled.
    s.termine();
    return image;
}
int pixel(const QImage& image, double x_twips, double y_twips)
{
    // Twips are turned into pixels by truncating division by 15.
    return couleur_rgb(QColor(image.pixel(int(x_twips / 15), int(y_twips / 15))));
}
} // namespace

TEST(GabaritDefonceuse, SchemaSelonLaPositionDuGuide)
{
    constexpr int jaune = RGB(255, 255, 0), blanc = RGB(255, 255, 255), face = RGB(200, 200, 200);
    const double xc = 3150, yb = 1800;
    // Points: the bushing's flange under the plate, its tube beside the shank, the guide
    // above the cutter, the guide below it (depth 20 mm: the cutter ends at yb + 1100).
    const double flange[2] = {xc - 1200, yb - 725}, tube[2] = {xc + 425, yb - 300};
    const double dessus[2] = {xc - 420, yb - 100}, dessous[2] = {xc + 420, yb + 1250};
    struct Cas {
        int position;
        int flange, tube, dessus, dessous;
    };
    // Fixed to the base: flange, tube and the point above are yellow. Above: only the point above.
    // Below: only the point under the cutter.
    const Cas cas[] = {
        {guide_semelle, jaune, jaune, jaune, blanc},
        {guide_dessus, blanc, blanc, jaune, blanc},
        {guide_dessous, blanc, blanc, blanc, jaune},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.position);
        const QImage im = schema(c.position);
        EXPECT_EQ(pixel(im, flange[0], flange[1]), c.flange);
        EXPECT_EQ(pixel(im, tube[0], tube[1]), c.tube);
        EXPECT_EQ(pixel(im, dessus[0], dessus[1]), c.dessus);
        EXPECT_EQ(pixel(im, dessous[0], dessous[1]), c.dessous);
        EXPECT_EQ(pixel(im, xc, 300), RGB(10, 10, 255));          // router body
        EXPECT_EQ(pixel(im, xc - 500, yb + 600), face);          // cutter (13 mm: half-width 650)
        EXPECT_EQ(pixel(im, xc - 800, yb + 600), blanc);         // beside the cutter
    }
    // A wider bushing reaches further out.
    const QImage large = schema(guide_semelle, 20);
    EXPECT_EQ(pixel(large, xc - 930, yb - 200), jaune);
    EXPECT_EQ(pixel(schema(guide_semelle, 10), xc - 930, yb - 200), blanc);
}

TEST(GabaritDefonceuse, LegendeDessinee)
{
    // The legend's two swatches are sampled at x 20 on rows 16 and 32, and its captions are
    // counted as dark pixels right of x 60.
    QImage image(180, 48, QImage::Format_RGB32);
    Surface s(&image);
    dessine_legende_defonceuse(s);
    s.termine();
    EXPECT_EQ(couleur_rgb(QColor(image.pixel(20, 16))), k_couleur_forme);
    EXPECT_EQ(couleur_rgb(QColor(image.pixel(20, 32))), k_couleur_gabarit);
    int sombres = 0;   // the two captions
    for (int y = 0; y < image.height(); ++y)
        for (int x = 60; x < image.width(); ++x)
            sombres += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(sombres, 40);
}
