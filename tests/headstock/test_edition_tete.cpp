// Picking objects and moving them, without a window.
#include "edition_tete.h"
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }
}

// Each case builds a fresh document holding just one object, so a hit returns that object's
// number, 1, and a miss returns -1.
TEST(Edition, QuelObjetSousLeCurseur)
{
    struct Cas {
        const char* nom;
        int type;
        const char* carac;
        double u, v;   // surface units (twips)
        bool touche;
    };
    // Origin (4500, 6700), 50 units per mm.
    const Cas cas[] = {
        {"bout du trait a 150", type_trait, "X=-40;Y=-20;X1=40;Y1=-20", 2650, 5700, true},
        {"milieu du trait", type_trait, "X=-40;Y=-20;X1=40;Y1=-20", 4500, 5700, false},
        {"second bout", type_trait, "X=-40;Y=-20;X1=40;Y1=-20", 6500, 5850, true},
        {"dans le demi-cercle, cote sans arc", type_cercle, "X=0;Y=-60;Rayon=20;AngleDeb=90;AngleFin=270", 4500, 4200, true},
        {"hors du cercle", type_cercle, "X=0;Y=-60;Rayon=20", 5600, 3700, false},
        {"pres du texte", type_texte, "txt=a;X=-60;Y=-100", 1890, 1700, true},
        {"loin du texte", type_texte, "txt=a;X=-60;Y=-100", 1910, 1700, false},
        {"corps de mecanique a droite", type_mecanique, "X=20;Y=-40;Rayon=7", 6150, 4700, true},
        {"cote vide de la mecanique", type_mecanique, "X=20;Y=-40;Rayon=7", 5200, 4700, false},
        {"mecanique forcee a gauche", type_mecanique, "X=20;Y=-40;Rayon=7;Orientation=0", 5200, 4700, true},
        {"point de controle", type_bezier, "X0=0;Y0=0;X1=10;Y1=-50;X2=30;Y2=-50;X3=40;Y3=0", 5100, 4200, true},
        {"entre les points", type_bezier, "X0=0;Y0=0;X1=10;Y1=-50;X2=30;Y2=-50;X3=40;Y3=0", 5500, 5500, false},
        {"logo elargi de 50", type_logo, "X=-10;Y=-10;w=20;h=10", 3960, 6250, true},
        {"a cote du logo", type_logo, "X=-10;Y=-10;w=20;h=10", 3900, 6250, false},
        {"sorte inconnue", 42, "X=0;Y=0", 4500, 6700, false},
    };
    for (const Cas& c : cas) {
        DocumentTete d;
        RenduTete r(d);
        r.fixe_repere({50, 4500, 6700, 9000, 7500});
        EditeurTete e(d, r);
        d.ajoute_objet(c.type, Q(c.carac));
        // The cursor goes in as u/50, v/50. In the first case the line's start X=-40, Y=-20 sits
        // at 4500 - 40*50 = 2500 and 6700 - 20*50 = 5700, so (2650, 5700) is 150 units off it and
        // still picks. The midpoint (4500, 5700) lies on the line yet does not pick.
        EXPECT_EQ(e.get_numctrloncurseur(c.u / 50, c.v / 50), c.touche ? 1 : -1) << c.nom;
    }
    // (1090, 990) lies 90 and 10 units from (1000, 1000) and gives 1, (1500, 1150) gives 3, and
    // (1250, 1100), away from both, gives 0.
    EXPECT_EQ(EditeurTete::quelcoinlogo(1090, 990, 1000, 1000, 500, 200), 1);
    EXPECT_EQ(EditeurTete::quelcoinlogo(1500, 1150, 1000, 1000, 500, 200), 3);
    EXPECT_EQ(EditeurTete::quelcoinlogo(1250, 1100, 1000, 1000, 500, 200), 0);
}

TEST(Edition, DeplacementParSorte)
{
    DocumentTete d;
    RenduTete r(d);
    EditeurTete e(d, r);
    d.ajoute_objet(type_trait, Q("X=1;Y=2;X1=3;Y1=4"));
    d.ajoute_objet(type_bezier, Q("X0=0;Y0=0;X1=1;Y1=1;X2=2;Y2=2;X3=3;Y3=3"));
    d.ajoute_objet(type_logo, Q("X=5;Y=5;w=10;h=10"));
    // A line moves by both ends: (1,2)-(3,4) shifted by (10,-1) becomes (11,1)-(13,3), and the
    // record is rewritten with a trailing ';'.
    e.deplace_objet(1, 10, -1);
    EXPECT_EQ(d.objets[1].Caracteristiques(), Q("X=11;Y=1;X1=13;Y1=3;"));
    // All four curve points move, from X0 to X3.
    e.deplace_objet(2, 1, 1);
    EXPECT_EQ(d.carac(2, Q("X3")), Q("4"));
    EXPECT_EQ(d.carac(2, Q("Y0")), Q("1"));
    e.deplace_objet(3, 0.5, 0);
    // A fractional result is written with a comma as decimal separator, and the logo's size is
    // left as it was.
    EXPECT_EQ(d.carac(3, Q("X")), Q("5,5"));
    EXPECT_EQ(d.carac(3, Q("w")), Q("10"));
    // No object: nothing happens.
    e.deplace_objet(-1, 1, 1);
    // With the selection cleared, an arrow key is not handled and returns false.
    e.fixe_selection(-1);
    EXPECT_FALSE(e.touche_enfoncee(Qt::Key_Right, 0));
}
