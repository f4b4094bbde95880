// The neck calculator window driven like a user: typing in its fields, clicking its drawing
// area and buttons, saving and loading definition files.
#include "chemins.h"
#include "dossiers.h"
#include "fichier_touche.h"
#include "frm_positfrettes.h"
#include "outils.h"
#include "outils_neck.h"
#include "outils_test.h"
#include "schema.h"
#include "texte.h"
#include "zone_dessin.h"
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvn;
using test::ecrit_octets;
using test::lit_octets;

namespace {
// Background colour of a field, which the window sets to yellow for the field typed, button face
// for fields it derived, and white otherwise.
QColor fond(const frm_positfrettes& w, const QString& nom) { return w.champ(nom)->palette().color(QPalette::Base); }

// Types like a user: focus, select all, then new keys replace the selection; an empty text is sent
// as Delete, since typing nothing would leave the old text in place.
void tape(frm_positfrettes& w, const QString& nom, const QString& texte)
{
    QLineEdit* c = w.champ(nom);
    c->setFocus();
    c->selectAll();
    if (texte.isEmpty())
        QTest::keyClick(c, Qt::Key_Delete);
    else
        QTest::keyClicks(c, texte);
}

QString texte(const frm_positfrettes& w, const QString& nom) { return w.champ(nom)->text(); }

// The drawing area is found by its object name.
ZoneDessin* dessin(frm_positfrettes& w) { return w.findChild<ZoneDessin*>(QStringLiteral("Picture1")); }

// Fret lines across the brown fingerboard, along its centre line (2000 twips).
int lignes_de_frettes(const QImage& im)
{
    int runs = 0;
    bool brun = false;
    // Scans column 133 (2000 twips at 15 twips per pixel) from 43 pixels in from each end (600
    // twips plus 3), leaving out the ends of the fingerboard.
    for (int y = 600 / 15 + 3; y < im.height() - 600 / 15 - 3; ++y) {
        const bool b = (im.pixel(133, y) & 0xFFFFFF) == 0x804000;
        // Counts each start of a brown run.
        runs += b && !brun;
        brun = b;
    }
    // Frets cut the brown fingerboard, so N frets give N+1 runs: 22 frets give 23 runs and return
    // 22.
    return runs - 1;
}

class FenetreFrettes : public ::testing::Test {
protected:
    // The data folder must exist before a window, which reads and lists files there, is built.
    void SetUp() override { cree_chemin(dossier_datas()); }
    // A shown window, drawn once, with every field back to white.
    std::unique_ptr<frm_positfrettes> ouvre()
    {
        auto w = std::make_unique<frm_positfrettes>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Resets every field to white so each test sees only the colours its own typing sets.
        w->colore_controles(nullptr, frm_positfrettes::couleur_blanche(), true);
        return w;
    }
    // A fixture member, so the temporary application folder exists before SetUp runs.
    test::DossierAppliTemporaire tmp_;
};
} // namespace

