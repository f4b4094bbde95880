// Rendering the headstock on an image surface: pixels of the base, of objects and logos.
#include "dossiers.h"
#include "outils_test.h"
#include "rendu_tete.h"
#include <QDir>
#include <QImage>
#include <QPicture>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }

// A 600 x 500 pixel area (9000 x 7500 twips), grey like the screen's.
struct Zone {
    QImage image{600, 500, QImage::Format_RGB32};
    Surface s{&image};
    DocumentTete doc;
    RenduTete rendu{doc};
    Zone()
    {
        s.fixe_couleur_fond(k_fond_tete);
        doc.marge = Q("6");
        doc.nbcordes = 5;
        doc.ecartement = Q("10");
    }
    void base()
    {
        rendu.Drawbastete(s);
        s.termine();
    }
    void dessine()
    {
        rendu.Drawbastete(s);
        rendu.redessine_tous_objets(s);
        s.termine();
    }
    // Pixel of a headstock point (mm).
    QPoint px(double X, double Y) const
    {
        return QPoint(int(std::floor(rendu.repere().surface_x(X) / 15)), int(std::floor(rendu.repere().surface_y(Y) / 15)));
    }
    int rgb(int x, int y) const { return couleur_rgb(QColor(image.pixel(x, y))); }
    // Pixels of a colour in a square of half-side d around p.
    int compte(QPoint p, int d, int couleur) const
    {
        int n = 0;
        for (int y = p.y() - d; y <= p.y() + d; ++y)
            for (int x = p.x() - d; x <= p.x() + d; ++x)
                if (image.rect().contains(x, y) && rgb(x, y) == couleur)
                    ++n;
        return n;
    }
    int compte_tout(int couleur) const { return compte(QPoint(300, 250), 300, couleur); }
};
} // namespace

TEST(Rendu, BaseDeLaTete)
{
    Zone z;
    z.base();
    const RepereTete& r = z.rendu.repere();
    EXPECT_EQ(r.ox, 4500);
    EXPECT_EQ(r.oy, 6700);   // 0.9 x 7500 - 50
    EXPECT_DOUBLE_EQ(z.rendu.largeur_touche(), 2600);
    const double xl = r.ox - 1300;
    EXPECT_DOUBLE_EQ(z.rendu.x_corde(1) - xl, 300);
    const int bleu = 0xFF0000, blanc = 0xFFFFFF, gris = k_fond_tete;
    // Strings in blue below the nut, fingerboard edges in black, the nut in white.
    for (int j = 1; j <= 5; ++j)
        EXPECT_GT(z.compte(QPoint(int(z.rendu.x_corde(j) / 15), 480), 1, bleu), 0) << j;
    EXPECT_GT(z.compte(QPoint(int(xl / 15), 480), 1, 0), 0);
    EXPECT_GT(z.compte(QPoint(int((r.ox + 1300) / 15), 480), 1, 0), 0);
    EXPECT_EQ(z.rgb(250, 452), blanc);
    EXPECT_EQ(z.rgb(int(xl / 15) + 3, 440), gris);   // above the nut
    // The red centre line, dotted; the green grid, dotted, on the 10 mm pitch.
    EXPECT_GT(z.compte(QPoint(300, 100), 3, 255), 0);
    EXPECT_GT(z.compte(z.px(-30, -100), 1, RGB(0, 128, 0)), 0);
    EXPECT_EQ(z.rgb(310, 100), gris);
}

TEST(Rendu, QuadrillageSelonLEchelle)
{
    struct Cas {
        const char* echelle;
        bool quadrillage;
    };
    for (const Cas c : {Cas{"6", false}, Cas{"7", true}, Cas{"50", true}}) {
        Zone z;
        z.doc.fixe_echelle(Q(c.echelle));
        z.base();
        EXPECT_EQ(z.compte_tout(RGB(0, 128, 0)) > 0, c.quadrillage) << c.echelle;
    }
}

