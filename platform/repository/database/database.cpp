/*
 * Runs statements, nested transactions and key allocation over one backend connection. The run
 * functions meet in runAs(), which takes the mutex, sorts out procedure calls and translates;
 * runLocked() then checks texts and connection and tells the observers, and runStatement() adds a
 * savepoint where one is needed. The transaction depth, the mode of each level and the flag for an
 * open statement savepoint must change together. Errors are recorded for lastErrors() and thrown
 * on. Methods lock the mutex again while already holding it, recordError() under runAs() for one,
 * so it must be recursive.
 */
#include "repository/database/database.h"

#include "repository/database/automationvalues.h"
#include "repository/database/backend_p.h"
#include "repository/database/deleteproject.h"
#include "repository/database/errors.h"
#include "repository/database/sqllexer_p.h"
#include "repository/database/sqllists.h"
#include "repository/database/sqltranslator.h"

#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <utility>
#include <mutex>

namespace repository {
namespace {

constexpr qsizetype kTranslationsKept = 512;

// Names cannot be bound as parameters, so the key functions put them into the statement text and
// check them here first. A leading table marker is dropped before the test; "LAST-KEY" and "1A"
// throw.
QString checkedIdentifier(QStringView text) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString name = text.toString();
    if (name.startsWith(detail::tableMarker()))
        name = name.mid(detail::tableMarker().size());
    if (!identifier.match(name).hasMatch())
        throw DbError(dberr::CommandText, QStringLiteral("\"%1\" is not a table or column name.").arg(name));
    return name;
}

// Gives the value of one procedure argument. `next` moves on only for a "?", so the markers take
// the bound parameters in order while literals use none. The quoted text 'it''s' gives it's.
QVariant procedureArgument(const QString& text, std::span<const QVariant> parameters, size_t& next) {
    if (text == QLatin1String("?")) {
        if (next >= parameters.size())
            throw DbError(dberr::CommandText, QStringLiteral("A procedure argument has no value."));
        return parameters[next++];
    }
    bool ok = false;
    const int whole = text.toInt(&ok);
    if (ok)
        return whole;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    throw DbError(dberr::CommandText, QStringLiteral("A procedure argument must be a number, a quoted text or \"?\"."));
}

// Why a text cannot reach either engine unchanged, or empty: PostgreSQL texts cannot hold
// U+0000 (and both engines end a statement text there), and a UTF-16 surrogate without its
// partner has no UTF-8 form.
QString unstorableText(QStringView text) {
    // Most texts pass this quick test; the loop below only finds the reason for the message.
    if (!text.contains(QChar(0)) && text.isValidUtf16())
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0)
            return QStringLiteral("the character U+0000 (NUL) at position %1").arg(i + 1);
        // A complete pair is stepped over as one, so the second half is not reported as lone.
        // Positions in the messages count UTF-16 units from 1.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(c))
            return QStringLiteral("the lone UTF-16 surrogate U+%1 at position %2").arg(QString::number(c, 16).toUpper()).arg(i + 1);
    }
    return {};
}

void requireStorableTexts(const QString& sql, std::span<const QVariant> parameters) {
    if (const QString why = unstorableText(sql); !why.isEmpty())
        throw DbError(dberr::CommandText, QStringLiteral("The command text cannot be run: it holds %1.").arg(why));
    for (const QVariant& p : parameters) {
        // Only text values are checked; other types, byte arrays among them, go through as they
        // are.
        if (p.typeId() != QMetaType::QString)
            continue;
        if (const QString why = unstorableText(p.toString()); !why.isEmpty())
            throw DbError(dberr::Conversion, QStringLiteral("A text cannot be stored: it holds %1.").arg(why));
    }
}

const QLatin1String kTransactionLost(
    "The connection to the database server was lost during a transaction: none of its changes are stored. Roll the "
    "transaction back to go on.");
const QLatin1String kCommitOutcomeUnknown("Whether the transaction was stored is not known.");

}  // namespace

