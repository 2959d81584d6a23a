// Connector, Integration and the holder: one current Integration, tools counted and given
// back, failures traced; the identity properties; the texts Main reads against the tracker's
// schema.
#include "connector.h"
#include "integration.h"
#include "main.h"
#include "singleton.h"
#include "toolfactory.h"
#include "yllogondlg.h"

#include "testing/testmodule.h"

#include "com/activation.h"
#include "dovrel/dovrelstore.h"
#include "dovrel/recordtype.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "testing/regsvr.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace plexorintegration {
namespace {

using common::testing::raised;

// A tool as the engine's tools behave towards the Integration: it keeps the Integration it is
// bound to and gives its count back at its first Unload. A refresh tool takes a requirement-
// side and a change-request-side tool of the same Integration when bound.
class TestTool final : public com::AutomationObject<TestTool> {
public:
    // With both flags false it is a plain tool; the tests set one flag at a time.
    explicit TestTool(bool refresh = false, bool refuseBinding = false) : m_refresh(refresh), m_refuseBinding(refuseBinding) {}

    // A refusal is raised before m_integration is set, so a refused tool holds no Integration and
    // its unload does nothing.
    void setIntegration(const com::Ptr<com::Dispatchable>& integration) {
        if (m_refuseBinding)
            throw com::Error(com::kErrTypeMismatch, QStringLiteral("TestTool"), QStringLiteral("cannot bind"));
        // The concrete class is needed because unloadTool is not in the Integration's dispatch
        // table.
        m_integration = integration.query<Integration>();
        if (m_refresh) {
            // These calls re-enter handOut while the refresh tool is still being bound. It was
            // counted before binding, so the count goes from 1 to 2 and then 3.
            m_inner.push_back(m_integration->getVeltraTool());
            m_inner.push_back(m_integration->getDovrelTool());
        }
    }
    void unload() {
        // The exchange empties the member first, so a second call finds null and gives nothing
        // back. The local pointer keeps the Integration alive while unloadTool may make the holder
        // drop it.
        if (const com::Ptr<Integration> bound = std::exchange(m_integration, {}))
            bound->unloadTool();
    }
    const com::Ptr<Integration>& integration() const { return m_integration; }

    static const com::DispatchTable& dispatchTable() {
        // The name must stay "Integration", since handOut sets the property by that name.
        static const auto table = com::DispatchTable::of<TestTool>()
                                      .set("Integration", &TestTool::setIntegration)
                                      .method("Unload", &TestTool::unload);
        return table;
    }

private:
    bool m_refresh;
    bool m_refuseBinding;
    com::Ptr<Integration> m_integration;
    // Keeps the inner tools alive with the refresh tool. unload does not reach them, so unloading
    // a refresh tool gives back one count of its three.
    std::vector<com::Ptr<com::Dispatchable>> m_inner;
};

class IntegrationTest : public ::testing::Test {
protected:
    // The registrations are shared by the whole suite, so a test that removes one of them has to
    // put it back.
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override {
        // Drops an Integration left by an earlier test. The factories then go in before a new one
        // is made, and its constructor leaves them in place.
        singleton::releaseInstance();
        toolfactory::install(ToolKind::Dovrel, [] { return com::makeObject<TestTool>(); });
        toolfactory::install(ToolKind::Veltra, [] { return com::makeObject<TestTool>(); });
        toolfactory::install(ToolKind::Refresh, [] { return com::makeObject<TestTool>(true); });
    }
    void TearDown() override {
        // An empty factory counts as none installed, so the test factories do not outlast the
        // test.
        for (ToolKind kind : {ToolKind::Dovrel, ToolKind::Veltra, ToolKind::Refresh})
            toolfactory::install(kind, {});
        singleton::releaseInstance();
    }
    static com::Ptr<TestTool> tool(const com::Ptr<com::Dispatchable>& object) { return object.query<TestTool>(); }
    static void unload(const com::Ptr<com::Dispatchable>& tool) { com::callMethod(*tool, u"Unload"); }

