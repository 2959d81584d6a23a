#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ui {

struct WindowInfo {
    qint32 hwnd = 0;
    QString title;
    QString className;
    bool visible = false;
    bool enabled = true;
    bool hosted = false;  // registered by a stand-in host, no widget here
    qint64 process = 0;   // the id of the process that shows it
};

// Where the z-order request of setZOrder puts a window.
enum : qint32 {
    kZOrderTopMost = -1,     // into the top-most band
    kZOrderNotTopMost = -2,  // out of it
    kZOrderTop = 0,          // the top of the ordinary windows
};                           // any other value: directly behind that window

// The top-level windows the run time's EnumWindows, FindWindow, GetWindow and
// GetWindowText see, and the window functions that act on them: this
// process's own top-level windows and the windows that stand-in hosts (the
// desktop application, the modellers, other programs) register with their
// titles, and in a directory shared by one user's processes, theirs.
class WindowDirectory {
public:
    virtual ~WindowDirectory() = default;

    // Front first as far as known: the active window, the other own windows,
    // the hosted ones in registration order, then other processes' windows.
    virtual QList<WindowInfo> topLevelWindows() const = 0;
    // The same windows in the same order, handed to `visit` until it answers false; a directory
    // may then leave the rest unread.
    virtual void forEachTopLevelWindow(const std::function<bool(const WindowInfo&)>& visit) const;

    virtual qint32 registerHostWindow(const QString& className, const QString& title, bool visible = true) = 0;
    virtual void setHostWindowTitle(qint32 hwnd, const QString& title) = 0;
    virtual void unregisterHostWindow(qint32 hwnd) = 0;

    // Shows or hides, enables or disables, brings to the front, or restacks
    // (kZOrder... or the window to go behind) a listed window. False when the
    // window is not listed or its process did not answer.
    virtual bool showWindow(qint32 hwnd, bool visible) = 0;
    virtual bool enableWindow(qint32 hwnd, bool enabled) = 0;
    virtual bool setForeground(qint32 hwnd) = 0;
    virtual bool setZOrder(qint32 hwnd, qint32 insertAfter) = 0;

    // FindWindow: the first window whose class name and title equal the given
    // ones without regard to case; an empty text matches any. 0 when none.
    qint32 findWindow(const QString& className, const QString& title) const;
    // The title of a window; empty for unknown handles.
    QString windowTitle(qint32 hwnd) const;
    virtual std::optional<WindowInfo> window(qint32 hwnd) const;
};

}  // namespace ui
