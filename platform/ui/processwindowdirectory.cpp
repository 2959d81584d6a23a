/*
 * Presents two sorts of window under one set of handles: real top-level widgets, found through
 * WindowHandles, and records in m_hosted for windows that hosts register. Widgets are read afresh
 * for each listing, while a hosted record holds its own title, visible and enabled state.
 * Operations accept a handle of either sort and return false when it names neither. Restacking is
 * handed to the current stacking service.
 */
#include "ui/processwindowdirectory.h"

#include "ui/form.h"
#include "ui/services.h"
#include "ui/windowhandles.h"

#include <QApplication>
#include <QWidget>

namespace ui {
namespace {
bool counts(const QWidget* w) {
    if (!w->isWindow() || w->windowType() == Qt::Desktop)
        return false;
    // Qt creates the native window late, and WA_WState_Created tells that it exists. A form counts
    // as soon as it is loaded, even before that.
    if (auto* form = qobject_cast<const Form*>(w))
        return form->isLoaded() || w->testAttribute(Qt::WA_WState_Created);
    return w->testAttribute(Qt::WA_WState_Created);
}

qint64 thisProcess() { return QCoreApplication::applicationPid(); }

// The window class a program gave its window (kWindowClassProperty), else the widget's class.
QString classOf(const QWidget* w) {
    const QVariant given = w->property(kWindowClassProperty);
    return given.isValid() ? given.toString() : QString::fromLatin1(w->metaObject()->className());
}

// The false marks a real widget; registerHostWindow stores true in the same place.
WindowInfo infoOf(QWidget* w) {
    return WindowInfo{WindowHandles::handleOf(w),
                      w->windowTitle(),
                      classOf(w),
                      w->isVisible(),
                      w->isEnabled(),
                      false,
                      thisProcess()};
}

// A listed top-level widget of this process.
QWidget* ownWindow(qint32 hwnd) {
    // A handle can also belong to a child control or a window not yet created; counts turns these
    // away, so callers act only on widgets that topLevelWindows would list.
    QWidget* w = WindowHandles::widget(hwnd);
    return w && counts(w) ? w : nullptr;
}
}  // namespace

// The handles of hosted windows were allocated by this object, so it gives them back; those of
// widgets are left alone.
ProcessWindowDirectory::~ProcessWindowDirectory() {
    for (const WindowInfo& w : m_hosted)
        WindowHandles::release(w.hwnd);
}

QList<WindowInfo> ProcessWindowDirectory::topLevelWindows() const {
    QList<WindowInfo> result;
    // Without a QApplication there are no widgets to ask about, and only the hosted windows are
    // listed.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QWidget* active = QApplication::activeWindow();
        // The active window goes first, and the loop below skips it so that it is not listed
        // twice.
        if (active && counts(active))
            result << infoOf(active);
        const QWidgetList all = QApplication::topLevelWidgets();
        for (QWidget* w : all)
            if (w != active && counts(w))
                result << infoOf(w);
    }
    result << m_hosted;
    return result;
}

qint32 ProcessWindowDirectory::registerHostWindow(const QString& className, const QString& title, bool visible) {
    const qint32 hwnd = WindowHandles::allocate();
    m_hosted << WindowInfo{hwnd, title, className, visible, true, true, thisProcess()};
    return hwnd;
}

// The pointer leads into m_hosted, so it must be used at once and not kept across a registration
// or removal, which can move the records.
WindowInfo* ProcessWindowDirectory::hosted(qint32 hwnd) {
    for (WindowInfo& w : m_hosted)
        if (w.hwnd == hwnd)
            return &w;
    return nullptr;
}

void ProcessWindowDirectory::setHostWindowTitle(qint32 hwnd, const QString& title) {
    if (WindowInfo* w = hosted(hwnd))
        w->title = title;
}

void ProcessWindowDirectory::unregisterHostWindow(qint32 hwnd) {
    for (qsizetype i = 0; i < m_hosted.size(); ++i) {
        if (m_hosted[i].hwnd == hwnd) {
            m_hosted.removeAt(i);
            WindowHandles::release(hwnd);
            // Leaving here matters, since the removal has shifted the indexes; a handle occurs
            // only once in the list.
            return;
        }
    }
}

bool ProcessWindowDirectory::showWindow(qint32 hwnd, bool visible) {
    if (QWidget* w = ownWindow(hwnd)) {
        w->setVisible(visible);
        return true;
    }
    if (WindowInfo* w = hosted(hwnd)) {
        w->visible = visible;
        return true;
    }
    return false;
}

bool ProcessWindowDirectory::enableWindow(qint32 hwnd, bool enabled) {
    if (QWidget* w = ownWindow(hwnd)) {
        w->setEnabled(enabled);
        return true;
    }
    if (WindowInfo* w = hosted(hwnd)) {
        w->enabled = enabled;
        return true;
    }
    return false;
}

bool ProcessWindowDirectory::setForeground(qint32 hwnd) {
    if (!ownWindow(hwnd) && !hosted(hwnd))
        return false;
    Services::current().stacking().setForeground(hwnd);
    return true;
}

bool ProcessWindowDirectory::setZOrder(qint32 hwnd, qint32 insertAfter) {
    if (!ownWindow(hwnd) && !hosted(hwnd))
        return false;
    StackingService& stacking = Services::current().stacking();
    // insertAfter is either one of two special values or the handle of the window to go behind.
    if (insertAfter == kZOrderTopMost)
        stacking.setTopMost(hwnd);
    else if (insertAfter == kZOrderNotTopMost)
        stacking.setNotTopMost(hwnd);
    else
        stacking.placeBehind(hwnd, insertAfter);
    return true;
}

}  // namespace ui
