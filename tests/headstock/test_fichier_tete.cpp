// The ".tte" file: round trip, stale sections, whole values, damaged and foreign files.
#include "cp1252.h"
#include "dossiers.h"
#include "fichier_tete.h"
#include "ini.h"
#include "outils_test.h"
#include "texte.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace kvn;
using kvn::test::ecrit_octets;
using kvn::test::lit_octets;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }

// Builds a [General] section with CRLF line ends and the given object count, string count (6
// unless given), margin 6 and spacing 10, followed by the object sections passed in.
QByteArray fichier(int n, const QByteArray& objets, const QByteArray& cordes = "6")
{
    return "[General]\r\nNombre d'objets=" + QByteArray::number(n) + "\r\nMarge=6\r\nNbcordes=" + cordes +
           "\r\nEcartement cordes=10\r\n" + objets;
}
// One [Objet_i] section, always inactive, with type and record written as given, so tests can put
// in bad values.
QByteArray objet(int i, int type, const QByteArray& carac)
{
    return "[Objet_" + QByteArray::number(i) + "]\r\nActif=False\r\nType=" + QByteArray::number(type) +
           "\r\nCaracteristiques=" + carac + "\r\n";
}
} // namespace

TEST(FichierTete, AllerRetour)
{
    test::DossierAppliTemporaire tmp;
    DocumentTete d;
    d.marge = Q("6");
    d.nbcordes = 6;
    d.ecartement = Q("10,5");
    // Two machines at spacing 10,5 become objects 1 and 2 and set the string count to 2, as the
    // header checked below shows; the first machine sits at x = -10.5 / 2 = -5.25.
    creermecaniques(d, 2, nullptr);
    // A text of over 400 characters with letters outside ASCII, so both the record length and the
    // code page are exercised.
    QString long_texte = Q("txt=Été € ");
    while (long_texte.size() < 400)
        long_texte += Q("luthier ");
    d.ajoute_objet(type_texte, long_texte + Q(";X=-12,5;Y=-30;Fntname=ARIAL;fntsize=0,004;Fntbold=True"));
    // Object 3 is the text; slot 0 is never compared, since objects are numbered from 1 like their
    // sections.
    d.objets[3].Actif = true;
    const QString f = tmp.fichier(Q("essai.tte"));
    ASSERT_TRUE(sauve_tete(d, f));

    const QByteArray octets = lit_octets(f);
    EXPECT_TRUE(octets.startsWith("[General]\r\nNombre d'objets=3\r\nMarge=6\r\nNbcordes=2\r\nEcartement cordes=10,5\r\n"
                                  "[Objet_1]\r\nActif=False\r\nType=8\r\nCaracteristiques=X=-5,25;Y=-25;Rayon=5;"));
    EXPECT_TRUE(octets.contains("txt=\xC9t\xE9 \x80 luthier"));   // Windows-1252 on disk

    DocumentTete l;
    const ResultatChargement r = load_tete(l, f);
    EXPECT_TRUE(r.lu);
    EXPECT_TRUE(r.remarques.isEmpty()) << r.remarques.join(u'\n').toStdString();
    EXPECT_EQ(l.marge, Q("6"));
    EXPECT_EQ(l.nbcordes, 2);
    EXPECT_EQ(l.ecartement, Q("10,5"));
    ASSERT_EQ(l.objets.size(), d.objets.size());
    for (size_t i = 1; i < d.objets.size(); ++i) {
        EXPECT_EQ(l.objets[i].Type(), d.objets[i].Type());
        EXPECT_EQ(l.objets[i].Caracteristiques(), d.objets[i].Caracteristiques());
        EXPECT_EQ(l.objets[i].Actif, d.objets[i].Actif);
    }
    // The whole record comes back, where the 149-character profile reader would cut it.
    EXPECT_GT(l.objets[3].Caracteristiques().size(), 400);
    EXPECT_EQ(l.carac(3, Q("Fntbold")), Q("True"));
    EXPECT_EQ(lit_ini(f, Q("Objet_3"), Q("Caracteristiques"), {}).size(), 149);
}

