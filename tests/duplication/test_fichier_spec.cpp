// The tracing document and its ".spec" file.
#include "document_duplication.h"
#include "fichier_spec.h"
#include "outils_test.h"
#include "texte.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvn::duplication;
using kvn::test::ecrit_octets;
using kvn::test::lit_octets;

namespace {

// Path of a file inside the temporary folder d. The folder and its files go when d is destroyed,
// so each test keeps its QTemporaryDir alive while it reads back.
QString fichier(const QTemporaryDir& d, const QString& nom = QStringLiteral("photo.spec")) { return d.filePath(nom); }

// A document with a calibration and two vectors. The second has a fraction, a negative, a small
// value and seven whole digits, to exercise number writing. Its grid of 7 is set after adding,
// because ajoute_vecteur starts it at 0; the fifth argument becomes LargeurTrait, as the expected
// bytes show.
document_duplication doc_exemple()
{
    document_duplication d;
    d.centrex = 3427.5f;
    d.centrey = 100.25f;
    d.tailledebx = 10;
    d.tailledeby = 20;
    d.taillefinx = 1134;
    d.taillefiny = 20;
    d.ajoute_vecteur(1, 2, 3, 4, 2);
    d.ajoute_vecteur(1500.5f, -20, 0.001f, 9999999, 5);
    d.vecteurs[1].quadrillage = 7;
    return d;
}

} // namespace

// texte_simple keeps seven significant digits and a comma. 569.7728271484375 rounds to 569,7728,
// and 3420.1298828125 rounds to 3420,130, written without its trailing zero. 12345678 has eight
// digits, so it goes to the exponent form 1,234568E+07. 0.000001 also takes the exponent form
// while 0.0001 stays plain.
TEST(TexteSimple, SeptChiffresSignificatifsEtVirguleFrancaise)
{
    const std::pair<float, const char*> cas[] = {
        {3427.5f, "3427,5"}, {569.7728271484375f, "569,7728"}, {3420.1298828125f, "3420,13"},
        {6496.7529296875f, "6496,753"}, {0.f, "0"}, {100.f, "100"}, {-2.5f, "-2,5"},
        {12345678.f, "1,234568E+07"}, {0.000001f, "1E-06"}, {0.0001f, "0,0001"}, {9999999.f, "9999999"},
    };
    for (const auto& [v, attendu] : cas)
        EXPECT_EQ(texte_simple(v), QString::fromUtf8(attendu)) << v;
}

// A file that does not exist yet gets the keys in a fixed order with CRLF line ends: the
// calibration keys, inverse as True or False, then the scale, which a new document writes as
// 569,7728. Each vector section lists Nom (by default "Vecteur #n"), quadrillage, LargeurTrait and
// the two end points.
TEST(Spec, NouveauFichierDansLOrdreDesCles)
{
    QTemporaryDir dir;
    document_duplication d = doc_exemple();
    d.inverse = true;
    ASSERT_TRUE(savespec(d, fichier(dir)));
    const QByteArray attendu =
        "[calibrage]\r\ncentrex=3427,5\r\ncentrey=100,25\r\ntailledebx=10\r\ntailledeby=20\r\n"
        "taillefinx=1134\r\ntaillefiny=20\r\ninverse=True\r\nechelle_cm=569,7728\r\n[Mesures]\r\nNbvecteurs=2\r\n"
        "[Vecteur_1]\r\nNom=Vecteur #1\r\nquadrillage=0\r\nLargeurTrait=2\r\nXd=1\r\nYd=2\r\nXf=3\r\nYf=4\r\n"
        "[Vecteur_2]\r\nNom=Vecteur #2\r\nquadrillage=7\r\nLargeurTrait=5\r\nXd=1500,5\r\nYd=-20\r\nXf=0,001\r\nYf=9999999\r\n";
    EXPECT_EQ(lit_octets(fichier(dir)), attendu);
}

