// razuz's command line, run as the real program in a clean environment with no display:
// what each export writes (the bytes of the windows' own export routines), what it says
// and returns when it cannot, and that a file it fails to replace keeps its bytes.
#include "dialogues_test.h"
#include "dossiers.h"
#include "export_touche.h"
#include "frm_positfrettes.h"
#include "lecture_dxf.h"
#include "outils_pdf.h"
#include "lance_razuz.h"
#include "ligne_commande.h"
#include "outils_test.h"
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvn;
using test::LigneCommande;
using test::razuz;
using Resultat = test::ResultatRazuz;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST_F(LigneCommande, AideEtVersionRepondentSansFenetre)
{
    const Resultat v = razuz({QStringLiteral("--version")}, dir.path());
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.sortie, QStringLiteral("razuz (Korvane) %1\n").arg(QStringLiteral(KVN_VERSION)));
    const Resultat h = razuz({QStringLiteral("--help")}, dir.path());
    EXPECT_EQ(h.code, 0);
    EXPECT_TRUE(h.sortie.contains(QStringLiteral("--exporte ENTREE SORTIE"))) << h.sortie.toStdString();
    EXPECT_TRUE(h.erreurs.isEmpty()) << h.erreurs.toStdString();
}

// Each format of a neck, straight and fanned: the bytes the calculator window itself
// exports (opened with Ctrl+O, exported with Ctrl+E, both answered through its dialogs).
TEST_F(LigneCommande, ManchesSvgDxfCsvCommeLaFenetre)
{
    ASSERT_TRUE(QFile::copy(test::fixture_app(QStringLiteral("eventail.tch")), chemin(QStringLiteral("eventail.tch"))));
    test::DialoguesTest dialogues;
    dialogues.tolerant = true;   // closing may ask about unsaved work
    for (const char* manche : {"guitare", "eventail"}) {
        for (const char* extension : {"svg", "dxf", "csv"}) {
            SCOPED_TRACE(std::string(manche) + "." + extension);
            const QString nom = QString::fromLatin1(manche);
            const QString sortie = nom + u'.' + QString::fromLatin1(extension);
            const Resultat r = razuz({QStringLiteral("--exporte"), nom + QStringLiteral(".tch"), sortie}, dir.path());
            EXPECT_EQ(r.code, 0) << r.erreurs.toStdString();
            EXPECT_TRUE(r.erreurs.isEmpty()) << r.erreurs.toStdString();

            const QString attendu = chemin(QStringLiteral("fenetre.") + QString::fromLatin1(extension));
            QFile::remove(attendu);
            frm_positfrettes fenetre;
            fenetre.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
            dialogues.fichiers.push_back(chemin(nom + QStringLiteral(".tch")));
            QTest::keyClick(&fenetre, Qt::Key_O, Qt::ControlModifier);
            dialogues.fichiers.push_back(attendu);
            QTest::keyClick(&fenetre, Qt::Key_E, Qt::ControlModifier);
            ATTEND_QUE(QFileInfo(attendu).size() > 0);
            const QByteArray octets = test::lit_octets(chemin(sortie));
            EXPECT_FALSE(octets.isEmpty());
            EXPECT_EQ(octets, test::lit_octets(attendu));
        }
    }
    // The fanned neck's table has the treble and bass distances and the offset.
    const QString csv = QString::fromUtf8(test::lit_octets(chemin(QStringLiteral("eventail.csv"))));
    EXPECT_TRUE(csv.contains(QStringLiteral("aigu")) && csv.contains(QStringLiteral("grave")) &&
                csv.contains(QString::fromUtf8("Décalage")))
        << csv.left(200).toStdString();
    // The DXF is one a CAD reader takes: 22 fret lines on their layer.
    const test::FichierDxf dxf = test::lit_dxf(test::lit_octets(chemin(QStringLiteral("guitare.dxf"))));
    EXPECT_TRUE(dxf.valide);
    EXPECT_EQ(std::count_if(dxf.entites.begin(), dxf.entites.end(),
                            [](const test::EntiteDxf& e) { return e.sorte == QStringLiteral("LINE") && e.calque() == k_calque_frettes.toUpper(); }),
              22);
}

// The neck's PDF is the full-size fret template: a plan and the sheets, in French.
TEST_F(LigneCommande, ManchePdfEstLeGabarit)
{
    if (!test::outils_pdf_presents())
        GTEST_SKIP() << "pdfinfo/pdftoppm absents";
    const Resultat r =
        razuz({QStringLiteral("--exporte"), chemin(QStringLiteral("guitare.tch")), QStringLiteral("gabarit.pdf")}, dir.path());
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    const QString pdf = chemin(QStringLiteral("gabarit.pdf"));
    ASSERT_GE(test::pages_pdf(pdf), 3);
    EXPECT_TRUE(test::texte_pdf(pdf, 1).contains(Q("Plan d'assemblage")));
    EXPECT_TRUE(test::texte_pdf(pdf, 2).contains(Q("Cette barre doit mesurer 10 cm")));
    EXPECT_TRUE(test::texte_pdf(pdf, 2).contains(Q("« guitare »")));
}