TEST_F(FenetreFrettes, ControlesLegendesEtDefauts)
{
    // Built but not shown: only texts, names and parents are checked.
    frm_positfrettes w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Frettes."));
    const DefinitionTouche defauts;
    for (const QString& c : DefinitionTouche::cles()) {
        // Each key has a line edit whose object name is the key itself.
        ASSERT_NE(w.champ(c), nullptr) << c.toStdString();
        EXPECT_EQ(w.findChild<QLineEdit*>(c), w.champ(c));
        EXPECT_EQ(texte(w, c), defauts.texte(c)) << c.toStdString();
    }
    const struct { const char* nom; const char* legende; } boutons[] = {
        {"Command2", "Sauver"}, {"Command3", "Voir schéma"}, {"cmdimprimeecran", "Imprimer les données"},
        {"cmdimprimearcs", "Imprimer les coupes"}, {"Command1", "Fermer cette fenêtre"},
    };
    for (const auto& b : boutons) {
        auto* p = w.findChild<QPushButton*>(QString::fromLatin1(b.nom));
        ASSERT_NE(p, nullptr) << b.nom;
        EXPECT_EQ(p->text(), QString::fromUtf8(b.legende));
    }
    // With no Defaut.tch in the temporary folder, the list still shows that name.
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cmbficftouche"))->currentText(), QStringLiteral("Defaut.tch"));
    EXPECT_TRUE(w.findChild<QComboBox*>(QStringLiteral("cmbficftouche"))->isEditable());
    EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("frameFrettes"))->title(), QStringLiteral("Frettes"));
    EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("Frame2"))->title(), QStringLiteral("Touche"));
    EXPECT_EQ(dessin(w)->toolTip(), QStringLiteral("Cliquez pour actualiser l'affichage."));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lbltxtdiapason"))->text(), QStringLiteral("Diapason"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblcmbficftouche"))->text(), QStringLiteral("Nom fichier"));
    // The frets fields sit in "Frettes", all the others of the neck in "Touche".
    auto* frettes = w.findChild<QGroupBox*>(QStringLiteral("frameFrettes"));
    EXPECT_TRUE(frettes->isAncestorOf(w.champ(cle::nb_frettes)) && frettes->isAncestorOf(w.champ(cle::diviseur)));
    auto* touche = w.findChild<QGroupBox*>(QStringLiteral("Frame2"));
    // Every key except the two frets fields and the two scale length fields must sit inside the
    // Touche group.
    for (const QString& c : DefinitionTouche::cles())
        if (c != cle::nb_frettes && c != cle::diviseur && c != cle::diapason && c != cle::diapason_pouces) {
            EXPECT_TRUE(touche->isAncestorOf(w.champ(c))) << c.toStdString();
        }

    // Every label text, and each letter beside its field.
    QStringList textes;
    for (QLabel* l : w.findChildren<QLabel*>())
        textes << l->text();
    for (const char* t : {"soit", "Pouces", "Nbre ", "diviseur", "Sillet", "Pont", "Nombre de cordes",
                          "Distance entre le  bord de la touche et la corde la plus proche",
                          "Ecartement entre 2 cordes au sillet", "Ecartement entre 2 cordes au pont",
                          "distance entre les axes des cordes extremes au sillet",
                          "distance entre les axes des cordes extremes au pont", "Largeur touche au sillet",
                          "Largeur touche à la ", "eme frette (soit L=", ") =", "Epaisseur touche au centre", "Rayon touche",
                          "à la ", "eme frette", "(soit", "epaisseur manche (sans la touche)",
                          "epaisseur manche (sans la touche) à la ", "eme frette ="})
        EXPECT_TRUE(textes.contains(QString::fromUtf8(t))) << t;
    // True when a label with exactly that text shares the field's parent widget.
    auto a_cote = [&](const char* lettre, const QString& champ) {
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(lettre) && l->parentWidget() == w.champ(champ)->parentWidget())
                return true;
        return false;
    };
    EXPECT_TRUE(a_cote("(S)", cle::diapason));
    EXPECT_TRUE(a_cote("(A)", cle::entraxe_sillet));
    EXPECT_TRUE(a_cote("(B)", cle::entraxe_pont));
    EXPECT_TRUE(a_cote("(d)", cle::marge));
    EXPECT_TRUE(a_cote("(?)", cle::largeur_frette));
    EXPECT_TRUE(a_cote("(A+(2*d))", cle::largeur_sillet));
}

TEST_F(FenetreFrettes, DiapasonEnPoucesEtCouleurs)
{
    auto w = ouvre();
    // A copy, so later comparisons use the image as it was before typing.
    const QImage avant = dessin(*w)->image().copy();
    tape(*w, cle::diapason, QStringLiteral("650"));
    // 650 / 25.4, shown with a comma as decimal separator.
    EXPECT_EQ(texte(*w, cle::diapason_pouces), QStringLiteral("25,5905511811024"));
    EXPECT_EQ(fond(*w, cle::diapason), frm_positfrettes::couleur_jaune());
    EXPECT_EQ(fond(*w, cle::diapason_pouces), frm_positfrettes::couleur_face_bouton());
    EXPECT_EQ(fond(*w, cle::marge), frm_positfrettes::couleur_blanche());
    // Typing alone leaves the drawing as it was.
    EXPECT_EQ(dessin(*w)->image(), avant);            // no redraw until asked
    QTest::mouseClick(dessin(*w), Qt::LeftButton);
    EXPECT_NE(dessin(*w)->image(), avant);
    // Clicking redraws: the scale maps the distance from the nut to fret 25 onto the drawing's
    // height in twips less 1200, the 600-twip margins at both ends.
    EXPECT_NEAR(w->echelle(), (dessin(*w)->height() * 15 - 1200) / distance_from_nut(DefinitionTouche(), 650, 25), 1e-3);

    tape(*w, cle::diapason_pouces, QStringLiteral("25,5"));
    // 25,5 × 25.4 = 647,7; now the inch field is yellow and its millimetre twin derived.
    EXPECT_EQ(texte(*w, cle::diapason), QStringLiteral("647,7"));
    EXPECT_EQ(fond(*w, cle::diapason_pouces), frm_positfrettes::couleur_jaune());
    EXPECT_EQ(fond(*w, cle::diapason), frm_positfrettes::couleur_face_bouton());
    tape(*w, cle::rayon_sillet, QStringLiteral("304.8"));
    // Radii convert the same way: 304.8 / 25.4 = 12 and 16 × 25.4 = 406,4; a dot is accepted when
    // typing.
    EXPECT_EQ(texte(*w, cle::rayon_pouces_sillet), QStringLiteral("12"));
    tape(*w, cle::rayon_pouces_frette, QStringLiteral("16"));
    EXPECT_EQ(texte(*w, cle::rayon_frette), QStringLiteral("406,4"));
    EXPECT_EQ(fond(*w, cle::rayon_frette), frm_positfrettes::couleur_face_bouton());
}