TEST(Spec, AllerRetourAvecDrapeauMiroirEtNomsDifficiles)
{
    QTemporaryDir dir;
    document_duplication d = doc_exemple();
    d.inverse = true;
    const QString long_nom = QString(200, u'x') + QStringLiteral("FIN");
    d.vecteurs[0].Nom = long_nom;
    // This name carries accents, quotes, blanks at both ends and a line that looks like a key, so
    // a save that wrote it raw would add a fake Xd entry.
    d.vecteurs[1].Nom = QStringLiteral("  Éclisse \"haute\"\nbord intérieur\nXd=999 ");
    ASSERT_TRUE(savespec(d, fichier(dir)));

    document_duplication r;
    const BilanSpec b = loadspec(r, fichier(dir));
    EXPECT_TRUE(b.lu);
    EXPECT_TRUE(r.inverse);
    ASSERT_EQ(r.nombre_vecteurs(), 2);
    EXPECT_EQ(r.vecteurs[0].Nom, long_nom);                 // whole, not cut at 149 characters
    EXPECT_EQ(r.vecteurs[1].Nom, d.vecteurs[1].Nom);        // lines, blanks and quotes kept
    EXPECT_EQ(r.vecteurs[1].Xd, 1500.5f);
    EXPECT_EQ(r.vecteurs[1].Yd, -20.f);
    EXPECT_EQ(r.vecteurs[1].Yf, 9999999.f);
    EXPECT_EQ(r.vecteurs[1].quadrillage, 7);
    EXPECT_EQ(r.vecteurs[1].LargeurTrait, 5);
    EXPECT_EQ(r.centrey, 100.25f);
    // Saved again, it still says True, and the name's second line made no key.
    ASSERT_TRUE(savespec(r, fichier(dir)));
    const QByteArray octets = lit_octets(fichier(dir));
    EXPECT_TRUE(octets.contains("inverse=True"));
    EXPECT_FALSE(octets.contains("\nXd=999"));
}

// Only a positive, readable number of sane size is taken as the scale, with a comma or a dot and
// the key in any case; "12cm" is refused as a whole. centrex is still read whatever the scale line
// holds.
TEST(Spec, EchelleGardeeAvecSonTrace)
{
    // What a file says about the scale, and what the document then holds.
    struct Cas {
        const char* nom;
        QByteArray calibrage;   // lines of [calibrage] after centrex
        bool calibree;
        float echelle;          // the document's scale afterwards (it held 100 before)
    };
    const Cas cas[] = {
        {"valeur française", "echelle_cm=612,345\r\n", true, 612.345f},
        {"valeur à point", "echelle_cm=612.5\r\n", true, 612.5f},
        {"clé de casse différente", "ECHELLE_CM=300\r\n", true, 300.f},
        {"sans la clé (ancien fichier)", "", false, 100.f},
        {"vide", "echelle_cm=\r\n", false, 100.f},
        {"texte", "echelle_cm=abc\r\n", false, 100.f},
        {"nombre suivi de texte", "echelle_cm=12cm\r\n", false, 100.f},
        {"zéro", "echelle_cm=0\r\n", false, 100.f},
        {"négative", "echelle_cm=-567\r\n", false, 100.f},
        {"démesurée", "echelle_cm=1E+30\r\n", false, 100.f},
    };
    QTemporaryDir dir;
    for (const Cas& c : cas) {
        // One file is rewritten for each case, with the scale lines placed between centrex and
        // [Mesures].
        ecrit_octets(fichier(dir), "[calibrage]\r\ncentrex=5\r\n" + c.calibrage + "[Mesures]\r\nNbvecteurs=0\r\n");
        document_duplication d;
        d.echelle_cm = 100;
        // The flag starts opposite to the expected result, so a pass proves loadspec sets it both
        // ways rather than leaving it as it was.
        d.echelle_calibree = !c.calibree;
        const BilanSpec b = loadspec(d, fichier(dir));
        EXPECT_EQ(b.echelle, c.calibree) << c.nom;
        EXPECT_EQ(d.echelle_calibree, c.calibree) << c.nom;
        EXPECT_FLOAT_EQ(d.echelle_cm, c.echelle) << c.nom;
        EXPECT_EQ(d.centrex, 5.f) << c.nom;
    }
}

