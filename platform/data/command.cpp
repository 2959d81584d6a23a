/*
 * Implements a command object that scripts fill with a connection, a text and parameters and then
 * execute. Execution looks up the open database, builds the statement, binds the values and wraps
 * the rows in a Recordset. The setters reject bad connections and command types at once, while the
 * text is checked only when the command runs, since its meaning depends on the type.
 */
#include "data/command.h"

#include "data/activeconnection.h"
#include "data/recordset.h"

#include "repository/dataservices/variantvalues.h"

#include "com/error.h"

#include <QStringList>

namespace data {

namespace {

const QString kSource = QStringLiteral("ADODB.Command");

// Missing and Empty both select the fallback; Null does not and raises 94 in toLong().
int32_t orDefault(const com::Variant& value, int32_t fallback) {
    return value.isMissing() || value.value().isEmpty() ? fallback : value.toLong();
}

// Accepts names such as dbo.GetItems; blanks, quotes, brackets and semicolons are refused.
bool isProcedureName(const QString& text) {
    if (text.isEmpty() || !(text[0].isLetter() || text[0] == u'_'))
        return false;
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.'))
            return false;
    return true;
}

}  // namespace

// The collection exists from the start, so statement() and run() use it without a null check.
Command::Command() : m_parameters(com::makeObject<Parameters>()) {}

// The check throws before the assignment, so a rejected value leaves the previous connection in
// place.
void Command::setActiveConnection(const com::Variant& connection) { m_connection = checkedConnection(connection, kSource); }

// adCmdUnknown is accepted and then handled as plain text by statement().
void Command::setCommandType(int32_t type) {
    if (type != adCmdText && type != adCmdStoredProc && type != adCmdUnknown)
        throw com::Error(kErrWrongArguments, kSource, QStringLiteral("Command type %1 is not supported.").arg(type));
    m_type = type;
}

// The new parameter is not added to this command's collection; the caller has to append it. A
// value passed by reference is stored as its current content.
com::Ptr<Parameter> Command::createParameter(const com::Variant& name, const com::Variant& type, const com::Variant& direction,
                                             const com::Variant& size, const com::Variant& value) const {
    return com::makeObject<Parameter>(name.isMissing() ? QString() : name.toString(), orDefault(type, adInteger),
                                      orDefault(direction, adParamInput), orDefault(size, 0),
                                      value.isMissing() ? com::Variant() : value.value());
}

QString Command::statement() const {
    if (m_type != adCmdStoredProc)
        return m_text;
    // The procedure's name goes into the call text, so it must be a plain name.
    if (!isProcedureName(m_text))
        throw com::Error(kErrWrongArguments, kSource, QStringLiteral("\"%1\" is not a procedure name.").arg(m_text));
    // One marker for each parameter: two parameters give {call name(?,?)}, none gives {call
    // name()}.
    QStringList markers;
    for (int32_t i = 0; i < m_parameters->count(); ++i)
        markers << QStringLiteral("?");
    return QStringLiteral("{call %1(%2)}").arg(m_text, markers.join(u','));
}

repository::ResultSet Command::run(const com::Variant& values) {
    const std::shared_ptr<repository::Database> database = databaseOf(m_connection, kSource);
    if (m_text.isEmpty())
        throw com::Error(kErrWrongArguments, kSource, QStringLiteral("The command has no text."));
    // Values passed to Execute replace the stored parameter values as a whole; the two are not
    // merged.
    const std::vector<QVariant> bound =
        values.isMissing() || values.value().isEmpty() ? m_parameters->values() : repository::listItems(values);
    return database->run(statement(), bound);
}

com::Ptr<Recordset> Command::execute(com::Variant& recordsAffected, const com::Variant& values, const com::Variant&) {
    repository::ResultSet rows = run(values);
    // The count is set only after a successful run, and it is read before rows is moved into the
    // Recordset. The unnamed last argument is not used.
    if (!recordsAffected.isMissing())
        recordsAffected = com::Variant(int32_t(rows.rowsAffected));
    if (!rows.hasColumns())
        return com::makeObject<Recordset>();  // closed: the command returned no rows
    return com::makeObject<Recordset>(std::move(rows));
}

const com::DispatchTable& Command::dispatchTable() {
    // Built once, on the first call. Parameters is the default member, and ActiveConnection is
    // registered for both let and set so that either form of assignment reaches the same check.
    static const auto table = com::DispatchTable::of<Command>(QStringLiteral("Command"))
        .get("Parameters", &Command::parameters, com::kDispIdValue)
        .get("ActiveConnection", &Command::activeConnection)
        .let("ActiveConnection", &Command::setActiveConnection)
        .set("ActiveConnection", &Command::setActiveConnection)
        .get("CommandText", &Command::commandText)
        .let("CommandText", &Command::setCommandText)
        .get("CommandType", &Command::commandType)
        .let("CommandType", &Command::setCommandType)
        .get("Prepared", &Command::prepared)
        .let("Prepared", &Command::setPrepared)
        .get("CommandTimeout", &Command::commandTimeout)
        .let("CommandTimeout", &Command::setCommandTimeout)
        .method("CreateParameter", &Command::createParameter)
        .method("Execute", &Command::execute);
    return table;
}

}  // namespace data