TEST_F(FenetreFrettes, NombreDeCordes)
{
    auto w = ouvre();
    tape(*w, cle::nb_cordes, QStringLiteral("6"));
    // With default gaps of 8.905 at the nut and 18 at the bridge, 6 strings give 5 gaps: 5 × 8.905
    // = 44,525 and 5 × 18 = 90; adding twice the margin of 6 gives 56,525.
    EXPECT_EQ(texte(*w, cle::entraxe_sillet), QStringLiteral("44,525"));
    EXPECT_EQ(texte(*w, cle::entraxe_pont), QStringLiteral("90"));
    EXPECT_EQ(texte(*w, cle::largeur_sillet), QStringLiteral("56,525"));
    EXPECT_EQ(fond(*w, cle::nb_cordes), frm_positfrettes::couleur_jaune());
    for (const QString& c : {cle::entraxe_sillet, cle::entraxe_pont, cle::largeur_sillet, cle::largeur_frette})
        EXPECT_EQ(fond(*w, c), frm_positfrettes::couleur_face_bouton()) << c.toStdString();
    EXPECT_EQ(fond(*w, cle::marge), frm_positfrettes::couleur_blanche());
}

TEST_F(FenetreFrettes, NombreDeFrettesEtDessin)
{
    auto w = ouvre();
    tape(*w, cle::nb_frettes, QStringLiteral("22"));
    // The width is measured one fret past the last one, so 22 frets give fret 23.
    EXPECT_EQ(texte(*w, cle::frette_largeur), QStringLiteral("23"));
    const double d23 = distance_from_nut(DefinitionTouche(), 863.6, 23);
    // Distance and width at that fret follow the default 863.6 scale length; texte_derive formats
    // them the way the window does.
    EXPECT_EQ(texte(*w, cle::distance_frette), texte_derive(d23));
    EXPECT_EQ(texte(*w, cle::largeur_frette), texte_derive(47.62 + 36.38 * d23 / 863.6));
    EXPECT_EQ(fond(*w, cle::frette_largeur), frm_positfrettes::couleur_face_bouton());
    EXPECT_EQ(fond(*w, cle::nb_frettes), frm_positfrettes::couleur_jaune());
    // Typing the fret count redraws at once, unlike typing the scale length.
    EXPECT_EQ(lignes_de_frettes(dessin(*w)->image()), 22);
    tape(*w, cle::nb_frettes, QStringLiteral("0"));
    EXPECT_EQ(lignes_de_frettes(dessin(*w)->image()), 0);
    // Far too many frets: drawn in bounded time, the table capped.
    tape(*w, cle::nb_frettes, QStringLiteral("10000"));
    EXPECT_EQ(texte(*w, cle::frette_largeur), QStringLiteral("10001"));
}

