/*
 * Logs every request; only setTopMost() and setNotTopMost() also change the set that isTopMost()
 * reads.
 */
#include "ui/testing/scriptedstacking.h"

namespace ui::testing {

void ScriptedStacking::setTopMost(qint32 hwnd) {
    m_requests << StackingRequest{StackingRequest::Kind::TopMost, hwnd, 0};
    // Only positive handles join the band: setTopMost(0) is logged, but isTopMost(0) stays false.
    if (hwnd > 0)
        m_topMost.insert(hwnd);
}

void ScriptedStacking::setNotTopMost(qint32 hwnd) {
    m_requests << StackingRequest{StackingRequest::Kind::NotTopMost, hwnd, 0};
    m_topMost.remove(hwnd);
}

void ScriptedStacking::placeBehind(qint32 hwnd, qint32 insertAfter) {
    m_requests << StackingRequest{StackingRequest::Kind::Behind, hwnd, insertAfter};
}

void ScriptedStacking::setForeground(qint32 hwnd) {
    m_requests << StackingRequest{StackingRequest::Kind::Foreground, hwnd, 0};
}

// Matches the window being moved, not the one it is placed behind: after placeBehind(5, 9) the
// request is found for 5 but not for 9.
QList<StackingRequest> ScriptedStacking::requestsFor(qint32 hwnd) const {
    QList<StackingRequest> result;
    for (const StackingRequest& r : m_requests)
        if (r.hwnd == hwnd)
            result << r;
    return result;
}

}  // namespace ui::testing
