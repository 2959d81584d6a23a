#pragma once

#include <QList>
#include <QString>

namespace ui {

struct WindowInfo {
    qint32 hwnd = 0;
    QString title;
    QString className;
    bool visible = false;
    bool hosted = false;  // registered by a stand-in host, no widget here
};

// The top-level windows the run time's EnumWindows, FindWindow and
// GetWindowText see: this process's own top-level windows and the windows
// that stand-in hosts (the desktop application, the modellers, other
// programs) register with their titles.
class WindowDirectory {
public:
    virtual ~WindowDirectory() = default;

    // Front first as far as known: the active window, the other own windows,
    // then the hosted ones in registration order.
    virtual QList<WindowInfo> topLevelWindows() const = 0;

    virtual qint32 registerHostWindow(const QString& className, const QString& title, bool visible = true) = 0;
    virtual void setHostWindowTitle(qint32 hwnd, const QString& title) = 0;
    virtual void unregisterHostWindow(qint32 hwnd) = 0;

    // FindWindow: the first window whose class name and title equal the given
    // ones without regard to case; an empty text matches any. 0 when none.
    qint32 findWindow(const QString& className, const QString& title) const;
    // The title of a window; empty for unknown handles.
    QString windowTitle(qint32 hwnd) const;
};

}  // namespace ui
