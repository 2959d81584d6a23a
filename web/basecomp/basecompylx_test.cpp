// Project access of the baseline pages: administrators only, the held project closed when it
// is dropped, security of a project file, the desktop's project, the catalogue held, the last
// folder from the registry.
#include "testing/basecompfixture.h"

#include "repository/model/desktopapplication.h"
#include "repository/model/project.h"

#include "com/runningobjects.h"
#include "testing/logcapture.h"
#include "win/registry.h"

#include <gmock/gmock.h>

namespace basecomp {
namespace {

using namespace testing;
using ::testing::ElementsAre;

class BaseCompYLXTest : public ::testing::Test {
protected:
    com::Variant openProject(const QString& user, const QString& password) const {
        return call(ylx, u"OpenProject", {com::Variant(fixture.sample().mainPath()), com::Variant(user), com::Variant(password)});
    }
    // Whether another session can hold the project exclusively now (nobody else has it open).
    bool projectIsFree() {
        return failureOf([&] {
                   const com::Ptr<repository::Project> probe = fixture.sample().open(QStringLiteral("admin"), QStringLiteral("admin-pw"));
                   probe->setExclusiveAccess(true);
                   probe->closeProject();
               }).number == 0;
    }

    BaselineFixture fixture{repository::Engine::SQLite};
    com::Variant ylx = create(QStringLiteral("VlBaseComp.BaseCompYLX"));
};

TEST_F(BaseCompYLXTest, AnAdministratorGetsTheProjectHeldExclusivelyOthersAreRefusedAndClosed) {
    fixture.sample().secureMainProject();
    const Failure refused = failureOf([&] { openProject(QStringLiteral("dave"), QStringLiteral("dave-pw")); });
    EXPECT_EQ(refused.number, int32_t(0x80040000));
    EXPECT_EQ(refused.source, QStringLiteral("VlBaseComp.BaseCompYLX.OpenProject"));
    EXPECT_THAT(refused.lines(), ElementsAre(u"R200", u"R100"));
    EXPECT_TRUE(projectIsFree());

    const com::Variant project = openProject(QStringLiteral("admin"), QStringLiteral("admin-pw"));
    EXPECT_EQ(get(project, u"VLSFilePath").toString(), fixture.sample().mainPath());
    EXPECT_FALSE(projectIsFree());
}

TEST_F(BaseCompYLXTest, ANewOpenClosesTheHeldProjectAlsoWhenItFails) {
    fixture.sample().secureMainProject();
    openProject(QStringLiteral("admin"), QStringLiteral("admin-pw"));
    ASSERT_FALSE(projectIsFree());
    EXPECT_THAT(failureOf([&] { openProject(QStringLiteral("admin"), QStringLiteral("wrong")); }).lines().front(), u"R200");
    EXPECT_TRUE(projectIsFree());
}

TEST_F(BaseCompYLXTest, IsProjectSecureReadsTheProjectFile) {
    fixture.sample().secureMainProject();
    EXPECT_FALSE(call(ylx, u"IsProjectSecure", {com::Variant(fixture.sample().partnerPath())}).toBool());
    EXPECT_TRUE(call(ylx, u"IsProjectSecure", {com::Variant(fixture.sample().mainPath())}).toBool());
    const Failure missing = failureOf([&] { call(ylx, u"IsProjectSecure", {com::Variant(fixture.root() + "/none.vls")}); });
    EXPECT_EQ(missing.source, QStringLiteral("VlBaseComp.BaseCompYLX.IsProjectSecure"));
    EXPECT_THAT(missing.lines(), ElementsAre(u"R400", u"R300"));
}

TEST_F(BaseCompYLXTest, GetProjectTakesTheDesktopsExclusiveAdministratorProjectOrGivesNothing) {
    EXPECT_TRUE(call(ylx, u"GetProject").isNothing());
    const com::Ptr<repository::Project> current = fixture.sample().open();
    current->desktopApplication();
    EXPECT_TRUE(call(ylx, u"GetProject").isNothing());  // not held exclusively
    current->setExclusiveAccess(true);
    const com::Variant project = call(ylx, u"GetProject");
    ASSERT_FALSE(project.isNothing());
    EXPECT_EQ(get(project, u"GUID").toString(), current->guid());
}

// A desktop that fails is no project, as for no desktop at all; the log names the failure.
TEST_F(BaseCompYLXTest, GetProjectOfAFailingDesktopGivesNothingAndLogsWhy) {
    const struct {
        const char* what;
        bool failing;
        QStringList log;
    } cases[] = {
        {"no desktop running", false, {}},
        {"the desktop has ended", true,
         {QStringLiteral("vl.basecomp: VlBaseComp.BaseCompYLX.GetProject gives no project (error -2147417848): The desktop "
                         "application has ended.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const com::Ptr<repository::Project> current = fixture.sample().open();
        const com::Ptr<repository::DesktopApplication> desktop = current->desktopApplication();
        desktop->detach();
        std::optional<com::RotCookie> cookie;
        if (c.failing)
            cookie = com::registerActiveObject(desktop, QStringLiteral("Veltra40.GUIApp"));
        const testing_env::LogCapture log;
        EXPECT_TRUE(call(ylx, u"GetProject").isNothing());
        EXPECT_EQ(log.lines(), c.log);
        if (cookie)
            com::revokeActiveObject(*cookie);
        current->closeProject();
    }
}

TEST_F(BaseCompYLXTest, CatalogIsReadOnceAndHeld) {
    const com::Variant first = call(ylx, u"Catalog");
    ASSERT_FALSE(first.isNothing());
    EXPECT_EQ(call(ylx, u"Catalog").toObject(), first.toObject());
    const int32_t count = get(first, u"count").toLong();
    for (int32_t i = 1; i <= count; ++i)
        EXPECT_FALSE(get(call(first, u"GetAt", {com::Variant(i)}), u"FullPath").toString().isEmpty());
}

TEST_F(BaseCompYLXTest, LastDirectoryIsTheRegistryValueOrEmpty) {
    // The empty text, never a null one: the Java peer reads a null text as null.
    const com::Variant none = call(ylx, u"LastDirectory");
    EXPECT_EQ(none.toString(), "");
    EXPECT_FALSE(none.isNullString());
    const QString key = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Application\\");
    for (const QString& stored : {QStringLiteral(""), QStringLiteral("/srv/baselines")}) {
        win::writeString(win::HKEY_CURRENT_USER, key, QStringLiteral("LastDirectory"), stored);
        const com::Variant value = call(ylx, u"LastDirectory");
        EXPECT_EQ(value.toString(), stored);
        EXPECT_FALSE(value.isNullString()) << stored.toStdString();
    }
}

TEST_F(BaseCompYLXTest, OpenHelpShowsAPageThroughTheHelpViewer) {
    EXPECT_EQ(failureOf([&] { call(ylx, u"openHelp", {com::Variant(0), com::Variant(425)}); }).number, 0);
}

}  // namespace
}  // namespace basecomp