TEST_F(FenetreFrettes, EcartementMargeEtDistanceTapee)
{
    auto w = ouvre();
    tape(*w, cle::ecart_sillet, QStringLiteral("9"));   // changes no colours
    // With the default 5 strings, 4 gaps of 9 give 36, and 36 + 2 × 6 = 48.
    EXPECT_EQ(texte(*w, cle::entraxe_sillet), QStringLiteral("36"));
    EXPECT_EQ(texte(*w, cle::largeur_sillet), QStringLiteral("48"));
    for (const QString& c : DefinitionTouche::cles())
        if (c != cle::largeur_frette) {   // marked by the width computation
            EXPECT_EQ(fond(*w, c), frm_positfrettes::couleur_blanche()) << c.toStdString();
        }

    // nb_cordes is marked yellow by hand, to show that typing the margin clears that mark.
    w->champ(cle::nb_cordes)->setFocus();
    w->colore_controles(w->champ(cle::nb_cordes), frm_positfrettes::couleur_jaune(), true);
    tape(*w, cle::marge, QStringLiteral("5"));
    // 36 + 2 × 5 = 46; afterwards only the two widths are marked as derived and every other field,
    // the margin included, is white.
    EXPECT_EQ(texte(*w, cle::largeur_sillet), QStringLiteral("46"));
    for (const QString& c : DefinitionTouche::cles()) {
        const bool derive = c == cle::largeur_sillet || c == cle::largeur_frette;
        EXPECT_EQ(fond(*w, c), derive ? frm_positfrettes::couleur_face_bouton() : frm_positfrettes::couleur_blanche())
            << c.toStdString();
    }

    tape(*w, cle::largeur_sillet, QStringLiteral("50"));
    // Typing the nut width works back: 50 − 2 × 5 = 40 between the outer strings, over 4 gaps
    // gives 10.
    EXPECT_EQ(texte(*w, cle::ecart_sillet), QStringLiteral("10"));
    EXPECT_EQ(texte(*w, cle::entraxe_sillet), QStringLiteral("40"));
    EXPECT_EQ(fond(*w, cle::largeur_sillet), frm_positfrettes::couleur_jaune());

    // A typed distance: fret number and width unknown until the next width computation.
    tape(*w, cle::distance_frette, QStringLiteral("300"));
    EXPECT_EQ(texte(*w, cle::frette_largeur), QStringLiteral("???"));
    EXPECT_EQ(texte(*w, cle::largeur_frette), QStringLiteral("???"));
    tape(*w, cle::diapason, QStringLiteral("650"));
    // A new scale length recomputes the width at the typed distance by linear spread: 50 + (72 −
    // 40) × 300 / 650, 72 being 4 gaps of 18 at the bridge; the fret number stays unknown.
    EXPECT_EQ(texte(*w, cle::largeur_frette), texte_derive(50 + (72 - 40) * 300.0 / 650));
    EXPECT_EQ(texte(*w, cle::frette_largeur), QStringLiteral("???"));
    // The width field cannot be typed over: it is computed again.
    tape(*w, cle::largeur_frette, QStringLiteral("1"));
    EXPECT_EQ(texte(*w, cle::largeur_frette), texte_derive(50 + (72 - 40) * 300.0 / 650));
}

TEST_F(FenetreFrettes, DivisionsParZeroGardentLeTexte)
{
    auto w = ouvre();
    tape(*w, cle::nb_cordes, QStringLiteral("1"));
    // One string has no gap, so the span at the nut becomes 0.
    EXPECT_EQ(texte(*w, cle::entraxe_sillet), QStringLiteral("0"));
    tape(*w, cle::entraxe_sillet, QStringLiteral("40"));
    EXPECT_EQ(texte(*w, cle::ecart_sillet), QStringLiteral("8.905"));   // 40 / 0: kept
    // 40 + 2 × 6 = 52.
    EXPECT_EQ(texte(*w, cle::largeur_sillet), QStringLiteral("52"));
    tape(*w, cle::entraxe_pont, QStringLiteral("70"));
    // The bridge gap would also be 70 / 0, so the default 18 stays.
    EXPECT_EQ(texte(*w, cle::ecart_pont), QStringLiteral("18"));
    tape(*w, cle::largeur_sillet, QStringLiteral("60"));
    // Working back from the width also divides by zero, so the gap keeps its text.
    EXPECT_EQ(texte(*w, cle::ecart_sillet), QStringLiteral("8.905"));

    // Reference fret below 1: the thickness column of the table is left blank.
    tape(*w, cle::frette_epaisseur, QStringLiteral("0"));
    QTest::mouseClick(dessin(*w), Qt::LeftButton);
    const QImage im = dessin(*w)->image();
    int encre = 0;
    // Counts dark pixels right of 5500 twips and below the top 40 pixels, where the thickness
    // column of the table is drawn.
    for (int y = 40; y < im.height(); ++y)
        for (int x = 5500 / 15; x < im.width(); ++x)
            encre += qGray(im.pixel(x, y)) < 128;
    EXPECT_EQ(encre, 0);
    // ...and present again with a valid reference.
    tape(*w, cle::frette_epaisseur, QStringLiteral("12"));
    const QImage im2 = dessin(*w)->image();
    encre = 0;
    for (int y = 40; y < im2.height(); ++y)
        for (int x = 5500 / 15; x < im2.width(); ++x)
            encre += qGray(im2.pixel(x, y)) < 128;
    EXPECT_GT(encre, 100);

    // A divisor of 0: every fret at the nut, the fingerboard has no length and is not drawn.
    const float echelle = w->echelle();
    tape(*w, cle::diviseur, QStringLiteral("0"));
    const QImage im3 = dessin(*w)->image();
    int brun = 0;
    // No brown pixel anywhere once the fingerboard has no length.
    for (int y = 0; y < im3.height(); ++y)
        for (int x = 0; x < im3.width(); ++x)
            brun += (im3.pixel(x, y) & 0xFFFFFF) == 0x804000;
    EXPECT_EQ(brun, 0);
    EXPECT_EQ(w->echelle(), echelle);   // the last usable scale is kept
}

