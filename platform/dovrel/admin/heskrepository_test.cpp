// The older administration repository created by ProgID: projects opened by path, their
// repository projects, the change-request database of the project opened last.
#include "dovrel/admin/heskrepository.h"

#include "com/activation.h"
#include "com/error.h"
#include "testing/regsvr.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dovrel::admin {
namespace {

using com::Variant;

// Each test gets its own temporary folder with an Upgrade.adm that lists two repository projects,
// and a new repository object created through its ProgID.
class HeskRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come first, because createObject below finds the class by ProgID.
        ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(VL_HESKEXTENSION_LIBRARY)}), 0);
        // The switches live in one shared instance and outlast a test, so they are cleared before
        // and after each one.
        HeskFaults::instance().clear();
        file = folder.filePath(QStringLiteral("Upgrade.adm"));
        // The third and fourth values, CQ and TestSet, are what the tests read back as
        // ChangeRequestDatabaseName and ChangeRequestPath.
        AdminProject::write(file, {QStringLiteral("Upgrade Admin"), QString(), QStringLiteral("CQ"), QStringLiteral("TestSet"), {}});
        HeskProject::writeRepositoryProjects(file, {{QStringLiteral("Shop"), QStringLiteral("/projects/Shop.vls")},
                                                    {QStringLiteral("Web Site"), QStringLiteral("/projects/Web Site.vls")}});
        repository = com::createObject(u"HeskExtension.HeskRepository");
        ASSERT_TRUE(repository);
    }
    void TearDown() override { HeskFaults::instance().clear(); }

    // Calls through the dispatch table with all eight arguments in the order openProject declares
    // them; only the path and the access flag influence it.
    Variant open(const QString& path, int32_t access = 1) const {
        return com::callMethod(*repository, "OpenProject", int32_t(0), path, QString(), QString(), QString(), int32_t(0),
                               access, int32_t(0));
    }

    QTemporaryDir folder;
    QString file;
    com::Ptr<com::Dispatchable> repository;
};

TEST_F(HeskRepositoryTest, OpensAProjectWithItsRepositoryProjectsAndDatabase) {
    const auto project = open(file).toObject();
    ASSERT_TRUE(project);
    EXPECT_TRUE(com::getProperty(*project, "HasChangeRequestDatabase").toBool());
    const auto list = com::getProperty(*project, "RepositoryProjects").toObject();
    ASSERT_EQ(com::getProperty(*list, "Count").toLong(), 2);
    // Item counts from 1, so 2 is the second entry written in SetUp. Its name and path contain a
    // space, which has to survive the profile file.
    const auto second = com::callMethod(*list, "Item", 2).toObject();
    EXPECT_EQ(com::getProperty(*second, "Name"), Variant(QStringLiteral("Web Site")));
    EXPECT_EQ(com::getProperty(*second, "ProjectFilePath"), Variant(QStringLiteral("/projects/Web Site.vls")));
    EXPECT_EQ(com::getProperty(*repository, "ChangeRequestDatabaseName"), Variant(QStringLiteral("CQ")));
    EXPECT_EQ(com::getProperty(*repository, "ChangeRequestPath"), Variant(QStringLiteral("TestSet")));
    com::callMethod(*repository, "Close");
    EXPECT_EQ(com::getProperty(*repository, "ChangeRequestDatabaseName"), Variant(QString()));
}

TEST_F(HeskRepositoryTest, MissingEmptyOrMalformedFilesGiveNothing) {
    const QString empty = folder.filePath(QStringLiteral("empty.adm"));
    // The temporary QFile creates the file and closes it at the end of the statement, leaving zero
    // bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString malformed = folder.filePath(QStringLiteral("malformed.adm"));
    QFile out(malformed);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The section header lacks its closing bracket and the Name line has no equals sign, so there
    // is no [Project] section to read.
    out.write("\x01\x02 not a profile [Project\nName\n");
    out.close();
    // The last path is the folder itself: it exists but is no file.
    for (const QString& path : {folder.filePath(QStringLiteral("missing.adm")), empty, malformed, folder.path()}) {
        EXPECT_TRUE(open(path).isNothing()) << path.toStdString();
        EXPECT_EQ(com::getProperty(*repository, "ChangeRequestDatabaseName"), Variant(QString()));
    }
}

TEST_F(HeskRepositoryTest, AProjectWithoutDatabaseAndTheFaultSwitch) {
    AdminProject::write(file, {QStringLiteral("Upgrade Admin"), QString(), QString(), QString(), {}});
    EXPECT_FALSE(com::getProperty(*open(file).toObject(), "HasChangeRequestDatabase").toBool());

    // The file is valid here, so Nothing can only come from the switch.
    HeskFaults::instance().setOpenProjectAnswer(0);
    EXPECT_TRUE(open(file, 0).isNothing());
    HeskFaults::instance().setOpenProjectAnswer(HeskFaults::kRefused);
    try {
        open(file);
        FAIL() << "no error";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.number(), HeskFaults::kRefused);
    }
    // One flag for each open above: the default 1, the explicit 0, and 1 from the call that
    // raised. The last shows that the flag is stored before the error is thrown.
    EXPECT_EQ(HeskFaults::instance().accessFlags(), (std::vector<int32_t>{1, 0, 1}));
}

}  // namespace
}  // namespace dovrel::admin
