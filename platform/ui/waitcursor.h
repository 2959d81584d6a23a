#pragma once

#include "ui/mousepointer.h"

namespace ui {

class CursorService;

// Shows the hourglass (or another pointer) on the whole screen for the life
// of the object and the default pointer afterwards, also when work fails.
class WaitCursor {
public:
    explicit WaitCursor(CursorService& cursor, MousePointer pointer = MousePointer::Hourglass);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    CursorService& m_cursor;
};

}  // namespace ui
