#pragma once

#include "ui/stackingservice.h"

#include <QSet>

class QWidget;

namespace ui {

// Z-order for own windows through the top-most window hint and raise order;
// requests for windows without a widget here are only kept.
class DesktopStacking final : public StackingService {
public:
    void setTopMost(qint32 hwnd) override;
    void setNotTopMost(qint32 hwnd) override;
    void placeBehind(qint32 hwnd, qint32 insertAfter) override;
    void setForeground(qint32 hwnd) override;
    bool isTopMost(qint32 hwnd) const override { return m_topMost.contains(hwnd); }

    // Sets or clears the top-most hint of a window without hiding it (a
    // modal form stays in its loop).
    static void applyTopMost(QWidget* window, bool topMost);

private:
    QSet<qint32> m_topMost;
};

}  // namespace ui
