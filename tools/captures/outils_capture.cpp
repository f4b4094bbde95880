/*
 * Takes the screenshots and drives the windows for the guide's capture program. Pictures go to the
 * folder set by fixe_dossier_sortie, and each name that is written is recorded for enregistrees.
 * sur_modal and sur_menu share sur_fenetre: a timer polls for the new modal dialog or pop-up while
 * the blocking trigger runs its own event loop, then hands that window to the callback and closes
 * it so the trigger returns. The mouse helpers send synthetic events straight to a widget, in that
 * widget's own pixels.
 */
#include "outils_capture.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace kvn::captures {

namespace {
// Function-local statics are the shared state: the output folder read by enregistre, and the list
// of successfully written names.
QString& dossier()
{
    static QString d;
    return d;
}
QStringList& noms()
{
    static QStringList l;
    return l;
}

// Waits until a widget of the kind `cherche` finds appears (other than the one present
// before), gives it delai_ms on screen, then hands it to pendant.
bool sur_fenetre(const std::function<QWidget*()>& cherche, const std::function<void(QWidget*)>& pendant,
                 const std::function<void()>& declenche, int delai_ms)
{
    // A window already open before the trigger is ignored; QPointer turns it to null if it is
    // destroyed meanwhile.
    const QPointer<QWidget> avant = cherche();
    bool vu = false;
    QElapsedTimer depuis;
    QTimer minuterie;
    minuterie.setInterval(40);
    // This fires inside the nested event loop of declenche (exec of a dialog or menu), every 40
    // ms.
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        QWidget* w = cherche();
        if (!w || w == avant)
            return;
        // The first sighting only starts the clock, so with delai_ms 300 pendant runs at the first
        // tick at least 300 ms later.
        if (!depuis.isValid()) {
            depuis.start();
            return;
        }
        if (depuis.elapsed() < delai_ms)
            return;
        // Stopping before pendant keeps its own attend calls from re-entering this callback.
        minuterie.stop();
        vu = true;
        // pendant may accept or delete the window; only a still existing, visible one is closed,
        // which ends exec.
        const QPointer<QWidget> garde = w;
        pendant(w);
        if (garde && garde->isVisible())
            garde->close();
    });
    minuterie.start();
    declenche();
    // Reached once declenche returns; vu stays false if no new window ever appeared.
    minuterie.stop();
    return vu;
}

void souris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons boutons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

void fixe_dossier_sortie(const QString& d)
{
    dossier() = d;
    QDir().mkpath(d);
}

bool enregistre(const QImage& image, const QString& nom)
{
    const QString chemin = QDir(dossier()).filePath(nom);
    // RGB888 drops any alpha channel.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB888);
    // Quality 0: the strongest PNG compression.
    if (opaque.isNull() || !opaque.save(chemin, "PNG", 0)) {
        std::fprintf(stderr, "kvn_captures : impossible d'écrire %s\n", qPrintable(chemin));
        return false;
    }
    // Only successful writes are recorded; main checks them against the expected list.
    noms() << nom;
    std::printf("%s (%dx%d)\n", qPrintable(nom), image.width(), image.height());
    std::fflush(stdout);
    return true;
}

const QStringList& enregistrees() { return noms(); }

void attend(int ms)
{
    QElapsedTimer t;
    t.start();
    // The loop body runs at least once, even for ms 0.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents();
    } while (t.elapsed() < ms);
}

void montre(QWidget* fenetre)
{
    fenetre->show();
    fenetre->raise();
    (void)QTest::qWaitForWindowExposed(fenetre, 2000);
    // Some windows finish their set-up when they become active (lists of fonts...).
    fenetre->activateWindow();
    (void)QTest::qWaitForWindowActive(fenetre, 1000);
    attend(150);
}

QImage image_de(QWidget* w)
{
    if (!w)
        return {};
    QApplication::sendPostedEvents();
    return w->grab().toImage();
}

QPoint position_relative(const QWidget* fenetre, const QWidget* reference)
{
    return fenetre->mapToGlobal(QPoint(0, 0)) - reference->mapToGlobal(QPoint(0, 0));
}

QImage superpose(const QImage& fond, const QImage& dessus, QPoint position)
{
    // RGB32 gives QPainter a paintable copy.
    QImage r = fond.convertToFormat(QImage::Format_RGB32);
    if (dessus.isNull())
        return r;
    // Keeps the overlay inside the background: with fond 900 wide, dessus 300 and x 700, x becomes
    // 600; an overlay wider than fond goes to 0.
    const int x = std::clamp(position.x(), 0, std::max(0, r.width() - dessus.width()));
    const int y = std::clamp(position.y(), 0, std::max(0, r.height() - dessus.height()));
    QPainter p(&r);
    // A soft shadow, then the window and its outline.
    p.fillRect(QRect(x + 4, y + 4, dessus.width(), dessus.height()), QColor(0, 0, 0, 70));
    p.drawImage(x, y, dessus);
    p.setPen(QColor(60, 60, 60));
    p.drawRect(QRect(x, y, dessus.width() - 1, dessus.height() - 1));
    return r;
}

bool sur_modal(const std::function<void(QWidget*)>& pendant, const std::function<void()>& declenche, int delai_ms)
{
    return sur_fenetre([] { return QApplication::activeModalWidget(); }, pendant, declenche, delai_ms);
}

bool sur_menu(const std::function<void(QWidget*)>& pendant, const std::function<void()>& declenche, int delai_ms)
{
    return sur_fenetre([] { return QApplication::activePopupWidget(); }, pendant, declenche, delai_ms);
}

void presse(QWidget* w, QPoint p, Qt::MouseButton bouton) { souris(w, QEvent::MouseButtonPress, p, bouton, bouton); }

void deplace(QWidget* w, QPoint p, Qt::MouseButtons boutons)
{
    souris(w, QEvent::MouseMove, p, Qt::NoButton, boutons);
}

void relache(QWidget* w, QPoint p, Qt::MouseButton bouton)
{
    souris(w, QEvent::MouseButtonRelease, p, bouton, Qt::NoButton);
}

void glisse(QWidget* w, QPoint de, QPoint a)
{
    presse(w, de);
    // Four intermediate moves, the last exactly on a, so drag handlers see motion with the button
    // held.
    for (int i = 1; i <= 4; ++i)
        deplace(w, de + (a - de) * i / 4, Qt::LeftButton);
    relache(w, a);
    attend(30);
}

void menu_contextuel(QWidget* w)
{
    const QPoint p = w->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
}

} // namespace kvn::captures
