// The new-project service: the driver list with and without "DB Drivers.dat", the bin folder, data sources
// installed with odbcinst into the test's own odbc.ini, trusted connections, templates and the trace.
#include "shared/testing/components.h"
#include "shared/testing/tracelines.h"

#include "win/registry.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/latebound.h"
#include "com/safearray.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kProductKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0");

// A failed ASSERT leaves just this helper, so the calling test records the failure but runs on.
void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

QStringList textsOf(const com::Variant& array) {
    QStringList texts;
    for (const com::Variant& v : array.toArray().values())
        texts << v.toString();
    return texts;
}

// Returns the program's standard output. A failure comes back as text starting "odbcinst failed: "
// with the error output, so a caller that compares the result shows the reason in its own message.
// The wait ends after 30 seconds.
QString odbcinst(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("odbcinst"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("odbcinst failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Gives each test a temporary folder that holds the install folder, the ODBC files and the trace
// log, and points the registry and the environment at it.
class CreateProjTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(web::testing::registerComponents().isEmpty());
        ASSERT_TRUE(folder.isValid());
        setInstallDirectory(install());
        win::writeString(win::HKEY_LOCAL_MACHINE, kProductKey + "\\VlWebCreateProj", "TraceFile", trace());
        // Both variables must be set before odbcinst runs, because the child process inherits
        // them; they keep its reads and writes inside the test's folder.
        qputenv("ODBCSYSINI", folder.path().toLocal8Bit());
        qputenv("ODBCINI", folder.filePath("odbc.ini").toLocal8Bit());
    }
    void TearDown() override {
        // The folder goes away with the fixture, so the variables must not go on naming it for
        // later tests in the process.
        qunsetenv("ODBCSYSINI");
        qunsetenv("ODBCINI");
    }

    // Only a path: the folder comes into being when writeText first puts a file below it.
    QString install() const { return folder.filePath("veltra"); }
    QString trace() const { return folder.filePath("logs/VlWebCreateProjog.txt"); }
    void setInstallDirectory(const QString& path) { win::writeString(win::HKEY_LOCAL_MACHINE, kProductKey, "InstallDirectory", path); }
    static com::LateBound service() { return com::LateBound(com::createObject(u"VlWebCreateProj.VlWebCreateProjApp")); }

    QStringList traceLines() const { return web::testing::traceTexts(trace()); }

    QTemporaryDir folder;
};

TEST_F(CreateProjTest, DriverTableFromTheDriverFile) {
    const QString driverFile = install() + "/bin/DB Drivers.dat";
    // A null file means that no driver file exists. names is in the order of the dictionary's
    // keys, and drivers holds the driver of the name at the same index.
    const struct { const char* file; QStringList names; QStringList drivers; } cases[] = {
        {nullptr, {"MS Access"}, {"Microsoft Access Driver (*.mdb)"}},
        {"[Other]\nOracle=Oracle ODBC\n", {"MS Access"}, {"Microsoft Access Driver (*.mdb)"}},
        {"[Enterprise Drivers]\nOracle=Oracle in OraClient11g_home1\nSQL Server=SQL Server\n",
         {"MS Access", "Oracle", "SQL Server"}, {"Microsoft Access Driver (*.mdb)", "Oracle in OraClient11g_home1", "SQL Server"}},
        // A type named twice keeps its first driver; the built-in one stays.
        {"[Enterprise Drivers]\nOracle=Oracle A\nMS Access=Other Access\nOracle=Oracle B\nPostgreSQL=PostgreSQL Unicode\n",
         {"MS Access", "Oracle", "PostgreSQL"}, {"Microsoft Access Driver (*.mdb)", "Oracle A", "PostgreSQL Unicode"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Removes the previous case's file, so that the case without a file really has none.
        QFile::remove(driverFile);
        if (c.file)
            writeText(driverFile, c.file);
        // A new service for each case, because an object keeps the driver table it loaded first
        // and would answer later cases from it.
        const com::LateBound app = service();
        EXPECT_EQ(textsOf(app.call("getDBList")), c.names);
        const com::LateBound table = com::LateBound::of(app.call("getDriversListAsDict"));
        QStringList drivers;
        // Looks up each driver by its name, so the comparison below checks the pairs and not just
        // the two lists.
        for (const QString& name : c.names)
            drivers << table.get("Item", name).toString();
        EXPECT_EQ(drivers, c.drivers);
        // A second call must return the same dictionary object, not an equal one.
        EXPECT_TRUE(com::LateBound::of(app.call("getDriversListAsDict")) == table);
    }
}

TEST_F(CreateProjTest, BinFolder) {
    EXPECT_EQ(service().call("GetVeltraBinDirectory").toString(), install() + "/bin");
    // A trailing slash in the registry is kept, which gives the double slash in the result.
    setInstallDirectory(install() + "/");
    EXPECT_EQ(service().call("GetVeltraBinDirectory").toString(), install() + "//bin");
    // An empty entry counts as no install folder, so the answer falls back to the program's own
    // folder, without a slash at its end.
    setInstallDirectory("");
    EXPECT_EQ(service().call("GetVeltraBinDirectory").toString(), QFileInfo(VL_CREATEPROJ_FOLDER).absoluteFilePath());
}

TEST_F(CreateProjTest, DataSourcesAsUnixOdbcListsThem) {
    const QString sources = folder.filePath("sources.ini");
    writeText(sources,
              "[Reports]\nDriver=PostgreSQL Unicode\nServername=localhost\n\n"
              "[SqlTrusted]\nDriver=ODBC Driver 17 for SQL Server\nServer=db1\nTrusted_Connection=Yes\n\n"
              "[SqlPlain]\nDriver=SQL Server\nServer=db2\n\n"
              "[SqlOther]\nDriver=FreeTDS sql server\nServer=db3\ntrusted_connection=No\n");
    // Installs every section of the file as a data source; success prints nothing, hence the
    // comparison with an empty text.
    ASSERT_EQ(odbcinst({"-i", "-s", "-f", sources}), "");
    QStringList listed;
    // A line such as "[Reports]" loses its first and last character and becomes "Reports".
    for (const QString& line : odbcinst({"-q", "-s"}).split('\n', Qt::SkipEmptyParts))
        listed << line.trimmed().mid(1).chopped(1);
    ASSERT_EQ(listed, (QStringList{"Reports", "SqlTrusted", "SqlPlain", "SqlOther"}));

    const com::LateBound app = service();
    // The search text is in lower case while two of the three drivers spell it "SQL Server", so
    // this also checks that case is ignored. Reports comes first in the list, and mid(1) leaves
    // the other three.
    EXPECT_EQ(textsOf(app.call("GetDSNs", QStringLiteral("sql server"))), listed.mid(1));
    EXPECT_EQ(textsOf(app.call("GetDSNs", QStringLiteral("PostgreSQL"))), QStringList{"Reports"});
    EXPECT_TRUE(textsOf(app.call("GetDSNs", QStringLiteral("Oracle"))).isEmpty());

    const com::LateBound trusted = com::LateBound::of(app.call("GetSQLServDSNs", QStringLiteral("SQL Server")));
    EXPECT_EQ(textsOf(trusted.call("Keys")), listed.mid(1));
    // SqlTrusted has the value Yes, SqlPlain has no such value and gets the default, and SqlOther
    // has its own No under a name in lower case.
    EXPECT_EQ(textsOf(trusted.call("Items")), (QStringList{"Yes", "No", "No"}));
    EXPECT_EQ(com::LateBound::of(app.call("GetSQLServDSNs", QStringLiteral("Oracle"))).get("Count").toLong(), 0);
}

TEST_F(CreateProjTest, FourNamesForThreeTemplates) {
    const QString templates = folder.filePath("templates");
    win::writeString(win::HKEY_LOCAL_MACHINE, "Software\\Sefton\\Veltra\\4.0\\Templates", "Folder", templates);
    // File names and template names sort differently: by file the order would be Blank, Use-Case
    // Project, Traditional. The expected list is in order of name, after the empty element 0.
    writeText(templates + "/b.vlt", "[Template]\nName=Use-Case Project\n");
    writeText(templates + "/a.vlt", "[Template]\nName=Blank\n");
    writeText(templates + "/c.vlt", "[Template]\nName=Traditional\n");
    const com::Variant names = service().call("getTemplates");
    EXPECT_EQ(names.toArray().lowerBound(), 0);
    EXPECT_EQ(textsOf(names), (QStringList{"", "Blank", "Traditional", "Use-Case Project"}));
}

TEST_F(CreateProjTest, TraceLinesWhateverTheSwitch) {
    for (const bool on : {false, true}) {
        // The log is appended to, so the first pass's lines would otherwise be counted in the
        // second.
        QFile::remove(trace());
        // A new object has no driver table yet, so the line about loading the file shows up in
        // both passes.
        const com::LateBound app = service();
        com::Variant flag(on);
        app.call("setTrace", com::Variant::byRef(flag));
        app.call("getDBList");
        app.call("getDriversListAsDict");
        // The load line comes once, since the second call finds the table kept; the count line
        // comes with each call. The count is 1 because no driver file exists here.
        EXPECT_EQ(traceLines(), (QStringList{"Trying to retrieve the drivers ",
                                             "Trying to load the DB types from the file : " + install() + "/bin/DB Drivers.dat",
                                             "No of DB types is 1", "No of DB types is 1"}))
            << on;
    }
}

}  // namespace
