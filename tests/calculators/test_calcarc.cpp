/*
 * Exercises the arc-radius dialog calcarc through a fake SourceArc that supplies zoom and scale
 * and counts how many times the arc mode ends. Most tests build the dialog shown and active
 * through Ouvert. They then drive it with mouse clicks, key strokes or direct calls to
 * point_clique and calcrayon. They check the six coordinate fields, the instruction text and its
 * signal, the field colours and the result field. Closing is checked on a dialog built by hand, so
 * that its deletion can be observed through a QPointer.
 */
#include "calcarc.h"
#include "creation_controle.h"
#include "outils_test.h"
#include "cercle_trois_points.h"
#include "source_arc.h"
#include "zone_dessin.h"
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kvn;

namespace {
// The fields are public so a test can change zoom or scale between two computations; fins counts
// calls to fin_mode_arc, one per close in FermerTermineLeModeArc.
struct SourceFactice : SourceArc {
    double zoom = 1;
    // The expected results divide radii in twips by this value: a radius of 5670 twips at zoom 1
    // shows as 10.
    double echelle = 567;
    int fins = 0;
    double facteur_zoom() const override { return zoom; }
    double echelle_cm() const override { return echelle; }
    void fin_mode_arc() override { ++fins; }
};

// Each text is compared both with instruction() and with the argument of the instruction_changee
// signal.
const QString k_premier = QStringLiteral("Cliquer sur le premier point de l'arc à mesurer");
const QString k_deuxieme = QStringLiteral("Cliquer sur le deuxieme point(centre de l'arc).");
const QString k_troisieme = QStringLiteral("Cliquer sur le troisieme point de l'arc à mesurer.");

// Reads point 0 X, point 0 Y, point 1 X and so on, so entry 2k is the X of point k and entry 2k+1
// its Y; expected lists below use this order.
QStringList textes(calcarc& d)
{
    QStringList t;
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 2; ++i)
            t << d.champ_point(p, i)->text();
    return t;
}

// The dialog shown and active, as the user finds it after "Calculer arc".
struct Ouvert {
    SourceFactice source;
    // A QPointer becomes null if the dialog deletes itself, so the destructor's delete is then a
    // no-op instead of a double delete.
    QPointer<calcarc> d = new calcarc(&source);
    Ouvert()
    {
        d->show();
        d->activateWindow();
        // First activation sets the focus and the first instruction, which
        // ControlesEtPremiereActivation checks, so the window must really be active first.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    }
    ~Ouvert() { delete d; }
};
} // namespace

TEST(Calcarc, ControlesEtPremiereActivation)
{
    Ouvert o;
    calcarc& d = *o.d;
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    for (auto [nom, texte] : {std::pair{"Label2", "Premier point"}, {"Label4", "Deuxieme point"},
                              {"Label3", "Troisième point"}, {"Label6", "X"}, {"Label7", "Y"},
                              {"Label5", "Rayon calculé = "}})
        EXPECT_EQ(d.findChild<QLabel*>(QString::fromLatin1(nom))->text(), QString::fromUtf8(texte)) << nom;
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Calculer"));
    QWidget* fermer = d.findChild<QWidget*>(QStringLiteral("cancelbutton"));
    ASSERT_NE(fermer, nullptr);
    // The class name tells the library's raised button apart from a plain QPushButton.
    EXPECT_STREQ(fermer->metaObject()->className(), "tamblet::Tamblet");   // the raised button of the library
    EXPECT_EQ(legende_controle(fermer), QStringLiteral("Fermer la fenêtre"));
    // Two line edits share the name txtmilieu, so the fields are told apart by their Index
    // property, checked here on point 1's Y.
    EXPECT_EQ(d.findChildren<QLineEdit*>(QStringLiteral("txtmilieu")).size(), 2);
    EXPECT_EQ(d.champ_point(1, 1)->property("Index").toInt(), 1);

    // First activation: focus on the first point, its instruction, the skin painted.
    EXPECT_EQ(d.focusWidget(), d.champ_point(0, 0));
    EXPECT_EQ(d.instruction(), k_premier);
    ZoneDessin* titre = d.findChild<ZoneDessin*>(QStringLiteral("Picture1"));
    ASSERT_NE(titre, nullptr);
    const QImage& im = titre->image();
    EXPECT_GT(qGray(im.pixel(im.width() / 2, 0)), 240);                      // raised top edge
    int sombres = 0;   // the title's letters in the middle of the band
    // Counts dark pixels (gray below 80) along the middle row of the band's middle third; more
    // than 3 means title letters were painted.
    for (int x = im.width() / 3; x < 2 * im.width() / 3; ++x)
        sombres += qGray(im.pixel(x, im.height() / 2)) < 80;
    EXPECT_GT(sombres, 3);
    const QImage fond = d.grab().toImage();
    // Light left edge and dark right edge give the raised frame look.
    EXPECT_GT(qGray(fond.pixel(0, fond.height() / 2)), 240);                 // left edge line
    EXPECT_LT(qGray(fond.pixel(fond.width() - 1, fond.height() / 2)), 20);   // right edge line
}

