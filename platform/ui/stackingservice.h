#pragma once

#include <QtGlobal>

namespace ui {

// The z-order requests the run time's SetWindowPos makes without moving or
// sizing: into or out of the top-most band, or directly behind another window.
// Handles are window handles (see WindowHandles); requests for windows this
// process does not show are kept, not refused.
class StackingService {
public:
    virtual ~StackingService() = default;
    virtual void setTopMost(qint32 hwnd) = 0;
    virtual void setNotTopMost(qint32 hwnd) = 0;
    // insertAfter 0 puts the window at the top of the (non top-most) z-order.
    virtual void placeBehind(qint32 hwnd, qint32 insertAfter) = 0;
    // Brings a window to the front and gives it the input focus.
    virtual void setForeground(qint32 hwnd) = 0;

    virtual bool isTopMost(qint32 hwnd) const = 0;
};

}  // namespace ui
