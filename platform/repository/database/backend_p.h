#pragma once

#include "repository/database/connectionsettings.h"
#include "repository/database/resultset.h"
#include "repository/database/rowview.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <span>

namespace repository::detail {

// One engine connection. Statements arrive translated, with "?" markers for the parameters;
// failures are thrown as DbError with the mapped number and the engine's message.
class Backend {
public:
    virtual ~Backend() = default;

    virtual Engine engine() const = 0;

    // Runs one statement; rows are fetched whole.
    virtual ResultSet run(const QString& sql, std::span<const QVariant> parameters) = 0;
    // The same with the rows in the form recordsets keep.
    virtual AutomationResultSet runForAutomation(const QString& sql, std::span<const QVariant> parameters) = 0;
    // The same rows handed to `visit` one by one; by default read whole first.
    virtual void forEachRow(const QString& sql, std::span<const QVariant> parameters, const RowVisitor& visit) {
        visitRows(run(sql, parameters), visit);
    }

    // Runs a statement of our own without parameters and without result (DDL, transaction
    // control); the text is not translated.
    virtual void runPlain(const QString& sql) = 0;

    // Whether the connection stands; a connection the server has closed is noticed here, before
    // a statement is sent. After a failure that lost the connection, false until reconnect().
    virtual bool connected() { return true; }
    // Connects again after the connection was lost; throws DbError when the engine cannot be
    // reached.
    virtual void reconnect() {}
};

// The database file must exist unless `create` is set.
std::unique_ptr<Backend> openSqlite(const ConnectionSettings& settings, bool create);
std::unique_ptr<Backend> openPostgres(const ConnectionSettings& settings);

// Wall-clock date-time texts "YYYY-MM-DD[ HH:MM:SS[.fff...]]" both engines use.
QDateTime parseTimestamp(QStringView text);
QString formatTimestamp(const QDateTime& value);

}  // namespace repository::detail