TEST(Rendu, ArcDuHaut)
{
    Zone z;
    z.doc.ajoute_objet(type_cercle, Q("X=-25;Y=-45;Rayon=20;Couleur=0;AngleDeb=90;AngleFin=270;Symetrie=0"));
    z.dessine();
    // Colour 0 under not-xor over the grey shows &H3F3F3F.
    const int trait = 0x3F3F3F;
    const QPoint haut = z.px(-25, -65), bas = z.px(-25, -25);
    EXPECT_GT(z.compte(haut, 2, trait), 0);
    EXPECT_EQ(z.compte(bas, 3, trait), 0);
    int dessus = 0, dessous = 0;
    const QPoint c = z.px(-25, -45);
    for (int y = 0; y < 500; ++y)
        for (int x = c.x() - 70; x <= c.x() + 70; ++x)
            if (z.rgb(x, y) == trait) {
                if (y < c.y() - 3)
                    ++dessus;
                else if (y > c.y() + 3)
                    ++dessous;
            }
    EXPECT_GT(dessus, 100);
    EXPECT_EQ(dessous, 0);
}

TEST(Rendu, TraitEtSonMiroir)
{
    for (const int symetrie : {1, 0}) {
        Zone z;
        z.doc.ajoute_objet(type_trait, Q("X=-40;Y=-20;X1=-10;Y1=-60;Couleur=0;Symetrie=") + QString::number(symetrie));
        z.dessine();
        const QPoint p = z.px(-31, -32);
        EXPECT_GT(z.compte(p, 2, 0), 0);   // the line itself in its colour (black)
        // The mirror about the middle of the area.
        const QPoint m(int((9000 - z.rendu.repere().surface_x(-31)) / 15), p.y());
        EXPECT_EQ(z.compte(m, 2, 0) > 0, symetrie == 1) << symetrie;
    }
}

TEST(Rendu, ObjetsSurLAxeAvecSymetrieRestentVisibles)
{
    // Their own mirror: drawn twice in not-xor they would vanish.
    Zone z;
    z.doc.ajoute_objet(type_cercle, Q("X=0;Y=-60;Rayon=15;Couleur=0;AngleDeb=0;AngleFin=0;Symetrie=1"));
    z.doc.ajoute_objet(type_trait, Q("X=0;Y=-20;X1=0;Y1=-40;Couleur=0;Symetrie=1"));
    z.dessine();
    EXPECT_GT(z.compte(z.px(0, -75), 2, 0x3F3F3F), 0);   // top of the circle
    EXPECT_GT(z.compte(z.px(0, -30), 2, 0), 0);          // the line
}

TEST(Rendu, CorpsDeMecaniqueDuBonCote)
{
    struct Cas {
        double x;
        const char* orientation;
        bool gauche;
    };
    const Cas cas[] = {{-20, "", true}, {-20, "Orientation=2;", false}, {20, "", false}, {20, "Orientation=0;", true}};
    for (const Cas& c : cas) {
        Zone z;
        z.doc.ajoute_objet(type_mecanique, Q("X=") + QString::number(c.x) + Q(";Y=-45;Rayon=7;") + Q(c.orientation) +
                                               Q("Couleur=255;Numcorde=1;ETrait=2"));
        z.dessine();
        // The body touches the post from outside: its far edge lies two radii away.
        const int rouge = 255;
        EXPECT_EQ(z.compte(z.px(c.x - 14, -45), 2, rouge) > 0, c.gauche) << c.x << c.orientation;
        EXPECT_EQ(z.compte(z.px(c.x + 14, -45), 2, rouge) > 0, !c.gauche) << c.x << c.orientation;
    }
}

