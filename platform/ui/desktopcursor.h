#pragma once

#include "ui/cursorservice.h"

#include <Qt>

namespace ui {

// Mouse pointers as Qt cursors: the screen pointer is the application's
// override cursor, a window pointer the window's own cursor.
class DesktopCursor final : public CursorService {
public:
    ~DesktopCursor() override;

    void setScreenPointer(MousePointer pointer) override;
    MousePointer screenPointer() const override { return m_screen; }
    void setWindowPointer(QWidget& window, MousePointer pointer) override;
    MousePointer windowPointer(const QWidget& window) const override;

    static Qt::CursorShape shapeOf(MousePointer pointer);

private:
    MousePointer m_screen = MousePointer::Default;
};

}  // namespace ui
