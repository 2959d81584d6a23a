/*
 * Stores the outcome of a request and tells the advised sinks when it is finished. Results are set
 * first and the done call follows, since storing a result alone raises nothing. Clients reach the
 * setters and getters by name through the dispatch table.
 */
#include "callback.h"

namespace vlcallback {

// The flag is stored before the event, so a sink that asks IsDone gets true. Passing false resets
// it silently.
void Callback::setDone(bool done) {
    m_done = done;
    if (done) {
        m_sinks.raise("done");
    }
}

void Callback::setProjectOpened(bool done) {
    m_done = done;
    if (done) {
        m_sinks.raise("projectOpened");
    }
}

// Replaces all three values at once; an error recorded later keeps the object set here.
void Callback::setReturnInformation(bool success, const com::Variant& object, const QString& errorText) {
    m_success = success;
    m_object = object;
    m_error = errorText;
}

// Through the public interface, so that a failure of the inner call reaches the caller.
void Callback::setErrorInformation(const QString& errorText) {
    m_success = false;
    m_error = errorText;
    com::callMethod(*this, "SetDone", true);
}

// In the order of _Callback's slots; Advise and Unadvise stand for the connection point.
const com::DispatchTable& Callback::dispatchTable() {
    static const auto table = com::DispatchTable::of<Callback>(QStringLiteral("Callback"))
                                  .method("SetDone", &Callback::setDone)
                                  .method("SetProjectOpened", &Callback::setProjectOpened)
                                  .method("SetReturnInformation", &Callback::setReturnInformation)
                                  .method("SetErrorInformation", &Callback::setErrorInformation)
                                  .method("IsDone", &Callback::isDone)
                                  .method("HasSuccess", &Callback::hasSuccess)
                                  .method("GetObject", &Callback::getObject)
                                  .method("GetError", &Callback::getError)
                                  .method("Advise", &Callback::advise)
                                  .method("Unadvise", &Callback::unadvise);
    return table;
}

}  // namespace vlcallback
