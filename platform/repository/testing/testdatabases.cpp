/*
 * Hands out settings for databases that no other test shares: a numbered file for SQLite, a
 * numbered schema for PostgreSQL. The PostgreSQL server comes from an environment variable or is
 * started on first need, and its connection details are read once and kept. Each TestDatabases
 * object records the schemas it named and drops them on destruction.
 */
#include "repository/testing/testdatabases.h"

#include "repository/database/schemamanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace repository::testing {
namespace {

// Shared by all TestDatabases objects and atomic, so numbers do not repeat within the process,
// even across threads.
std::atomic<int> g_counter{0};

// A server of this process's own, for a test program run without the CTest fixture.
class OwnServer {
public:
    ~OwnServer() {
        // Runs before m_dir is destroyed, so the state folder still exists while the script stops
        // the server.
        if (!m_state.isEmpty())
            QProcess::execute(script(), {QStringLiteral("stop"), m_state});
    }
    QString start() {
        if (!m_state.isEmpty())
            return m_state + QStringLiteral("/connection.env");
        m_dir = std::make_unique<QTemporaryDir>();
        m_state = m_dir->path() + QStringLiteral("/pgtest");
        if (QProcess::execute(script(), {QStringLiteral("start"), m_state}) != 0)
            throw std::runtime_error("the PostgreSQL test server did not start (scripts/pg-test-server)");
        return m_state + QStringLiteral("/connection.env");
    }

private:
    static QString script() { return QStringLiteral(VL_SOURCE_DIR "/scripts/pg-test-server"); }
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_state;
};

OwnServer& ownServer() {
    // Constructed on the first call and destroyed at normal process exit, which is when the server
    // gets stopped.
    static OwnServer server;
    return server;
}

QString configFile() {
    const QByteArray configured = qgetenv("VL_PG_TEST_CONFIG");
    // A configured file takes precedence; only without one does this process start a server.
    if (!configured.isEmpty())
        return QString::fromLocal8Bit(configured);
    return ownServer().start();
}

}  // namespace

std::string engineLabel(Engine engine) { return engine == Engine::SQLite ? "SQLite" : "PostgreSQL"; }

QStringList rowTexts(Database& db, const QString& sql) {
    const ResultSet rows = db.run(sql);
    QStringList lines;
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        // Null gets a text of its own to tell it from an empty string: a row of 1 and Null becomes
        // "1|<null>".
        for (int c = 0; c < rows.columnCount(); ++c)
            cells.append(rows.at(r, c).isNull() ? QStringLiteral("<null>") : rows.at(r, c).toString());
        lines.append(cells.join(u'|'));
    }
    return lines;
}

ConnectionSettings TestDatabases::postgresServer() {
    // Never destroyed: test databases held by static objects drop their schemas after it would have.
    static const ConnectionSettings* const server = new ConnectionSettings([] {
        QFile file(configFile());
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("the PostgreSQL test server's connection file is missing: " + file.fileName().toStdString());
        ConnectionSettings s;
        s.engine = Engine::PostgreSQL;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Split at the first equals sign, so a value may contain more of them: "PGPORT=5433"
            // gives key PGPORT and port 5433. Lines without one are skipped, as are unknown keys.
            const int eq = int(line.indexOf('='));
            if (eq < 0)
                continue;
            const QByteArray key = line.left(eq);
            const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
            if (key == "PGHOST")
                s.host = value;
            else if (key == "PGPORT")
                s.port = value.toInt();
            else if (key == "PGUSER")
                s.user = value;
            else if (key == "PGDATABASE")
                s.database = value;
            else if (key == "PGPASSFILE")
                s.passFile = value;
        }
        return s;
    }());
    return *server;
}

TestDatabases::TestDatabases() = default;

TestDatabases::~TestDatabases() {
    // Leaving early keeps a test that used SQLite alone from starting or contacting a PostgreSQL
    // server.
    if (m_schemas.empty())
        return;
    // Cleanup is best effort: an exception escaping a destructor would end the test program, so a
    // failed drop only leaves schemas behind.
    try {
        auto db = Database::open(postgresServer());
        for (const QString& schema : m_schemas)
            db->runTranslated(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    } catch (const std::exception&) {
    }
}

ConnectionSettings TestDatabases::newSettings(Engine engine) {
    const int n = ++g_counter;
    if (engine == Engine::SQLite) {
        ConnectionSettings s;
        s.engine = Engine::SQLite;
        // One folder for the whole process, removed with its database files when static objects
        // are destroyed at exit.
        static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vlrepo-XXXXXX"));
        s.databasePath = folder.path() + QStringLiteral("/db%1.vldb").arg(n);
        QFile::remove(s.databasePath);
        return s;
    }
    ConnectionSettings s = postgresServer();
    // The process id keeps test programs running side by side on one server apart: process 4211
    // with number 3 gets t4211_3.
    s.schema = QStringLiteral("t%1_%2").arg(::getpid()).arg(n);
    // Recorded before anything creates the schema, which is why the drop uses IF EXISTS.
    m_schemas.push_back(s.schema);
    return s;
}

std::shared_ptr<Database> TestDatabases::newDatabase(Engine engine) {
    auto db = Database::open(newSettings(engine), Database::OpenMode::Create);
    schema::ensure(*db);
    return db;
}

}  // namespace repository::testing
