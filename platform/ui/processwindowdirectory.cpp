#include "ui/processwindowdirectory.h"

#include "ui/form.h"
#include "ui/windowhandles.h"

#include <QApplication>
#include <QWidget>

namespace ui {
namespace {
bool counts(const QWidget* w) {
    if (!w->isWindow() || w->windowType() == Qt::Desktop)
        return false;
    if (auto* form = qobject_cast<const Form*>(w))
        return form->isLoaded() || w->testAttribute(Qt::WA_WState_Created);
    return w->testAttribute(Qt::WA_WState_Created);
}

WindowInfo infoOf(QWidget* w) {
    return WindowInfo{WindowHandles::handleOf(w), w->windowTitle(), QString::fromLatin1(w->metaObject()->className()),
                      w->isVisible(), false};
}
}  // namespace

ProcessWindowDirectory::~ProcessWindowDirectory() {
    for (const WindowInfo& w : m_hosted)
        WindowHandles::release(w.hwnd);
}

QList<WindowInfo> ProcessWindowDirectory::topLevelWindows() const {
    QList<WindowInfo> result;
    QWidget* active = QApplication::activeWindow();
    if (active && counts(active))
        result << infoOf(active);
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all)
        if (w != active && counts(w))
            result << infoOf(w);
    result << m_hosted;
    return result;
}

qint32 ProcessWindowDirectory::registerHostWindow(const QString& className, const QString& title, bool visible) {
    const qint32 hwnd = WindowHandles::allocate();
    m_hosted << WindowInfo{hwnd, title, className, visible, true};
    return hwnd;
}

void ProcessWindowDirectory::setHostWindowTitle(qint32 hwnd, const QString& title) {
    for (WindowInfo& w : m_hosted)
        if (w.hwnd == hwnd)
            w.title = title;
}

void ProcessWindowDirectory::unregisterHostWindow(qint32 hwnd) {
    for (qsizetype i = 0; i < m_hosted.size(); ++i) {
        if (m_hosted[i].hwnd == hwnd) {
            m_hosted.removeAt(i);
            WindowHandles::release(hwnd);
            return;
        }
    }
}

}  // namespace ui
