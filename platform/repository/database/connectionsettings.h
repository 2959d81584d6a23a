#pragma once

#include <QString>

#include <optional>

namespace repository {

// The two engines a project database lives on. Both report database kind 7 to callers.
enum class Engine { SQLite, PostgreSQL };

QString engineName(Engine engine);  // "SQLite", "PostgreSQL"

// Where a project database is and how to reach it. A PostgreSQL password is never kept in a
// project file: it comes from a pgpass file (passFile), a service entry (service) or the
// environment libpq reads; `password` only carries one handed over in a connection text.
struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString databasePath;  // SQLite: the database file
    QString host;          // PostgreSQL
    int port = 0;          // 0 = libpq's default
    QString database;      // PostgreSQL database name
    QString schema;        // PostgreSQL schema holding the project tables ("" = public)
    QString user;
    QString password;
    QString passFile;
    QString service;
    // PostgreSQL: how long a call waits for the server (to connect, or for any answer while a
    // statement runs) before it fails. Set by TIMEOUT in a connection text and by Timeout in
    // the [ODBC] section of a link file.
    int timeoutSeconds = kDefaultTimeoutSeconds;

    static constexpr int kDefaultTimeoutSeconds = 30;
    static constexpr int kMaximumTimeoutSeconds = 86400;
    // A timeout text: a whole number of seconds from 1 to kMaximumTimeoutSeconds, else nullopt.
    static std::optional<int> parseTimeout(const QString& text);

    // Connection text "DRIVER=QSQLITE;DATABASE=<path>;PWD=" or
    // "DRIVER=QPSQL;SERVER=<host>;PORT=<port>;DATABASE=<db>;SCHEMA=<schema>;PWD=<pw>;UID=<user>"
    // plus PASSFILE, SERVICE and TIMEOUT (seconds). Keys without case; a value may be braced: {a;b}.
    // Throws DbError Unspecified for a malformed text or an unknown driver.
    static ConnectionSettings fromConnectionText(const QString& text);
    QString toConnectionText() const;

    // The same text with the password left out, for messages.
    QString describe() const;
};

}  // namespace repository
