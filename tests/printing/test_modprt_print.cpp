// The markup text printer on raster surfaces (codes, wrapping, line ends) and on the
// printer when no output is chosen.
#include "imprimante.h"
#include "modprt_print.h"
#include "outils_test.h"
#include "surface.h"
#include <QProcess>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QImage blanche(int l = 400, int h = 120)
{
    QImage im(l, h, QImage::Format_RGB32);
    im.fill(Qt::white);
    return im;
}

// What the printer should produce: each character with its own font, side by side.
struct Morceau {
    QString texte;
    bool gras, souligne;
};
QImage reference(const QList<Morceau>& morceaux, int l = 400, int h = 120)
{
    QImage im = blanche(l, h);
    Surface s(&im);
    s.fixe_police(QStringLiteral("Liberation Sans"), 12);
    for (const Morceau& m : morceaux) {
        QFont f = s.police();
        f.setBold(m.gras);
        f.setUnderline(m.souligne);
        s.fixe_police(f);
        for (QChar c : m.texte)
            s.imprime(QString(c), false);
    }
    s.termine();
    return im;
}

QImage imprime(const QString& texte, int l = 400, int h = 120)
{
    QImage im = blanche(l, h);
    Surface s(&im);
    s.fixe_police(QStringLiteral("Liberation Sans"), 12);
    choisit_sortie(s);
    imprime_texte(texte, 0);
    oublie_sortie(s);
    s.termine();
    return im;
}

// Rows holding at least one dark pixel, grouped into text lines.
QList<QPair<int, int>> lignes_encrees(const QImage& im)
{
    QList<QPair<int, int>> r;
    bool dans = false;
    for (int y = 0; y < im.height(); ++y) {
        bool encre = false;
        for (int x = 0; x < im.width() && !encre; ++x)
            encre = qGray(im.pixel(x, y)) < 128;
        if (encre && !dans)
            r.append({y, y});
        if (encre)
            r.last().second = y;
        dans = encre;
    }
    return r;
}

int premiere_colonne_encree(const QImage& im, int y0, int y1)
{
    for (int x = 0; x < im.width(); ++x)
        for (int y = y0; y <= y1; ++y)
            if (qGray(im.pixel(x, y)) < 128)
                return x;
    return -1;
}
} // namespace

TEST(ModprtPrint, CodesDeStyle)
{
    // Bold on, then underline on top of it for the name.
    EXPECT_EQ(imprime(QStringLiteral("¤B Fichier ¤Splan.tch")),
              reference({{QStringLiteral(" Fichier "), true, false}, {QStringLiteral("plan.tch"), true, true}}));
    // A code letter without effect is swallowed with the "¤": " ¤ mm" prints " mm".
    EXPECT_EQ(imprime(QStringLiteral(" ¤ mm")), reference({{QStringLiteral(" mm"), false, false}}));
    // ¤n turns everything off; a "¤" at the very end applies nothing.
    EXPECT_EQ(imprime(QStringLiteral("¤B¤Sa¤nb¤")),
              reference({{QStringLiteral("a"), true, true}, {QStringLiteral("b"), false, false}}));
    EXPECT_NE(imprime(QStringLiteral("¤Sx")), imprime(QStringLiteral("x")));

    // The state left by the codes stays in force after the call.
    QImage im = blanche();
    Surface s(&im);
    choisit_sortie(s);
    const struct { const char* texte; bool gras, souligne, italique; } cas[] = {
        {"¤B", true, false, false}, {"¤S¤I", true, true, true}, {"¤b", false, true, true},
        {"¤N", false, false, false}, {"¤I¤i¤S¤s¤X", false, false, false},
    };
    for (const auto& c : cas) {
        imprime_texte(QString::fromUtf8(c.texte), 0);
        EXPECT_EQ(s.police().bold(), c.gras) << c.texte;
        EXPECT_EQ(s.police().underline(), c.souligne) << c.texte;
        EXPECT_EQ(s.police().italic(), c.italique) << c.texte;
    }
    applique_code(u'B');
    EXPECT_TRUE(s.police().bold());
    applique_code(u'n');
    EXPECT_FALSE(s.police().bold());
    oublie_sortie(s);
    EXPECT_EQ(sortie(), nullptr);
}

