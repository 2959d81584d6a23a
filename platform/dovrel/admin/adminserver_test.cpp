// The administration server created by ProgID: projects opened by path and listed.
#include "dovrel/admin/adminproject.h"
#include "dovrel/admin/adminserver.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"

#include <QDir>

#include <gmock/gmock.h>

namespace dovrel::admin {
namespace {

using com::Variant;

// Each test starts from the same two project files and a server created by its ProgID, as a client
// would create it.
class Administration : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to succeed before createObject, which finds the server through its registration.
        ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(VL_KADMINSERVER_LIBRARY)}), 0);
        // The switch belongs to the whole process, so it is reset both here and in TearDown; a
        // value left by one test would change what OpenProject gives in the next.
        AdminFaults::instance().setOpenProjectAnswer(std::nullopt);
        QDir().mkpath(AdminServer::projectsFolder());
        // The two files differ in extension and in the case of their first letter. In plain
        // character order "Sample.adm" would come before "alpha.rsp", so the listing test can tell
        // whether case is ignored.
        AdminProject::write(path(QStringLiteral("Sample.adm")),
                            {QStringLiteral("Sample Admin"), QStringLiteral("/projects/Sample.vls"), QStringLiteral("CQ"),
                             QStringLiteral("TestSet"), {QStringLiteral("/models/Shop.mdl"), QStringLiteral("/models/Web.mdl")}});
        AdminProject::write(path(QStringLiteral("alpha.rsp")),
                            {QStringLiteral("Alpha"), QStringLiteral("/projects/Alpha.vls"), QStringLiteral("AL"),
                             QStringLiteral("Other"), {}});
        server = com::createObject(u"Kadminserver.AdminServer");
        ASSERT_TRUE(server);
    }
    void TearDown() override { AdminFaults::instance().setOpenProjectAnswer(std::nullopt); }
    static QString path(const QString& name) { return QDir(AdminServer::projectsFolder()).filePath(name); }

    com::Ptr<com::Dispatchable> server;
};

TEST_F(Administration, OpensAProjectByPathWithEitherExtension) {
    // The server does not use the second argument; the path alone decides.
    const auto project = com::callMethod(*server, "OpenProject", path(QStringLiteral("Sample.adm")), QStringLiteral(".adm")).toObject();
    ASSERT_TRUE(project);
    EXPECT_EQ(com::getProperty(*project, "Name"), Variant(QStringLiteral("Sample Admin")));
    EXPECT_EQ(com::getProperty(*project, "VeltraProjectPath"), Variant(QStringLiteral("/projects/Sample.vls")));
    EXPECT_EQ(com::getProperty(*project, "DVDatabaseName"), Variant(QStringLiteral("CQ")));
    EXPECT_EQ(com::getProperty(*project, "DVDatabaseSetName"), Variant(QStringLiteral("TestSet")));
    const auto items = com::getProperty(*project, "Items").toObject();
    ASSERT_EQ(com::getProperty(*items, "Count").toLong(), 2);
    // Items are counted from 1, and their order is that of the file.
    EXPECT_EQ(com::callMethod(*items, "Item", 1), Variant(QStringLiteral("/models/Shop.mdl")));

    // toNativeSeparators changes nothing where the slash is already native, so the backslashes are
    // put in by hand. The server has to normalize such a path to find the file.
    const QString windowsPath = QDir::toNativeSeparators(path(QStringLiteral("alpha.rsp"))).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const auto alpha = com::callMethod(*server, "OpenProject", windowsPath, QStringLiteral(".rsp")).toObject();
    ASSERT_TRUE(alpha);
    EXPECT_EQ(com::getProperty(*alpha, "Name"), Variant(QStringLiteral("Alpha")));
    // A missing file gives Nothing and raises no error.
    EXPECT_TRUE(com::callMethod(*server, "OpenProject", path(QStringLiteral("missing.adm")), QStringLiteral(".adm")).isNothing());
}

TEST_F(Administration, ListsTheProjectsOfTheFolderInNameOrder) {
    const auto projects = com::getProperty(*server, "Projects").toObject();
    // Holds only while the folder has no project files besides the two written in SetUp.
    ASSERT_EQ(com::getProperty(*projects, "Count").toLong(), 2);
    EXPECT_EQ(com::getProperty(*com::callMethod(*projects, "Item", 1).toObject(), "Name"), Variant(QStringLiteral("Alpha")));
    EXPECT_EQ(com::getProperty(*com::callMethod(*projects, "Item", 2).toObject(), "Name"), Variant(QStringLiteral("Sample Admin")));
}

TEST_F(Administration, OpenProjectCanBeSwitchedToGiveNothingOrFail) {
    // Sample.adm exists and would open normally, so Nothing can come only from the switch.
    AdminFaults::instance().setOpenProjectAnswer(0);
    EXPECT_TRUE(com::callMethod(*server, "OpenProject", path(QStringLiteral("Sample.adm")), QStringLiteral(".adm")).isNothing());
    // Any number but 0 is raised as an error; this one does not fit a positive int32_t and is
    // passed on as a negative value.
    AdminFaults::instance().setOpenProjectAnswer(int32_t(0x80040210));
    EXPECT_THROW(com::callMethod(*server, "OpenProject", path(QStringLiteral("Sample.adm")), QStringLiteral(".adm")), com::Error);
}

}  // namespace
}  // namespace dovrel::admin
