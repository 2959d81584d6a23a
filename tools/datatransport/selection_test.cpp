// Project and destination selection: the same-database rule, the write test, the product folder.
#include "modprojectmove.h"

#include "repository/generalservices/projectfile.h"
#include "win/registry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace datatransport {
namespace {

namespace move = modProjectMove;

com::Ptr<repository::ProjectFile> linkFile(const QString& text) {
    return com::makeObject<repository::ProjectFile>(win::ProfileFile::fromText(text));
}

TEST(VlDataTransportWizSelection, IsSameDatabaseByDriverAliasServerSchemaAndDatabase) {
    struct Case {
        const char* what;
        const char* source;
        const char* destination;
        bool same;
    };
    const Case cases[] = {
        {"one SQLite file, case apart", "[ODBC]\nDriver=QSQLITE\nDatabase=/p/Plan.db\n", "[ODBC]\nDriver=qsqlite\nDatabase=/P/plan.DB\n", true},
        {"two SQLite files", "[ODBC]\nDriver=QSQLITE\nDatabase=/p/Plan.db\n", "[ODBC]\nDriver=QSQLITE\nDatabase=/p/Other.db\n", false},
        {"two drivers", "[ODBC]\nDriver=QSQLITE\nDatabase=x\n", "[ODBC]\nDriver=QPSQL\nDatabase=x\n", false},
        {"two Access files alike", "[ODBC]\nDriver=Microsoft Access Driver (*.mdb)\nDatabase=a.mdb\n",
         "[ODBC]\nDriver=Microsoft Access Driver (*.mdb)\nDatabase=a.mdb\n", false},
        {"server, schema and database equal",
         "[ODBC]\nDriver=QPSQL\nServer=db:5432\nDatabase=vl\n[Database Account]\nSchema=plan\n",
         "[ODBC]\nDriver=QPSQL\nServer=DB:5432\nDatabase=VL\n[Database Account]\nSchema=PLAN\n", true},
        {"same server and schema, other database",
         "[ODBC]\nDriver=QPSQL\nServer=db\nDatabase=vl\n[Database Account]\nSchema=plan\n",
         "[ODBC]\nDriver=QPSQL\nServer=db\nDatabase=vl2\n[Database Account]\nSchema=plan\n", false},
        {"other server", "[ODBC]\nDriver=QPSQL\nServer=db\nDatabase=vl\n", "[ODBC]\nDriver=QPSQL\nServer=db2\nDatabase=vl\n", false},
        {"other schema", "[ODBC]\nDriver=QPSQL\nServer=db\n[Database Account]\nSchema=a\n",
         "[ODBC]\nDriver=QPSQL\nServer=db\n[Database Account]\nSchema=b\n", false},
        {"an alias: only alias and schema count",
         "[ODBC]\nDriver=QPSQL\nDBALIAS=prod\nServer=a\nDatabase=x\n[Database Account]\nSchema=s\n",
         "[ODBC]\nDriver=QPSQL\nDBALIAS=PROD\nServer=b\nDatabase=y\n[Database Account]\nSchema=s\n", true},
        {"an alias the destination lacks", "[ODBC]\nDriver=QPSQL\nDBALIAS=prod\n", "[ODBC]\nDriver=QPSQL\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(move::IsSameDatabase(*linkFile(QString::fromLatin1(c.source)), *linkFile(QString::fromLatin1(c.destination))),
                  c.same)
            << c.what;
}

TEST(VlDataTransportWizSelection, WriteTestKeepsTheNameAndRefusesWhatCannotBeWritten) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Plan.vls"));
    const QByteArray content = "[Project]\r\nName=Plan\r\nDatabase Link=Plan.vll\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    EXPECT_TRUE(move::CanWriteProjectFile(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    file.close();

    EXPECT_FALSE(move::CanWriteProjectFile(folder.filePath(QStringLiteral("None.vls"))));
    if (geteuid() != 0) {  // the owner of every file writes anywhere
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EXPECT_FALSE(move::CanWriteProjectFile(path));
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(VlDataTransportWizSelection, ProductFolderIsThePathAboveItsBinFolder) {
    const QString key = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Application");
    const struct {
        QString stored;
        QString folder;
    } cases[] = {
        {QStringLiteral("C:\\Program Files\\Veltra\\bin"), QStringLiteral("C:\\Program Files\\Veltra")},
        {QStringLiteral("/opt/veltra\\BIN"), QStringLiteral("/opt/veltra")},
        {QStringLiteral("C:\\Program Files\\Veltra"), QString()},
        {QStringLiteral("C:\\bin\\tools"), QString()},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, key, QStringLiteral("path"), c.stored), win::ERROR_SUCCESS);
        EXPECT_EQ(move::GetVeltraPath(), c.folder) << c.stored.toStdString();
    }
    win::regDeleteTree(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Application"));
    EXPECT_EQ(move::GetVeltraPath(), QString()) << "no value";
    QString text = QStringLiteral("kept?");
    EXPECT_FALSE(move::QueryRegistryValue(win::HKEY_CURRENT_USER, key, QStringLiteral("path"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(move::TrimAtNull(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd")), QStringLiteral("ab"));
}

}  // namespace
}  // namespace datatransport
