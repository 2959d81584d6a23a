#include "repository/model/errors.h"

#include "repository/model/application.h"

namespace repository {

com::Ptr<Application> Errors::application() const { return com::Ptr<Application>(m_application); }

// In the order of the bridged interface's slots.
const com::DispatchTable& Errors::dispatchTable() {
    using C = Errors;
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .get("LastConnectionString", &C::lastConnectionString)
        .get("ErrorCount", &C::zeroCount)
        .get("WarningCount", &C::zeroCount)
        .get("EventCount", &C::zeroCount)
        .get("LastErrorMessage", &C::noMessage)
        .get("LastErrorMessageObject", &C::noObject)
        .get("LastEventMessageObject", &C::noObject)
        .get("LastWarningMessageObject", &C::noObject)
        .get("LastWarningMessage", &C::noMessage)
        .get("LastEventMessage", &C::noMessage)
        .get("AllMessages", &C::noMessage)
        .method("Clear", &C::clear)
        .get("ShowCallStack", &C::showCallStack)
        .let("ShowCallStack", &C::setShowCallStack)
        .get("MessageService", &C::noObject);
    return table;
}

}  // namespace repository
