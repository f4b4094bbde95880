/*
 * Implements the Ecran helper for duplication tests. It replaces the duplication message and
 * text-prompt hooks with lambdas that record into messages and questions and answer with reponse.
 * It then opens a Form1 and resizes it until Frame1 has the requested size. Mouse helpers turn
 * twips positions into view pixels and send synthetic events to the view. The destructor deletes
 * the form and clears all three hooks.
 */
#include "aide_form1.h"
#include "invites_duplication.h"
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace aide {

Ecran::Ecran(QSize cadre)
{
    kvn::duplication::fixe_affiche_message([this](QWidget*, const QString& t) { messages << t; });
    kvn::duplication::fixe_demande_texte([this](QWidget*, const QString& q) {
        questions << q;
        return reponse;
    });
    form = new kvn::Form1;
    form->show();
    auto* frame = form->findChild<QFrame*>(QStringLiteral("Frame1"));
    // At most five tries. Each grows the form by the gap between the wanted and actual frame
    // sizes, then processEvents lets the layout apply it.
    for (int essai = 0; essai < 5 && frame->size() != cadre; ++essai) {
        form->resize(form->size() + cadre - frame->size());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(frame->size(), cadre);
}

Ecran::~Ecran()
{
    delete form.data();
    kvn::duplication::fixe_affiche_message(nullptr);
    kvn::duplication::fixe_demande_texte(nullptr);
    kvn::duplication::fixe_choisit_fichier(nullptr);
}

QPoint Ecran::px(double x, double y)
{
    const QPointF o = vue()->origine();
    // Subtracts the view origin, divides by 15 twips per pixel and rounds: origin + 150 maps to
    // pixel 10.
    return QPoint(int(std::lround((x - o.x()) / 15)), int(std::lround((y - o.y()) / 15)));
}

namespace {
void envoie(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons boutons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), b, boutons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

void Ecran::presse(double x, double y, Qt::MouseButton b) { envoie(vue(), QEvent::MouseButtonPress, px(x, y), b, b); }
void Ecran::deplace(double x, double y, Qt::MouseButtons boutons)
{
    envoie(vue(), QEvent::MouseMove, px(x, y), Qt::NoButton, boutons);
}
void Ecran::relache(double x, double y, Qt::MouseButton b) { envoie(vue(), QEvent::MouseButtonRelease, px(x, y), b, Qt::NoButton); }

void Ecran::glisse(double x1, double y1, double x2, double y2)
{
    presse(x1, y1);
    // The drag passes through the midpoint with the left button held before reaching the end.
    deplace((x1 + x2) / 2, (y1 + y2) / 2, Qt::LeftButton);
    deplace(x2, y2, Qt::LeftButton);
    relache(x2, y2);
}

QString Ecran::image(const QString& nom, int largeur, int hauteur)
{
    QImage im(largeur, hauteur, QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            im.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) / 16) % 2 ? 60 : 200));
    const QString chemin = dossier.filePath(nom);
    EXPECT_TRUE(im.save(chemin));
    return chemin;
}

void Ecran::choisit_menu(const char* action)
{
    auto* menu = form->findChild<QMenu*>(QStringLiteral("pop_vecteur"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->isVisible());
    auto* a = menu->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_TRUE(a);
    menu->setActiveAction(a);
    QTest::keyClick(menu, Qt::Key_Return);
}

void Ecran::repond_dialogue(const std::function<void(QWidget*)>& reponse_dialogue, const std::function<void()>& declenche)
{
    bool vu = false;
    // A zero timer runs at the next pass of an event loop, such as one run by a modal dialog that
    // declenche opens. vu stays false if no modal widget exists then.
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        vu = d != nullptr;
        if (d)
            reponse_dialogue(d);
    });
    declenche();
    EXPECT_TRUE(vu) << "no modal dialog";
}

} // namespace aide
