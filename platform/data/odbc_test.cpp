// A data source of Debian's PostgreSQL ODBC driver naming the test server:
// listed through HKLM\SOFTWARE\ODBC\ODBC.INI and reachable through the driver
// manager with the listed name.
#include "repository/testing/testdatabases.h"

#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

namespace data {
namespace {

// Returns void because ASSERT_TRUE needs it. A failed write ends only this helper: the test is
// marked failed but its caller carries on.
void writeText(const QString& path, const QByteArray& text) { ASSERT_TRUE(testing_env::writeFile(path, text)) << path.toStdString(); }

// Checks the same data source twice: first as the registry view lists it, then by connecting
// through the driver manager.
TEST(OdbcPostgres, TheListedSourceReachesTheTestServer) {
    const repository::ConnectionSettings server = repository::testing::TestDatabases::postgresServer();
    const QString system = testing_env::processFolder() + QStringLiteral("/odbc-system");
    QDir().mkpath(system);
    // Both variables are set before the first registry read or ODBC call, so that lookups use the
    // files of this test and not the machine's own sources. ODBCSYSINI names a folder, ODBCINI a
    // file.
    qputenv("ODBCSYSINI", QFile::encodeName(system));
    qputenv("ODBCINI", QFile::encodeName(testing_env::processFolder() + QStringLiteral("/user-odbc.ini")));
    writeText(system + QStringLiteral("/odbcinst.ini"), "[PostgreSQL Unicode]\nDriver=" VL_PSQL_ODBC_DRIVER "\n");
    // The Driver entry must match the section name in odbcinst.ini. An empty server host is
    // written as 127.0.0.1.
    writeText(system + QStringLiteral("/odbc.ini"),
              QStringLiteral("[Enterprise]\nDriver=PostgreSQL Unicode\nServername=%1\nPort=%2\nDatabase=%3\n"
                             "Trusted_Connection=No\n")
                  .arg(server.host.isEmpty() ? QStringLiteral("127.0.0.1") : server.host)
                  .arg(server.port)
                  .arg(server.database)
                  .toUtf8());

    // The source list maps each source name to its driver, while the source's own key, read next,
    // holds its remaining settings.
    EXPECT_EQ(win::readString(win::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources"),
                              QStringLiteral("Enterprise")),
              QStringLiteral("PostgreSQL Unicode"));
    EXPECT_EQ(win::readString(win::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Enterprise"),
                              QStringLiteral("Trusted_Connection")),
              QStringLiteral("No"));

    SQLHENV env = SQL_NULL_HENV;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    // ODBC requires the version to be set on the environment before a connection handle is
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC connection = SQL_NULL_HDBC;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &connection)));
    qputenv("PGPASSFILE", QFile::encodeName(server.passFile));  // the driver's libpq reads the password there
    // A modifiable byte array, since SQLDriverConnect takes a non-const pointer. The text carries
    // the source and user but no password.
    QByteArray text = QStringLiteral("DSN=Enterprise;UID=%1;").arg(server.user).toUtf8();
    // SQL_DRIVER_NOPROMPT makes missing details an error instead of opening a dialog.
    const SQLRETURN connected = SQLDriverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                                 nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    // EXPECT rather than ASSERT, so that a failed connection still reaches the calls below that
    // free the handles.
    EXPECT_TRUE(SQL_SUCCEEDED(connected));
    if (SQL_SUCCEEDED(connected)) {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement)));
        SQLCHAR query[] = "SELECT 6 * 7";
        EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement, query, SQL_NTS)));
        EXPECT_TRUE(SQL_SUCCEEDED(SQLFetch(statement)));
        SQLINTEGER answer = 0;
        SQLLEN indicator = 0;
        SQLGetData(statement, 1, SQL_C_SLONG, &answer, 0, &indicator);
        EXPECT_EQ(answer, 42);
        // Handles are released from the inside out: statement, disconnect, connection,
        // environment.
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        SQLDisconnect(connection);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

}  // namespace
}  // namespace data
