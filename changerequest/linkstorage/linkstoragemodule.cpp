/*
 * Holds the library's per-thread state in function-local thread_local objects, each built when a
 * thread first reaches it, and forms the qualified names its errors carry. The trace getter and
 * setters share switches(), so a change affects the calling thread only.
 */
#include "linkstoragemodule.h"

#include "entry.h"
#include "resourcemodule.h"

#include "com/module.h"

#include <QFileInfo>

namespace plexorlinkstorage {

namespace {

common::TraceSwitches& switches() {
    thread_local common::TraceSwitches values;
    return values;
}

}  // namespace

common::TraceSwitches LinkStorageModule::traceSwitches() { return switches(); }
void LinkStorageModule::setTraceTopDown(bool topDown) { switches().topDown = topDown; }
void LinkStorageModule::setTraceOn(bool on) { switches().on = on; }

int32_t LinkStorageModule::nextInstanceNumber() {
    thread_local common::entry::InstanceCounter counter;
    return counter.next();
}

com::Ptr<com::Dispatchable> LinkStorageModule::resource() {
    // folder() is evaluated once per thread, when this object is built; later calls reuse the
    // object.
    thread_local common::ResourceModule module(folder(), QStringLiteral("PlexorLinkStorageRes.dll"),
                                               QStringLiteral("PlexorLinkStorage"));
    return common::guarded<LinkStorageModule>(qualifiedName("Resource", "Resource_"), [] { return module.get(); });
}

QString LinkStorageModule::folder() {
    // Just its address is used: it lies within this library, so the path found is the library's
    // and not the host program's.
    static const char anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath();
}

QString qualifiedName(const char* unit, const char* member) {
    return QStringLiteral("PlexorLinkStorage.") + QLatin1String(unit) + QLatin1Char('.') + QLatin1String(member);
}

void raiseOwn(const char* unit, const char* member, int32_t id) {
    common::raiseOwn<LinkStorageModule>(qualifiedName(unit, member), id);
}

void raiseAnswer(const char* unit, const char* member, const QString& answer) {
    throw com::Error(com::kObjectErrorBase, qualifiedName(unit, member), QStringLiteral("\r\n") + answer);
}

}  // namespace plexorlinkstorage