// Saving a shorter document over an existing file leaves the sections of removed objects in place
// but drops the count to 3, and loading follows the count.
TEST(FichierTete, SectionsPerimeesIgnorees)
{
    test::DossierAppliTemporaire tmp;
    const QString f = tmp.fichier(Q("perime.tte"));
    DocumentTete d;
    for (int i = 1; i <= 5; ++i)
        d.ajoute_objet(type_trait, Q("X=") + QString::number(i));
    ASSERT_TRUE(sauve_tete(d, f));
    d.Supprimerobjet(5);
    d.Supprimerobjet(4);
    d.objets[1].fixe_caracteristiques(Q("X=100"));
    ASSERT_TRUE(sauve_tete(d, f));
    const FichierIni ini = FichierIni::charge(f);
    EXPECT_TRUE(ini.contient_section(Q("Objet_4")));
    EXPECT_TRUE(ini.contient_section(Q("Objet_5")));
    EXPECT_EQ(ini.valeur(Q("General"), Q("Nombre d'objets")), Q("3"));
    EXPECT_EQ(ini.valeur(Q("Objet_1"), Q("Caracteristiques")), Q("X=100"));
    // The changed object 1 is rewritten in place, not added as a second section.
    EXPECT_EQ(ini.sections().count(Q("Objet_1")), 1);

    DocumentTete l;
    EXPECT_TRUE(load_tete(l, f).lu);
    EXPECT_EQ(l.nombre(), 3);
    EXPECT_EQ(l.carac(1, Q("X")), Q("100"));

    // An empty document writes a count of -1 and loads as empty.
    DocumentTete vide;
    ASSERT_TRUE(sauve_tete(vide, f));
    EXPECT_EQ(FichierIni::charge(f).valeur(Q("General"), Q("Nombre d'objets")), Q("-1"));
    EXPECT_TRUE(load_tete(l, f).lu);
    EXPECT_TRUE(l.objets.empty());
}

TEST(FichierTete, NomsEtDossierDesDonnees)
{
    test::DossierAppliTemporaire tmp;
    QDir().mkpath(dossier_datas());
    // Relative names resolve into the data folder, while absolute paths are kept as they are.
    EXPECT_EQ(chemin_fichier_tete(Q("tete1.tte")), dossier_datas() + Q("/tete1.tte"));
    EXPECT_EQ(chemin_fichier_tete(Q("/ailleurs/t.tte")), Q("/ailleurs/t.tte"));
    ecrit_octets(dossier_datas() + Q("/tete1.tte"), fichier(1, objet(1, 1, "X=1;Y=2")));
    ecrit_octets(dossier_datas() + Q("/b.TTE"), "");
    ecrit_octets(dossier_datas() + Q("/note.txt"), "");
    // Only .tte files are listed, whatever the case of the extension, and in this order.
    EXPECT_EQ(charge_lstfics(), (QStringList{Q("b.TTE"), Q("tete1.tte")}));
    DocumentTete d;
    EXPECT_TRUE(load_tete(d, Q("tete1.tte")).lu);
    EXPECT_EQ(d.nombre(), 1);
}

TEST(FichierTete, NomsSansEgardALaCasse)
{
    DocumentTete d;
    // Section and key names in any case, spaces around '=' and bare LF line ends are all accepted.
    const auto r = lit_tete(d, "[general]\nnombre D'OBJETS = 1\nNBCORDES=4\n[OBJET_1]\nACTIF=True\ntype=9\n"
                               "caracteristiques=X0=1;Y0=2\n");
    EXPECT_TRUE(r.lu);
    ASSERT_EQ(d.nombre(), 1);
    EXPECT_TRUE(d.objets[1].Actif);
    EXPECT_EQ(d.type(1), type_bezier);
    EXPECT_EQ(d.nbcordes, 4);
    EXPECT_EQ(d.marge, Q("6"));          // missing: defaults
    EXPECT_EQ(d.ecartement, Q("1"));
}

