// The calculator's layout on a 1366 × 768 screen: every label, field and button inside the
// window, none over another, every label's text whole. Run once as is and once with
// QT_SCALE_FACTOR=1.25 (see CMakeLists.txt).
#include "dialogues_test.h"
#include "frm_positfrettes.h"
#include "outils_test.h"
#include "zone_dessin.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace kvn;

namespace {
QRect dans_la_fenetre(const QWidget* fenetre, const QWidget* w) { return QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size()); }

// The part of `w` that shows: clipped by every ancestor up to the window.
QRect visible(const QWidget* fenetre, const QWidget* w)
{
    QRect r = dans_la_fenetre(fenetre, w);
    for (const QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
        r &= dans_la_fenetre(fenetre, p);
    return r & fenetre->rect();
}
} // namespace

TEST(DispositionFrettes, RienNeSeChevaucheSurUnEcranDe1366x768)
{
    test::DossierAppliTemporaire tmp;
    test::DialoguesTest dialogues;
    frm_positfrettes w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The screen less a task bar and the title bar, in the window's own pixels.
    const qreal echelle = w.devicePixelRatioF();
    const QSize ecran(int(std::floor(1366 / echelle)), int(std::floor((768 - 70) / echelle)));
    w.resize(ecran);
    QTRY_COMPARE(w.size(), ecran);

    QList<QWidget*> elements;
    for (QWidget* e : w.findChildren<QWidget*>())
        if (e->isVisible() && (qobject_cast<QLabel*>(e) || qobject_cast<QLineEdit*>(e) || qobject_cast<QAbstractButton*>(e) ||
                               qobject_cast<QComboBox*>(e) || qobject_cast<ZoneDessin*>(e)))
            elements << e;
    ASSERT_GT(elements.size(), 60);
    for (QWidget* e : elements) {
        const std::string nom = (e->objectName() + u' ' + (qobject_cast<QLabel*>(e) ? qobject_cast<QLabel*>(e)->text() : QString())).toStdString();
        if (e->parentWidget() && qobject_cast<QComboBox*>(e->parentWidget()))
            continue;   // the combo box's own line edit
        EXPECT_EQ(visible(&w, e), dans_la_fenetre(&w, e)) << nom << " is cut";
        if (auto* l = qobject_cast<QLabel*>(e)) {
            if (l->wordWrap()) {
                EXPECT_LE(l->heightForWidth(l->width()), l->height()) << nom;
            } else {
                EXPECT_LE(l->minimumSizeHint().width(), l->width()) << nom;
            }
        }
        if (auto* b = qobject_cast<QAbstractButton*>(e)) {
            EXPECT_LE(b->sizeHint().width(), b->width()) << nom;
        }
        for (QWidget* autre : elements) {
            if (autre == e || autre->isAncestorOf(e) || e->isAncestorOf(autre) || qobject_cast<QComboBox*>(autre->parentWidget()))
                continue;
            EXPECT_FALSE(dans_la_fenetre(&w, e).intersects(dans_la_fenetre(&w, autre)))
                << nom << " over " << autre->objectName().toStdString() << " "
                << (qobject_cast<QLabel*>(autre) ? qobject_cast<QLabel*>(autre)->text().toStdString() : std::string());
        }
    }
    // The drawing keeps a usable size beside the fields.
    auto* dessin = w.findChild<ZoneDessin*>(QStringLiteral("Picture1"));
    EXPECT_GE(dessin->width(), 200);
    EXPECT_GE(dessin->height(), 300);
}