// What cannot be exported: exit code 1, the reason in French on the error output, nothing
// on the standard output, and an existing output file left as it was.
TEST_F(LigneCommande, RefusSansToucherALaSortie)
{
    test::ecrit_octets(chemin(QStringLiteral("vide.tch")), "rien=ici\r\n");
    test::ecrit_octets(chemin(QStringLiteral("plat.tch")), "txtdiviseurfrettes=0\r\n");
    test::ecrit_octets(chemin(QStringLiteral("image.tte")), QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
    QDir(dir.path()).mkdir(QStringLiteral("dossier.svg"));
    const struct {
        QStringList arguments;
        const char* raison;
    } cas[] = {
        {{"--exporte", "absent.tch", "x.svg"}, "« absent.tch » est introuvable"},
        {{"--exporte", "guitare.tch", "x.png"}, "extension inconnue « .png » ; un manche s'exporte en .svg, .dxf, .csv ou .pdf"},
        {{"--exporte", "guitare.tch", "x"}, "extension absente"},
        {{"--exporte", "tete.tte", "x.csv"}, "une tête s'exporte en .svg, .dxf ou .pdf"},
        {{"--exporte", "guitare.txt", "x.svg"}, "n'est ni un manche (.tch) ni une tête (.tte)"},
        {{"--exporte", "vide.tch", "x.svg"}, "« vide.tch » n'est pas un fichier de manche"},
        {{"--exporte", "image.tte", "x.svg"}, "« image.tte » n'est pas un fichier de tête"},
        {{"--exporte", "plat.tch", "garde.svg"}, "n'a pas de longueur utilisable"},
        {{"--exporte", "plat.tch", "garde.pdf"}, "n'a pas de longueur utilisable"},
        {{"--exporte", ".", "x.svg"}, "ni un manche"},
        {{"--exporte", "guitare.tch", "dossier.svg"}, "dossier.svg"},
        {{"--exporte", "guitare.tch", "sans/dossier.svg"}, "sans/dossier.svg"},
        {{"--exporte", "guitare.tch", "sans/dossier.pdf"}, "sans/dossier.pdf"},
        {{"--exporte", "tete.tte", "sans/dossier.pdf"}, "sans/dossier.pdf"},
        {{"--exporte", "tete.tte", "guitare.tch/x.pdf"}, "guitare.tch/x.pdf"},
        {{"--exporte", "guitare.tch"}, "--exporte attend deux fichiers"},
        {{"--exporte", "guitare.tch", "a.svg", "b.svg"}, "« b.svg » est de trop"},
        {{"--exporter", "guitare.tch", "a.svg"}, "option inconnue « --exporter »"},
    };
    const QByteArray ancien = "<svg>ancien</svg>";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        test::ecrit_octets(chemin(QStringLiteral("garde.svg")), ancien);
        test::ecrit_octets(chemin(QStringLiteral("garde.pdf")), ancien);
        const Resultat r = razuz(c.arguments, dir.path());
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.erreurs.startsWith(QStringLiteral("razuz : "))) << r.erreurs.toStdString();
        EXPECT_TRUE(r.erreurs.contains(Q(c.raison))) << r.erreurs.toStdString();
        EXPECT_TRUE(r.sortie.isEmpty());
        EXPECT_EQ(test::lit_octets(chemin(QStringLiteral("garde.svg"))), ancien);
        EXPECT_EQ(test::lit_octets(chemin(QStringLiteral("garde.pdf"))), ancien);
        EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("x.svg"))));
    }
    EXPECT_TRUE(QFileInfo(chemin(QStringLiteral("dossier.svg"))).isDir());
    // Nothing left behind by the failed writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"garde.pdf", "garde.svg", "guitare.tch", "image.tte", "plat.tch", "tete.tte", "vide.tch"}));
}

// A successful export replaces an existing file whole.
TEST_F(LigneCommande, RemplaceUnFichierExistant)
{
    test::ecrit_octets(chemin(QStringLiteral("guitare.csv")), QByteArray(100000, 'x'));
    const Resultat r = razuz({QStringLiteral("--exporte"), QStringLiteral("guitare.tch"), QStringLiteral("guitare.csv")}, dir.path());
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    const QByteArray csv = test::lit_octets(chemin(QStringLiteral("guitare.csv")));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF" "Frette;"));
    EXPECT_FALSE(csv.contains('x'));
    EXPECT_EQ(csv.count("\r\n"), 23);
}

// What the arguments ask for: Qt's own options still start the windows; a mistyped long
// option does not (a script would wait on them).
TEST(AnalyseLigneCommande, ChaqueDemande)
{
    using A = DemandeLigneCommande::Action;
    const struct {
        QStringList arguments;
        A action;
    } cas[] = {
        {{}, A::fenetres},
        {{"-platform", "offscreen"}, A::fenetres},
        {{"--style=fusion"}, A::fenetres},
        {{"--platform", "xcb"}, A::fenetres},
        {{"manche.tch"}, A::fenetres},
        {{"-h"}, A::aide},
        {{"--help"}, A::aide},
        {{"-v"}, A::version},
        {{"--version", "--exporte"}, A::version},
        {{"-platform", "offscreen", "--exporte", "a.tch", "a.svg"}, A::exporte},
        {{"--exporte", "a.tch"}, A::erreur},
        {{"--exporte", "", "a.svg"}, A::erreur},
        {{"--export", "a.tch", "a.svg"}, A::erreur},
        {{"--inconnue"}, A::erreur},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const DemandeLigneCommande d = analyse_ligne_commande(c.arguments);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.erreur.isEmpty(), c.action != A::erreur);
        if (c.action == A::exporte) {
            EXPECT_EQ(d.entree, QStringLiteral("a.tch"));
            EXPECT_EQ(d.sortie, QStringLiteral("a.svg"));
        }
    }
}
