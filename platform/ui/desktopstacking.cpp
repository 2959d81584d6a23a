/*
 * Stacks the program's own windows by changing their top-most flag and raising them, looking each
 * one up by its handle. The set of top-most handles changes before the lookup, so isTopMost also
 * answers for a handle without a widget.
 */
#include "ui/desktopstacking.h"

#include "ui/windowhandles.h"

#include <QWidget>
#include <QWindow>

namespace ui {
namespace {
QWidget* windowOf(qint32 hwnd) {
    QWidget* w = WindowHandles::widget(hwnd);
    return w ? w->window() : nullptr;
}
}  // namespace

void DesktopStacking::applyTopMost(QWidget* window, bool topMost) {
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    if (flags == window->windowFlags())
        return;
    // setWindowFlags would hide the window and end a modal loop.
    window->overrideWindowFlags(flags);
    // overrideWindowFlags changes the widget's own record without telling the window system, so
    // the native window, if it exists yet, gets the flags here.
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(flags);
    if (topMost && window->isVisible())
        window->raise();
}

void DesktopStacking::setTopMost(qint32 hwnd) {
    if (hwnd <= 0)
        return;
    m_topMost.insert(hwnd);
    if (QWidget* w = windowOf(hwnd))
        applyTopMost(w, true);
}

void DesktopStacking::setNotTopMost(qint32 hwnd) {
    if (hwnd <= 0)
        return;
    m_topMost.remove(hwnd);
    if (QWidget* w = windowOf(hwnd))
        applyTopMost(w, false);
}

void DesktopStacking::placeBehind(qint32 hwnd, qint32 insertAfter) {
    QWidget* w = windowOf(hwnd);
    if (!w || !w->isVisible())
        return;
    // Order matters: insertAfter is raised last and so ends above w.
    w->raise();
    if (QWidget* after = windowOf(insertAfter); after && after->isVisible())
        after->raise();
}

void DesktopStacking::setForeground(qint32 hwnd) {
    if (QWidget* w = windowOf(hwnd)) {
        w->raise();
        w->activateWindow();
    }
}

}  // namespace ui
