#pragma once

#include "repository/database/database.h"
#include "repository/database/namedstatements.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QHash>

#include <memory>
#include <vector>

namespace repository {

class DataConnection;
class DataRecordset;

// VlDataServices.Data: the project data services as callers reach them, in process (these
// members) or late-bound (the same members by name, without case). Two ways to get one: a
// project's shared object (over the project's Database), or a new object by ProgID that
// OpenDatabase binds to a connection text of its own.
//
// Every statement passes the translation of sqltranslator.h; DatabaseKind is 7 on both
// engines. Failures raise the numbers of database/errors.h and fill Connection.Errors.
// Arguments the callers pass as fixed zeros and flags are accepted and ignored.
class DataServices final : public com::AutomationObject<DataServices> {
public:
    DataServices();
    explicit DataServices(std::shared_ptr<Database> database);

    // Connections. OpenDatabase answers False (the reason in Connection.Errors) when the
    // database cannot be reached, and raises 0x80004005 for a malformed connection text.
    bool openDatabase(const QString& connectionText);
    void closeDatabase();
    int32_t databaseKind() const { return Database::kind; }
    QString databaseEngineName() const;
    QString tablePrefix() const { return QString(); }
    QString translateSql(const QString& sql) const;
    QString convertSql(const QString& sql, const com::Variant& flag) const;
    com::Ptr<DataConnection> connection();

    // Statements. Lock types 2, 3 and 4 give updatable recordsets, others read-only ones;
    // GetRecordset and Execute run any statement (no rows for INSERT, UPDATE, DELETE, DDL).
    com::Ptr<DataRecordset> openRecordset(const QString& sql, const com::Variant& cursorType, const com::Variant& lockType,
                                          const com::Variant& flag, com::Variant& status, const com::Variant& reserved);
    com::Ptr<DataRecordset> getRecordset(const QString& sql, com::Variant& status, const com::Variant& a, const com::Variant& b);
    com::Ptr<DataRecordset> execute(const QString& sql, com::Variant& status, const com::Variant& a, const com::Variant& b,
                                    com::Variant& c, const com::Variant& d, const com::Variant& e);
    com::Ptr<DataRecordset> queryRecordset(const QString& sql, const com::Variant& a, const com::Variant& b, const com::Variant& c,
                                           com::Variant& status, const com::Variant& d, const com::Variant& e);

    // Key lists: the statement runs once per run of at most runSize keys (the placeholder
    // replaced by the run's keys); run size 0 runs it once with the keys as one bound list
    // (Database::runByKeyList); no key runs nothing. SelectByKeyList answers the first
    // column of all rows as a 1-D array, or Empty when there is no row.
    com::Variant selectByKeyList(const QString& sql, const QString& placeholder, const com::Variant& keys, int32_t runSize,
                                 const com::Variant& a, const com::Variant& b);
    com::Ptr<DataRecordset> getRecordsetByKeyList(const QString& sql, const QString& placeholder, const com::Variant& keys,
                                                  int32_t runSize, const com::Variant& a, const com::Variant& b,
                                                  const com::Variant& c, const com::Variant& d);
    QString listToText(const com::Variant& items, const com::Variant& a, const com::Variant& b) const;
    QString buildInList(const com::Variant& items, const com::Variant& a, const com::Variant& b) const;

    // The options of an updatable recordset for OpenRecordset (dynamic cursor, optimistic lock).
    int32_t updateCursorType(const com::Variant& flag) const { return 2; }
    int32_t updateLockType(const com::Variant& flag) const { return 3; }

    // Transactions, nested (see Database). Every statement inside one is undone alone when it
    // fails, so that the transaction stays usable.
    void beginTransaction();
    void endTransaction();
    void rollbackTransaction();
    int32_t transactionCount() const;

    int32_t getNextKey(const QString& table, const QString& keyColumn, const QString& keyClass, const QString& lastKeyColumn,
                       const com::Variant& a, const com::Variant& b, const com::Variant& c);
    // A block of `count` keys drawn by one statement (Database::nextKeys); answers the last key
    // of the block. For the fault switches the block is `count` draws.
    int32_t getNextKeys(const QString& table, const QString& keyColumn, const QString& keyClass, const QString& lastKeyColumn,
                        int32_t count);

    // Named statements; "20" is built in (the discussion insert).
    void prepareStatement(const QString& name, const QString& sql, const com::Variant& options, const com::Variant& descriptors);
    com::Variant getStatement(const QString& name) const;
    void executeStatement(const QString& name, const com::Variant& values, com::Variant& result);
    bool releaseStatement(const QString& name);

    void addChangeLogEntry(const QString& text, const QString& table, const QString& guid, com::Variant& out);

    // For the system's own code and the ADO-like objects.
    std::shared_ptr<Database> database() const { return m_database; }
    std::vector<Database::ErrorRecord> lastErrors() const;

    static const com::DispatchTable& dispatchTable();

private:
    Database& requireDatabase() const;
    template <class F>
    auto recorded(F&& f) const -> decltype(f());
    com::Ptr<DataRecordset> runAny(const QString& sql);

    std::shared_ptr<Database> m_database;
    NamedStatements m_statements;
    QHash<QString, QString> m_statementTexts;
    mutable std::vector<Database::ErrorRecord> m_ownErrors;  // failures without a database
};

}  // namespace repository
