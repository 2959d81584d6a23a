/*
 * Records the outcome of an asynchronous request, tells advised sinks when it is done, and lets a
 * test wait for that by pumping the event loop. Both completion events set the same done flag, so
 * the wait ends on either one.
 */
#include "repository/model/testing/testcallback.h"

#include <QCoreApplication>

namespace repository::testing {

void TestCallback::setDone(bool done) {
    // Stored before the event is raised, so a sink that asks IsDone from its handler reads true.
    m_done = done;
    if (done)
        m_sinks.raise("done");
}

void TestCallback::setProjectOpened(bool done) {
    m_done = done;
    if (done)
        m_sinks.raise("projectOpened");
}

void TestCallback::setReturnInformation(bool success, const com::Variant& object, const QString& errorText) {
    // Leaves the done flag alone, so a waiter goes on until a completion call follows.
    m_success = success;
    m_object = object.value();
    m_error = errorText;
}

void TestCallback::setErrorInformation(const QString& errorText) {
    m_success = false;
    m_error = errorText;
    setDone(true);
}

const com::DispatchTable& TestCallback::dispatchTable() {
    static const auto table = com::DispatchTable::of<TestCallback>(QStringLiteral("Callback"))
        .method("SetDone", &TestCallback::setDone)
        .method("SetProjectOpened", &TestCallback::setProjectOpened)
        .method("SetReturnInformation", &TestCallback::setReturnInformation)
        .method("SetErrorInformation", &TestCallback::setErrorInformation)
        .method("IsDone", &TestCallback::isDone)
        .method("HasSuccess", &TestCallback::hasSuccess)
        .method("GetObject", &TestCallback::getObject)
        .method("GetError", &TestCallback::getError)
        .method("Advise", &TestCallback::advise)
        .method("Unadvise", &TestCallback::unadvise);
    return table;
}

bool waitForCallback(const TestCallback& callback, int maxPolls) {
    for (int poll = 0; poll < maxPolls; ++poll) {
        if (callback.isDone())
            return true;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The last two passes may have completed the request, so the flag is read once more.
    return callback.isDone();
}

}  // namespace repository::testing
