/*
 * Forwards by-handle window calls to the window directory that Services has in force, looked up
 * anew for each call. Nothing is kept here in between, so two calls in a row can see different
 * windows. The queries turn a handle the directory does not know into 0, an empty text or false.
 */
#include "ui/windowfunctions.h"

#include "ui/services.h"

namespace ui::winapi {
namespace {
WindowDirectory& directory() { return Services::current().windows(); }
}  // namespace

void EnumWindows(const std::function<bool(qint32)>& proc) {
    directory().forEachTopLevelWindow([&](const WindowInfo& w) { return proc(w.hwnd); });
}

QString GetWindowTextA(qint32 hwnd) { return directory().windowTitle(hwnd).left(kMaxWindowText); }

QString GetClassNameA(qint32 hwnd) {
    const std::optional<WindowInfo> w = directory().window(hwnd);
    return w ? w->className : QString();
}

qint32 FindWindowA(const QString& className, const QString& title) { return directory().findWindow(className, title); }

qint32 GetWindow(qint32 hwnd, int command) {
    const QList<WindowInfo> windows = directory().topLevelWindows();
    if (command == GW_HWNDFIRST)
        return windows.isEmpty() ? 0 : windows.front().hwnd;
    if (command != GW_HWNDNEXT)
        return 0;
    // The walk stops one short of the end because the last window has no successor. With handles
    // 5, 8, 9, the one after 8 is 9, and 9 itself falls through to 0.
    for (qsizetype i = 0; i + 1 < windows.size(); ++i)
        if (windows[i].hwnd == hwnd)
            return windows[i + 1].hwnd;
    return 0;
}

qint64 GetWindowThreadProcessId(qint32 hwnd) {
    const std::optional<WindowInfo> w = directory().window(hwnd);
    return w ? w->process : 0;
}

bool IsWindow(qint32 hwnd) { return directory().window(hwnd).has_value(); }

bool SetWindowPos(qint32 hwnd, qint32 insertAfter, int, int, int, int, quint32) {
    return directory().setZOrder(hwnd, insertAfter);
}

bool SetForegroundWindow(qint32 hwnd) { return directory().setForeground(hwnd); }

bool ShowWindow(qint32 hwnd, int command) {
    // Read before the change, since the answer is the earlier state.
    const bool wasVisible = IsWindowVisible(hwnd);
    directory().showWindow(hwnd, command != SW_HIDE);
    return wasVisible;
}

bool IsWindowVisible(qint32 hwnd) {
    const std::optional<WindowInfo> w = directory().window(hwnd);
    return w && w->visible;
}

bool EnableWindow(qint32 hwnd, bool enable) {
    const std::optional<WindowInfo> w = directory().window(hwnd);
    if (!w)
        return false;
    directory().enableWindow(hwnd, enable);
    // w is a copy taken before enableWindow, so this still tells the old state.
    return !w->enabled;
}

bool IsWindowEnabled(qint32 hwnd) {
    const std::optional<WindowInfo> w = directory().window(hwnd);
    return w && w->enabled;
}

}  // namespace ui::winapi
