#pragma once

#include "dovrel/recordtype.h"

#include "repository/database/connectionsettings.h"
#include "repository/database/resultset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace repository {
class Database;
}

namespace dovrel {

// One record as stored: its key, type, display name, version (raised by every commit) and the
// values of its stored fields (one for a single field, several for a list; empty ones not kept).
struct StoredRecord {
    int32_t dbid = 0;
    QString type;
    QString displayName;
    int32_t version = 0;
    QHash<QString, QStringList> values;
};

struct UserAccount {
    QString login;
    QString verifier;  // repository::makeStoredPassword form; never the password
    bool superUser = false;
    bool allowed = true;
};

struct Package {
    QString name;
    QString revision;
};

// A filter of a query: comparisons 1 equal, 11 has no value, 12 has a value, 13 in a list.
struct Filter {
    QString field;
    int32_t comparison = 1;
    QStringList values;
};
struct FilterNode {
    int32_t op = 1;  // 1 and, 2 or
    std::vector<Filter> filters;
    std::vector<FilterNode> nodes;
};
struct QuerySpec {
    QString type;
    QStringList columns;
    FilterNode filter;
};
// Rows in dbid order; each row's values in the order of the columns, list fields joined by LF.
struct QueryRows {
    std::vector<int32_t> dbids;
    std::vector<QStringList> rows;
};

// A commit that would give a second record of the type a unique field's value.
struct UniqueValueTaken {
    QString field;
    QString value;
};

// A tracker database: a SQLite file or a PostgreSQL schema with tables of our own (DV_*),
// reached through the project database's connection layer. Every value is a bound parameter.
// Sessions of several processes share it: a commit raises the record's version, and an update
// of a version that is no longer the stored one is refused.
class DovrelStore {
public:
    static constexpr int32_t kDefaultCodePage = 1252;
    // Opens a tracker database (its tables must exist).
    static std::shared_ptr<DovrelStore> open(const repository::ConnectionSettings& settings);
    // Makes the tables of an empty database and names it.
    static std::shared_ptr<DovrelStore> create(const repository::ConnectionSettings& settings, const QString& name,
                                               const QString& databaseSet, int32_t codePage = kDefaultCodePage);

    QString name() const { return m_name; }
    QString databaseSet() const { return m_databaseSet; }
    int32_t dataCodePage() const { return m_codePage; }
    repository::Database& database() const { return *m_db; }

    // Exact name; with CaseInsensitive the first type of that name in any case.
    const RecordType* recordType(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    QStringList recordTypeNames() const;
    void defineRecordType(const RecordType& type);

    std::optional<StoredRecord> byDisplayName(const QString& type, const QString& displayName) const;
    std::optional<StoredRecord> byDbId(const QString& type, int32_t dbid) const;
    int32_t storedVersion(int32_t dbid) const;  // 0 when the record is gone
    // Stores a new record (next dbid, version 1) and answers it as stored.
    StoredRecord insert(const StoredRecord& record);
    // Replaces the record's values when its stored version is still `record.version`; false
    // (nothing stored) when another session committed or deleted it meanwhile. `stored` is the
    // record as that version holds it (as read or last stored): only the fields whose values
    // differ from it are written.
    bool update(StoredRecord& record, const StoredRecord& stored);
    // insert and update throw UniqueValueTaken, storing nothing, when another record of the type
    // holds the value of one of its unique fields (also when two sessions commit it at once).
    // The record other than `dbid` that holds `value` in the unique `field`, 0 when none does.
    int32_t uniqueHolder(const QString& type, const QString& field, const QString& value, int32_t dbid) const;
    bool remove(const StoredRecord& record);

    QueryRows query(const QuerySpec& spec) const;

    std::optional<UserAccount> user(const QString& login) const;
    void addUser(const UserAccount& account);
    std::vector<Package> packages() const;
    void addPackage(const Package& package);

    // The display name a record of `type` gets from its values and key.
    QString displayNameOf(const RecordType& type, const StoredRecord& record) const;

private:
    explicit DovrelStore(std::shared_ptr<repository::Database> db);
    void load();
    RecordType* loadedType(const QString& name);
    std::optional<StoredRecord> readRecord(const QString& condition, std::initializer_list<QVariant> parameters) const;
    void writeValues(const StoredRecord& record, const QStringList& fields);
    void writeUniqueValues(const RecordType& type, const StoredRecord& record, const QStringList& fields);
    repository::ResultSet exec(const QString& sql, std::span<const QVariant> parameters) const;
    repository::ResultSet exec(const QString& sql, std::initializer_list<QVariant> parameters = {}) const;

    std::shared_ptr<repository::Database> m_db;
    QString m_name;
    QString m_databaseSet;
    int32_t m_codePage = kDefaultCodePage;
    std::deque<RecordType> m_types;  // stable: callers keep references
};

}  // namespace dovrel