Database::Database(const ConnectionSettings& settings) : m_settings(settings) {}

Database::~Database() {
    // An exception that left the destructor would end the process, so a failed close is swallowed.
    try {
        close();
    } catch (...) {
    }
}

std::shared_ptr<Database> Database::open(const ConnectionSettings& settings, OpenMode mode) {
    // The object starts without a backend. If connecting throws, the shared pointer deletes it, so
    // the caller gets either an open database or the error. The open mode matters for SQLite only.
    std::shared_ptr<Database> db(new Database(settings));
    db->m_backend = settings.engine == Engine::SQLite ? detail::openSqlite(settings, mode == OpenMode::Create)
                                                      : detail::openPostgres(settings);
    return db;
}

bool Database::isOpen() const {
    std::lock_guard lock(m_mutex);
    return m_backend != nullptr;
}

void Database::close() {
    std::lock_guard lock(m_mutex);
    if (!m_backend)
        return;
    // The transaction state is cleared before ROLLBACK is sent, so a failure there cannot leave a
    // depth behind. Calling close() again does nothing.
    if (m_depth > 0) {
        m_depth = 0;
        m_modes.clear();
        m_statementSavepointOpen = false;
        try {
            m_backend->runPlain(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    }
    m_backend.reset();
}

void Database::requireOpen() const {
    // Callers hold the mutex, otherwise the backend could be closed between this test and its use.
    if (!m_backend)
        throw DbError(dberr::Unspecified, QStringLiteral("No database is open."));
}

QString Database::translate(QStringView sql) const { return translateSql(sql, m_settings.engine); }

// Translates a text once and keeps the result under the original text. The engine need not be part
// of the key, because one Database keeps one engine.
QString Database::translatedOnce(const QString& sql) {
    if (auto it = m_translations.constFind(sql); it != m_translations.cend())
        return *it;
    // A full cache is emptied as a whole, which bounds its memory without tracking which texts are
    // in use.
    if (m_translations.size() >= kTranslationsKept)
        m_translations.clear();
    return *m_translations.insert(sql, translate(sql));
}

namespace {

// Runs a statement on the backend in the form the result asks for.
template <class Result>
Result backendRun(detail::Backend& backend, const QString& sql, std::span<const QVariant> parameters);
// The two specialisations choose the backend call by result type, so runAs() needs to be written
// only once.
template <>
ResultSet backendRun(detail::Backend& backend, const QString& sql, std::span<const QVariant> parameters) {
    return backend.run(sql, parameters);
}
template <>
AutomationResultSet backendRun(detail::Backend& backend, const QString& sql, std::span<const QVariant> parameters) {
    return backend.runForAutomation(sql, parameters);
}

// A procedure's rows in the form asked for.
template <class Result>
Result procedureResult(ResultSet rows);
template <>
ResultSet procedureResult(ResultSet rows) {
    return rows;
}
// Procedures produce a ResultSet only, so for Automation each value is converted here, while
// columns and the affected count are carried over.
template <>
AutomationResultSet procedureResult(ResultSet rows) {
    AutomationResultSet result;
    result.columns = std::move(rows.columns);
    result.rowsAffected = rows.rowsAffected;
    result.values.reserve(rows.values.size());
    for (const QVariant& value : rows.values)
        result.values.push_back(toComVariant(value));
    return result;
}

}  // namespace

ResultSet Database::run(const QString& sql, std::span<const QVariant> parameters) {
    return runAs<ResultSet>(sql, parameters, false);
}

// The text must already be in the engine's dialect: it skips the translation and also the test for
// a procedure call.
ResultSet Database::runTranslated(const QString& sql, std::span<const QVariant> parameters) {
    return runAs<ResultSet>(sql, parameters, true);
}

AutomationResultSet Database::runForAutomation(const QString& sql, std::span<const QVariant> parameters) {
    return runAs<AutomationResultSet>(sql, parameters, false);
}

AutomationResultSet Database::runTranslatedForAutomation(const QString& sql, std::span<const QVariant> parameters) {
    return runAs<AutomationResultSet>(sql, parameters, true);
}

// Runs one statement through `fetch` with the mutex held and the backend open. `fetch` must return
// a value, because the guarded path keeps it while updating the savepoint flag.
template <class Fetch>
auto Database::runStatement(const QString& translated, std::span<const QVariant> parameters, Fetch&& fetch) {
    // PostgreSQL aborts a whole transaction after one failed statement; a savepoint keeps the
    // transaction usable, as SQLite does by itself.
    const bool guard = m_depth > 0 && m_settings.engine == Engine::PostgreSQL &&
                       m_modes.back() == TransactionMode::StatementSavepoints;
    if (!guard)
        return fetch(*m_backend, translated, parameters);
    // The last statement's savepoint is released with this one's made, in one exchange; this
    // one's stays until the next statement or the end of the level.
    const bool releaseLast = std::exchange(m_statementSavepointOpen, false);
    // The first statement of a level sends only SAVEPOINT; after it succeeds, the next sends
    // RELEASE and SAVEPOINT together. The flag is already down at this point, so it does not claim
    // an open savepoint if this call throws.
    m_backend->runPlain(releaseLast ? QStringLiteral("RELEASE SAVEPOINT vl_statement; SAVEPOINT vl_statement")
                                    : QStringLiteral("SAVEPOINT vl_statement"));
    try {
        auto result = fetch(*m_backend, translated, parameters);
        // Set only after success: the failure path below releases the savepoint itself.
        m_statementSavepointOpen = true;
        return result;
    } catch (const DbError&) {
        // On a lost connection there is no savepoint left to return to. An error of the clean-up
        // is dropped, so the caller sees the one from the statement.
        if (m_backend->connected()) {
            try {
                m_backend->runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT vl_statement; RELEASE SAVEPOINT vl_statement"));
            } catch (const DbError&) {
            }
        }
        throw;
    }
}

// Puts the release of the last statement's savepoint in front of `command` if one is open, and
// lowers the flag so that it is not released twice.
QString Database::releasingStatementSavepoint(const QString& command) {
    return std::exchange(m_statementSavepointOpen, false) ? QStringLiteral("RELEASE SAVEPOINT vl_statement; ") + command : command;
}

namespace {

// Lets runLocked() skip the global mutex when no process observer is set. Relaxed order is enough,
// since the observer itself is read and tested again under the mutex.
std::atomic<bool> g_processObserved{false};
std::mutex g_processObserverMutex;
Database::BoundStatementObserver g_processObserver;

void notifyProcessObserver(const QString& translated, std::span<const QVariant> parameters) {
    // The observer runs under this mutex, which is not recursive: it must not run a statement
    // through a Database or replace the process observer.
    std::lock_guard lock(g_processObserverMutex);
    if (g_processObserver)
        g_processObserver(translated, parameters);
}

// The observer of texts alone, called as one of texts and values.
Database::BoundStatementObserver ofTexts(std::function<void(const QString&)> observer) {
    // An empty observer must stay empty. Wrapped in the lambda it would look set and throw when
    // called.
    if (!observer)
        return {};
    return [observer = std::move(observer)](const QString& text, std::span<const QVariant>) { observer(text); };
}

}  // namespace

void Database::setProcessStatementObserver(std::function<void(const QString&)> observer) {
    setProcessBoundStatementObserver(ofTexts(std::move(observer)));
}

void Database::setProcessBoundStatementObserver(BoundStatementObserver observer) {
    std::lock_guard lock(g_processObserverMutex);
    g_processObserved.store(bool(observer), std::memory_order_relaxed);
    g_processObserver = std::move(observer);
}

// Shared by runAs() and forEachRow(); the caller holds the mutex and has called requireOpen(). The
// observers are told after the text and connection checks but before the run, so they also see
// statements that the engine then rejects.
template <class Fetch>
auto Database::runLocked(const QString& translated, std::span<const QVariant> parameters, Fetch&& fetch) {
    requireStorableTexts(translated, parameters);
    requireConnection();
    if (m_observer)
        m_observer(translated, parameters);
    if (g_processObserved.load(std::memory_order_relaxed))
        notifyProcessObserver(translated, parameters);
    try {
        return runStatement(translated, parameters, fetch);
    } catch (const DbError& e) {
        throw explained(e, kTransactionLost);
    }
}

// The common path of the run functions. The mutex is held from the open check to the result, so a
// statement of another thread cannot slip in between.
template <class Result>
Result Database::runAs(const QString& sql, std::span<const QVariant> parameters, bool translated) {
    const auto fetch = [](detail::Backend& backend, const QString& text, std::span<const QVariant> values) {
        return backendRun<Result>(backend, text, values);
    };
    std::lock_guard lock(m_mutex);
    try {
        requireOpen();
        if (translated)
            return runLocked(sql, parameters, fetch);
        // Procedure calls are recognised in the original text, before translation, and are carried
        // out by callProcedure() instead of being sent to the engine.
        if (const auto call = parseProcedureCall(sql))
            return procedureResult<Result>(callProcedure(call->name, call->arguments, parameters));
        return runLocked(translatedOnce(sql), parameters, fetch);
    } catch (const DbError& e) {
        recordError(e.number(), e.description());
        throw;
    }
}

// Hands rows to `visit` while the mutex is held, so other threads wait until the last row is done.
// A procedure call goes through run(), which locks and records errors by itself.
void Database::forEachRow(const QString& sql, std::span<const QVariant> parameters, const RowVisitor& visit) {
    if (parseProcedureCall(sql)) {
        visitRows(run(sql, parameters), visit);
        return;
    }
    std::lock_guard lock(m_mutex);
    try {
        requireOpen();
        runLocked(translatedOnce(sql), parameters, [&](detail::Backend& backend, const QString& text, std::span<const QVariant> values) {
            backend.forEachRow(text, values, visit);
            // A value is returned only because runStatement() stores what `fetch` gives back.
            return true;
        });
    } catch (const DbError& e) {
        recordError(e.number(), e.description());
        throw;
    }
}

void Database::requireConnection() {
    if (m_backend->connected())
        return;
    // Reconnecting is allowed only outside a transaction. In one, the new connection would lack
    // the earlier changes, and later statements would be stored without them.
    if (m_depth > 0)
        throw DbError(dberr::Unspecified, kTransactionLost);
    m_backend->reconnect();
}

// Adds what a lost connection means for the transaction to an error, keeping its number and
// source. Outside a transaction, or with the connection still up, the error is returned unchanged.
DbError Database::explained(const DbError& e, QLatin1String consequence) {
    if (m_depth == 0 || m_backend->connected())
        return e;
    return DbError(e.number(), e.description() + QLatin1Char(' ') + consequence, e.source());
}

QVariant Database::scalar(const QString& sql, std::initializer_list<QVariant> parameters) {
    const ResultSet result = run(sql, parameters);
    // An empty result gives an invalid QVariant, which nextKeys() relies on to notice a missing
    // row.
    return result.rowCount() > 0 && result.columnCount() > 0 ? result.at(0, 0) : QVariant();
}

// Runs the statement once for each run of keys and appends the results: 600 keys with the largest
// run size make runs of 254, 254 and 92. Ordering in the statement holds within one run only, and
// a key repeated in two runs gives its rows twice. Callers who need one consistent view must open
// a transaction around it.
template <class Result>
Result Database::runKeyListRuns(const QString& sql, QStringView placeholder, std::span<const int32_t> keys, int runSize) {
    Result all;
    // Without keys no statement is run, so the result has no column information either.
    if (keys.empty())
        return all;
    // Runs of at most 254 keys, whatever larger number a caller gives.
    const size_t size = size_t(runSize > 0 && runSize < 254 ? runSize : 254);
    for (size_t start = 0; start < keys.size(); start += size) {
        QString list;
        const size_t end = std::min(keys.size(), start + size);
        for (size_t i = start; i < end; ++i) {
            if (i > start)
                list += QLatin1Char(',');
            list += QString::number(keys[i]);
        }
        all.append(runAs<Result>(detail::replaceOutsideLiterals(sql, placeholder, list), {}, false));
    }
    return all;
}

// Runs a single statement for all keys, with the list bound instead of written out. Repeated keys
// are dropped, and the rest keep the order of their first occurrence.
template <class Result>
Result Database::runBoundKeyList(const QString& sql, QStringView placeholder, std::span<const int32_t> keys) {
    if (keys.empty())
        return Result();
    std::vector<int32_t> distinct;
    distinct.reserve(keys.size());
    QSet<int32_t> seen;
    for (const int32_t key : keys)
        if (!seen.contains(key)) {
            seen.insert(key);
            distinct.push_back(key);
        }
    const BoundKeyList list = boundKeyList(distinct, m_settings.engine);
    const QString text = detail::replaceOutsideLiterals(sql, placeholder, list.sql);
    // Each marker that the replacement added gets a copy of the same list parameter: a placeholder
    // used twice, with one marker in the list text, needs two. Only added markers are counted, so
    // `sql` must not hold "?" markers of its own.
    const std::vector<QVariant> parameters(size_t(std::max(0, countParameters(text) - countParameters(sql))), list.parameter);
    return runAs<Result>(text, parameters, false);
}

ResultSet Database::runByKeyList(const QString& sql, QStringView placeholder, std::span<const int32_t> keys, int runSize) {
    return runKeyListRuns<ResultSet>(sql, placeholder, keys, runSize);
}

ResultSet Database::runByKeyList(const QString& sql, QStringView placeholder, std::span<const int32_t> keys) {
    return runBoundKeyList<ResultSet>(sql, placeholder, keys);
}

AutomationResultSet Database::runByKeyListForAutomation(const QString& sql, QStringView placeholder, std::span<const int32_t> keys,
                                                        int runSize) {
    return runKeyListRuns<AutomationResultSet>(sql, placeholder, keys, runSize);
}

AutomationResultSet Database::runByKeyListForAutomation(const QString& sql, QStringView placeholder, std::span<const int32_t> keys) {
    return runBoundKeyList<AutomationResultSet>(sql, placeholder, keys);
}

// Opens a level: the first is a real transaction, deeper ones are savepoints named after their
// depth, vl_level2 for the second. Depth and mode are raised only after the engine agreed, so a
// failed begin does not count as a level.
void Database::beginTransaction(TransactionMode mode) {
    std::lock_guard lock(m_mutex);
    try {
        requireOpen();
        requireConnection();
        try {
            // BEGIN IMMEDIATE takes SQLite's write lock at once, so a conflict with another writer
            // shows here and not at a later statement.
            if (m_depth == 0)
                m_backend->runPlain(m_settings.engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
            else
                m_backend->runPlain(releasingStatementSavepoint(QStringLiteral("SAVEPOINT vl_level%1").arg(m_depth + 1)));
        } catch (const DbError& e) {
            throw explained(e, kTransactionLost);
        }
        ++m_depth;
        m_modes.push_back(mode);
    } catch (const DbError& e) {
        recordError(e.number(), e.description());
        throw;
    }
}

// Ends the innermost level; without a transaction it does nothing. At depth 2 it releases
// vl_level2, whose changes then belong to the outer level and are still undone if that one rolls
// back.
void Database::commitTransaction() {
    std::lock_guard lock(m_mutex);
    if (m_depth == 0 || !m_backend)
        return;
    try {
        if (!m_backend->connected())
            throw DbError(dberr::Unspecified, kTransactionLost);
        // Ending the level ends the savepoints made in it.
        m_statementSavepointOpen = false;
        try {
            if (m_depth == 1)
                m_backend->runPlain(QStringLiteral("COMMIT"));
            else
                m_backend->runPlain(QStringLiteral("RELEASE SAVEPOINT vl_level%1").arg(m_depth));
        } catch (const DbError& e) {
            // When the connection breaks during COMMIT, the server may have stored the changes
            // before its answer got lost. At an inner level the outer transaction was still open,
            // so its changes are certainly gone.
            throw explained(e, m_depth == 1 ? kCommitOutcomeUnknown : kTransactionLost);
        }
        --m_depth;
        m_modes.pop_back();
    } catch (const DbError& e) {
        recordError(e.number(), e.description());
        // At an inner level the depth stays as it was, and the caller still has to roll that level
        // back.
        if (m_depth == 1) {
            // A failed commit leaves nothing to keep: end the transaction.
            try {
                if (m_backend->connected())
                    m_backend->runPlain(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
            m_depth = 0;
            m_modes.clear();
        }
        throw;
    }
}

// Undoes the innermost level only; without a transaction it does nothing.
void Database::rollbackTransaction() {
    std::lock_guard lock(m_mutex);
    if (m_depth == 0 || !m_backend)
        return;
    // A lost connection took its transaction with it: the server undoes it, nothing is left to run.
    const bool connected = m_backend->connected();
    m_statementSavepointOpen = false;
    try {
        if (m_depth == 1) {
            // The state is cleared before the engine is asked, so the transaction counts as ended
            // here even if ROLLBACK fails.
            m_depth = 0;
            m_modes.clear();
            if (connected)
                m_backend->runPlain(QStringLiteral("ROLLBACK"));
        } else {
            m_modes.pop_back();
            // The name uses the depth before it is lowered: at depth 3 this gives vl_level3 and
            // leaves depth 2.
            const QString name = QStringLiteral("vl_level%1").arg(m_depth--);
            if (connected) {
                m_backend->runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
                // ROLLBACK TO undoes the changes but keeps the savepoint itself, so it must be
                // released as well.
                m_backend->runPlain(QStringLiteral("RELEASE SAVEPOINT ") + name);
            }
        }
    } catch (const DbError& e) {
        if (m_depth == 0 && !m_backend->connected())
            return;  // rolled back all the same
        const DbError error = explained(e, kTransactionLost);
        recordError(error.number(), error.description());
        throw error;
    }
}

int Database::transactionDepth() const {
    std::lock_guard lock(m_mutex);
    return m_depth;
}

int32_t Database::nextKey(QStringView table, QStringView keyColumn, const QString& keyClass, QStringView lastKeyColumn) {
    return nextKeys(table, keyColumn, keyClass, lastKeyColumn, 1);
}

// Reserves `count` keys and returns the last of them. With 40 stored and a count of 5, the row
// becomes 45, 45 is returned and the block is 41 to 45. Raising and reading happen in one UPDATE,
// so two callers cannot get the same block.
int32_t Database::nextKeys(QStringView table, QStringView keyColumn, const QString& keyClass, QStringView lastKeyColumn,
                           int32_t count) {
    if (count < 1)
        throw DbError(dberr::Unspecified, QStringLiteral("A block of keys holds at least one key, not %1.").arg(count));
    const QString t = checkedIdentifier(table);
    const QString k = checkedIdentifier(keyColumn);
    const QString l = checkedIdentifier(lastKeyColumn);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %3 = ? RETURNING %2").arg(t, l, k);
    const QVariant key = scalar(sql, {count, keyClass});
    if (!key.isValid()) {
        const QString message = QStringLiteral("The key table has no row for the key class \"%1\".").arg(keyClass);
        // The statement itself succeeded, so runAs() recorded nothing; the error has to be
        // recorded here.
        recordError(dberr::Unspecified, message);
        throw DbError(dberr::Unspecified, message);
    }
    return key.toInt();
}

// Returns an unused block if no key was taken after it. For 41 to 45 the row goes back to 40 only
// while it still holds 45; otherwise no row matches, the result is false and the numbers stay a
// gap.
bool Database::giveBackKeys(QStringView table, QStringView keyColumn, const QString& keyClass, QStringView lastKeyColumn,
                            int32_t first, int32_t last) {
    const QString t = checkedIdentifier(table);
    const QString k = checkedIdentifier(keyColumn);
    const QString l = checkedIdentifier(lastKeyColumn);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?").arg(t, l, k);
    return run(sql, {first - 1, keyClass, last}).rowsAffected == 1;
}

int32_t Database::nextKey(const QString& keyClass) {
    return nextKey(u"VLKEYS", u"KEYCLASS", keyClass, u"LASTKEY");
}

std::vector<Database::ErrorRecord> Database::lastErrors() const {
    std::lock_guard lock(m_mutex);
    return m_lastErrors;
}

void Database::recordError(int32_t number, const QString& description) {
    std::lock_guard lock(m_mutex);
    // Replaces the whole list, so lastErrors() holds at most the latest error; a later success
    // does not clear it.
    m_lastErrors = {ErrorRecord{number, description, DbError::defaultSource()}};
}

// Shares one slot with the bound form: setting either replaces the other, and an empty function
// removes it.
void Database::setStatementObserver(std::function<void(const QString&)> observer) {
    setBoundStatementObserver(ofTexts(std::move(observer)));
}

void Database::setBoundStatementObserver(BoundStatementObserver observer) {
    std::lock_guard lock(m_mutex);
    // The observer is later called with this mutex held, so a slow one delays every user of the
    // connection.
    m_observer = std::move(observer);
}

// Carries out the procedures known by name, here one that deletes a project. It runs under the
// lock of runAs(), which also records the errors thrown here. Arguments are resolved from left to
// right before the name is looked at, so a bad argument is reported ahead of an unknown procedure.
ResultSet Database::callProcedure(const QString& name, const QStringList& arguments, std::span<const QVariant> parameters) {
    size_t next = 0;
    std::vector<QVariant> values;
    for (const QString& a : arguments)
        values.push_back(procedureArgument(a, parameters, next));
    if (name.compare(QLatin1String("VLDELETE_PROJECT"), Qt::CaseInsensitive) == 0) {
        if (values.size() != 1)
            throw DbError(dberr::CommandText, QStringLiteral("VLDELETE_PROJECT takes one argument, the project key."));
        bool ok = false;
        const int key = values[0].toInt(&ok);
        if (!ok)
            throw DbError(dberr::CommandText, QStringLiteral("The project key of VLDELETE_PROJECT is not a whole number."));
        deleteProject(*this, key);
        // Success gives an empty result, without columns or rows.
        return {};
    }
    throw DbError(dberr::CommandText, QStringLiteral("There is no stored procedure \"%1\".").arg(name));
}

Transaction::Transaction(Database& database, Database::TransactionMode mode) : m_database(database) {
    // If this throws, the destructor does not run, so a failed begin cannot roll back a level that
    // belongs to someone else.
    m_database.beginTransaction(mode);
}

// Rolls back unless commit() succeeded, which covers early returns and exceptions. Errors are
// swallowed because the destructor may run while another exception is on its way. Guards must end
// in the reverse order of their creation, since a rollback takes the innermost level.
Transaction::~Transaction() {
    if (!m_open)
        return;
    try {
        m_database.rollbackTransaction();
    } catch (...) {
    }
}

void Transaction::commit() {
    m_database.commitTransaction();
    // Reached only when the commit did not throw. After a failed inner commit the destructor still
    // rolls the level back; after a failed outermost one the depth is already 0 and that rollback
    // does nothing.
    m_open = false;
}

}  // namespace repository
