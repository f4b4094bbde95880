// What the screenshot program of the user's guide needs around the program's windows:
// saving window pictures, pictures of a dialog or menu over its window, answering the
// modal dialogs and menus that a step opens, and mouse gestures on drawing areas.
#pragma once
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kvn::captures {

// The folder where the pictures are written (created if needed).
void fixe_dossier_sortie(const QString& dossier);
// Writes image as <dossier>/<nom> in PNG, without transparency. False (and a message on
// stderr) when it cannot be written.
bool enregistre(const QImage& image, const QString& nom);
// The names written so far.
const QStringList& enregistrees();

// Lets pending events (layouts, paints, timers) run for about ms milliseconds.
void attend(int ms);
// A top-level window shown, laid out and painted.
void montre(QWidget* fenetre);
// The picture of a widget as it is drawn on screen (its client area).
QImage image_de(QWidget* w);
// The picture of fond with dessus drawn over it, its top-left corner at position (in
// fond's pixels, kept inside fond) and outlined, as a dialog or menu over its window.
QImage superpose(const QImage& fond, const QImage& dessus, QPoint position);
// The position of a top-level window relative to another one, in pixels.
QPoint position_relative(const QWidget* fenetre, const QWidget* reference);

// Runs declenche, which opens a modal dialog; once the dialog has been on screen for
// delai_ms, pendant receives it, and the dialog is then closed if it is still open.
// False when no modal dialog appeared (declenche has returned then).
bool sur_modal(const std::function<void(QWidget*)>& pendant, const std::function<void()>& declenche,
               int delai_ms = 300);
// The same for a pop-up menu opened by declenche with exec().
bool sur_menu(const std::function<void(QWidget*)>& pendant, const std::function<void()>& declenche,
              int delai_ms = 200);

// Mouse events on a widget, in its pixels.
void presse(QWidget* w, QPoint p, Qt::MouseButton bouton = Qt::LeftButton);
void deplace(QWidget* w, QPoint p, Qt::MouseButtons boutons = Qt::NoButton);
void relache(QWidget* w, QPoint p, Qt::MouseButton bouton = Qt::LeftButton);
// Press, a few moves with the left button down, release.
void glisse(QWidget* w, QPoint de, QPoint a);
// The right click that opens a widget's context menu.
void menu_contextuel(QWidget* w);

} // namespace kvn::captures
