/*
 * Keeps the trace switches, the serial counter and the resource module in function-local statics,
 * so each is built on first use and shared by the whole process. Members that report errors run
 * their bodies through guarded, with a name put together by qualifiedName.
 */
#include "integrationmodule.h"

#include "entry.h"
#include "resourcemodule.h"

#include "com/module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cassert>

namespace plexorintegration {

namespace {

common::TraceSwitches& switches() {
    static common::TraceSwitches values;
    return values;
}

}  // namespace

// Hands out a copy: changing the result does not change the switches, which only the two setters
// below reach.
common::TraceSwitches IntegrationModule::traceSwitches() { return switches(); }
void IntegrationModule::setTraceTopDown(bool topDown) { switches().topDown = topDown; }
void IntegrationModule::setTraceOn(bool on) { switches().on = on; }

int32_t IntegrationModule::nextInstanceNumber() {
    static common::entry::InstanceCounter counter;
    return counter.next();
}

com::Ptr<com::Dispatchable> IntegrationModule::resource() {
    // The folder is worked out on the first call only; later calls reuse the same module object.
    static common::ResourceModule module(folder(), QStringLiteral("PlexorIntegrationRes.dll"), QStringLiteral("PlexorIntegration"));
    return common::guarded<IntegrationModule>(qualifiedName("Resource", "Resource_"), [] { return module.get(); });
}

QString IntegrationModule::folder() {
    // The address of a static inside this library is what leads libraryPath to this library's file
    // and not to the program that loaded it.
    static const char anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath();
}

void IntegrationModule::requireMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, so the check passes.
    // With NDEBUG the assert is gone, and the cast below keeps the variable used.
    assert(!application || QThread::currentThread() == application->thread());
    (void)application;
}

QString qualifiedName(const char* unit, const char* member) {
    // "Resource" and "Resource_" give "PlexorIntegration.Resource.Resource_".
    return QStringLiteral("PlexorIntegration.") + QLatin1String(unit) + QLatin1Char('.') + QLatin1String(member);
}

}  // namespace plexorintegration
