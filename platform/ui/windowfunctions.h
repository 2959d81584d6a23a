#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ui::winapi {

// The run time's window functions over the window directory in force
// (Services::current().windows()): the top-level windows of this process,
// of the stand-in hosts and of the user's other processes of this project.

inline constexpr int kMaxWindowText = 255;  // GetWindowTextA's buffer

inline constexpr qint32 HWND_TOP = 0;
inline constexpr qint32 HWND_TOPMOST = -1;
inline constexpr qint32 HWND_NOTOPMOST = -2;
inline constexpr quint32 SWP_NOSIZE = 0x1;
inline constexpr quint32 SWP_NOMOVE = 0x2;
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;
inline constexpr int GW_HWNDFIRST = 0;
inline constexpr int GW_HWNDNEXT = 2;

// Calls proc with each top-level window, front first, until it answers false.
void EnumWindows(const std::function<bool(qint32 hwnd)>& proc);
// A window's title, at most kMaxWindowText characters; "" for unknown windows.
QString GetWindowTextA(qint32 hwnd);
QString GetClassNameA(qint32 hwnd);
// The first window with that class and title (case aside); an empty text
// matches any. 0 when none.
qint32 FindWindowA(const QString& className, const QString& title);
// GW_HWNDFIRST: the front window (hwnd is any window); GW_HWNDNEXT: the one
// after hwnd. 0 at the end, for unknown windows and other commands.
qint32 GetWindow(qint32 hwnd, int command);
// The process that shows the window; 0 for unknown windows.
qint64 GetWindowThreadProcessId(qint32 hwnd);
bool IsWindow(qint32 hwnd);

// The z-order only (the callers pass SWP_NOMOVE | SWP_NOSIZE): HWND_TOPMOST,
// HWND_NOTOPMOST, HWND_TOP or the window to go behind. False when the window
// is unknown or its process does not answer.
bool SetWindowPos(qint32 hwnd, qint32 insertAfter, int x, int y, int cx, int cy, quint32 flags);
bool SetForegroundWindow(qint32 hwnd);
// SW_HIDE hides, any other command shows; answers whether it was visible.
bool ShowWindow(qint32 hwnd, int command);
bool IsWindowVisible(qint32 hwnd);
// Answers whether the window was disabled before.
bool EnableWindow(qint32 hwnd, bool enable);
bool IsWindowEnabled(qint32 hwnd);

}  // namespace ui::winapi
