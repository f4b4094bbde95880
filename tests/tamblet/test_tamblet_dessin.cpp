// What the raised button shows: the raised and pressed panels drawn by the shared panel
// routine, the caption kept in the picture area's tag, the single-line border.
#include "aspect.h"
#include "outils_tamblet.h"
#include <QColor>
#include <gtest/gtest.h>
#include <memory>

using kvn::test::dans_fenetre;
using kvn::test::fenetre_de;
using kvn::test::image_pic;
using kvn::test::nouveau_bouton;
using tamblet::Tamblet;

namespace {

// Grey level of one pixel, used to tell light edges from dark ones.
int gris(const QImage& im, int x, int y) { return qGray(im.pixel(x, y)); }

// The panel drawn directly by the shared routine, on an image of the same size.
QImage reference(Tamblet* b, bool enfonce, const QString& legende, const QString& tag = {})
{
    // Draws into an image the size of the picture area with the button's own colours and font,
    // bevel 20, and the given caption and tag, so a correct button matches it pixel for pixel.
    QImage im(b->Pic()->size(), QImage::Format_RGB32);
    {
        kvn::Surface s(&im);
        s.fixe_tag(tag);
        s.fixe_couleur_fond(b->BackColor());
        s.fixe_couleur_trait(b->ForeColor());
        s.fixe_police(b->font());
        kvn::dessine_relief(s, 20, legende, enfonce);
    }
    return im;
}

// Counts pixels whose RGB differs, ignoring the top byte; returns -1 when the sizes differ, so a
// size mismatch never passes as 0.
int pixels_differents(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                ++n;
    return n;
}

class Dessin : public ::testing::Test {
protected:
    // Each test starts from a shown 120×40 button captioned "Valider" at (20, 20) in a 300×120
    // window.
    void SetUp() override
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(300, 120);
        b = nouveau_bouton(fenetre.get(), QStringLiteral("okbutton"));
        ASSERT_NE(b, nullptr);
        b->setGeometry(20, 20, 120, 40);
        b->setCaption(QStringLiteral("Valider"));
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    }
    std::unique_ptr<QWidget> fenetre;
    Tamblet* b = nullptr;
};

TEST_F(Dessin, AspectsEnReliefEtEnfonce)
{
    const QImage releve = image_pic(b);
    ASSERT_EQ(releve.size(), QSize(120, 40));
    EXPECT_EQ(pixels_differents(releve, reference(b, false, QStringLiteral("Valider"))), 0);

    // While the mouse is held down the picture is the pressed panel; after release it is again
    // identical to the raised picture.
    QTest::mousePress(fenetre_de(b), Qt::LeftButton, {}, dans_fenetre(b));
    const QImage enfonce = image_pic(b);
    EXPECT_EQ(pixels_differents(enfonce, reference(b, true, QStringLiteral("Valider"))), 0);
    QTest::mouseRelease(fenetre_de(b), Qt::LeftButton, {}, dans_fenetre(b));
    EXPECT_EQ(pixels_differents(image_pic(b), releve), 0);

    // Raised: light top edge and left line, dark bottom edge and right line; pressed: the
    // reverse. The middle keeps the back colour (light grey, 192).
    const int xm = 60, ym = 20, bas = 39, droite = 119;
    struct Point { const char* nom; int x, y; bool clair_en_relief; };
    const Point points[] = {{"haut", xm, 0, true}, {"bas", xm, bas, false},
                            {"gauche", 0, 30, true}, {"droite", droite, 30, false}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.nom);
        EXPECT_EQ(gris(releve, p.x, p.y) > 192, p.clair_en_relief);
        EXPECT_EQ(gris(enfonce, p.x, p.y) > 192, !p.clair_en_relief);
        // Pressing swaps the light and dark edges, so each sampled edge pixel changes its grey
        // level by more than 150.
        EXPECT_GT(std::abs(gris(releve, p.x, p.y) - gris(enfonce, p.x, p.y)), 150);
    }
    EXPECT_EQ(QColor(releve.pixel(5, ym)), QColor(192, 192, 192));
}

TEST_F(Dessin, LaLegendeEnfonceeEstDecaleeAvecSonOmbre)
{
    b->setForeColor(kvn::RGB(255, 0, 0));
    const QImage releve = image_pic(b);
    // A state button set to Value true stays pressed, so the pressed picture can be taken without
    // holding the mouse.
    b->setStateButton(true);
    b->setValue(true);
    const QImage enfonce = image_pic(b);
    // Bounding box of strongly red pixels, skipping 8 rows at top and bottom and 4 columns at each
    // side so the edges never count.
    auto boite_rouge = [](const QImage& im) {
        QRect r;
        for (int y = 8; y < im.height() - 8; ++y)
            for (int x = 4; x < im.width() - 4; ++x) {
                const QColor c(im.pixel(x, y));
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    r |= QRect(x, y, 1, 1);
            }
        return r;
    };
    const QRect r1 = boite_rouge(releve), r2 = boite_rouge(enfonce);
    ASSERT_FALSE(r1.isEmpty());
    // 15 twips = one pixel right and down.
    EXPECT_EQ(r2.topLeft() - r1.topLeft(), QPoint(1, 1));
    EXPECT_EQ(pixels_differents(enfonce, reference(b, true, QStringLiteral("Valider"))), 0);
}

TEST_F(Dessin, UneLegendeVideMontreLeTag)
{
    const QImage avec = image_pic(b);
    // With the caption emptied the button keeps showing the text last held in its tag, and the
    // picture does not change.
    b->setCaption(QString());
    EXPECT_EQ(b->TagPic(), QStringLiteral("Valider"));
    EXPECT_EQ(pixels_differents(image_pic(b), avec), 0);
    // A fresh button with an empty caption shows its creation label.
    Tamblet* neuf = nouveau_bouton(fenetre.get(), QStringLiteral("autre"));
    neuf->setGeometry(150, 20, 120, 40);
    neuf->setCaption(QString());
    EXPECT_EQ(neuf->TagPic(), QStringLiteral("Bouton"));
    EXPECT_EQ(pixels_differents(image_pic(neuf), reference(neuf, false, QStringLiteral("Bouton"))), 0);
}

// A BorderStyle of 1 draws a black line on each edge, checked at both corners and on the top and
// left edges.
TEST_F(Dessin, BordureSimple)
{
    b->setBorderStyle(1);
    const QImage im = image_pic(b);
    for (const QPoint p : {QPoint(0, 0), QPoint(60, 0), QPoint(119, 39), QPoint(0, 20)})
        EXPECT_EQ(im.pixel(p) & 0xFFFFFF, 0u) << p.x() << "," << p.y();
    // The panel fills the inside.
    QImage dedans = im.copy(1, 1, 118, 38);
    Tamblet* temoin = nouveau_bouton(fenetre.get(), QStringLiteral("temoin"));
    temoin->setGeometry(0, 70, 118, 38);
    temoin->setCaption(QStringLiteral("Valider"));
    EXPECT_EQ(pixels_differents(dedans, image_pic(temoin)), 0);
}

TEST_F(Dessin, LaPoliceDuConteneurEstCelleDuBouton)
{
    QFont grande = fenetre->font();
    grande.setPointSizeF(16);
    // Changing the container's font after creation reaches the button and its picture.
    fenetre->setFont(grande);
    EXPECT_EQ(b->Font().pointSizeF(), 16);
    EXPECT_EQ(pixels_differents(image_pic(b), reference(b, false, QStringLiteral("Valider"))), 0);
}

} // namespace
