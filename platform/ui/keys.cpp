/*
 * Translates between Qt keys and key codes, by offset for letters, digits and function keys and by
 * a table for the rest, and between Qt modifiers and the shift mask. The two key directions are
 * not exact inverses: Backtab and the keypad's Enter fold into Tab and Return, and the codes of
 * Shift, Ctrl and Alt do not convert back.
 */
#include "ui/keys.h"

#include <QKeyEvent>

namespace ui {

int Keys::keyCode(int qtKey) {
    // Both sides number the letters consecutively, so the offset carries over: Key_C is 2 past
    // Key_A and gives 65 + 2 = 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // F1 to F24 become 112 to 135; F5, for example, gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return Back;
    // Qt reports Shift+Tab as Backtab; both give 9, and only the shift state tells them apart.
    case Qt::Key_Tab: case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return Return;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    default: return 0;
    }
}

int Keys::keyCode(const QKeyEvent& event) { return keyCode(event.key()); }

int Keys::shiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    // The bits combine, so Shift with Alt gives 1 | 4 = 5; other modifiers, such as Meta or the
    // keypad flag, are dropped.
    if (modifiers & Qt::ShiftModifier) state |= ShiftMask;
    if (modifiers & Qt::ControlModifier) state |= CtrlMask;
    if (modifiers & Qt::AltModifier) state |= AltMask;
    return state;
}

int Keys::qtKey(int keyCode) {
    // Takes key codes, not characters: only upper-case letters match here, and a lower-case 'p',
    // being 112, comes out as F1.
    if (keyCode >= 'A' && keyCode <= 'Z') return Qt::Key_A + (keyCode - 'A');
    if (keyCode >= '0' && keyCode <= '9') return Qt::Key_0 + (keyCode - '0');
    if (keyCode >= F1 && keyCode < F1 + 24) return Qt::Key_F1 + (keyCode - F1);
    switch (keyCode) {
    case Back: return Qt::Key_Backspace;
    case Tab: return Qt::Key_Tab;
    case Return: return Qt::Key_Return;
    case Escape: return Qt::Key_Escape;
    case Space: return Qt::Key_Space;
    case PageUp: return Qt::Key_PageUp;
    case PageDown: return Qt::Key_PageDown;
    case End: return Qt::Key_End;
    case Home: return Qt::Key_Home;
    case Left: return Qt::Key_Left;
    case Up: return Qt::Key_Up;
    case Right: return Qt::Key_Right;
    case Down: return Qt::Key_Down;
    case Insert: return Qt::Key_Insert;
    case Delete: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

Qt::KeyboardModifiers Keys::modifiers(int shiftState) {
    Qt::KeyboardModifiers m;
    if (shiftState & ShiftMask) m |= Qt::ShiftModifier;
    if (shiftState & CtrlMask) m |= Qt::ControlModifier;
    if (shiftState & AltMask) m |= Qt::AltModifier;
    return m;
}

}  // namespace ui
