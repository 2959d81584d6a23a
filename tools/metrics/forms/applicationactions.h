#pragma once

#include "com/dispatch.h"

#include <QObject>

namespace metrics {

struct MetricsState;

// The Action events of the report project's application while the object lives: `action`
// with the event's code.
class ApplicationActions final : public QObject {
    Q_OBJECT
public:
    ApplicationActions(const MetricsState& s, QObject* parent);
    ~ApplicationActions() override;

Q_SIGNALS:
    void action(int32_t code);

private:
    class Sink;
    com::Ptr<com::Dispatchable> m_app;
    com::Ptr<com::Dispatchable> m_sink;
    int32_t m_cookie = 0;
};

}  // namespace metrics