TEST(FichierTete, FichiersAbimes)
{
    // Per case: the bytes read, the highest object index and string count expected after reading,
    // the number of remarks, and whether the bytes are taken as a headstock.
    struct Cas {
        const char* nom;
        QByteArray octets;
        int indice_max;
        int nbcordes;
        int remarques;
        bool tete = true;   // false: refused, nothing loaded
    };
    const QByteArray trois = objet(1, 1, "X=1;Y=2;X1=3;Y1=4") + objet(2, 3, "X=abc;Y=;Rayon=deux") +
                             objet(3, 42, "X=1e30;Y=-1e30");
    // A missing count loads nothing and says nothing, and a negative count loads nothing. Counts
    // above the sections present load the three that exist. A string count that is missing or out
    // of range reads as 5, and one in letters reads as 0.
    const Cas cas[] = {
        {"sans compte", "[General]\r\nMarge=4\r\n" + objet(1, 1, "X=1"), -1, 5, 0},
        {"compte negatif", fichier(-5, trois), -1, 6, 1},
        {"compte enorme", fichier(1000000000, trois), 3, 6, 3},
        {"compte en lettres", QByteArray(fichier(0, trois)).replace("objets=0", "objets=abc"), 0, 6, 1},
        {"compte au-dela des sections", fichier(7, trois), 3, 6, 2},
        {"cordes hors limites", fichier(3, trois, "300"), 3, 5, 2},
        {"cordes en lettres", fichier(3, trois, "abc"), 3, 0, 1},
        {"type en lettres", fichier(1, objet(1, 0, "X=1").replace("Type=0", "Type=abc")), 1, 6, 1},
        {"type enorme", fichier(1, objet(1, 0, "X=1").replace("Type=0", "Type=1e30")), 1, 6, 1},
        // No key of a headstock: nothing is loaded, the document stays (6 strings).
        {"octets au hasard", QByteArray("\x00\xFF\xFE[[[\r\n=\n\x01\x02", 12), -1, 6, 1, false},
        {"vide", QByteArray(), -1, 6, 1, false},
        {"etranger", "[Sons]\r\nTheme=korvane\r\n", -1, 6, 1, false},
        {"sections vides", "[General]\r\n[Objet_1]\r\nCouleur=3\r\n", -1, 6, 1, false},
    };
    for (const Cas& c : cas) {
        // A fresh document is used each time, and refused bytes leave it as built, with highest
        // index -1 and 6 strings.
        DocumentTete d;
        const ResultatChargement r = lit_tete(d, c.octets);
        EXPECT_EQ(r.lu, c.tete) << c.nom;
        EXPECT_EQ(r.tete, c.tete) << c.nom;
        EXPECT_EQ(d.indice_max(), c.indice_max) << c.nom;
        EXPECT_EQ(d.nbcordes, c.nbcordes) << c.nom;
        EXPECT_EQ(int(r.remarques.size()), c.remarques) << c.nom << ": " << r.remarques.join(u'|').toStdString();
    }
    // Loaded by name, the refusal names the file.
    test::DossierAppliTemporaire tmp;
    ecrit_octets(tmp.fichier(Q("photo.tte")), "[Sons]\r\nTheme=korvane\r\n");
    DocumentTete etranger;
    const ResultatChargement r = load_tete(etranger, tmp.fichier(Q("photo.tte")));
    EXPECT_FALSE(r.lu);
    // The refusal message names the file, in French quotation marks.
    EXPECT_EQ(r.remarques, QStringList{Q("« photo.tte » n'est pas un fichier de tête.")});

    DocumentTete d;
    // The three faulty objects load in full; none is dropped for a bad value.
    lit_tete(d, fichier(3, trois));
    EXPECT_EQ(d.nombre_carac(2, Q("X")), 0);      // not a number reads as 0
    EXPECT_EQ(d.type(3), 42);                      // kept, and saved again
    EXPECT_EQ(d.carac(3, Q("X")), Q("1e30"));
}

