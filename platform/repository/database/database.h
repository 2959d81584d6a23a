#pragma once

#include "repository/database/connectionsettings.h"
#include "repository/database/resultset.h"
#include "repository/database/rowview.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace repository {

class DbError;

namespace detail {
class Backend;
}

// One open project database on SQLite or PostgreSQL: the connection the data-services object
// and the automation object model share. Every statement passes the translation of
// sqltranslator.h; values reach the engine only as bound parameters. Inside an explicit
// transaction a failing statement is undone alone and the transaction stays usable.
// On PostgreSQL a call fails when the server does not answer within the settings' timeout; a
// lost connection opens again with the next call outside a transaction, while a transaction
// that was open fails, and says so, until it is rolled back. Texts holding U+0000 or a lone
// UTF-16 surrogate are refused on both engines (neither would store them unchanged).
// All members are safe to call from several threads; calls are serialised.
class Database : public std::enable_shared_from_this<Database> {
public:
    enum class OpenMode { Existing, Create };

    // The database kind every project database reports to callers (ANSI joins, LENGTH).
    static constexpr int32_t kind = 7;

    // Opens the database; Create also makes a missing SQLite file. Throws DbError Unspecified
    // (the engine's message, never a password) when the database cannot be reached.
    static std::shared_ptr<Database> open(const ConnectionSettings& settings, OpenMode mode = OpenMode::Existing);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return m_settings.engine; }
    QString engineName() const { return repository::engineName(m_settings.engine); }
    QString tablePrefix() const { return QString(); }
    const ConnectionSettings& settings() const { return m_settings; }

    bool isOpen() const;
    // Rolls back a transaction still open; idempotent.
    void close();

    QString translate(QStringView sql) const;

    // Runs one statement of any kind: the rows of a query, or no columns and rowsAffected.
    // A text "{call NAME(args)}" runs the built-in procedure of that name.
    ResultSet run(const QString& sql, std::span<const QVariant> parameters = {});
    ResultSet run(const QString& sql, std::initializer_list<QVariant> parameters) {
        return run(sql, std::span<const QVariant>(parameters.begin(), parameters.size()));
    }
    // The same for a text translated already (our own write-back statements).
    ResultSet runTranslated(const QString& sql, std::span<const QVariant> parameters = {});
    // run and runTranslated with the rows read in the form recordsets keep (one value made per
    // field, not one per form).
    AutomationResultSet runForAutomation(const QString& sql, std::span<const QVariant> parameters = {});
    AutomationResultSet runTranslatedForAutomation(const QString& sql, std::span<const QVariant> parameters = {});

    // Hands each row of a query to `visit` as the engine reads it, with no result set made in
    // between. `visit` must not run statements on this database.
    void forEachRow(const QString& sql, std::span<const QVariant> parameters, const RowVisitor& visit);

    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, std::initializer_list<QVariant> parameters = {});

    // Runs `sql` once per run of at most `runSize` (at most 254) keys, with every `placeholder` replaced by the
    // run's keys in decimal joined by ","; the rows of the runs follow each other. No key: no
    // statement runs and the result is empty (with no columns).
    ResultSet runByKeyList(const QString& sql, QStringView placeholder, std::span<const int32_t> keys, int runSize);
    // Runs `sql` once, with every `placeholder` replaced by a subquery over all the keys sent as one
    // bound parameter (sqllists.h), so that the statement's own ORDER BY orders all its rows and
    // the number of statements does not grow with the keys. A repeated key counts once. No key:
    // no statement runs and the result is empty (with no columns).
    ResultSet runByKeyList(const QString& sql, QStringView placeholder, std::span<const int32_t> keys);
    // Both with the rows read in the form recordsets keep (one value made per field).
    AutomationResultSet runByKeyListForAutomation(const QString& sql, QStringView placeholder, std::span<const int32_t> keys,
                                                  int runSize);
    AutomationResultSet runByKeyListForAutomation(const QString& sql, QStringView placeholder, std::span<const int32_t> keys);

    // Nested transactions: the first Begin opens one, later ones a savepoint; Commit ends the
    // innermost (no-op at depth 0); Rollback undoes the innermost (no-op at depth 0).
    // Statements of a transaction opened with StatementSavepoints are undone alone when they
    // fail (the transaction stays usable, as callers that pass over failures expect);
    // AllOrNothing leaves that out for work that is rolled back whole on any failure.
    enum class TransactionMode { StatementSavepoints, AllOrNothing };
    void beginTransaction(TransactionMode mode = TransactionMode::StatementSavepoints);
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const;

    // Raises LASTKEY of the class's row by one and returns it, atomically across connections.
    // Table and column names may carry the table-name marker. A missing class row raises
    // Unspecified naming the class.
    int32_t nextKey(QStringView table, QStringView keyColumn, const QString& keyClass, QStringView lastKeyColumn);
    int32_t nextKey(const QString& keyClass);
    // Raises LASTKEY by `count` (at least 1) in one statement and returns the last key of the
    // block drawn, atomically across connections: the keys last - count + 1 to last are the
    // caller's.
    int32_t nextKeys(QStringView table, QStringView keyColumn, const QString& keyClass, QStringView lastKeyColumn, int32_t count);
    // Gives back the keys from `first` to `last` of a block that ends at `last`, when no draw
    // came after it (LASTKEY is still `last`); answers whether they were given back.
    bool giveBackKeys(QStringView table, QStringView keyColumn, const QString& keyClass, QStringView lastKeyColumn, int32_t first,
                      int32_t last);

    // The errors of the last failed operation (the ADO-like Connection.Errors).
    struct ErrorRecord {
        int32_t number;
        QString description;
        QString source;
    };
    std::vector<ErrorRecord> lastErrors() const;
    void recordError(int32_t number, const QString& description);

    // Called with each statement text as it goes to the engine (tests count statements); the
    // second form with the statement's bound values too (benchmarks replay them).
    using BoundStatementObserver = std::function<void(const QString&, std::span<const QVariant>)>;
    void setStatementObserver(std::function<void(const QString&)> observer);
    void setBoundStatementObserver(BoundStatementObserver observer);
    // Called with every database's statements of the process, those of connections that
    // others open included (benchmarks count them). Empty to stop.
    static void setProcessStatementObserver(std::function<void(const QString&)> observer);
    static void setProcessBoundStatementObserver(BoundStatementObserver observer);

