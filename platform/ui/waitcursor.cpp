#include "ui/waitcursor.h"

#include "ui/cursorservice.h"

namespace ui {

WaitCursor::WaitCursor(CursorService& cursor, MousePointer pointer) : m_cursor(cursor) {
    m_cursor.setScreenPointer(pointer);
}

WaitCursor::~WaitCursor() { m_cursor.setScreenPointer(MousePointer::Default); }

}  // namespace ui
