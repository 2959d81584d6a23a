/*
 * Opens a result from a command or from SQL text and lets callers move through its rows. The row
 * object doubles as the open state: it is set by open() and dropped by close(). Access to the rows
 * passes through one check that throws when there is none, while the cursor and lock settings can
 * be changed only when there is none.
 */
#include "data/recordset.h"

#include "data/activeconnection.h"
#include "data/command.h"

#include "repository/database/recordset.h"
#include "repository/dataservices/datafields.h"

#include "com/error.h"

namespace data {

namespace {

const QString kSource = QStringLiteral("ADODB.Recordset");

// Read-only and unspecified locks both give false, so SQL text opens for updating only when a lock
// type asks for it.
bool updatable(int32_t lockType) {
    return lockType == adLockPessimistic || lockType == adLockOptimistic || lockType == adLockBatchOptimistic;
}

// Missing, empty and -1 all mean "keep what is set": with 3 current, -1 gives 3 and 0 gives 0. The
// missing and empty tests come first, so only a real value is converted to a number.
int32_t setting(const com::Variant& value, int32_t current) {
    return value.isMissing() || value.value().isEmpty() || value.toLong() == -1 ? current : value.toLong();
}

}  // namespace

Recordset::Recordset(repository::ResultSet rows)
    : m_rows(com::makeObject<repository::DataRecordset>(repository::Recordset::fromResult(std::move(rows)))) {}

// A null m_rows means closed, so callers get error 3704 instead of a null dereference.
repository::DataRecordset& Recordset::rows() const {
    if (!m_rows)
        throw com::Error(kErrObjectClosed, kSource, QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_rows;
}

void Recordset::requireClosed() const {
    if (m_rows)
        throw com::Error(kErrNotAllowedWhileOpen, kSource, QStringLiteral("Operation is not allowed when the object is open."));
}

void Recordset::open(const com::Variant& source, const com::Variant& activeConnection, const com::Variant& cursorType,
                     const com::Variant& lockType, const com::Variant&) {
    // Checked before anything is changed, so a second open() leaves the current rows and settings
    // alone.
    requireClosed();
    m_cursorType = setting(cursorType, m_cursorType);
    m_lockType = setting(lockType, m_lockType);
    // Without a source argument the stored one is used, which lets a closed recordset be opened
    // again.
    const com::Variant& what = source.isMissing() ? m_source : source.value();
    if (what.isObject()) {
        // The query gives null for an object that is not a Command, which is then refused with
        // 3001.
        const com::Ptr<Command> command = what.toObject().query<Command>();
        if (!command)
            throw com::Error(kErrWrongArguments, kSource, QStringLiteral("The source must be a Command or SQL text."));
        m_rows = com::makeObject<repository::DataRecordset>(repository::Recordset::fromResult(command->run()));
        // A command brings its own connection; the activeConnection argument is not looked at on
        // this path.
        m_connection = command->activeConnection();
    } else {
        // An omitted connection keeps the one set earlier through the property.
        if (!activeConnection.isMissing() && !activeConnection.value().isEmpty())
            setActiveConnection(activeConnection);
        const std::shared_ptr<repository::Database> database = databaseOf(m_connection, kSource);
        m_rows = com::makeObject<repository::DataRecordset>(
            repository::Recordset::open(database, what.toString(), updatable(m_lockType)));
    }
    // Stored only after the rows were opened, so a failed open() keeps the previous source and
    // leaves the recordset closed.
    m_source = what;
}

void Recordset::close() {
    rows();  // closing a closed recordset fails as in the component
    m_rows = nullptr;
}

// Without an index this answers the whole field collection, otherwise the one field; either way
// the recordset must be open.
com::Variant Recordset::fields(const com::Variant& index) {
    com::Ptr<repository::DataFields> all = rows().fields();
    if (index.isMissing())
        return com::Variant(all);
    return com::Variant(all->item(index));
}

// The connection is checked before it is stored, so a refused one leaves the old in place. Rows
// already open are not touched.
void Recordset::setActiveConnection(const com::Variant& connection) { m_connection = checkedConnection(connection, kSource); }

void Recordset::setCursorType(int32_t type) {
    requireClosed();
    m_cursorType = type;
}

void Recordset::setLockType(int32_t type) {
    requireClosed();
    m_lockType = type;
}

// The open state is checked before the value, so an open recordset reports 3705 even for an
// unknown location.
void Recordset::setCursorLocation(int32_t location) {
    requireClosed();
    if (location != adUseClient && location != adUseServer)
        throw com::Error(kErrWrongArguments, kSource, QStringLiteral("Cursor location %1 is not supported.").arg(location));
    m_cursorLocation = location;
}

const com::DispatchTable& Recordset::dispatchTable() {
    // ActiveConnection is registered for both let and set, so either form of assignment reaches
    // the same setter.
    static const auto table = com::DispatchTable::of<Recordset>(QStringLiteral("Recordset"))
        .get("Fields", &Recordset::fields, com::kDispIdValue)
        .method("Open", &Recordset::open)
        .method("Close", &Recordset::close)
        .get("State", &Recordset::state)
        .get("BOF", &Recordset::bof)
        .get("EOF", &Recordset::eof)
        .method("MoveFirst", &Recordset::moveFirst)
        .method("MoveLast", &Recordset::moveLast)
        .method("MoveNext", &Recordset::moveNext)
        .method("MovePrevious", &Recordset::movePrevious)
        .get("RecordCount", &Recordset::recordCount)
        .get("ActiveConnection", &Recordset::activeConnection)
        .let("ActiveConnection", &Recordset::setActiveConnection)
        .set("ActiveConnection", &Recordset::setActiveConnection)
        .get("Source", &Recordset::source)
        .get("CursorType", &Recordset::cursorType)
        .let("CursorType", &Recordset::setCursorType)
        .get("LockType", &Recordset::lockType)
        .let("LockType", &Recordset::setLockType)
        .get("CursorLocation", &Recordset::cursorLocation)
        .let("CursorLocation", &Recordset::setCursorLocation)
        .get("MarshalOptions", &Recordset::marshalOptions)
        .let("MarshalOptions", &Recordset::setMarshalOptions);
    return table;
}

}  // namespace data