TEST(ModprtPrint, FinsDeLigneEtLigneVide)
{
    QImage im = blanche();
    Surface s(&im);
    s.fixe_mode_echelle(echelle_pixels);
    s.fixe_police(QStringLiteral("Liberation Sans"), 12);
    const double h = s.hauteur_texte(QStringLiteral("X"));
    choisit_sortie(s);
    s.fixe_position(0, 0);
    imprime_texte(QString(), 40);                 // an empty text is an empty line
    EXPECT_DOUBLE_EQ(s.y_courant(), h);
    EXPECT_DOUBLE_EQ(s.x_courant(), 0);
    imprime_texte(QStringLiteral("a\r\nb\nc\rd"), 100);   // CR LF and CR end lines, LF alone is ignored
    oublie_sortie(s);
    s.termine();
    EXPECT_NEAR(s.y_courant(), 4 * h, 1e-9);
    const auto lignes = lignes_encrees(im);
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_LT(premiere_colonne_encree(im, lignes[0].first, lignes[0].second), 20);   // "a" at the caller's x
    EXPECT_GE(premiere_colonne_encree(im, lignes[1].first, lignes[1].second), 100);  // "bc" at the left position
    EXPECT_GE(premiere_colonne_encree(im, lignes[2].first, lignes[2].second), 100);
}

TEST(ModprtPrint, CoupureParCaractereAuBordDroit)
{
    // Width of "ab" on this font, measured the way the printer advances.
    QImage mesure = blanche();
    Surface m(&mesure);
    m.fixe_mode_echelle(echelle_pixels);
    m.fixe_police(QStringLiteral("Liberation Sans"), 12);
    m.imprime(QStringLiteral("a"), false);
    m.imprime(QStringLiteral("b"), false);
    const double ab = m.x_courant();

    // Exactly reaching the edge stays on the line: "ab" / "ab". Half a pixel short, every
    // second character wraps: "a" / "b" / "a" / "b".
    for (const auto& [droite, lignes_attendues] : {std::pair{ab, 2}, std::pair{ab - 0.5, 4}}) {
        QImage im = blanche(400, 200);
        Surface s(&im);
        // One unit per pixel, the right edge exactly where "ab" ends (or half a pixel short).
        s.fixe_echelle(droite - 400, 0, droite, 200);
        s.fixe_position(0, 0);
        s.fixe_police(QStringLiteral("Liberation Sans"), 12);
        choisit_sortie(s);
        EXPECT_DOUBLE_EQ(s.echelle_gauche() + largeur_sortie(), droite);
        imprime_texte(QStringLiteral("abab"), 0);
        oublie_sortie(s);
        EXPECT_NEAR(s.y_courant(), lignes_attendues * s.hauteur_texte(QStringLiteral("X")), 1e-6) << droite;
    }
}

TEST(ModprtPrint, UnTexteLongSeCoupeEtRepartAGauche)
{
    QImage im = blanche(200, 400);
    Surface s(&im);
    s.fixe_mode_echelle(echelle_pixels);
    s.fixe_police(QStringLiteral("Liberation Sans"), 10);
    choisit_sortie(s);
    s.fixe_position(30, 0);
    imprime_texte(QString(60, u'm'), 50);
    oublie_sortie(s);
    s.termine();
    const auto lignes = lignes_encrees(im);
    ASSERT_GE(lignes.size(), 3);
    EXPECT_GE(premiere_colonne_encree(im, lignes[0].first, lignes[0].second), 30);
    EXPECT_LT(premiere_colonne_encree(im, lignes[0].first, lignes[0].second), 40);
    for (qsizetype i = 1; i < lignes.size(); ++i)
        EXPECT_GE(premiere_colonne_encree(im, lignes[i].first, lignes[i].second), 50);
    // Nothing is drawn past the right edge.
    for (int y = 0; y < im.height(); ++y)
        EXPECT_EQ(qGray(im.pixel(199, y)), 255);
}

TEST(ModprtPrint, SortiesInvalides)
{
    EXPECT_TRUE(sortie_invalide(nullptr));
    QImage vide;
    Surface s(&vide);
    EXPECT_TRUE(sortie_invalide(&s));
    QImage im = blanche();
    Surface bonne(&im);
    EXPECT_FALSE(sortie_invalide(&bonne));
}

TEST(ModprtPrint, SansSortieLeTexteVaALImprimante)
{
    if (!test::outil_present(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext absent";
    test::DossierAppliTemporaire tmp;
    const QString pdf = tmp.fichier(QStringLiteral("repli.pdf"));
    destination_impression().pdf_force = pdf;
    QImage vide;
    Surface invalide(&vide);
    choisit_sortie(invalide);            // unusable: the printer takes over
    imprime_texte(QStringLiteral("¤BBonjour luthier"), 0);
    EXPECT_NE(sortie(), &invalide);
    EXPECT_GT(largeur_sortie(), 10000);   // a page is several inches wide
    EXPECT_TRUE(termine_imprimante_sortie());
    EXPECT_FALSE(termine_imprimante_sortie());
    destination_impression() = {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Bonjour luthier")));
}
