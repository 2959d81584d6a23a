#pragma once

#include "repository/database/connectionsettings.h"
#include "repository/database/database.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace repository::testing {

// Fresh, empty project databases for tests, on either engine. SQLite databases are files in
// the test process's temporary folder; PostgreSQL databases are schemas of their own on the
// test server (the CTest fixture's, or one this process starts when run by hand), dropped
// when the test ends.
class TestDatabases {
public:
    TestDatabases();
    ~TestDatabases();
    TestDatabases(const TestDatabases&) = delete;
    TestDatabases& operator=(const TestDatabases&) = delete;

    // Settings of a new database that nobody else uses.
    ConnectionSettings newSettings(Engine engine);
    // A new database with the project schema created.
    std::shared_ptr<Database> newDatabase(Engine engine);

    // Settings of the PostgreSQL test server, without a schema (throws when it cannot start).
    static ConnectionSettings postgresServer();

private:
    std::vector<QString> m_schemas;
};

std::string engineLabel(Engine engine);

// The rows of a query as text, one line a row, cells joined by "|", Null as "<null>" (dumps to compare).
QStringList rowTexts(Database& db, const QString& sql);

}  // namespace repository::testing