TEST(Spec, EchelleEcriteApresLesSeptClesDuCalibrage)
{
    QTemporaryDir dir;
    // An older file: the key goes at the end of its section, before the vectors.
    ecrit_octets(fichier(dir), "[calibrage]\r\ncentrex=1\r\ncentrey=2\r\ntailledebx=3\r\ntailledeby=4\r\n"
                               "taillefinx=5\r\ntaillefiny=6\r\ninverse=False\r\n[Mesures]\r\nNbvecteurs=-1\r\n");
    document_duplication d;
    loadspec(d, fichier(dir));
    EXPECT_FALSE(d.echelle_calibree);
    // Not calibrated: the borrowed scale is not written as if it were this picture's.
    ASSERT_TRUE(savespec(d, fichier(dir)));
    EXPECT_FALSE(lit_octets(fichier(dir)).contains("echelle_cm"));
    d.echelle_cm = 566.9291f;
    d.echelle_calibree = true;
    ASSERT_TRUE(savespec(d, fichier(dir)));
    EXPECT_TRUE(lit_octets(fichier(dir)).contains("inverse=False\r\nechelle_cm=566,9291\r\n[Mesures]"));
    // Read back by a new screen, the measure of 3456 twips reads the same.
    document_duplication r;
    // r starts from a different scale, 11, so the comparison can pass only if the file's value was
    // read. 3456 / 566,9291 is about 6,096 cm, and the seven written digits bring the same float
    // back within the tolerance.
    r.echelle_cm = 11.f;
    loadspec(r, fichier(dir));
    EXPECT_TRUE(r.echelle_calibree);
    EXPECT_NEAR(3456.0 / r.echelle_cm, 3456.0 / d.echelle_cm, 1e-6);
    // Saved again in place: one key, still after "inverse".
    ASSERT_TRUE(savespec(r, fichier(dir)));
    // Counting the key proves the second save rewrote the line in place instead of inserting
    // another.
    EXPECT_EQ(lit_octets(fichier(dir)).count("echelle_cm="), 1);
}

TEST(Spec, SectionsPerimeesGardeesMaisIgnorees)
{
    QTemporaryDir dir;
    document_duplication d;
    // Five sections are written first so that the stale ones exist in the file.
    for (int i = 0; i < 5; ++i)
        d.ajoute_vecteur(float(i), 0, 10, 10, 2);
    ASSERT_TRUE(savespec(d, fichier(dir)));
    // Vectors are removed from the highest number down. Numbers are positions counted from 1, so
    // removing 3 first would shift the others, and supprime_vecteur(5) would then fail with only
    // four left.
    d.supprime_vecteur(5);
    d.supprime_vecteur(4);
    d.supprime_vecteur(3);
    ASSERT_TRUE(savespec(d, fichier(dir)));
    const QByteArray octets = lit_octets(fichier(dir));
    // The later save leaves the old sections in place; only Nbvecteurs=2 keeps loadspec from
    // reading them.
    for (const char* s : {"[Vecteur_3]", "[Vecteur_4]", "[Vecteur_5]"})
        EXPECT_TRUE(octets.contains(s)) << s;
    document_duplication r;
    loadspec(r, fichier(dir));
    EXPECT_EQ(r.nombre_vecteurs(), 2);
}

TEST(Spec, ClesEnPlaceEtLignesEtrangeresConservees)
{
    QTemporaryDir dir;
    // A comment line, another section, a section name in capitals, a key in mixed case and an
    // unknown key, with no line end after the last line.
    ecrit_octets(fichier(dir), "; note\r\n[Autre]\r\ncle=valeur\r\n[CALIBRAGE]\r\nCentreX=1\r\nperso=oui\r\n[Mesures]\r\nNbvecteurs=0");
    document_duplication d;
    d.centrex = 2;
    ASSERT_TRUE(savespec(d, fichier(dir)));
    const QByteArray octets = lit_octets(fichier(dir));
    // A key found is rewritten in place with the spelling the file gives it.
    EXPECT_TRUE(octets.startsWith("; note\r\n[Autre]\r\ncle=valeur\r\n[CALIBRAGE]\r\nCentreX=2\r\nperso=oui\r\ncentrey="));
    // The file's 0 is replaced by the document's own count, -1 for a document that never held
    // vectors. The missing calibration keys were added after perso=oui, the last line of the
    // section.
    EXPECT_TRUE(octets.contains("[Mesures]\r\nNbvecteurs=-1"));
}