private:
    explicit Database(const ConnectionSettings& settings);
    template <class Result>
    Result runAs(const QString& sql, std::span<const QVariant> parameters, bool translated);
    template <class Result>
    Result runKeyListRuns(const QString& sql, QStringView placeholder, std::span<const int32_t> keys, int runSize);
    template <class Result>
    Result runBoundKeyList(const QString& sql, QStringView placeholder, std::span<const int32_t> keys);
    // `fetch(backend, translated, parameters)` with the checks, observer and error handling of
    // every statement.
    template <class Fetch>
    auto runLocked(const QString& translated, std::span<const QVariant> parameters, Fetch&& fetch);
    template <class Fetch>
    auto runStatement(const QString& translated, std::span<const QVariant> parameters, Fetch&& fetch);
    // Connects again when the connection was lost outside a transaction; inside one, the
    // transaction is gone and the call fails until it is rolled back.
    void requireConnection();
    // `e`, saying what became of the open transaction when the failure lost the connection.
    DbError explained(const DbError& e, QLatin1String consequence);
    ResultSet callProcedure(const QString& name, const QStringList& arguments, std::span<const QVariant> parameters);
    void requireOpen() const;
    // `command` after the release of an open statement savepoint, when there is one.
    QString releasingStatementSavepoint(const QString& command);
    // translate(sql), kept for the next time the same text runs.
    QString translatedOnce(const QString& sql);

    ConnectionSettings m_settings;
    std::unique_ptr<detail::Backend> m_backend;
    mutable std::recursive_mutex m_mutex;
    int m_depth = 0;
    std::vector<TransactionMode> m_modes;  // one per level
    // The savepoint of the last statement that succeeded at the innermost level, not yet
    // released: the next statement's savepoint releases it in the same exchange.
    bool m_statementSavepointOpen = false;
    std::vector<ErrorRecord> m_lastErrors;
    BoundStatementObserver m_observer;
    // Texts as callers give them, translated: the same few statements run again and again.
    QHash<QString, QString> m_translations;
};

// Commits on commit(); rolls back when it leaves scope without, so no partial write survives
// a failure of the system's own multi-statement work.
class Transaction {
public:
    explicit Transaction(Database& database,
                         Database::TransactionMode mode = Database::TransactionMode::AllOrNothing);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_database;
    bool m_open = true;
};

}  // namespace repository
