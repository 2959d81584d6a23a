/*
 * Serves a session object whose two calls report their name to DovrelFaults first and then work on
 * one shared flag. Nothing clears that flag, so an ended session stays ended.
 */
#include "dovrel/standalonesession.h"

#include "dovrel/databasesets.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelfieldinfo.h"

#include "com/error.h"

namespace dovrel {

void StandaloneSession::getDatabaseSetNames(com::Variant& names, com::Variant& other) const {
    DovrelFaults::instance().enter(QStringLiteral("GetDatabaseSetNames"));
    // The check comes before either output is written, so a refused call leaves both arguments as
    // they were.
    if (m_ended)
        throw com::Error(com::kErrObjectNotSet);
    names = textArray(databasesets::setNames());
    other = com::Variant();
}

void StandaloneSession::endSession() {
    DovrelFaults::instance().enter(QStringLiteral("EndSession"));
    m_ended = true;
}

const com::DispatchTable& StandaloneSession::dispatchTable() {
    static const auto table = com::DispatchTable::of<StandaloneSession>(QStringLiteral("Dovrel.session"))
        .method("GetDatabaseSetNames", &StandaloneSession::getDatabaseSetNames, 32)
        .method("EndSession", &StandaloneSession::endSession, 54);
    return table;
}

}  // namespace dovrel