    // Made anew with the fixture for each test, before SetUp runs.
    com::Ptr<Connector> connector = com::makeObject<Connector>();
};

TEST_F(IntegrationTest, OneIntegrationWhileToolsAreOutAndANewOneAfterTheLastIsUnloaded) {
    const com::Ptr<Integration> first = connector->getUniqueInstance();
    EXPECT_EQ(com::makeObject<Connector>()->getUniqueInstance(), first);  // any connector of the process

    const com::Ptr<com::Dispatchable> a = com::callMethod(*first, u"GetDovrelTool").toObject();
    const com::Ptr<com::Dispatchable> b = com::callMethod(*first, u"GetDovrelTool").toObject();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(first->toolCount(), 2);
    EXPECT_EQ(tool(a)->integration(), first);

    EXPECT_EQ(first->getYLLogonDlg(), first->getYLLogonDlg());  // kept, not counted
    EXPECT_EQ(first->toolCount(), 2);

    unload(a);
    unload(a);  // a second Unload gives nothing back
    EXPECT_EQ(first->toolCount(), 1);
    EXPECT_TRUE(singleton::isHolding());
    unload(b);
    // The local pointer still owns the Integration, so its count can be read after the holder has
    // let go.
    EXPECT_EQ(first->toolCount(), 0);
    EXPECT_FALSE(singleton::isHolding());

    const com::Ptr<Integration> second = connector->getUniqueInstance();
    // Both objects are alive here, so different pointers do mean different objects.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->toolCount(), 0);
    EXPECT_TRUE(com::callMethod(*first, u"GetYLLogonDlg").toObject());  // the old one goes on working
    EXPECT_NE(second->getYLLogonDlg(), first->getYLLogonDlg());
}

TEST_F(IntegrationTest, ARefreshToolKeepsTheIntegrationHeld) {
    const com::Ptr<Integration> integration = connector->getUniqueInstance();
    const com::Ptr<com::Dispatchable> refresh = integration->getRefreshTool();
    EXPECT_EQ(integration->toolCount(), 3);  // itself and its two tools
    // Raises the count from 3 to 4, and the unload brings it back to 3: the refresh tool and its
    // inner tools still hold the Integration.
    const com::Ptr<com::Dispatchable> veltra = integration->getVeltraTool();
    unload(veltra);
    EXPECT_EQ(integration->toolCount(), 3);
    EXPECT_TRUE(singleton::isHolding());
    EXPECT_EQ(connector->getUniqueInstance(), integration);
}

TEST_F(IntegrationTest, FailuresAreTracedAndABindingFailureKeepsTheCount) {
    const com::Ptr<Integration> integration = connector->getUniqueInstance();
    // Replacing the factory after the Integration exists works because handOut asks toolfactory on
    // each call.
    toolfactory::install(ToolKind::Dovrel, [] { return com::makeObject<TestTool>(false, true); });
    const com::Error binding = raised([&] { com::callMethod(*integration, u"GetDovrelTool"); });
    // The error arrives with kObjectErrorBase combined into its number and the member's name added
    // to its source.
    EXPECT_EQ(binding.number(), com::kObjectErrorBase | com::kErrTypeMismatch);
    EXPECT_EQ(binding.source(), QStringLiteral("TestTool\r\n (from) PlexorIntegration.Integration.GetDovrelTool"));
    // The count went from 0 to 1 before the binding failed, and nothing gives it back; the checks
    // below therefore expect 1 throughout.
    EXPECT_EQ(integration->toolCount(), 1);

    // The return type is spelled out because the body only throws, and would otherwise be deduced
    // as void.
    toolfactory::install(ToolKind::Veltra, []() -> com::Ptr<com::Dispatchable> {
        throw com::Error(com::kErrCantCreateObject, QStringLiteral("VeltraTool"), QString());
    });
    const com::Error creation = raised([&] { integration->getVeltraTool(); });
    EXPECT_EQ(creation.number(), com::kObjectErrorBase | com::kErrCantCreateObject);
    EXPECT_EQ(creation.source(), QStringLiteral("VeltraTool\r\n (from) PlexorIntegration.Integration.GetVeltraTool"));
    EXPECT_EQ(integration->toolCount(), 1);

    toolfactory::install(ToolKind::Veltra, [] { return com::Ptr<com::Dispatchable>(); });
    EXPECT_FALSE(integration->getVeltraTool());  // nothing made: nothing counted
    EXPECT_EQ(integration->toolCount(), 1);

    // No factory at all is an error, unlike a factory that returns null, which just yields null.
    toolfactory::install(ToolKind::Refresh, {});
    EXPECT_EQ(raised([&] { integration->getRefreshTool(); }).number(), com::kObjectErrorBase | com::kErrCantCreateObject);
}

TEST_F(IntegrationTest, TheIdentityPropertiesOfTheClassesByProgrammaticIdentifier) {
    // Creating objects by programmatic identifier needs the library registered; the last line of
    // the test takes the registration away again.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_PLEXORINTEGRATION)}), 0);
    // ClassPath is expected with its trailing slash, which absolutePath does not supply.
    const QString folder = QFileInfo(QStringLiteral(VL_LIB_PLEXORINTEGRATION)).absolutePath() + QLatin1Char('/');
    const com::Ptr<com::Dispatchable> byProgId = com::createObject(u"PlexorIntegration.Connector");
    const com::Ptr<com::Dispatchable> integration = com::callMethod(*byProgId, u"GetUniqueInstance").toObject();
    EXPECT_EQ(com::callMethod(*byProgId, u"GetUniqueInstance").toObject(), integration);
    struct Case {
        com::Ptr<com::Dispatchable> object;
        const char* name;
        int32_t id;
    };
    // The dialog is checked twice, created directly and taken from the Integration, since both
    // ways must report the same identity. It shares 852 with the Integration, so the name is what
    // separates them.
    const Case cases[] = {
        {byProgId, "PlexorIntegration.Connector", 851},
        {integration, "PlexorIntegration.Integration", 852},
        {com::createObject(u"PlexorIntegration.YLLogonDlg"), "PlexorIntegration.YLLogonDlg", 852},
        {com::callMethod(*integration, u"GetYLLogonDlg").toObject(), "PlexorIntegration.YLLogonDlg", 852},
    };
    for (const Case& c : cases) {
        const auto get = [&](const char16_t* member) { return com::getProperty(*c.object, member); };
        EXPECT_EQ(get(u"ClassName").toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(get(u"ClassDescription").toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(get(u"ClassID").toLong(), c.id) << c.name;
        EXPECT_EQ(get(u"ClassFilename").toString(), QStringLiteral("PlexorIntegration.DLL"));
        EXPECT_EQ(get(u"ClassPath").toString(), folder);
        EXPECT_EQ(get(u"ClassVersion").toString(), QStringLiteral(VL_COMPONENT_VERSION));
    }
    // Index 2 is the dialog created by its own identifier; a case inserted above it would shift
    // the index.
    EXPECT_EQ(com::getProperty(*cases[2].object, u"ReturnCode").toLong(), 0);
    // An Integration cannot be created by its identifier, even with the library registered;
    // callers get it from the Connector.
    EXPECT_EQ(raised([] { com::createObject(u"PlexorIntegration.Integration"); }).number(), com::kErrCantCreateObject);
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_LIB_PLEXORINTEGRATION)}), 0);
}

