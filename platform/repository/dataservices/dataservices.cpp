/*
 * Carries out data-service calls on one Database and turns the results into automation objects.
 * Most calls run inside recorded, which files a raised error for Connection.Errors and passes it
 * on, and requireDatabase refuses work while none is open. An object made without a Database needs
 * a successful openDatabase before it can run statements. Named statements live in two containers,
 * one for execution and one for their texts, which are filled and emptied together.
 */
#include "repository/dataservices/dataservices.h"

#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"
#include "repository/database/sqllists.h"
#include "repository/dataservices/dataconnection.h"
#include "repository/dataservices/faultswitches.h"
#include "repository/dataservices/datarecordset.h"
#include "repository/dataservices/preparedstatement.h"
#include "repository/dataservices/variantvalues.h"
#include "repository/project/newproject.h"

#include "com/safearray.h"

namespace repository {
namespace {

// A status argument the caller left out stays missing; one that was passed becomes Long 0.
void setZero(com::Variant& status) {
    if (!status.isMissing())
        status.assign(com::Variant(int32_t(0)));
}

// Anything that is not a number gives a read-only recordset instead of an error. For example, 3,
// which updateLockType answers, gives true, and 1 gives false.
bool updatableLock(const com::Variant& lockType) {
    const com::Variant& lock = lockType.value();
    if (!lock.isNumeric())
        return false;
    const int32_t value = lock.toLong();
    return value == 2 || value == 3 || value == 4;
}

}  // namespace

DataServices::DataServices() = default;

DataServices::DataServices(std::shared_ptr<Database> database) : m_database(std::move(database)) {}

// Runs f and hands back its result. A com::Error is filed where lastErrors looks for it: with the
// Database while one is held, otherwise in m_ownErrors, whose earlier content it replaces. That
// member is mutable so that const calls such as translateSql can report failures too.
template <class F>
auto DataServices::recorded(F&& f) const -> decltype(f()) {
    try {
        return f();
    } catch (const com::Error& e) {
        if (m_database)
            m_database->recordError(e.number(), e.description());
        else
            m_ownErrors = {Database::ErrorRecord{e.number(), e.description(), DbError::defaultSource()}};
        // Rethrows the same exception object, so a DbError reaches the caller as a DbError.
        throw;
    }
}

// Holding a Database is not enough: it is shared, so another holder may have closed it. The
// reference is good only while m_database keeps the object.
Database& DataServices::requireDatabase() const {
    if (!m_database || !m_database->isOpen())
        throw DbError(dberr::Unspecified, QStringLiteral("No database is open."));
    return *m_database;
}

bool DataServices::openDatabase(const QString& connectionText) {
    // Parsed before anything is closed, so a malformed text raises and leaves the present
    // connection in place.
    const ConnectionSettings settings = recorded([&] { return ConnectionSettings::fromConnectionText(connectionText); });
    // From here on the former connection is gone, even when the new one cannot be opened and the
    // answer is False.
    closeDatabase();
    try {
        // Held in a local until the schema step has passed; if that step raises, m_database stays
        // null.
        auto database = Database::open(settings);
        const int version = schema::installedVersion(*database);
        // Only an installed but older schema is brought up to date. If currentVersion were 5,
        // version 3 would run ensure, while 0, 5 and 6 would leave the database as it is.
        if (version > 0 && version < schema::currentVersion)
            schema::ensure(*database);
        m_database = std::move(database);
        // Without this, the reason of an earlier failed open would still show in lastErrors as
        // long as the new Database has no error of its own.
        m_ownErrors.clear();
        return true;
    } catch (const DbError& e) {
        // m_database is null at this point, so lastErrors answers exactly this record.
        m_ownErrors = {Database::ErrorRecord{e.number(), e.description(), DbError::defaultSource()}};
        return false;
    }
}

void DataServices::closeDatabase() {
    if (m_database) {
        // Closes the Database itself, not just this reference, so other holders of the same object
        // find it closed as well.
        m_database->close();
        m_database.reset();
    }
    // Emptied even when no database was held. Since openDatabase comes through here, statements
    // have to be prepared again after it.
    m_statements.clear();
    m_statementTexts.clear();
}

QString DataServices::databaseEngineName() const { return m_database ? m_database->engineName() : QString(); }

QString DataServices::translateSql(const QString& sql) const {
    return recorded([&] { return requireDatabase().translate(sql); });
}

QString DataServices::convertSql(const QString& sql, const com::Variant&) const {
    return recorded([&] { return requireDatabase().translate(sql); });
}

com::Ptr<DataConnection> DataServices::connection() { return com::makeObject<DataConnection>(com::Ptr<DataServices>(this)); }

com::Ptr<DataRecordset> DataServices::openRecordset(const QString& sql, const com::Variant&, const com::Variant& lockType,
                                                    const com::Variant&, com::Variant& status, const com::Variant&) {
    // Done before the statement runs, so the status is 0 even when the call raises; failures show
    // as errors, not in the status.
    setZero(status);
    return recorded([&] {
        // Called for its check only: Recordset::open takes the shared pointer, which would
        // otherwise be null here when no database is open.
        requireDatabase();
        return com::makeObject<DataRecordset>(Recordset::open(m_database, sql, updatableLock(lockType)));
    });
}

// The common path of getRecordset, execute and queryRecordset; its recordsets are read-only
// whatever the statement, so edits need openRecordset with an updatable lock.
com::Ptr<DataRecordset> DataServices::runAny(const QString& sql) {
    return recorded([&] {
        requireDatabase();
        return com::makeObject<DataRecordset>(Recordset::open(m_database, sql, false));
    });
}

com::Ptr<DataRecordset> DataServices::getRecordset(const QString& sql, com::Variant& status, const com::Variant&, const com::Variant&) {
    setZero(status);
    return runAny(sql);
}

com::Ptr<DataRecordset> DataServices::execute(const QString& sql, com::Variant& status, const com::Variant&, const com::Variant&,
                                              com::Variant& byReference, const com::Variant&, const com::Variant&) {
    setZero(status);
    // Execute has a second by-reference argument, which is zeroed under the same rule as the
    // status.
    setZero(byReference);
    return runAny(sql);
}

com::Ptr<DataRecordset> DataServices::queryRecordset(const QString& sql, const com::Variant&, const com::Variant&, const com::Variant&,
                                                     com::Variant& status, const com::Variant&, const com::Variant&) {
    setZero(status);
    return runAny(sql);
}

namespace {
// Run size 0: the whole list as one bound list in one statement.
ResultSet runKeyList(Database& db, const QString& sql, const QString& placeholder, const std::vector<int32_t>& keys, int32_t runSize) {
    // Size 0 selects the overload call without a run size and is not passed on as a size. With 5
    // keys and run size 2, each run gets at most 2 keys.
    return runSize == 0 ? db.runByKeyList(sql, placeholder, keys) : db.runByKeyList(sql, placeholder, keys, runSize);
}
}  // namespace

com::Variant DataServices::selectByKeyList(const QString& sql, const QString& placeholder, const com::Variant& keys, int32_t runSize,
                                           const com::Variant&, const com::Variant&) {
    return recorded([&]() -> com::Variant {
        const std::vector<int32_t> list = keysOf(keys);
        // Comes before requireDatabase, so an empty list answers Empty even when no database is
        // open.
        if (list.empty())
            return com::Variant();
        const ResultSet rows = runKeyList(requireDatabase(), sql, placeholder, list, runSize);
        // The column test protects the loop below, which reads column 0 of each row.
        if (rows.rowCount() == 0 || rows.columnCount() == 0)
            return com::Variant();
        std::vector<com::Variant> first;
        first.reserve(size_t(rows.rowCount()));
        // Takes one element per row in result order; repeated values are kept and further columns
        // are ignored.
        for (qsizetype r = 0; r < rows.rowCount(); ++r)
            first.push_back(toComVariant(rows.at(r, 0)));
        return com::Variant(com::SafeArray::fromVector(std::move(first)));
    });
}

com::Ptr<DataRecordset> DataServices::getRecordsetByKeyList(const QString& sql, const QString& placeholder, const com::Variant& keys,
                                                            int32_t runSize, const com::Variant&, const com::Variant&,
                                                            const com::Variant&, const com::Variant&) {
    return recorded([&] {
        // Asked for ahead of the keys, so unlike selectByKeyList this raises without an open
        // database even for an empty list.
        Database& db = requireDatabase();
        const std::vector<int32_t> list = keysOf(keys);
        // No key: no statement runs; the recordset is empty, with the statement's columns unknown.
        AutomationResultSet rows = runSize == 0 ? db.runByKeyListForAutomation(sql, placeholder, list)
                                                : db.runByKeyListForAutomation(sql, placeholder, list, runSize);
        return com::makeObject<DataRecordset>(Recordset::fromResult(std::move(rows)));
    });
}

QString DataServices::listToText(const com::Variant& items, const com::Variant&, const com::Variant&) const {
    return recorded([&] {
        const std::vector<QVariant> list = listItems(items);
        // The qualification is needed: inside the class the plain name finds the member, which
        // hides the free function. The same holds in buildInList.
        return repository::listToText(list);
    });
}

QString DataServices::buildInList(const com::Variant& items, const com::Variant&, const com::Variant&) const {
    return recorded([&] {
        const std::vector<QVariant> list = listItems(items);
        return repository::buildInList(list);
    });
}

// Raises when no database is open, whereas endTransaction and rollbackTransaction do nothing when
// none is held, for example after closeDatabase.
void DataServices::beginTransaction() {
    recorded([&] { requireDatabase().beginTransaction(); });
}

void DataServices::endTransaction() {
    if (m_database)
        recorded([&] { m_database->commitTransaction(); });
}

void DataServices::rollbackTransaction() {
    if (m_database)
        recorded([&] { m_database->rollbackTransaction(); });
}

int32_t DataServices::transactionCount() const { return m_database ? m_database->transactionDepth() : 0; }

int32_t DataServices::getNextKey(const QString& table, const QString& keyColumn, const QString& keyClass, const QString& lastKeyColumn,
                                 const com::Variant&, const com::Variant&, const com::Variant&) {
    return recorded([&] {
        // Precedes the draw, so a fault raised here leaves the stored keys untouched.
        DataServiceFaults::current().checkKeyDraw();
        return requireDatabase().nextKey(table, keyColumn, keyClass, lastKeyColumn);
    });
}

int32_t DataServices::getNextKeys(const QString& table, const QString& keyColumn, const QString& keyClass,
                                  const QString& lastKeyColumn, int32_t count) {
    return recorded([&] {
        // A block of 3 makes three checks, as three single draws would. A fault at any of them
        // stops the whole block before the database is asked. A count of 0 or less makes no check
        // and goes on to nextKeys as given.
        for (int32_t i = 0; i < count; ++i)
            DataServiceFaults::current().checkKeyDraw();
        return requireDatabase().nextKeys(table, keyColumn, keyClass, lastKeyColumn, count);
    });
}

void DataServices::prepareStatement(const QString& name, const QString& sql, const com::Variant&, const com::Variant& descriptors) {
    recorded([&] {
        std::vector<ParameterKind> kinds;
        const com::Variant& list = descriptors.value();
        // Descriptors come as an array with one element per parameter or as a single value; Empty
        // or missing means no parameters. An array without dimensions also gives none, and is
        // tested before its values are read.
        if (list.isArray()) {
            if (list.toArray().isDimensioned())
                for (const com::Variant& d : list.toArray().values())
                    kinds.push_back(parameterKindFromDescriptor(toDbValue(d)));
        } else if (!list.isEmpty() && !list.isMissing()) {
            kinds.push_back(parameterKindFromDescriptor(toDbValue(list)));
        }
        m_statements.prepare(requireDatabase(), name, sql, std::move(kinds));
        // Recorded only after prepare has succeeded, so a refused statement leaves no text behind.
        // Preparing a name again replaces its text.
        m_statementTexts.insert(name, sql);
    });
}

// An unknown name answers Nothing instead of raising, so callers can use this to test whether a
// statement exists.
com::Variant DataServices::getStatement(const QString& name) const {
    if (!m_statements.contains(name))
        return com::Variant::nothing();
    return com::Variant(com::makeObject<PreparedStatement>(name, m_statementTexts.value(name)));
}

void DataServices::executeStatement(const QString& name, const com::Variant& values, com::Variant& result) {
    const qint64 affected = recorded([&] {
        std::vector<QVariant> bound;
        const com::Variant& list = values.value();
        if (list.isArray()) {
            if (list.toArray().isDimensioned())
                for (const com::Variant& v : list.toArray().values())
                    bound.push_back(toDbValue(v));
        } else if (!list.isMissing()) {
            // Unlike the descriptors in prepareStatement, an Empty value counts here: it is bound
            // as one parameter, and only a missing argument binds none.
            bound.push_back(toDbValue(list));
        }
        return m_statements.execute(requireDatabase(), name, bound);
    });
    // Reached only on success, so the caller's variable keeps its former content when the
    // statement raises.
    if (!result.isMissing())
        result.assign(com::Variant(int32_t(affected)));
}

bool DataServices::releaseStatement(const QString& name) {
    // Removing a name that is not there does nothing, so the answer rests on m_statements alone.
    m_statementTexts.remove(name);
    return m_statements.release(name);
}

void DataServices::addChangeLogEntry(const QString& text, const QString& table, const QString& guid, com::Variant& out) {
    recorded([&] {
        // The values are bound to the placeholders in column order, so quotes in the entry text
        // need no escaping.
        requireDatabase().run(QStringLiteral("INSERT INTO VLCHANGELOG (ENTRYDATETIME, ENTRYTEXT, TABLENAME, OBJECTGUID) VALUES (?, ?, ?, ?)"),
                              {wallClockNow(), text, table, guid});
    });
    // Written after the insert, unlike the status arguments above: if the insert raises, the
    // argument stays unchanged.
    if (!out.isMissing())
        out.assign(com::Variant(int32_t(0)));
}

// Errors noted by the Database come first. m_ownErrors answers when there is no Database or it has
// noted none, which covers a failed openDatabase.
std::vector<Database::ErrorRecord> DataServices::lastErrors() const {
    if (m_database) {
        std::vector<Database::ErrorRecord> errors = m_database->lastErrors();
        if (!errors.empty())
            return errors;
    }
    return m_ownErrors;
}

// Several names share one member, such as Execute with ExecuteSQL and CommitTrans with
// EndTransaction, so a change to the member affects each of them. getNextKeys, database and
// lastErrors have no entry and can be called only in process.
const com::DispatchTable& DataServices::dispatchTable() {
    static const auto table = com::DispatchTable::of<DataServices>(QStringLiteral("Data"))
        .method("OpenDatabase", &DataServices::openDatabase)
        .method("CloseDatabase", &DataServices::closeDatabase)
        .get("DatabaseKind", &DataServices::databaseKind)
        .get("DatabaseEngineName", &DataServices::databaseEngineName)
        .get("TablePrefix", &DataServices::tablePrefix)
        .method("TranslateSQL", &DataServices::translateSql)
        .method("ConvertSQL", &DataServices::convertSql)
        .get("Connection", &DataServices::connection)
        .method("OpenRecordset", &DataServices::openRecordset)
        .method("GetRecordset", &DataServices::getRecordset)
        .method("ExecuteSQL", &DataServices::execute)
        .method("Execute", &DataServices::execute)
        .method("QueryRecordset", &DataServices::queryRecordset)
        .method("SelectByKeyList", &DataServices::selectByKeyList)
        .method("GetRecordsetByKeyList", &DataServices::getRecordsetByKeyList)
        .method("ListToText", &DataServices::listToText)
        .method("BuildInList", &DataServices::buildInList)
        .method("UpdateCursorType", &DataServices::updateCursorType)
        .method("UpdateLockType", &DataServices::updateLockType)
        .method("CursorOption", &DataServices::updateCursorType)
        .method("LockOption", &DataServices::updateLockType)
        .method("BeginTransaction", &DataServices::beginTransaction)
        .method("EndTransaction", &DataServices::endTransaction)
        .method("RollbackTransaction", &DataServices::rollbackTransaction)
        .method("BeginTrans", &DataServices::beginTransaction)
        .method("CommitTrans", &DataServices::endTransaction)
        .get("TransactionCount", &DataServices::transactionCount)
        .method("GetNextKey", &DataServices::getNextKey)
        .method("PrepareStatement", &DataServices::prepareStatement)
        .method("GetStatement", &DataServices::getStatement)
        .method("ExecuteStatement", &DataServices::executeStatement)
        .method("ReleaseStatement", &DataServices::releaseStatement)
        .method("AddChangeLogEntry", &DataServices::addChangeLogEntry);
    return table;
}

}  // namespace repository
