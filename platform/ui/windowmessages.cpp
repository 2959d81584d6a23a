/*
 * Resolves a handle to a widget of this process and acts on it directly. The redraw switch has no
 * state of its own here: it is the widget's updatesEnabled property, which isRedrawOn reads back.
 */
#include "ui/windowmessages.h"

#include "ui/windowhandles.h"

#include <QWidget>

namespace ui::winapi {

intptr_t SendMessage(qint32 hwnd, uint32_t message, uintptr_t wParam, intptr_t) {
    QWidget* window = WindowHandles::widget(hwnd);
    if (window == nullptr) {
        return 0;
    }
    if (message == WM_SETREDRAW) {
        window->setUpdatesEnabled(wParam != 0);
        if (wParam != 0) {
            window->update();
        }
    } else if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        // The mask ignores the low four bits, so 0xF063 also counts as SC_CLOSE.
        window->close();
    }
    return 0;
}

bool RedrawWindow(qint32 hwnd, uint32_t) {
    QWidget* window = WindowHandles::widget(hwnd);
    if (window == nullptr) {
        return false;
    }
    window->repaint();
    return true;
}

}  // namespace ui::winapi

namespace ui {

bool isRedrawOn(qint32 hwnd) {
    const QWidget* window = WindowHandles::widget(hwnd);
    return window != nullptr && window->updatesEnabled();
}

}  // namespace ui
