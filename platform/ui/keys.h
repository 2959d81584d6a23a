#pragma once

#include <Qt>

class QKeyEvent;

namespace ui {

// Key codes and shift states as the run time's key events give them: the
// virtual-key codes (F1 112, Esc 27, Enter 13, ...) and the shift mask
// 1 Shift, 2 Ctrl, 4 Alt.
class Keys {
public:
    static constexpr int Back = 8;
    static constexpr int Tab = 9;
    static constexpr int Return = 13;
    static constexpr int Escape = 27;
    static constexpr int Space = 32;
    static constexpr int PageUp = 33;
    static constexpr int PageDown = 34;
    static constexpr int End = 35;
    static constexpr int Home = 36;
    static constexpr int Left = 37;
    static constexpr int Up = 38;
    static constexpr int Right = 39;
    static constexpr int Down = 40;
    static constexpr int Insert = 45;
    static constexpr int Delete = 46;
    static constexpr int F1 = 112;
    static constexpr int F2 = 113;
    static constexpr int F4 = 115;
    static constexpr int F5 = 116;

    static constexpr int ShiftMask = 1;
    static constexpr int CtrlMask = 2;
    static constexpr int AltMask = 4;

    // 0 for keys without a code of their own.
    static int keyCode(int qtKey);
    static int keyCode(const QKeyEvent& event);
    static int shiftState(Qt::KeyboardModifiers modifiers);

    // The Qt key of a key code (for tests that press keys by code).
    static int qtKey(int keyCode);
    static Qt::KeyboardModifiers modifiers(int shiftState);
};

}  // namespace ui