TEST(Rendu, LogoAvecSesPixelsTransparents)
{
    test::DossierAppliTemporaire tmp;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int y = 3; y < 7; ++y)
        for (int x = 5; x < 15; ++x)
            logo.setPixel(x, y, qRgb(200, 0, 0));
    const QString f = tmp.fichier(Q("logo.bmp"));
    ASSERT_TRUE(logo.save(f));

    Zone sans;
    sans.dessine();
    Zone avec;
    // 20 x 10 pixels at scale 50: 6 x 3 mm.
    avec.doc.ajoute_objet(type_logo, Q("X=-60;Y=-86;w=6;h=3;Zo=1;fic=") + f);
    avec.dessine();
    const QPoint coin = avec.px(-60, -86);
    int transparents = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const QPoint p = coin + QPoint(x, y);
            if (logo.pixel(x, y) == qRgb(255, 255, 255)) {
                EXPECT_EQ(avec.rgb(p.x(), p.y()), sans.rgb(p.x(), p.y()));
                ++transparents;
            } else {
                EXPECT_EQ(avec.rgb(p.x(), p.y()), RGB(200, 0, 0));
            }
        }
    EXPECT_EQ(transparents, 160);
    EXPECT_EQ(avec.image.copy(QRect(coin, QSize(20, 10))) == sans.image.copy(QRect(coin, QSize(20, 10))), false);

    // A logo whose file is missing draws nothing; one stored with a Windows path is
    // found by its name in the data folder.
    Zone manquant;
    manquant.doc.ajoute_objet(type_logo, Q("X=-60;Y=-86;w=6;h=3;fic=C:\\Mes documents\\absent.bmp"));
    manquant.dessine();
    EXPECT_EQ(manquant.image, sans.image);
    QDir().mkpath(dossier_datas());
    ASSERT_TRUE(logo.save(dossier_datas() + Q("/ailleurs.bmp")));
    Zone windows;
    windows.doc.ajoute_objet(type_logo, Q("X=-60;Y=-86;w=6;h=3;fic=C:\\Mes documents\\ailleurs.bmp"));
    windows.dessine();
    EXPECT_EQ(windows.rgb(coin.x() + 10, coin.y() + 5), RGB(200, 0, 0));
}

TEST(Rendu, DessinerDeuxFoisEfface)
{
    const char* objets[][2] = {
        {"1", "X=-40;Y=-20;X1=-10;Y1=-60;Couleur=255;Symetrie=1;ETrait=3"},
        {"3", "X=-25;Y=-45;Rayon=20;Couleur=0;AngleDeb=30;AngleFin=200;Symetrie=1"},
        {"8", "X=-20;Y=-45;Rayon=7;Couleur=16711680;Numcorde=2;ETrait=2"},
        {"9", "X0=-40;Y0=-10;X1=-30;Y1=-80;X2=10;Y2=-80;X3=20;Y3=-10;Couleur=0;Symetrie=1;Steps=50;ETrait=3"},
        {"7", "X=-30;Y=-70;Width=20;Height=10;Couleur=0"},
    };
    for (const auto& o : objets) {
        Zone z;
        z.doc.ajoute_objet(QString::fromLatin1(o[0]).toInt(), Q(o[1]));
        z.base();
        const QImage avant = z.image.copy();
        z.rendu.dessine_objet(z.s, 1);
        z.s.termine();
        EXPECT_NE(z.image, avant) << o[0];
        z.rendu.dessine_objet(z.s, 1);
        z.s.termine();
        EXPECT_EQ(z.image, avant) << o[0];
    }
}

TEST(Rendu, TexteNeufLisibleA30Points)
{
    Zone z;
    z.rendu.fixe_repere({50, 4500, 6700, 9000, 7500});
    z.doc.ajoute_texte(z.rendu.repere(), Q("Texte"), Q("ARIAL"), 30, true, 100 / 50.0 * 15, 100 / 50.0 * 15, 0, 0);
    z.dessine();
    // 30 points at 96 pixels per inch: capitals about 28 pixels high.
    int haut = 500, bas = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 20; x < 250; ++x)
            if (z.rgb(x, y) == 0) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    ASSERT_GE(bas, 0);
    EXPECT_GT(bas - haut, 20);
    EXPECT_LT(bas - haut, 45);
}

