/*
 * Small helpers used by every screen. They move a window with the mouse, centre it on its screen,
 * open a path or address with the desktop, and show the wait pointer while a Sablier lives.
 */
#include "fenetres.h"
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace kvn {

void drag_fenetre(QWidget* fenetre)
{
    if (!fenetre)
        return;
    // Any widget still grabbing the mouse lets it go first, so the move started next gets the
    // pointer.
    if (QWidget* souris = QWidget::mouseGrabber())
        souris->releaseMouse();
    // A window with no native handle yet is not moved.
    if (QWindow* w = fenetre->window()->windowHandle())
        w->startSystemMove();
}

void centre_fenetre(QWidget* fenetre)
{
    if (!fenetre)
        return;
    // A window not yet on a screen is centred on the primary one.
    QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect zone = ecran->availableGeometry();
    const QSize taille = fenetre->frameGeometry().size();
    // Example: available area 1920×1040 at (0,0) and a frame of 800×600 give move(560, 220).
    fenetre->move(zone.left() + (zone.width() - taille.width()) / 2, zone.top() + (zone.height() - taille.height()) / 2);
}

bool ouvre_lien(QWidget*, const QString& cible, int)
{
    if (cible.isEmpty())
        return false;
    // A target with "://" or starting with "mailto:" is used as an address. Anything else is a
    // file path, made absolute from the current folder.
    const QUrl url = cible.contains(QStringLiteral("://")) || cible.startsWith(QStringLiteral("mailto:"))
                         ? QUrl(cible)
                         : QUrl::fromLocalFile(QFileInfo(cible).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

// Override cursors stack, so nested Sabliers each push one and their destructors pop them in turn.
Sablier::Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Sablier::~Sablier() { QApplication::restoreOverrideCursor(); }

}
