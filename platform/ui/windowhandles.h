#pragma once

#include <QtGlobal>

class QWidget;

namespace ui {

// Window handles as the run time passes them: positive 32-bit numbers that
// stand for our widgets (and for windows that stand-in hosts register). They
// are never pointers: a handle of a widget that is gone resolves to nothing.
// The high half of every handle comes from the process id, so that handles
// passed between processes do not resolve to an unrelated local widget.
class WindowHandles {
public:
    // The handle of a widget, given on first use and kept for its life.
    static qint32 handleOf(QWidget* widget);
    // The widget of a handle; nullptr for 0, unknown handles, hosted windows
    // and widgets that are gone.
    static QWidget* widget(qint32 handle);
    // A handle for a window that has no widget here (a stand-in host's window).
    static qint32 allocate();
    static void release(qint32 handle);
    // True while the handle stands for a live widget or an allocated window.
    static bool isValid(qint32 handle);
};

}  // namespace ui
