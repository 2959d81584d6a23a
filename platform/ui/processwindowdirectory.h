#pragma once

#include "ui/windowdirectory.h"

namespace ui {

// The property of a top-level widget that names its window class, for a program whose window
// class is not a C++ name ("JWinproj-WhimperMainClass"); without it the widget's class name is.
inline constexpr char kWindowClassProperty[] = "vlWindowClass";

// The window directory of this process: its real top-level widgets (forms
// that are loaded, other windows once created) and the windows hosts register.
// Restacking and bringing to the front go through the stacking service in
// force (Services::current()).
class ProcessWindowDirectory final : public WindowDirectory {
public:
    ProcessWindowDirectory() = default;
    ~ProcessWindowDirectory() override;
    ProcessWindowDirectory(const ProcessWindowDirectory&) = delete;
    ProcessWindowDirectory& operator=(const ProcessWindowDirectory&) = delete;

    QList<WindowInfo> topLevelWindows() const override;
    qint32 registerHostWindow(const QString& className, const QString& title, bool visible = true) override;
    void setHostWindowTitle(qint32 hwnd, const QString& title) override;
    void unregisterHostWindow(qint32 hwnd) override;

    bool showWindow(qint32 hwnd, bool visible) override;
    bool enableWindow(qint32 hwnd, bool enabled) override;
    bool setForeground(qint32 hwnd) override;
    bool setZOrder(qint32 hwnd, qint32 insertAfter) override;

private:
    WindowInfo* hosted(qint32 hwnd);

    QList<WindowInfo> m_hosted;
};

}  // namespace ui