TEST(FichierTete, PlafondDuNombreDObjets)
{
    // The header announces k_objets_max + 500 objects and every section is present, so only the
    // cap limits loading.
    QByteArray b = fichier(k_objets_max + 500, {});
    for (int i = 1; i <= k_objets_max + 500; ++i)
        b += objet(i, 1, "X=" + QByteArray::number(i));
    DocumentTete d;
    const ResultatChargement r = lit_tete(d, b);
    EXPECT_EQ(d.nombre(), k_objets_max);
    // The last object kept is number k_objets_max itself, so the first ones are kept in order.
    EXPECT_EQ(d.carac(k_objets_max, Q("X")), QString::number(k_objets_max));
    ASSERT_EQ(r.remarques.size(), 1);
    // A single remark, naming the cap.
    EXPECT_TRUE(r.remarques[0].contains(QString::number(k_objets_max)));

    // A record beyond the longest kept is cut, and said so.
    DocumentTete l;
    // A text record 100 characters longer than k_caracteristiques_max.
    const auto r2 = lit_tete(l, fichier(1, objet(1, 6, "txt=" + QByteArray(k_caracteristiques_max + 100, 'a'))));
    EXPECT_EQ(l.objets[1].Caracteristiques().size(), k_caracteristiques_max);
    EXPECT_EQ(r2.remarques.size(), 1);
}

TEST(FichierTete, FichierIntrouvableOuIllisibleNeChangeRien)
{
    test::DossierAppliTemporaire tmp;
    DocumentTete d;
    d.ajoute_objet(type_trait, Q("X=1"));
    d.marge = Q("9");
    // A missing file changes neither the objects nor the margin and gives one remark.
    const ResultatChargement r = load_tete(d, tmp.fichier(Q("absent.tte")));
    EXPECT_FALSE(r.lu);
    ASSERT_EQ(r.remarques.size(), 1);
    EXPECT_TRUE(r.remarques[0].contains(Q("introuvable")));
    EXPECT_EQ(d.nombre(), 1);
    EXPECT_EQ(d.marge, Q("9"));
    // Saving where no file can be written says so.
    EXPECT_FALSE(sauve_tete(d, tmp.fichier(Q("pas/de/dossier/t.tte"))));
}

// Headstocks as they are found (the program's own, and one edited by hand with foreign lines,
// line ends of both kinds and missing objects): read and written back over themselves, or
// into a new file, they give the bytes the program has always written.
TEST(FichierTete, LesFichiersReecritsGardentLeursOctets)
{
    const QString fixtures = test::dossier_sources() + Q("/tests/headstock/fichiers/");
    for (const char* nom : {"guitare", "retouchee"}) {
        SCOPED_TRACE(nom);
        test::DossierAppliTemporaire tmp;
        const QString source = fixtures + Q(nom);
        const QString reecrit = tmp.fichier(Q("reecrit.tte")), neuf = tmp.fichier(Q("neuf.tte"));
        const QByteArray original = lit_octets(source + Q(".tte"));
        ASSERT_FALSE(original.isEmpty());
        // Worked on a copy, so writing back over it never touches the fixture.
        ecrit_octets(reecrit, original);
        DocumentTete doc;
        EXPECT_TRUE(load_tete(doc, reecrit).lu);
        // Saved over the same file it was read from, then into a fresh one. The two have their own
        // expected bytes, since writing over a file keeps the sections it does not rewrite, as the
        // stale-section test shows.
        EXPECT_TRUE(sauve_tete(doc, reecrit).ok);
        EXPECT_TRUE(sauve_tete(doc, neuf).ok);
        EXPECT_EQ(lit_octets(reecrit), lit_octets(source + Q(".reecrit.tte")));
        EXPECT_EQ(lit_octets(neuf), lit_octets(source + Q(".neuf.tte")));
    }
}