TEST(Calcarc, FocusEtCouleurs)
{
    Ouvert o;
    calcarc& d = *o.d;
    QSignalSpy instructions(&d, &calcarc::instruction_changee);
    const QColor jaune(255, 255, 0), blanc(255, 255, 255);
    struct Cas {
        int point, index;
        QString instruction;
    };
    // The cases click point 1's Y, point 2's X and point 0's Y. The colour follows the point, not
    // the coordinate: both fields of the clicked point turn yellow and the rest stay white.
    const Cas cas[] = {{1, 1, k_deuxieme}, {2, 0, k_troisieme}, {0, 1, k_premier}};
    for (const Cas& c : cas) {
        QTest::mouseClick(d.champ_point(c.point, c.index), Qt::LeftButton);
        EXPECT_EQ(d.instruction(), c.instruction);
        // ASSERT stops the case before takeLast could run on an empty spy.
        ASSERT_FALSE(instructions.isEmpty());
        EXPECT_EQ(instructions.takeLast().at(0).toString(), c.instruction);
        for (int p = 0; p < 3; ++p)
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(d.champ_point(p, i)->palette().color(QPalette::Base), p == c.point ? jaune : blanc)
                    << c.point << " " << p << " " << i;
        EXPECT_EQ(d.txtresult()->palette().color(QPalette::Base), blanc);
    }
}

TEST(Calcarc, PointsCliquesEtRayon)
{
    Ouvert o;
    calcarc& d = *o.d;
    QSignalSpy instructions(&d, &calcarc::instruction_changee);
    // Three clicks fill the three points in turn; a fourth starts again at the first.
    d.point_clique(5670, 0);
    EXPECT_EQ(d.focusWidget(), d.champ_point(1, 0));
    EXPECT_EQ(d.instruction(), k_deuxieme);
    d.point_clique(0, 5670);
    EXPECT_EQ(d.focusWidget(), d.champ_point(2, 0));
    EXPECT_EQ(d.instruction(), k_troisieme);
    // The fraction is written with a decimal comma, as "0,5".
    d.point_clique(-5670, 0.5);
    EXPECT_EQ(d.focusWidget(), d.champ_point(0, 0));
    EXPECT_EQ(textes(d), (QStringList{"5670", "0", "0", "5670", "-5670", "0,5"}));
    // One signal per click, three in all.
    EXPECT_EQ(instructions.size(), 3);
    EXPECT_EQ(d.champ_point(0, 0)->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The fourth click overwrites the first point and wraps the focus again.
    d.point_clique(-5670, 0);
    EXPECT_EQ(textes(d).first(), QStringLiteral("-5670"));
    d.point_clique(0, 5670);
    d.point_clique(5670, 0);

    QPushButton* calculer = d.findChild<QPushButton*>(QStringLiteral("Command1"));
    // The points are now (-5670, 0), (0, 5670) and (5670, 0): a circle of radius 5670 around the
    // origin, and 5670 / 567 at zoom 1 gives 10.
    QTest::mouseClick(calculer, Qt::LeftButton);
    EXPECT_EQ(d.txtresult()->text(), QStringLiteral("10"));
    EXPECT_EQ(d.focusWidget(), d.champ_point(0, 0));
    // Zoom 200 %: the same view twips make half the radius.
    o.source.zoom = 2;
    // Called directly with zoom 2: 5670 / 2 / 567 gives 5.
    d.calcrayon();
    EXPECT_EQ(d.txtresult()->text(), QStringLiteral("5"));

    // Any change of a coordinate empties the result.
    QTest::keyClicks(d.champ_point(2, 1), QStringLiteral("1"));
    EXPECT_TRUE(d.txtresult()->text().isEmpty());

    // No point field has the focus: a click writes nothing.
    calculer->setFocus();
    const QStringList avant = textes(d);
    d.point_clique(1, 2);
    EXPECT_EQ(textes(d), avant);
}

TEST(Calcarc, PointsSansArcOuSansEchelle)
{
    Ouvert o;
    calcarc& d = *o.d;
    QPushButton* calculer = d.findChild<QPushButton*>(QStringLiteral("Command1"));
    struct Cas {
        QStringList points;
        double echelle;
        QString attendu;
    };
    const QString pas_d_arc = QStringLiteral("Les trois points ne définissent pas un arc de cercle.");
    // Empty fields give the same message as aligned points. (0,-3), (0,3), (-1,0) lie on the
    // circle of centre (4,0) and radius 5, and scale 1 shows 5. A scale of 0 gives the scale
    // message instead of a radius.
    const Cas cas[] = {
        {{"0", "0", "100", "100", "200", "200"}, 567, pas_d_arc},          // aligned
        {{"10", "20", "10", "20", "30", "5"}, 567, pas_d_arc},             // two equal points
        {{"", "", "", "", "", ""}, 567, pas_d_arc},                         // nothing typed
        {{"0", "-3", "0", "3", "-1", "0"}, 1, QStringLiteral("5")},        // same X first: still a radius
        {{"0", "10", "10", "0", "0", "-10"}, 0, k_message_echelle_nulle},
    };
    for (const Cas& c : cas) {
        // The scale is changed before the click because the expected result depends on the scale
        // at the time of the computation.
        o.source.echelle = c.echelle;
        for (int k = 0; k < 6; ++k)
            d.champ_point(k / 2, k % 2)->setText(c.points[k]);
        QTest::mouseClick(calculer, Qt::LeftButton);
        EXPECT_EQ(d.txtresult()->text(), c.attendu) << c.points.join(u' ').toStdString();
    }
}

TEST(Calcarc, FermerTermineLeModeArc)
{
    SourceFactice source;
    QPointer<calcarc> d = new calcarc(&source);
    d->show();
    test::clique(d->findChild<QWidget*>(QStringLiteral("cancelbutton")));
    EXPECT_EQ(source.fins, 1);
    // The deletion is posted as a deferred-delete event, so these events are flushed before
    // checking that the QPointer went null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());

    // Escape closes it the same way.
    d = new calcarc(&source);
    d->show();
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(source.fins, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}
