#pragma once

#include "ui/mousepointer.h"

class QWidget;

namespace ui {

// The mouse pointer of the whole application (the run time's Screen.MousePointer)
// and of single windows (a form's MousePointer).
class CursorService {
public:
    virtual ~CursorService() = default;
    virtual void setScreenPointer(MousePointer pointer) = 0;
    virtual MousePointer screenPointer() const = 0;
    virtual void setWindowPointer(QWidget& window, MousePointer pointer) = 0;
    virtual MousePointer windowPointer(const QWidget& window) const = 0;
};

}  // namespace ui
