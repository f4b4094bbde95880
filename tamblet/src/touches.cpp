/*
 * Converts Qt key events, modifiers and mouse buttons into the small integer codes that the
 * control's events carry. Keypad keys are checked first, then letters, digits and function keys by
 * range, then a fixed lookup table; keys found nowhere give 0.
 */
#include "touches.h"

namespace tamblet {

namespace {
struct Correspondance { int qt; qint16 code; };
constexpr Correspondance k_touches[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
    {Qt::Key_Down, 40}, {Qt::Key_Print, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47}, {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};
} // namespace

qint16 code_touche(const QKeyEvent& e)
{
    const int k = e.key();
    // The keypad is tested first so that keypad 5 gives 101 and not the digit code 53.
    if (e.modifiers() & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return qint16(96 + (k - Qt::Key_0));          // numeric keypad digits
        switch (k) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return qint16(k);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return qint16(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return qint16(112 + (k - Qt::Key_F1));
    // Linear search; Tab and Backtab, Return and Enter share a code.
    for (const Correspondance& c : k_touches)
        if (c.qt == k)
            return c.code;
    return 0;
}

qint16 etat_majuscule(Qt::KeyboardModifiers m)
{
    // The flags combine: Shift with Alt gives 1 | 4 = 5.
    return qint16((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                  (m & Qt::AltModifier ? 4 : 0));
}

qint16 code_boutons(Qt::MouseButtons b)
{
    // Example: left and middle held together give 1 | 4 = 5.
    return qint16((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                  (b & Qt::MiddleButton ? 4 : 0));
}

} // namespace tamblet
