// Window helpers shared by every screen.
#pragma once
#include <QString>

class QWidget;

namespace kvn {
// Lets the window manager move the window with the mouse until the button goes up
// (called from the mouse-press handlers of borderless dialogs).
void drag_fenetre(QWidget* fenetre);
// Centres the window on its screen.
void centre_fenetre(QWidget* fenetre);
// Opens a document or web address with the desktop's default handler.
bool ouvre_lien(QWidget* proprietaire, const QString& cible, int mode_affichage = 1);
// The "wait" pointer for the life of the object.
class Sablier {
public:
    Sablier();
    ~Sablier();
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};
}
