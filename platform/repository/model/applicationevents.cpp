/*
 * Connects event sinks to the application and sends them its Action events. advise returns the
 * cookie that unadvise takes back, and raiseAction goes through publishAction, where
 * m_eventRaiseEnabled can silence both.
 */
#include "repository/model/application.h"

namespace repository {

void Application::setEventRaiseEnabled(bool enabled) {
    requireAlive("EventRaiseEnabled");
    m_eventRaiseEnabled = enabled;
}

int32_t Application::advise(com::Ptr<com::Dispatchable> sink) {
    requireAlive("Advise");
    return int32_t(m_actionSinks.advise(std::move(sink)));
}

void Application::unadvise(int32_t cookie) {
    m_actionSinks.unadvise(uint32_t(cookie));
}

void Application::publishAction(int32_t code, int32_t subCode, const QString& text, const com::Variant& object,
                                int32_t key, int32_t flags) {
    requireAlive("PublishAction");
    // The flag silences events but leaves the sinks registered.
    if (!m_eventRaiseEnabled)
        return;
    const com::Ptr<Application> keepAlive(this);  // a handler may drop the caller's last reference
    m_actionSinks.raise("Action",
                        {com::Variant(code), com::Variant(subCode), com::Variant(text), object.value(), com::Variant(key),
                         com::Variant(flags)},
                        com::EventSinks::Failures::Drop);
}

// Tests m_ended before publishAction, so an ended application skips the event and does not reach
// requireAlive there.
void Application::raiseAction(int32_t code, const com::Variant& object, int32_t key) {
    if (!m_ended)
        publishAction(code, 0, QString(), object, key, 0);
}

}  // namespace repository