TEST(Rendu, TexteLisseParDessusLaGrille)
{
    // A large text across grid lines: every pixel is the base, the text's colour, or a blend
    // of the two (smoothed edges), never the inverted grid of a not-xor drawing.
    Zone z;
    z.base();
    const QImage base = z.image.copy();
    z.doc.ajoute_objet(type_texte, Q("txt=HWM;X=-40;Y=-90;Couleur=128;fntsize=0,008;Fntname=ARIAL;Fntbold=True"));
    z.dessine();
    const QColor t = couleur_qt(128);
    int melanges = 0, pleins = 0;
    for (int y = 0; y < z.image.height(); ++y)
        for (int x = 0; x < z.image.width(); ++x) {
            const QColor a(z.image.pixel(x, y)), b(base.pixel(x, y));
            auto entre = [](int v, int u, int w) { return v >= std::min(u, w) && v <= std::max(u, w); };
            ASSERT_TRUE(entre(a.red(), b.red(), t.red()) && entre(a.green(), b.green(), t.green()) &&
                        entre(a.blue(), b.blue(), t.blue()))
                << x << "," << y;
            if (a == t)
                ++pleins;
            else if (a != b)
                ++melanges;
        }
    EXPECT_GT(pleins, 100);
    EXPECT_GT(melanges, 20);   // smoothed edges
}

TEST(Rendu, BezierExacteALEcranEnSegmentsALImprimante)
{
    // The same curve with 2 or 100 segments: one exact curve on the screen (the count does
    // not matter there), "Steps" straight segments on the printer.
    auto dessine = [](const char* steps, bool ecran) {
        Zone z;
        z.doc.ajoute_objet(type_bezier, Q("X0=-40;Y0=-10;X1=-30;Y1=-80;X2=10;Y2=-80;X3=20;Y3=-10;Couleur=0;Steps=") +
                                            Q(steps));
        if (ecran) {
            z.dessine();
            return z.image.copy();
        }
        // A device that is not a picture takes the printer's way.
        QPicture papier;
        papier.setBoundingRect(QRect(0, 0, 600, 500));
        {
            Surface s(&papier);
            RenduTete r(z.doc);
            r.Drawbastete(s, 50);
            r.redessine_tous_objets(s);
            s.termine();
        }
        QImage page(600, 500, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        papier.play(&p);
        p.end();
        return page;
    };
    EXPECT_EQ(dessine("2", true), dessine("100", true));
    EXPECT_NE(dessine("2", false), dessine("100", false));
    // On the screen the curve passes through its middle point B(1/2) = (-12,5 ; -62,5) mm.
    Zone z;
    z.doc.ajoute_objet(type_bezier, Q("X0=-40;Y0=-10;X1=-30;Y1=-80;X2=10;Y2=-80;X3=20;Y3=-10;Couleur=0;Steps=2"));
    z.dessine();
    EXPECT_GT(z.compte(z.px(-12.5, -62.5), 2, 0), 0);
}

TEST(Rendu, ValeursAbsurdesSansPlantage)
{
    Zone z;
    z.doc.marge = Q("1e30");
    const char* objets[][2] = {
        {"1", "X=1e30;Y=-1e30;X1=0;Y1=0;Couleur=abc"},
        {"3", "X=0;Y=0;Rayon=1e30;AngleDeb=-1e300;AngleFin=nan"},
        {"6", "txt=x;X=0;Y=0;fntsize=1e30"},
        {"8", "X=abc;Y=;Rayon=-4;Numcorde=1e30"},
        {"9", "X0=1e30;Steps=1e12"},
        {"10", "X=0;Y=0;w=1e30;h=-1e30;fic="},
        {"7", "X=1e30;Width=1e30"},
        {"42", "X=1"},
        {"-7", ""},
    };
    for (const auto& o : objets)
        z.doc.ajoute_objet(QString::fromLatin1(o[0]).toInt(), Q(o[1]));
    z.dessine();
    EXPECT_GT(z.compte_tout(255), 0);   // the centre line is there
    EXPECT_EQ(z.doc.carac(4, Q("Rayon")), Q("-4"));
}

TEST(Rendu, CopieTransparenteSansSource)
{
    QImage image(10, 10, QImage::Format_RGB32);
    Surface s(&image);
    EXPECT_FALSE(copie_transparente(s, QRectF(0, 0, 150, 150), QImage(), QRect(0, 0, 1, 1), 0));
    QImage src(2, 2, QImage::Format_RGB32);
    src.fill(Qt::red);
    EXPECT_FALSE(copie_transparente(s, QRectF(0, 0, 150, 150), src, QRect(), 0));
    EXPECT_TRUE(copie_transparente(s, QRectF(0, 0, 150, 150), src, QRect(0, 0, 2, 2), 0));
}
