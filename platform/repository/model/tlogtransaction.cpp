/*
 * Gives a logged transaction its starting list of entries and publishes its properties to
 * automation. The key, object type, object GUID and external ID come from TLogValues, and the rest
 * are the transaction's own; both sets appear in one table.
 */
#include "repository/model/tlogtransaction.h"

namespace repository {

// The class name passed to TLogValues becomes part of the error source when Key overflows.
TLogTransaction::TLogTransaction() : TLogValues("TLogTransaction"), m_entries(com::makeObject<TLogEntries>()) {}

void TLogTransaction::setEntries(const com::Variant& entries) {
    // The value is checked first, so one of the wrong type raises and leaves the earlier entries
    // in place.
    m_entries = tLogListOf<TLogEntries>(entries, "TLogTransaction", "TLogEntriesByRef");
}

// In the order of the bridged interface's slots.
const com::DispatchTable& TLogTransaction::dispatchTable() {
    using C = TLogTransaction;
    // A key of 40000 put through KeyL reads back through KeyL, but Key raises 6 because it passes
    // 32767.
    static const auto table = modelTable<C>()
        .let("Key", &C::setKey)
        .let("ProjectGUID", &C::setProjectGuid)
        .let("ProjectMapID", &C::setProjectMapId)
        .let("UserID", &C::setUserId)
        .let("DateTime", &C::setDateTime)
        .let("IsDocument", &C::setIsDocument)
        .let("TransType", &C::setTransType)
        .let("ObjectType", &C::setObjectType)
        .let("ObjectGUID", &C::setObjectGuid)
        .let("ExternalID", &C::setExternalId)
        .set("TLogEntriesByRef", &C::setEntries)
        .get("Key", &C::key)
        .get("ProjectGUID", &C::projectGuid)
        .get("ProjectMapID", &C::projectMapId)
        .get("UserID", &C::userId)
        .get("DateTime", &C::dateTime)
        .get("IsDocument", &C::isDocument)
        .get("TransType", &C::transType)
        .get("ObjectType", &C::objectType)
        .get("ObjectGUID", &C::objectGuid)
        .get("ExternalID", &C::externalId)
        .get("TLogEntries", &C::entries)
        .let("KeyL", &C::setKeyL)
        .get("KeyL", &C::keyL);
    return table;
}

}  // namespace repository
