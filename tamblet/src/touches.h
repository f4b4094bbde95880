// Key, button and shift codes of the control's events.
#pragma once
#include <QKeyEvent>
#include <QMouseEvent>

namespace tamblet {

// The key code of the events: 13 Enter, 27 Escape, 65-90 letters, 48-57 digits, 37-40
// arrows, 112-123 F1-F12...; 0 for a key without a code.
qint16 code_touche(const QKeyEvent& e);
// Shift 1, Control 2, Alt 4.
qint16 etat_majuscule(Qt::KeyboardModifiers m);
// Left 1, right 2, middle 4.
qint16 code_boutons(Qt::MouseButtons b);

}
