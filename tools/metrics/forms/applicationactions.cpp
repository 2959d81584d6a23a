/*
 * Subscribes to an automation application's events and turns each Action call into a Qt signal
 * carrying the code. The constructor passes a sink to Advise and keeps the cookie, which the
 * destructor hands back to Unadvise.
 */
#include "applicationactions.h"

#include "metricsstate.h"

#include "com/error.h"
#include "com/variant.h"

#include <QPointer>

namespace metrics {

class ApplicationActions::Sink final : public com::AutomationObject<Sink> {
public:
    explicit Sink(ApplicationActions* owner) : m_owner(owner) {}
    void action(int32_t code, int32_t, const QString&, const com::Variant&, int32_t, int32_t) {
        if (m_owner)
            Q_EMIT m_owner->action(code);
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<Sink>().method("Action", &Sink::action);
        return table;
    }
    // A QPointer turns null once the owner is destroyed, so a late call into the sink is dropped.
    QPointer<ApplicationActions> m_owner;
};

ApplicationActions::ApplicationActions(const MetricsState& s, QObject* parent) : QObject(parent) {
    if (!s.project)
        return;
    const com::Variant app = com::getProperty(*s.project, "Application");
    if (!app.isObject())
        return;
    m_app = app.toObject();
    m_sink = com::makeObject<Sink>(this);
    m_cookie = com::callMethod(*m_app, "Advise", com::Variant(m_sink)).toLong();
}

ApplicationActions::~ApplicationActions() {
    if (!m_app || !m_cookie)
        return;
    // An exception leaving a destructor would end the process, so a com::Error from Unadvise is
    // swallowed.
    try {
        com::callMethod(*m_app, "Unadvise", m_cookie);
    } catch (const com::Error&) {
    }
}

}  // namespace metrics
