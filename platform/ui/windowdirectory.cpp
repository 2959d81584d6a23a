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

QString WindowDirectory::windowTitle(qint32 hwnd) const {
    for (const WindowInfo& w : topLevelWindows())
        if (w.hwnd == hwnd)
            return w.title;
    return QString();
}

}  // namespace ui
