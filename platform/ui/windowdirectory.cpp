#include "ui/windowdirectory.h"

namespace ui {

qint32 WindowDirectory::findWindow(const QString& className, const QString& title) const {
    for (const WindowInfo& w : topLevelWindows()) {
        if (!className.isEmpty() && w.className.compare(className, Qt::CaseInsensitive) != 0)
            continue;
        if (!title.isEmpty() && w.title.compare(title, Qt::CaseInsensitive) != 0)
            continue;
        return w.hwnd;
    }
    return 0;
}

void WindowDirectory::forEachTopLevelWindow(const std::function<bool(const WindowInfo&)>& visit) const {
    for (const WindowInfo& w : topLevelWindows())
        if (!visit(w))
            return;
}

QString WindowDirectory::windowTitle(qint32 hwnd) const {
    const std::optional<WindowInfo> w = window(hwnd);
    return w ? w->title : QString();
}

std::optional<WindowInfo> WindowDirectory::window(qint32 hwnd) const {
    if (hwnd == 0)
        return std::nullopt;
    for (const WindowInfo& w : topLevelWindows())
        if (w.hwnd == hwnd)
            return w;
    return std::nullopt;
}

}  // namespace ui
