/*
 * Pairs a log of z-order requests with the set of windows that are top-most now, so a test can
 * check both the sequence of calls and the resulting band.
 */
#pragma once

#include "ui/stackingservice.h"

#include <QList>
#include <QSet>

namespace ui::testing {

struct StackingRequest {
    enum class Kind { TopMost, NotTopMost, Behind, Foreground };
    Kind kind = Kind::TopMost;
    qint32 hwnd = 0;
    qint32 insertAfter = 0;  // Behind
    // Compares all three fields, so an expected request needs insertAfter to match too; it is 0
    // for every kind but Behind.
    bool operator==(const StackingRequest&) const = default;
};

// Records z-order requests and keeps the top-most band; windows are not moved.
class ScriptedStacking final : public StackingService {
public:
    void setTopMost(qint32 hwnd) override;
    void setNotTopMost(qint32 hwnd) override;
    void placeBehind(qint32 hwnd, qint32 insertAfter) override;
    void setForeground(qint32 hwnd) override;
    bool isTopMost(qint32 hwnd) const override { return m_topMost.contains(hwnd); }

    const QList<StackingRequest>& requests() const { return m_requests; }
    QList<StackingRequest> requestsFor(qint32 hwnd) const;
    // Empties the log only; a window made top-most earlier still counts as such.
    void clear() { m_requests.clear(); }

private:
    QSet<qint32> m_topMost;
    QList<StackingRequest> m_requests;
};

}  // namespace ui::testing
