#pragma once

#include "repository/database/database.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <memory>
#include <vector>

namespace repository {

class DataServices;

// One entry of Connection.Errors: the mapped number, the engine's message, the source.
class DataError final : public com::AutomationObject<DataError> {
public:
    explicit DataError(Database::ErrorRecord record) : m_record(std::move(record)) {}
    int32_t number() const { return m_record.number; }
    QString description() const { return m_record.description; }
    QString source() const { return m_record.source; }
    static const com::DispatchTable& dispatchTable();

private:
    Database::ErrorRecord m_record;
};

// Connection.Errors: the errors of the last failed operation.
class DataErrors final : public com::AutomationObject<DataErrors> {
public:
    explicit DataErrors(std::vector<Database::ErrorRecord> records) : m_records(std::move(records)) {}
    int32_t count() const { return int32_t(m_records.size()); }
    com::Ptr<DataError> item(int32_t index) const;  // 0-based; 9 when out of range
    static const com::DispatchTable& dispatchTable();

private:
    std::vector<Database::ErrorRecord> m_records;
};

// The ADO-like connection of a data-services object: its Errors, its State, and for the
// system's own ADO-like objects the database it runs on.
class DataConnection final : public com::AutomationObject<DataConnection> {
public:
    explicit DataConnection(com::Ptr<DataServices> owner);
    com::Ptr<DataErrors> errors() const;
    int32_t state() const;  // 1 open, 0 closed
    std::shared_ptr<Database> database() const;
    com::Ptr<DataServices> dataServices() const { return m_owner; }
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DataServices> m_owner;
};

}  // namespace repository