TEST_F(IntegrationTest, WithoutARepositoryApplicationNoLogonDialogIsMade) {
    const com::Ptr<Integration> integration = connector->getUniqueInstance();
    // The dialog's construction depends on this library's registration, so removing it makes
    // Class_Initialize fail.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_LIB_VELTRA)}), 0);
    const com::Error e = raised([&] { integration->getYLLogonDlg(); });
    // Registered again before the error is examined, so a failed expectation below cannot leave
    // later tests without the library.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_VELTRA)}), 0);
    EXPECT_EQ(e.number(), com::kObjectErrorBase | com::kErrCantCreateObject);
    // Only the end of the source is compared: the part before it comes from the failing creation.
    // The members follow from the innermost outwards, the dialog's initializer before the
    // Integration's method.
    EXPECT_TRUE(e.source().endsWith(QStringLiteral("\r\n (from) PlexorIntegration.YLLogonDlg.Class_Initialize"
                                                  "\r\n (from) PlexorIntegration.Integration.GetYLLogonDlg")))
        << e.source().toStdString();
    EXPECT_TRUE(integration->getYLLogonDlg());  // nothing kept from the failure
}

// The record types, fields and action Main reads are the tracker schema's.
TEST_F(IntegrationTest, MainReadsTheTrackerSchemasNames) {
    // Makes an Integration, whose constructor runs runMain, before mainText is used.
    connector->getUniqueInstance();
    const dovrel::testing::TrackerFixture tracker(repository::Engine::SQLite);
    const dovrel::RecordType* project = tracker.store().recordType(mainText(kRepositoryProjectType));
    ASSERT_TRUE(project);
    // The lookup shows only that some record type has the name Main reads; this comparison shows
    // it is the intended one.
    EXPECT_EQ(project->name, dovrel::trackerschema::kRepositoryProject);
    EXPECT_TRUE(project->field(mainText(kRepositoryProjectNameField)));
    EXPECT_TRUE(project->field(mainText(kRepositoryProjectPathField)));
    const dovrel::RecordType* proxy = tracker.store().recordType(mainText(kProxyRecordType));
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->name, dovrel::trackerschema::kRequirement);
    EXPECT_TRUE(proxy->field(mainText(kProxyGuidField)));
    const dovrel::ActionDef* remove = proxy->action(mainText(kProxyDeleteAction));
    ASSERT_TRUE(remove);
    // Finding an action by the name is not enough; it must also be of the deleting kind.
    EXPECT_EQ(remove->kind, dovrel::kActionDelete);
}

}  // namespace
}  // namespace plexorintegration
