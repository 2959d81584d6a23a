#pragma once

#include "ui/mousepointer.h"

namespace ui {
class CursorService;
}

namespace plexorconnector {

// The hourglass for the life of the object; the pointer it replaced afterwards, also when the
// work fails.
class WaitPointer {
public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    ui::CursorService& m_cursor;
    ui::MousePointer m_previous;
};

}  // namespace plexorconnector
