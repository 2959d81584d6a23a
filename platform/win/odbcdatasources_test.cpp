// The data sources of unixODBC's own configuration, with Debian's real
// drivers, seen through HKLM\SOFTWARE\ODBC\ODBC.INI.
#include "win/odbcdatasources.h"
#include "win/registry.h"

#include "testing/testenvironment.h"
#include "testing/textfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sql.h>
#include <sqlext.h>

#include <gmock/gmock.h>

namespace win {
namespace {

// ASSERT_TRUE returns from the function it stands in, which must be void. A failed write therefore
// marks the test as failed, but the caller goes on.
void writeText(const QString& path, const QByteArray& text) { ASSERT_TRUE(testing_env::writeFile(path, text)) << path.toStdString(); }

// Gives each test a system configuration with two sources and a user configuration with one. The
// helpers read the sources in two ways, through the registry view and with the odbcinst tool, so
// that the tests can hold one against the other.
class OdbcDataSources : public ::testing::Test {
protected:
    void SetUp() override {
        const QString system = testing_env::processFolder() + QStringLiteral("/odbc-system");
        QDir().mkpath(system);
        // Set in this process's environment, which the odbcinst process started later inherits, so
        // both read the same files.
        qputenv("ODBCSYSINI", QFile::encodeName(system));
        // The section names here are what the Driver entries of the sources refer to.
        writeText(system + QStringLiteral("/odbcinst.ini"),
                  "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" VL_SQLITE_ODBC_DRIVER "\n\n"
                  "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver\nDriver=" VL_PSQL_ODBC_DRIVER "\n");
        // Only the path is settled here; the last test expects the driver to make the file.
        database = testing_env::processFolder() + QStringLiteral("/requirements.db");
        writeText(system + QStringLiteral("/odbc.ini"),
                  "[Requirements]\nDriver=SQLite3\nDatabase=" + QFile::encodeName(database) +
                      "\nTrusted_Connection=No\n\n"
                      "[Enterprise]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=5432\nDatabase=veltra\n"
                      "Trusted_Connection=Yes\n");
        userFile = testing_env::processFolder() + QStringLiteral("/user-odbc.ini");
        qputenv("ODBCINI", QFile::encodeName(userFile));
        // Written anew before each test, which also undoes the emptying of this file in one of
        // them.
        writeText(userFile, "[Personal]\nDriver=SQLite3\nDatabase=/tmp/personal.db\n");
    }

    // The sources as odbcinst lists them.
    static QStringList odbcinstSources() {
        QProcess odbcinst;
        odbcinst.start(QStringLiteral(VL_ODBCINST), {QStringLiteral("-q"), QStringLiteral("-s")});
        EXPECT_TRUE(odbcinst.waitForFinished(30000));
        QStringList names;
        // Sources are printed as "[Personal]": of these 10 characters, mid(1, 8) keeps the name
        // without its brackets.
        for (const QByteArray& line : odbcinst.readAllStandardOutput().split('\n'))
            if (line.startsWith('[') && line.endsWith(']'))
                names << QString::fromUtf8(line.mid(1, line.size() - 2));
        return names;
    }

