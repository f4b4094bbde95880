// The headstock document: characteristics records, adding, deleting, z-order, the
// tuning-machine layout and the list names.
#include "objets_tete.h"
#include "texte.h"
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }

// A document with objects of the given kind and characteristics (slot 0 created).
DocumentTete document(const std::vector<std::pair<int, QString>>& objets)
{
    DocumentTete d;
    for (const auto& [t, c] : objets)
        d.ajoute_objet(t, c);
    return d;
}

std::vector<double> zorders(const DocumentTete& d)
{
    std::vector<double> r;
    for (int i = 0; i <= d.indice_max(); ++i)
        r.push_back(val_nombre(d.carac(i, Q("Zo"))));
    return r;
}
} // namespace

TEST(Caracteristiques, LectureEtEcriture)
{
    QString c;
    set_carac(c, Q("X"), Q("5"));
    EXPECT_EQ(c, Q("X=5"));
    set_carac(c, Q("Rayon"), Q("3"));
    EXPECT_EQ(c, Q("X=5;Rayon=3"));
    set_carac(c, Q("x"), Q("7"));
    EXPECT_EQ(c, Q("X=7;Rayon=3;"));
    set_carac(c, Q("Zo"), Q("2"));
    EXPECT_EQ(c, Q("X=7;Rayon=3;Zo=2"));

    struct Cas {
        const char* record;
        const char* cle;
        const char* attendu;
    };
    const Cas cas[] = {
        {"X=1;Zo=4", "zo", "4"},       {"X=1;;Zo=4", "Zo", ""},     {"", "X", ""},
        {"X=1;Y=2", "Y", "2"},         {"X=1=9;Y=2", "X", "1"},     {"X;Y=2", "X", ""},
        {"txt=a b c;X=1", "TXT", "a b c"}, {"X=1;X=2", "X", "1"},   {";X=1", "X", ""},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(get_carac(Q(k.record), Q(k.cle)), Q(k.attendu)) << k.record << " / " << k.cle;

    EXPECT_EQ(texte_sur(Q("a;b=c")), Q("a b c"));
}

TEST(Caracteristiques, UnChampVideNePerdPlusRien)
{
    // A damaged record: what lies after the empty field is kept, and a pair written to it
    // can be read back (so that redrawing does not append "Zo" again and again).
    QString c = Q("X=1;;Y=4");
    set_carac(c, Q("Zo"), Q("3"));
    EXPECT_EQ(get_carac(c, Q("Zo")), Q("3"));
    EXPECT_TRUE(c.endsWith(Q(";Y=4")));
    const QString avant = c;
    set_carac(c, Q("Zo"), Q("3"));
    EXPECT_EQ(c.size(), avant.size());
}

TEST(Objets, AjoutsAvecLesValeursDeLEcran)
{
    DocumentTete d;
    const RepereTete r{50, 5000, 9000, 10000, 10000};   // origin at 100 mm, 180 mm from the corner
    EXPECT_EQ(d.ajoute_Trait(r, 50, 80, 100, 180, 0, 1), 1);
    EXPECT_EQ(d.objets.size(), 2u);
    EXPECT_EQ(d.objets[1].Caracteristiques(), Q("X=-50;Y=-100;X1=0;Y1=0;Couleur=0;Symetrie=1"));
    EXPECT_FALSE(d.objets[1].Actif);
    EXPECT_EQ(d.ajoute_mecanique(r, 90, 155, 5, 0xFF0000, Q("droite"), 3), 2);
    EXPECT_EQ(d.objets[2].Caracteristiques(),
              Q("X=-10;Y=-25;Rayon=5;Orientation=2;Couleur=16711680;Numcorde=3;Visible=1;ETrait=2"));
    EXPECT_EQ(d.ajoute_mecanique(r, 90, 155, 5, 0, Q("ailleurs"), 4), 3);
    EXPECT_EQ(d.carac(3, Q("Orientation")), QString());
    EXPECT_EQ(d.get_orientation(3), Q("Auto"));
    EXPECT_EQ(d.ajoute_cercle(r, 112.5, 180, 50, 255, 0, 180, 0), 4);
    EXPECT_EQ(d.objets[4].Caracteristiques(), Q("X=12,5;Y=0;Rayon=50;Couleur=255;AngleDeb=0;AngleFin=180;Symetrie=0"));
    EXPECT_EQ(d.ajoute_Bezier(r, 0, 0, 100, {QPoint(100, 180), QPoint(110, 170), QPoint(120, 160), QPoint(130, 150)}), 5);
    EXPECT_EQ(d.objets[5].Caracteristiques(),
              Q("X0=0;Y0=0;X1=10;Y1=-10;X2=20;Y2=-20;X3=30;Y3=-30;Couleur=0;Symetrie=0;Steps=100"));
    // A new text is stored so that it shows at once at the asked size (30 points).
    EXPECT_EQ(d.ajoute_texte(r, Q("a;b=c"), Q("ARIAL"), 30, true, 100, 100, 0, 0), 6);
    EXPECT_EQ(d.carac(6, Q("txt")), Q("a b c"));
    EXPECT_DOUBLE_EQ(d.nombre_carac(6, Q("fntsize")) * d.echelle() * 150, 30.0);
    EXPECT_EQ(d.carac(6, Q("Fntbold")), Q("True"));
    EXPECT_EQ(d.type(6), type_texte);
}

TEST(Objets, LecteursEtEcrivainsParSorte)
{
    DocumentTete d = document({{type_trait, Q("X=1;Y=2;X1=3;Y1=4")}, {type_cercle, Q("X=5;Y=6;Rayon=7")},
                               {type_mecanique, Q("X=0;Y=0;Orientation=0")}});
    double x = -1, y = -1;
    EXPECT_FALSE(d.get_centre(1, x, y));
    EXPECT_EQ(x, -1);
    EXPECT_TRUE(d.get_centre(2, x, y));
    EXPECT_EQ(x, 5);
    d.modifie_rayon(1, 9);   // lines have no radius
    EXPECT_EQ(d.carac(1, Q("Rayon")), QString());
    d.modifie_symetrie(3, 1);   // tuning machines have no symmetry
    EXPECT_EQ(d.carac(3, Q("Symetrie")), QString());
    EXPECT_EQ(d.get_epaisseurtrait(1), 1);
    d.modifie_EpaisseurTrait(1, 0);
    EXPECT_EQ(d.get_epaisseurtrait(1), 1);
    EXPECT_EQ(d.get_orientation(3), Q("Gauche"));
    EXPECT_EQ(d.get_orientation(2), QString());
    // An index outside the table changes nothing and reads empty.
    d.modifie_couleur(99, 5);
    EXPECT_EQ(d.get_couleur(99), QString());
    EXPECT_EQ(d.get_rayon(-3), 0);
}

TEST(Objets, SuppressionRenumeroteLesMecaniques)
{
    DocumentTete d;
    d.nbcordes = 6;
    creermecaniques(d, 6, [] { return true; });
    ASSERT_EQ(d.nombre(), 6);
    d.Supprimerobjet(2);   // string 2
    EXPECT_EQ(d.nbcordes, 5);
    ASSERT_EQ(d.nombre(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(d.carac(i, Q("Numcorde")), QString::number(i));
    EXPECT_EQ(d.nom_liste(2, true), Q("Mecanique (corde 2)   #2"));

    DocumentTete seul = document({{type_trait, Q("X=1")}});
    seul.Supprimerobjet(1);
    EXPECT_EQ(seul.nombre(), 0);
    EXPECT_EQ(seul.indice_max(), 0);   // slot 0 stays: saving writes a count of 0
    seul.Supprimerobjet(1);   // nothing left: no effect
}

TEST(Objets, Zorder)
{
    DocumentTete d = document({{type_trait, Q("Zo=0")}, {type_trait, Q("Zo=2")}, {type_trait, Q("Zo=12")}});
    d.fixe_carac(0, Q("Zo"), Q("0"));
    EXPECT_EQ(d.Find_Max_Zorder(), 9);
    EXPECT_EQ(zorders(d), (std::vector<double>{0, 0, 1, 9}));

    DocumentTete sans_trou;
    for (int i = 0; i <= 12; ++i)
        sans_trou.ajoute_objet(type_trait, Q("Zo=") + QString::number(i));
    sans_trou.fixe_carac(0, Q("Zo"), Q("0"));
    const auto avant = zorders(sans_trou);
    EXPECT_EQ(sans_trou.Find_Max_Zorder(), 12);
    EXPECT_EQ(zorders(sans_trou), avant);

    DocumentTete logos;
    for (int i = 0; i <= 7; ++i)
        logos.ajoute_objet(type_trait, Q("Zo=") + QString::number(i));
    logos.fixe_carac(0, Q("Zo"), Q("0"));
    const int k = logos.ajoute_logo(RepereTete{}, Q("logo.bmp"), 0, 0, 10, 10);
    EXPECT_EQ(logos.get_Zorder(k), Q("8"));

    DocumentTete plans = document({{type_trait, Q("Zo=1")}, {type_trait, Q("Zo=2")}, {type_trait, Q("Zo=3")}});
    plans.fixe_carac(0, Q("Zo"), Q("0"));
    // No object holds 0: closing that gap moves everything down (slot 0 to -1) first; the
    // object then lands just below the former topmost one.
    plans.premier_plan(1);
    EXPECT_EQ(zorders(plans), (std::vector<double>{-1, 2, 1, 3}));
    plans.arriere_plan(3);
    EXPECT_EQ(zorders(plans), (std::vector<double>{-1, 3, 2, 0}));
    EXPECT_EQ(plans.ordre_dessin(false), (std::vector<int>{3, 2, 1}));

    // Equal values draw in the text order of the index; no value means the index.
    DocumentTete egaux;
    for (int i = 1; i <= 10; ++i)
        egaux.ajoute_objet(type_trait, i == 2 || i == 10 ? Q("Zo=5") : QString());
    egaux.complete_zorder();
    EXPECT_EQ(egaux.carac(7, Q("Zo")), Q("7"));
    const auto ordre = egaux.ordre_dessin(false);
    const auto i10 = std::find(ordre.begin(), ordre.end(), 10) - ordre.begin();
    const auto i2 = std::find(ordre.begin(), ordre.end(), 2) - ordre.begin();
    EXPECT_LT(i10, i2);
}

TEST(Mecaniques, DispositionSelonLeNombreDeCordes)
{
    struct Cas {
        int cordes;
        std::vector<double> y;
    };
    const Cas cas[] = {{6, {-25, -55, -85, -85, -55, -25}}, {5, {-25, -55, -85, -85, -55}}, {1, {-25}}, {0, {}}};
    for (const Cas& c : cas) {
        DocumentTete d;
        d.ecartement = Q("8");
        EXPECT_TRUE(creermecaniques(d, c.cordes, nullptr));
        ASSERT_EQ(d.nombre(), int(c.y.size())) << c.cordes;
        for (int j = 1; j <= d.nombre(); ++j) {
            EXPECT_EQ(d.nombre_carac(j, Q("Y")), c.y[size_t(j - 1)]) << c.cordes << " corde " << j;
            EXPECT_DOUBLE_EQ(d.nombre_carac(j, Q("X")), 8 * (j - (c.cordes + 1) / 2.0));
            EXPECT_EQ(d.carac(j, Q("Rayon")), Q("5"));
            EXPECT_EQ(d.carac(j, Q("Couleur")), QString::number(0xFF0000));
        }
        EXPECT_EQ(d.nbcordes, c.cordes);
    }
}

TEST(Mecaniques, MoinsDeCordesSurQuestion)
{
    for (const bool oui : {true, false}) {
        DocumentTete d;
        creermecaniques(d, 6, nullptr);
        d.ajoute_Trait(RepereTete{}, 0, 0, 1, 1, 0, 0);
        int questions = 0;
        const bool r = creermecaniques(d, 4, [&] {
            ++questions;
            return oui;
        });
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(r, oui);
        std::vector<QString> cordes;
        for (int i = 1; i <= d.indice_max(); ++i)
            if (d.type(i) == type_mecanique)
                cordes.push_back(d.carac(i, Q("Numcorde")));
        EXPECT_EQ(int(cordes.size()), oui ? 4 : 6);
        EXPECT_EQ(d.nbcordes, oui ? 4 : 6);
        EXPECT_EQ(d.type(d.indice_max()), type_trait);
    }
    // Seven strings after six: only the machine of string 7, at -55 mm.
    DocumentTete d;
    creermecaniques(d, 6, nullptr);
    const QString avant = d.objets[4].Caracteristiques();
    creermecaniques(d, 7, [] { return false; });
    ASSERT_EQ(d.nombre(), 7);
    EXPECT_EQ(d.nombre_carac(7, Q("Y")), -55);
    EXPECT_EQ(d.objets[4].Caracteristiques(), avant);
    EXPECT_EQ(question_moins_de_cordes(),
              Q("Vous voulez diminuer le nombre de cordes, des mécaniques vont disparaitre !\rVoulez-vous poursuivre ?"));
}

TEST(Objets, NomsDeLaListe)
{
    DocumentTete d = document({{type_trait, {}}, {type_cercle, {}}, {type_texte, {}}, {type_rectangle, {}},
                               {type_mecanique, Q("Numcorde=3")}, {type_bezier, {}}, {type_logo, {}}, {42, {}}});
    const char* noms[] = {"Trait #1",  "Cercle #2", "Texte #3", "Rectangle #4", "Mecanique (corde 3)   #5",
                          "Bezier #6", "Logo #7",   "Objet (type 42) #8"};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(d.nom_liste(i, true), Q(noms[i - 1]));
    EXPECT_EQ(d.nom_liste(6, false), Q("Bézier #6"));
}

TEST(Objets, LaTableAUnPlafond)
{
    DocumentTete d;
    d.objets.resize(size_t(k_objets_max) + 1);
    EXPECT_EQ(d.ajoute_Trait(RepereTete{}, 0, 0, 1, 1, 0, 0), -1);
    EXPECT_EQ(d.nombre(), k_objets_max);
}

TEST(Objets, EchelleInutilisableRefusee)
{
    DocumentTete d;
    for (const char* t : {"0", "-5", "abc", "", "1e300"}) {
        d.fixe_echelle(Q(t));
        EXPECT_EQ(d.echelle(), 50) << t;
    }
    d.fixe_echelle(Q("12,5"));
    EXPECT_EQ(d.echelle(), 12.5);
}

TEST(Objets, ChampsTypesLusDuTexte)
{
    // What each kind draws with, read from its record as the text routines read it: the
    // first pair of a key wins, keys match without regard to case, the first empty field
    // ends the record, a value that is not a number reads 0.
    {
        const ObjetTete o(type_cercle, Q("x=1,5;X=9;Y=-2.5;RAYON=abc;AngleDeb=1e9;Couleur=33554687;Symetrie=True;Zo=4"));
        const auto* c = o.comme<FormeCercle>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->centre, (PointTete{1.5, -2.5}));
        EXPECT_EQ(c->rayon, 0);
        EXPECT_EQ(c->angle_deb, 1e6);
        EXPECT_EQ(o.couleur(), 255);
        EXPECT_TRUE(o.symetrie());
        EXPECT_TRUE(o.a_zorder());
        EXPECT_EQ(o.zorder(), 4);
    }
    {
        const ObjetTete o(type_bezier, Q("X0=1;Y0=2;X3=7;;Y3=8;Steps=0"));
        const auto* b = o.comme<FormeBezier>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->p[0], (PointTete{1, 2}));
        EXPECT_EQ(b->p[3], (PointTete{7, 0}));   // Y3 lies after the empty field
        EXPECT_EQ(b->segments, 100);
        EXPECT_FALSE(o.a_zorder());
    }
    struct Cas {
        const char* record;
        int orientation;
    };
    for (const Cas& c : {Cas{"Orientation=0", 0}, Cas{"Orientation=2", 2}, Cas{"Orientation=", 1}, Cas{"", 1},
                         Cas{"Orientation=abc", 0}, Cas{"Orientation=5", 1}}) {
        const ObjetTete o(type_mecanique, Q(c.record));
        EXPECT_EQ(o.comme<FormeMecanique>()->orientation, c.orientation) << c.record;
    }
    const ObjetTete t(type_texte, Q("txt=a b=c;Fntbold=Vrai;fntsize=0,004"));
    EXPECT_EQ(t.comme<FormeTexte>()->txt, Q("a b"));
    EXPECT_TRUE(t.comme<FormeTexte>()->gras);
    EXPECT_DOUBLE_EQ(t.comme<FormeTexte>()->fntsize, 0.004);
    EXPECT_EQ(ObjetTete(42, Q("X=1")).comme<FormeTrait>(), nullptr);
}

TEST(Objets, UnChangementGardeLesClesInconnues)
{
    // A change goes through the record: keys of other programs stay where they were, and
    // the typed fields follow.
    ObjetTete o(type_trait, Q("Calque=Contour;X=1;Y=2;X1=3;Y1=4;Note=à garder"));
    o.fixe_carac(Q("x1"), Q("7,5"));
    EXPECT_EQ(o.Caracteristiques(), Q("Calque=Contour;X=1;Y=2;X1=7,5;Y1=4;Note=à garder;"));
    EXPECT_EQ(o.comme<FormeTrait>()->b, (PointTete{7.5, 4}));
    o.fixe_caracteristiques(Q("X=0"));
    EXPECT_EQ(o.comme<FormeTrait>()->b, (PointTete{0, 0}));
}

TEST(Objets, LeDessinNormaliseLeDocument)
{
    // What a full redraw settles: a z-order for every slot, 7 mm for a machine without radius.
    DocumentTete d = document({{type_trait, Q("X=1")}, {type_mecanique, Q("Numcorde=1")}, {type_mecanique, Q("Rayon=5;Zo=0")}});
    EXPECT_EQ(d.zorder_effectif(2), 2);
    d.normalise();
    EXPECT_EQ(d.carac(1, Q("Zo")), Q("1"));
    EXPECT_EQ(d.objets[2].Caracteristiques(), Q("Numcorde=1;Zo=2;Rayon=7"));
    EXPECT_EQ(d.objets[3].Caracteristiques(), Q("Rayon=5;Zo=0"));
    const auto avant = d.objets;
    d.normalise();
    EXPECT_EQ(d.objets, avant);
}
