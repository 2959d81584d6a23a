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

    // The high half of this process's handles (1 to kMaxPrefix): by default
    // from the process id; the user's window directory may choose another one
    // so that no two of the user's processes share it. A prefix can be chosen
    // only before the first handle is given (false after, unless it is the
    // same).
    static constexpr quint32 kMaxPrefix = 0x7FFF;
    static quint32 prefix();
    static bool usePrefix(quint32 prefix);
};

}  // namespace ui
