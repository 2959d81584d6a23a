#pragma once

#include "ui/cursorservice.h"

#include <QHash>
#include <QList>
#include <QString>

namespace ui::testing {

struct PointerChange {
    QString target;  // "Screen" or the window's object name
    MousePointer pointer = MousePointer::Default;
};

// Keeps the pointer values and the order in which they were set.
class ScriptedCursor final : public CursorService {
public:
    void setScreenPointer(MousePointer pointer) override;
    MousePointer screenPointer() const override { return m_screen; }
    void setWindowPointer(QWidget& window, MousePointer pointer) override;
    MousePointer windowPointer(const QWidget& window) const override;

    const QList<PointerChange>& changes() const { return m_changes; }
    // The values given to the screen pointer, in order.
    QList<MousePointer> screenHistory() const;
    void clear() { m_changes.clear(); }

private:
    MousePointer m_screen = MousePointer::Default;
    QHash<const QWidget*, MousePointer> m_windows;
    QList<PointerChange> m_changes;
};

}  // namespace ui::testing