    // The sources as the registry view shows them: each value's name is a source and its text the
    // driver. The index runs up until the enumeration returns something other than success.
    static std::vector<std::pair<QString, QString>> listedSources() {
        std::vector<std::pair<QString, QString>> result;
        const RegKey key = RegKey::open(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources"), KEY_READ);
        EXPECT_TRUE(key);
        QString name;
        RegValue value;
        for (DWORD i = 0; regEnumValue(key.handle(), i, &name, &value) == ERROR_SUCCESS; ++i)
            result.emplace_back(name, value.text());
        return result;
    }

    QString database;
    QString userFile;
};

TEST_F(OdbcDataSources, ListedThroughTheRegistryAsOdbcinstListsThem) {
    const auto listed = listedSources();
    QStringList names;
    for (const auto& [name, driver] : listed)
        names << name;
    // This comparison includes the order; the next one fixes which names there must be, in any
    // order.
    EXPECT_EQ(names, odbcinstSources());
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Requirements", "Enterprise", "Personal"));
    for (const auto& [name, driver] : listed)
        EXPECT_EQ(driver, name == u"Enterprise" ? QStringLiteral("PostgreSQL Unicode") : QStringLiteral("SQLite3")) << name.toStdString();

    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Enterprise"), QStringLiteral("Trusted_Connection")),
              QStringLiteral("Yes"));
    // The lower-case path must reach the same key, as registry paths ignore case.
    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, QStringLiteral("software\\odbc\\odbc.ini\\Requirements"), QStringLiteral("Trusted_Connection")),
              QStringLiteral("No"));
    // The value names must come in the order of the entries in odbc.ini.
    EXPECT_EQ(valueNames(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Enterprise")),
              QStringList({"Driver", "Servername", "Port", "Database", "Trusted_Connection"}));
    // value(0) gives an empty string for an empty list, so a missing key fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(subKeyNames(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI")).value(0), QStringLiteral("ODBC Data Sources"));
}

TEST_F(OdbcDataSources, TheViewIsReadOnlyAndReadAtEachCall) {
    // Opening with full access succeeds; the refusal comes only when something is to be written,
    // created or deleted.
    const RegKey key = RegKey::open(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Requirements"), KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    EXPECT_EQ(regPutValue(key.handle(), QStringLiteral("Trusted_Connection"), RegValue::string(QStringLiteral("Yes"))),
              ERROR_ACCESS_DENIED);
    HKEY created = HKEY::Null;
    EXPECT_EQ(regCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\NewSource"), 0, KEY_ALL_ACCESS, &created, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(regDeleteTree(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Requirements")), ERROR_ACCESS_DENIED);
    HKEY missing = HKEY::Null;
    // An unknown source is reported as not found, apart from the denied access above.
    EXPECT_EQ(regOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\NoSuchSource"), 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);

    writeText(userFile, "");  // the user's source removed
    QStringList names;
    // Nothing is reloaded in between: the shorter list shows that the files are read at each call.
    // The system file is untouched, so its two sources remain.
    for (const auto& [name, driver] : listedSources())
        names << name;
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Requirements", "Enterprise"));
    EXPECT_EQ(names, odbcinstSources());
}

TEST_F(OdbcDataSources, TheDriverManagerReachesTheListedSqliteSource) {
    SQLHENV env = SQL_NULL_HENV;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    // The version has to be set before the environment is used for listing or connecting. The
    // number itself travels in the pointer argument.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    QStringList seen;
    SQLCHAR name[256];
    SQLCHAR description[256];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    // The first call starts the list and later ones go on from there; at its end SQL_NO_DATA does
    // not count as success and stops the loop.
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
         SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength, description, sizeof description, &descriptionLength));
         direction = SQL_FETCH_NEXT)
        seen << QString::fromUtf8(reinterpret_cast<const char*>(name));
    QStringList listed;
    for (const auto& [source, driver] : listedSources())
        listed << source;
    // Only the set of names is compared, as the driver manager may list them in another order.
    EXPECT_THAT(seen, ::testing::UnorderedElementsAreArray(listed));

    SQLHDBC connection = SQL_NULL_HDBC;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &connection)));
    // An array rather than a literal, because SQLDriverConnect takes a pointer to non-const
    // characters.
    SQLCHAR text[] = "DSN=Requirements;";
    // NOPROMPT makes the call fail rather than open a dialog when the source's entries don't
    // suffice.
    EXPECT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(connection, nullptr, text, SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)));
    // The order matters: disconnect, then free the connection, then the environment it belongs to.
    SQLDisconnect(connection);
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    // SQLite creates a missing database when it opens it, so the file shows that the Database
    // entry reached the driver.
    EXPECT_TRUE(QFile::exists(database)) << "the real driver opened (and made) the database";
}

}  // namespace
}  // namespace win