TEST_F(FenetreFrettes, SaisiesAbsurdesPartout)
{
    auto w = ouvre();
    // Each of the 8 values goes into each field, with a click after each so the window recomputes
    // and redraws; setText skips the keyboard but still changes the text.
    for (const char* v : {"abc", "", "-5", "0", "1e308", "10000", "-1e308", "0,5"})
        for (const QString& c : DefinitionTouche::cles()) {
            w->champ(c)->setFocus();
            w->champ(c)->setText(QString::fromLatin1(v));
            QTest::mouseClick(dessin(*w), Qt::LeftButton);
        }
    QTest::mouseClick(dessin(*w), Qt::LeftButton);
    // After all of them no update is still running and the window is still shown.
    EXPECT_FALSE(w->maj_en_cours());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FenetreFrettes, RedimensionnementRedessine)
{
    auto w = ouvre();
    w->resize(1300, 900);
    // qWait(0) lets the resize and repaint events be handled.
    QTest::qWait(0);
    ZoneDessin* z = dessin(*w);
    // The drawing reaches the window's right edge, keeps equal margins above and below, and its
    // image is rebuilt at the new size.
    EXPECT_EQ(z->x() + z->width(), w->width());
    EXPECT_EQ(z->height(), w->height() - 2 * z->y());
    EXPECT_EQ(z->image().size(), z->size());
    // The default definition draws 24 frets.
    EXPECT_EQ(lignes_de_frettes(z->image()), 24);
}

TEST_F(FenetreFrettes, SchemaSOuvreEtSeFerme)
{
    auto w = ouvre();
    auto* bouton = w->findChild<QPushButton*>(QStringLiteral("Command3"));
    QTest::mouseClick(bouton, Qt::LeftButton);
    // The schema window is made by the first click and is a child of the calculator.
    schema* s = w->fenetre_schema();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Schéma"));
    EXPECT_EQ(s->parentWidget(), w.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    int brun = 0;
    const QImage im = s->dessin()->image();
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            brun += (im.pixel(x, y) & 0xFFFFFF) == 0x804000;
    // More than 1000 brown pixels show the neck was drawn.
    EXPECT_GT(brun, 1000);
    // The same button hides, then shows again, the same schema window.
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_FALSE(s->isVisible());
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_TRUE(s->isVisible());
    auto* fermer = s->findChild<QPushButton*>(QStringLiteral("CancelButton"));
    ASSERT_NE(fermer, nullptr);
    EXPECT_EQ(fermer->text(), QStringLiteral("Fermer"));
    QTest::mouseClick(fermer, Qt::LeftButton);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(FenetreFrettes, OutilDuMenu)
{
    // The neck tools must be registered before outil can find men_calcmanches.
    enregistre_outils_neck();
    const OuvreOutil o = outil(QStringLiteral("men_calcmanches"));
    ASSERT_TRUE(bool(o));
    QWidget ecran;
    // Called twice, the tool still opens a single window.
    o(&ecran);
    o(&ecran);
    const auto fenetres = ecran.findChildren<frm_positfrettes*>();
    ASSERT_EQ(fenetres.size(), 1);
    EXPECT_TRUE(fenetres.first()->isVisible());
    EXPECT_TRUE(fenetres.first()->isWindow());
    QTest::mouseClick(fenetres.first()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // Closing only schedules the window's deletion; running the deferred delete events removes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ecran.findChildren<frm_positfrettes*>().isEmpty());
}