// Every case starts from a document holding one vector, so a count of 0 shows loadspec drops what
// was there. inverse is true for true, 1 and -1, but not for 0, False or oui. An absent or
// negative Nbvecteurs gives -1, an unreadable one gives 0. Sections past the announced count are
// ignored, and announced vectors without sections still count. An absent or unreadable centrex
// gives 0, one too large gives 3427,5.
TEST(Spec, LectureDesValeurs)
{
    struct Cas {
        const char* nom;
        QByteArray contenu;
        int vecteurs;
        float centrex;
        bool inverse;
        int nbvecteurs_ecrit;
    };
    const Cas cas[] = {
        {"virgule", "[calibrage]\ncentrex=3427,5\ninverse=true", 0, 3427.5f, true, -1},
        {"point", "[calibrage]\ncentrex=3427.5\ninverse=1", 0, 3427.5f, true, -1},
        {"sans calibrage", "[Mesures]\nNbvecteurs=1\n[Vecteur_1]\nNom=a", 1, 0.f, false, 1},
        {"trois sur cinq", "[Mesures]\nNbvecteurs=3\n[Vecteur_1]\n[Vecteur_2]\n[Vecteur_3]\n[Vecteur_4]\n[Vecteur_5]", 3, 0.f, false, 3},
        {"zero", "[Mesures]\nNbvecteurs=0", 0, 0.f, false, 0},
        {"moins un", "[Mesures]\nNbvecteurs=-1", 0, 0.f, false, -1},
        {"moins sept", "[Mesures]\nNbvecteurs=-7\n[Vecteur_1]", 0, 0.f, false, -1},
        {"absent", "[calibrage]\ninverse=False", 0, 0.f, false, -1},
        {"pas un nombre", "[calibrage]\ncentrex=abc\ninverse=oui\n[Mesures]\nNbvecteurs=deux", 0, 0.f, false, 0},
        {"inverse zero", "[calibrage]\ninverse=0", 0, 0.f, false, -1},
        {"inverse moins un", "[calibrage]\ninverse=-1", 0, 0.f, true, -1},
        {"annonce sans sections", "[Mesures]\nNbvecteurs=2", 2, 0.f, false, 2},
        {"trop grand", "[calibrage]\ncentrex=1e30", 0, 3427.5f, false, -1},
        {"etranger", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[[[===", 24), 0, 0.f, false, -1},
        {"vide", "", 0, 0.f, false, -1},
    };
    for (const Cas& c : cas) {
        // A fresh folder for each case, so no file is left from the one before.
        QTemporaryDir dir;
        ecrit_octets(fichier(dir), c.contenu);
        document_duplication d;
        d.ajoute_vecteur(1, 1, 2, 2, 2);
        loadspec(d, fichier(dir));
        EXPECT_EQ(d.nombre_vecteurs(), c.vecteurs) << c.nom;
        EXPECT_EQ(d.centrex, c.centrex) << c.nom;
        EXPECT_EQ(d.inverse, c.inverse) << c.nom;
        EXPECT_EQ(d.nbvecteurs_fichier(), c.nbvecteurs_ecrit) << c.nom;
        EXPECT_EQ(d.echelle_cm, k_echelle_cm_reference) << c.nom;   // the scale is not in the file
    }
}

// Vector fields are read one at a time. A leading number is kept (12,5 cm gives 12,5), an &H
// prefix reads as hexadecimal (&H10 gives 16), and LargeurTrait 7,6 rounds to 8. quadrillage above
// 255, a negative or oversized LargeurTrait, Xd=1e30 and text all give 0. A missing Nom stays
// empty rather than taking the default name.
TEST(Spec, ChampsDeVecteurAbimes)
{
    QTemporaryDir dir;
    ecrit_octets(fichier(dir), "[Mesures]\nNbvecteurs=3\n"
                               "[Vecteur_1]\nquadrillage=abc\nLargeurTrait=300\nXd=1e30\nYd=12,5 cm\nXf=&H10\n"
                               "[Vecteur_2]\nquadrillage=255\nLargeurTrait=7,6\n"
                               "[Vecteur_3]\nquadrillage=256\nLargeurTrait=-1\n");
    document_duplication d;
    loadspec(d, fichier(dir));
    ASSERT_EQ(d.nombre_vecteurs(), 3);
    EXPECT_EQ(d.vecteurs[0].quadrillage, 0);
    EXPECT_EQ(d.vecteurs[0].LargeurTrait, 0);
    EXPECT_EQ(d.vecteurs[0].Xd, 0.f);
    EXPECT_EQ(d.vecteurs[0].Yd, 12.5f);
    EXPECT_EQ(d.vecteurs[0].Xf, 16.f);
    EXPECT_EQ(d.vecteurs[0].Nom, QString());
    EXPECT_EQ(d.vecteurs[1].quadrillage, 255);
    EXPECT_EQ(d.vecteurs[1].LargeurTrait, 8);
    EXPECT_EQ(d.vecteurs[2].quadrillage, 0);
    EXPECT_EQ(d.vecteurs[2].LargeurTrait, 0);
    EXPECT_EQ(d.vecteurs[2].Nom, QString());
}

TEST(Spec, AnnoncesDemesureesPlafonnees)
{
    // 1e9 announced, three sections present: the three are read, nothing more.
    QTemporaryDir dir;
    // The count in exponent form is read as a number, capped, and reading stops at the three
    // sections present.
    ecrit_octets(fichier(dir), "[Mesures]\nNbvecteurs=1e9\n[Vecteur_1]\nNom=a\n[Vecteur_2]\nNom=b\n[Vecteur_3]\nNom=c\n");
    document_duplication d;
    BilanSpec b = loadspec(d, fichier(dir));
    EXPECT_TRUE(b.plafonne);
    EXPECT_EQ(d.nombre_vecteurs(), 3);
    EXPECT_EQ(d.vecteurs[2].Nom, QStringLiteral("c"));

    // 10 000 real sections: the first k_max_vecteurs are read.
    QByteArray gros = "[Mesures]\r\nNbvecteurs=10000\r\n";
    // Each section's Xd is its own number, so the last vector's Xd shows which section was read
    // last.
    for (int i = 1; i <= 10000; ++i)
        gros += QStringLiteral("[Vecteur_%1]\r\nNom=v%1\r\nXd=%1\r\nYd=1\r\nXf=2\r\nYf=3\r\n").arg(i).toLatin1();
    ecrit_octets(fichier(dir), gros);
    b = loadspec(d, fichier(dir));
    EXPECT_TRUE(b.plafonne);
    EXPECT_EQ(b.annonces, 10000);
    ASSERT_EQ(d.nombre_vecteurs(), k_max_vecteurs);
    EXPECT_EQ(d.vecteurs.back().Nom, QStringLiteral("v%1").arg(k_max_vecteurs));
    EXPECT_EQ(d.vecteurs.back().Xd, float(k_max_vecteurs));
    // And it saves back in full.
    ASSERT_TRUE(savespec(d, fichier(dir)));
    // A fresh document reads the saved file back to the same capped count, so the save wrote every
    // kept vector.
    document_duplication r;
    loadspec(r, fichier(dir));
    EXPECT_EQ(r.nombre_vecteurs(), k_max_vecteurs);
}

TEST(Spec, FichierManquantOuIllisible)
{
    QTemporaryDir dir;
    document_duplication d;
    d.ajoute_vecteur(1, 1, 2, 2, 2);
    // A missing file still resets the document: the vector added before goes, and centrex becomes
    // 0.
    const BilanSpec b = loadspec(d, dir.filePath(QStringLiteral("absent.spec")));
    EXPECT_FALSE(b.lu);
    EXPECT_EQ(d.nombre_vecteurs(), 0);
    EXPECT_EQ(d.centrex, 0.f);
    // A folder in the way: nothing written, nothing lost.
    QDir(dir.path()).mkdir(QStringLiteral("dossier.spec"));
    EXPECT_FALSE(savespec(d, dir.filePath(QStringLiteral("dossier.spec"))));
    // An empty path is refused in the same way.
    EXPECT_FALSE(savespec(d, QString()));
}

TEST(Document, NumerotationAjoutSuppression)
{
    document_duplication d;
    EXPECT_EQ(d.nbvecteurs_fichier(), -1);
    // ajoute_vecteur returns the new vector's number, counted from 1.
    EXPECT_EQ(d.ajoute_vecteur(0, 0, 1, 1, 2), 1);
    EXPECT_EQ(d.ajoute_vecteur(0, 0, 2, 2, 2), 2);
    EXPECT_EQ(d.ajoute_vecteur(0, 0, 3, 3, 2), 3);
    ASSERT_TRUE(d.supprime_vecteur(2));
    // Removal shifts later vectors down without renaming them: the third keeps "Vecteur #3" at
    // position 2.
    EXPECT_EQ(d.vecteurs[1].Nom, QStringLiteral("Vecteur #3"));
    EXPECT_EQ(d.vecteurs[1].Xf, 3.f);
    // The next number is the count plus one, so a second "Vecteur #3" appears; names may repeat.
    EXPECT_EQ(d.ajoute_vecteur(0, 0, 4, 4, 2), 3);
    EXPECT_EQ(d.vecteurs[2].Nom, QStringLiteral("Vecteur #3"));
    // Numbers outside 1..count are refused.
    EXPECT_FALSE(d.supprime_vecteur(4));
    EXPECT_FALSE(d.supprime_vecteur(0));

    document_duplication seul;
    seul.ajoute_vecteur(0, 0, 1, 1, 2);
    seul.supprime_vecteur(1);
    // Removing the last vector leaves 0 to write, while efface_vecteurs goes back to -1, the state
    // of a new document.
    EXPECT_EQ(seul.nbvecteurs_fichier(), 0);
    EXPECT_EQ(seul.ajoute_vecteur(0, 0, 1, 1, 2), 1);
    seul.efface_vecteurs();
    EXPECT_EQ(seul.nbvecteurs_fichier(), -1);

    document_duplication plein;
    for (int i = 0; i < k_max_vecteurs; ++i)
        plein.ajoute_vecteur(0, 0, 1, 1, 2);
    // A full document refuses one more vector, returns 0 and keeps its count.
    EXPECT_EQ(plein.ajoute_vecteur(0, 0, 1, 1, 2), 0);
    EXPECT_EQ(plein.nombre_vecteurs(), k_max_vecteurs);
}

TEST(Document, CheminSpecSeulementApresOuverture)
{
    document_duplication d;
    EXPECT_TRUE(d.chemin_spec().isEmpty());
    // The path stays empty until a picture is open. After that it is dossier, nom and ".spec"
    // joined as they are, so dossier must end with its separator.
    d.image_ouverte = true;
    d.dossier = QStringLiteral("/tmp/photos/");
    d.nom = QStringLiteral("guitare");
    EXPECT_EQ(d.chemin_spec(), QStringLiteral("/tmp/photos/guitare.spec"));
}

// Tracings as they are found (the program's own, and one edited by hand with foreign lines,
// line ends of both kinds, a repeated section and stale vectors): read and written back
// over themselves, or into a new file, they give the bytes the program has always written.
TEST(Spec, LesFichiersReecritsGardentLeursOctets)
{
    // Each fixture name has three files: name.spec to read, name.reecrit.spec expected after
    // saving over itself, and name.neuf.spec expected when saved into a new file.
    const QString fixtures = kvn::test::dossier_sources() + QStringLiteral("/tests/duplication/fichiers/");
    for (const char* nom : {"photo", "retouche"}) {
        SCOPED_TRACE(nom);
        QTemporaryDir dir;
        const QString source = fixtures + QString::fromLatin1(nom);
        const QString reecrit = dir.filePath(QStringLiteral("reecrit.spec")), neuf = dir.filePath(QStringLiteral("neuf.spec"));
        const QByteArray original = lit_octets(source + QStringLiteral(".spec"));
        // Stops here if the fixture read back empty, so the comparisons below cannot pass on
        // nothing.
        ASSERT_FALSE(original.isEmpty());
        // The fixture is copied so that the save over it changes only the copy.
        ecrit_octets(reecrit, original);
        document_duplication d;
        EXPECT_TRUE(loadspec(d, reecrit).lu);
        EXPECT_TRUE(savespec(d, reecrit));
        // The same document saved to a file that did not exist, which then holds only what the
        // program writes.
        EXPECT_TRUE(savespec(d, neuf));
        EXPECT_EQ(lit_octets(reecrit), lit_octets(source + QStringLiteral(".reecrit.spec")));
        EXPECT_EQ(lit_octets(neuf), lit_octets(source + QStringLiteral(".neuf.spec")));
    }
}

// "Nbvecteurs" between -1 and 1 announces no vector (found by fuzzing: -0,5).
TEST(Spec, UneAnnonceEntreMoinsUnEtUnNeDonneAucunVecteur)
{
    QTemporaryDir dir;
    // Each fraction gives 0 announced, not -1, rather than being rounded, so -0.99 and 0,7 behave
    // like 0 and the Vecteur_1 section is not read.
    for (const char* annonce : {"-0,5", "-0.99", "0", "0,7"}) {
        ecrit_octets(fichier(dir), QByteArray("[Mesures]\r\nNbvecteurs=") + annonce + "\r\n[Vecteur_1]\r\nXd=1\r\n");
        document_duplication d;
        const BilanSpec b = loadspec(d, fichier(dir));
        EXPECT_EQ(b.annonces, 0) << annonce;
        EXPECT_EQ(d.nombre_vecteurs(), 0) << annonce;
    }
}
