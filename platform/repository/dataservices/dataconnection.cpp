/*
 * Shows late-bound callers the state and the errors of a data-services object. A DataConnection
 * keeps only a counted pointer to its owner and asks it anew at each call, so it follows every
 * open and close. An Errors object, by contrast, is a copy made when it is requested, and its
 * items copy one record each, so neither changes when a later operation fails.
 */
#include "repository/dataservices/dataconnection.h"

#include "repository/dataservices/dataservices.h"

#include "com/error.h"

namespace repository {

const com::DispatchTable& DataError::dispatchTable() {
    static const auto table = com::DispatchTable::of<DataError>(QStringLiteral("Error"))
        .get("Number", &DataError::number)
        .get("Description", &DataError::description, com::kDispIdValue)
        .get("Source", &DataError::source);
    return table;
}

com::Ptr<DataError> DataErrors::item(int32_t index) const {
    // The range is checked before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= count())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return com::makeObject<DataError>(m_records[size_t(index)]);
}

const com::DispatchTable& DataErrors::dispatchTable() {
    static const auto table = com::DispatchTable::of<DataErrors>(QStringLiteral("Errors"))
        .get("Item", &DataErrors::item, com::kDispIdValue)
        .get("Count", &DataErrors::count);
    return table;
}

DataConnection::DataConnection(com::Ptr<DataServices> owner) : m_owner(std::move(owner)) {}

com::Ptr<DataErrors> DataConnection::errors() const { return com::makeObject<DataErrors>(m_owner->lastErrors()); }

// Follows whether the owner holds a Database at all; closeDatabase drops it, which gives 0.
int32_t DataConnection::state() const { return m_owner->database() ? 1 : 0; }

std::shared_ptr<Database> DataConnection::database() const { return m_owner->database(); }

const com::DispatchTable& DataConnection::dispatchTable() {
    static const auto table = com::DispatchTable::of<DataConnection>(QStringLiteral("Connection"))
        .get("Errors", &DataConnection::errors)
        .get("State", &DataConnection::state);
    return table;
}

}  // namespace repository
