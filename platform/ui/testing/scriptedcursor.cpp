/*
 * Holds the latest pointer of the screen and of each window, and logs both kinds of change in one
 * list, so that their relative order can be checked.
 */
#include "ui/testing/scriptedcursor.h"

#include <QWidget>

namespace ui::testing {

void ScriptedCursor::setScreenPointer(MousePointer pointer) {
    m_screen = pointer;
    m_changes << PointerChange{QStringLiteral("Screen"), pointer};
}

void ScriptedCursor::setWindowPointer(QWidget& window, MousePointer pointer) {
    m_windows.insert(&window, pointer);
    m_changes << PointerChange{window.objectName(), pointer};
}

// A window that was never given a pointer reads as Default; the lookup adds no entry.
MousePointer ScriptedCursor::windowPointer(const QWidget& window) const {
    return m_windows.value(&window, MousePointer::Default);
}

QList<MousePointer> ScriptedCursor::screenHistory() const {
    QList<MousePointer> result;
    for (const PointerChange& c : m_changes)
        if (c.target == QLatin1String("Screen"))
            result << c.pointer;
    return result;
}

}  // namespace ui::testing
