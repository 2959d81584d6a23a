#pragma once

#include "ui/windowdirectory.h"

namespace ui {

// The window directory of this process: its real top-level widgets (forms
// that are loaded, other windows once created) and the windows hosts register.
class ProcessWindowDirectory final : public WindowDirectory {
public:
    ProcessWindowDirectory() = default;
    ~ProcessWindowDirectory() override;

    QList<WindowInfo> topLevelWindows() const override;
    qint32 registerHostWindow(const QString& className, const QString& title, bool visible = true) override;
    void setHostWindowTitle(qint32 hwnd, const QString& title) override;
    void unregisterHostWindow(qint32 hwnd) override;

private:
    QList<WindowInfo> m_hosted;
};

}  // namespace ui
