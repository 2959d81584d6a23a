#include "ui/windowdirectory.h"

namespace ui {

qint32 WindowDirectory::findWindow(const QString& className, const QString& title) const {
    qint32 found = 0;
    forEachTopLevelWindow([&](const WindowInfo& w) {
        if (!className.isEmpty() && w.className.compare(className, Qt::CaseInsensitive) != 0)
            return true;
        if (!title.isEmpty() && w.title.compare(title, Qt::CaseInsensitive) != 0)
            return true;
        found = w.hwnd;
        return false;
    });
    return found;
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
    std::optional<WindowInfo> found;
    if (hwnd == 0)
        return found;
    forEachTopLevelWindow([&](const WindowInfo& w) {
        if (w.hwnd == hwnd)
            found = w;
        return !found;
    });
    return found;
}

}  // namespace ui