// A headstock edited as the screen edits it (each step followed by what a full redraw
// settles: z-orders, machine radii), then saved: the bytes the program wrote before its
// objects had typed fields (retouches.attendu.tte was written by that program from the same
// steps).
TEST(FichierTete, UnDessinRetoucheSEnregistreCommeAvant)
{
    test::DossierAppliTemporaire tmp;
    const QString fixtures = test::dossier_sources() + Q("/tests/headstock/fichiers/");
    DocumentTete d;
    ASSERT_TRUE(load_tete(d, fixtures + Q("guitare.tte")).lu);
    d.ajoute_objet(type_mecanique, Q("X=5;Y=-40;Numcorde=7"));   // a machine without radius
    d.normalise();
    // The same mapping as the editing tests: origin (4500, 6700) in surface units, 50 units per
    // mm.
    const RepereTete r{50, 4500, 6700, 9000, 7500};
    d.ajoute_Trait(r, 10, 20, 30, 40, 0, 1);
    d.normalise();
    d.ajoute_cercle(r, 50, 60, 12.5, 255, 0, 180, 0);
    d.ajoute_texte(r, Q("Korvane;1"), Q("ARIAL"), 30, true, 40, 40, 0, 0);
    d.ajoute_Bezier(r, 0, 1, 100, {QPoint(10, 10), QPoint(20, 5), QPoint(30, 5), QPoint(40, 10)});
    d.normalise();
    // A drag of the line's second end, a nudge of the circle, properties.
    d.fixe_carac(10, Q("X1"), texte_nombre(-12.25));
    d.fixe_carac(10, Q("Y1"), texte_nombre(-80));
    // The circle's centre moves by (+1, -10) from its current X and Y.
    d.modifie_centre(11, d.nombre_carac(11, Q("X")) + 1, d.nombre_carac(11, Q("Y")) - 10);
    d.modifie_couleur(4, 0x123456);
    d.modifie_symetrie(5, 1);
    d.modifie_EpaisseurTrait(6, 4);
    d.modifie_rayon(3, 42.5);
    const double debut = 90;
    // Only the start angle is passed; the end is given as null.
    d.modifie_angles_cercle(3, &debut, nullptr);
    // The new text holds '=' and a non-ASCII letter, and goes through texte_sur before it is
    // stored in the record.
    d.fixe_carac(6, Q("txt"), texte_sur(Q("Tête=1")));
    d.modifie_zorder(2, 0);
    d.premier_plan(4);
    d.arriere_plan(12);
    d.normalise();
    // Object 1 is deleted and machines are created for 8 strings, each step followed by normalise,
    // before the bytes are compared.
    d.Supprimerobjet(1);
    d.normalise();
    creermecaniques(d, 8, nullptr);
    d.normalise();
    const QString f = tmp.fichier(Q("retouches.tte"));
    ASSERT_TRUE(sauve_tete(d, f).ok);
    EXPECT_EQ(lit_octets(f), lit_octets(fixtures + Q("retouches.attendu.tte")));
}

// A file of more lines than are read opens with what was read, and says so.
TEST(FichierTete, UnFichierTropLongSOuvreEnPartieAvecUnMessage)
{
    QByteArray octets = fichier(1, objet(1, 1, "X=1;Y=2;X1=3;Y1=4"));
    // k_lignes_max_ini empty lines push the second object section past what is read.
    octets += QByteArray(k_lignes_max_ini, '\n');
    octets += objet(2, 1, "X=9");
    DocumentTete doc;
    const ResultatChargement r = lit_tete(doc, octets);
    // The file still counts as read, with the one object found before the cut.
    EXPECT_TRUE(r.lu);
    EXPECT_EQ(doc.nombre(), 1);
    EXPECT_TRUE(r.remarques.join(u' ').contains(Q("la suite n'est pas lue"))) << r.remarques.join(u' ').toStdString();
}
