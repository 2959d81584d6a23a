// The gateway to the dialogs and the running desktop application: GUI::Display hands the
// request to the broker by programmatic identifier, Requirement::Display to the requirement
// component, and the desktop application stand-in answers what callers ask it by name.
#include "repository/model/gui.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "com/runningobjects.h"
#include "repository/model/application.h"
#include "repository/model/classids.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"
#include "ui/services.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Stands in for the dialog broker (VlGUIServices.GUIService) and the requirement component:
// records what they are given, hands back another project and a dialog object.
class RecordingComponent final : public com::AutomationObject<RecordingComponent> {
public:
    // Static because the class factory creates the component and the test never holds that
    // instance itself. SetUp resets all three fields, so nothing carries over from one test to the
    // next.
    static inline QStringList calls;
    static inline com::Ptr<com::Dispatchable> projectToHandBack;
    static inline bool fail = false;

    // Taken as non-const variants so that assign can write through the reference to the variable
    // the caller passed.
    com::Ptr<com::Dispatchable> init(com::Variant& project, com::Variant& value, com::Variant& type, com::Variant& mode,
                                     com::Variant& displayType, com::Variant& guiValue) {
        // Raised before the call is recorded, so a failed request leaves no entry in the list.
        if (fail)
            throw com::Error(com::kErrCantCreateObject);
        // The project appears by its name, which shows that an object arrived and not just a key.
        // A missing last argument is written as "missing".
        calls << QStringLiteral("Init(%1,%2,%3,%4,%5,%6)")
                     .arg(com::getProperty(*project.toObject(), "Name").toString(), value.toString(), type.toString(), mode.toString(),
                          displayType.toString(), guiValue.isMissing() ? QStringLiteral("missing") : guiValue.toString());
        // Null, the state after SetUp, leaves the caller's project untouched.
        if (projectToHandBack)
            project.assign(com::Variant(projectToHandBack));
        // Written whatever mode came in; a caller that passes 1 can thus tell that the change came
        // back.
        mode.assign(com::Variant(int32_t(2)));
        // The component doubles as the dialog it opens, which is why the returned object has the
        // type name "Dialog".
        return com::Ptr<com::Dispatchable>(this);
    }
    // The entry the requirement component is called through. It records the requirement by its tag
    // and has no failure switch.
    com::Ptr<com::Dispatchable> displayProperties(const com::Variant& project, int32_t mode, int32_t type, const com::Variant& requirement) {
        calls << QStringLiteral("DisplayProperties(%1,%2,%3,%4)")
                     .arg(com::getProperty(*project.toObject(), "Name").toString())
                     .arg(mode)
                     .arg(type)
                     .arg(com::getProperty(*requirement.toObject(), "Tag").toString());
        return com::Ptr<com::Dispatchable>(this);
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<RecordingComponent>(QStringLiteral("Dialog"))
            .method("Init", &RecordingComponent::init)
            .method("DisplayProperties", &RecordingComponent::displayProperties);
        return table;
    }
};

// Each test runs once for every database engine listed at the end, with a new sample model and
// newly registered components.
class GuiTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        RecordingComponent::calls.clear();
        RecordingComponent::projectToHandBack = nullptr;
        RecordingComponent::fail = false;
        // One recording class is registered under both programmatic identifiers, so broker and
        // requirement calls land in the same list and are told apart by the method name recorded.
        m_cookies.push_back(com::registerClassObject(com::Guid::literal("{0F3E2D1C-0000-4000-8000-00000000B001}"),
                                                     QString::fromUtf16(kProgIdGuiService), com::makeClassFactory<RecordingComponent>()));
        m_cookies.push_back(com::registerClassObject(com::Guid::literal("{0F3E2D1C-0000-4000-8000-00000000B002}"),
                                                     QString::fromUtf16(kProgIdRequirementComponent),
                                                     com::makeClassFactory<RecordingComponent>()));
    }
    // Also called by hand in the middle of a test, which then empties the cookie list so that the
    // automatic call at the end has nothing left to revoke.
    void TearDown() override {
        for (auto c : m_cookies)
            com::revokeClassObject(c);
    }

    testing::SampleModel sample{GetParam()};
    // Opened from sample, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    com::Ptr<Project> project = sample.open();
    std::vector<com::ClassObjectCookie> m_cookies;
};

// Covers the typed call, the replaced project, the late-bound call and the failure in one
// sequence; later steps rely on the variables the earlier ones changed.
TEST_P(GuiTest, DisplayForwardsTheRequestToTheBrokerByReference) {
    const com::Ptr<GUI> gui = sample.application()->gui();
    com::Ptr<Project> p = project;
    com::Variant key(QStringLiteral("VlRequirementGUI.ReqBrowser"));
    // The recorded text shows these as 1,1,2: it is composed before the component sets the mode to
    // 2.
    int32_t type = 1, mode = 1, displayType = 2;
    com::Variant omitted = com::Variant::missing();
    const com::Ptr<com::Dispatchable> dialog = gui->display(p, key, type, mode, displayType, omitted);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->typeName(), QStringLiteral("Dialog"));
    EXPECT_THAT(RecordingComponent::calls, ::testing::ElementsAre(QStringLiteral("Init(Sample Project,VlRequirementGUI.ReqBrowser,1,1,2,missing)")));
    EXPECT_EQ(mode, 2);  // the broker's by-reference writes reach the caller

    // The project the broker hands back replaces the caller's.
    const com::Ptr<Project> partner = sample.openPartner();
    // Stays set for the rest of the test, so the calls below are handed the partner project as
    // well.
    RecordingComponent::projectToHandBack = partner;
    com::Variant guiValue(QStringLiteral("extra"));
    gui->display(p, key, type, mode, displayType, guiValue);
    EXPECT_EQ(p, partner);

    // Late-bound, with the arguments as variables of the caller.
    com::Variant pv{com::Ptr<com::Dispatchable>(project)};
    com::Variant kv(QStringLiteral("VELTRA40.DISCUSSIONS"));
    com::Variant tv(int32_t(1)), mv(int32_t(2)), dv(int32_t(0));
    // Five arguments for a method with six parameters: the last one is optional and simply left
    // off. The name is given in lower case, so the lookup must not depend on case.
    com::Variant args[] = {com::Variant::byRef(pv), com::Variant::byRef(kv), com::Variant::byRef(tv), com::Variant::byRef(mv), com::Variant::byRef(dv)};
    EXPECT_TRUE(gui->invoke(u"display", com::InvokeKind::Method, args).isObject());

    // The error raised inside the component has to reach the caller of display with its code
    // unchanged.
    RecordingComponent::fail = true;
    EXPECT_EQ(errorOf([&] { gui->display(p, key, type, mode, displayType, omitted); }), com::kErrCantCreateObject);
}

// Shows that a requirement opens its own component and not the broker: the only recorded call is
// DisplayProperties, with mode 2 and type 1 in the order they were passed.
TEST_P(GuiTest, RequirementDisplayOpensTheRequirementComponent) {
    const com::Ptr<Requirement> r = project->getRequirement(sample.main().requirements.value(QStringLiteral("TC4")), 1);
    EXPECT_TRUE(r->display(2, 1));
    EXPECT_THAT(RecordingComponent::calls, ::testing::ElementsAre(QStringLiteral("DisplayProperties(Sample Project,2,1,TC4)")));
    // Takes the components away while the requirement is still in use. The second display must
    // then fail to create its component, which shows that the component is looked up again and not
    // kept from the first call.
    TearDown();
    m_cookies.clear();
    EXPECT_EQ(errorOf([&] { r->display(2, 1); }), com::kErrCantCreateObject);
}

TEST_P(GuiTest, CreditsAreTheApplicationsText) {
    EXPECT_THAT(sample.application()->credits().toStdString(), ::testing::HasSubstr("Veltra"));
    sample.application()->creditsSpoken();
    // The count is exactly 1 because the sample's application is new for this test.
    EXPECT_EQ(sample.application()->creditsSpokenCount(), 1);
}

// Follows the desktop application through its states: running, declared absent, back again, and
// gone once the project is closed.
TEST_P(GuiTest, TheDesktopApplicationRunsUnlessTheProjectSaysItIsAbsent) {
    const com::Ptr<DesktopApplication> desktop = project->desktopApplication();
    const com::Ptr<com::Dispatchable> running = com::getObject(std::nullopt, u"veltra40.guiapp");
    // Must be the very object the project holds, not another of the same class. The identifier is
    // in lower case here and mixed case below, and both have to find it.
    ASSERT_EQ(running, com::Ptr<com::Dispatchable>(desktop));
    com::callMethod(*running, "RefreshRequirement", int32_t(12));
    com::callMethod(*running, "RefreshDiscussionIndicators");
    com::SafeArray keys = com::SafeArray::fromList({com::Variant(int32_t(3)), com::Variant(int32_t(4))});
    // The array and the number are recorded as "3,4;99", keys joined by commas and the second
    // argument after a semicolon.
    com::callMethod(*running, "PrintDiscussion", com::Variant(keys), int32_t(99));
    EXPECT_EQ(com::getProperty(*running, "CurrentProject").toObject(), com::Ptr<com::Dispatchable>(project));
    // Three entries only: reading CurrentProject just before adds none.
    EXPECT_THAT(desktop->calls(), ::testing::ElementsAre(QStringLiteral("RefreshRequirement(12)"), QStringLiteral("RefreshDiscussionIndicators()"),
                                                         QStringLiteral("PrintDiscussion(3,4;99)")));
    // A lambda, so that each use searches for the window again; a handle of 0 means it was not
    // found.
    const auto mainWindowShown = [] { return ui::Services::current().windows().findWindow(QString(), QStringLiteral("SEFTON VELTRA VIEWS")) != 0; };
    EXPECT_TRUE(mainWindowShown());
    // Absence must hide both the running object and its main window, and clearing it must make the
    // object available again.
    project->setDesktopApplicationAbsent(true);
    EXPECT_EQ(errorOf([&] { com::getObject(std::nullopt, u"Veltra40.GUIApp"); }), com::kErrCantCreateObject);
    EXPECT_FALSE(mainWindowShown());
    project->setDesktopApplicationAbsent(false);
    EXPECT_TRUE(com::getObject(std::nullopt, u"Veltra40.GUIApp"));
    project->closeProject();
    EXPECT_EQ(errorOf([&] { com::getObject(std::nullopt, u"Veltra40.GUIApp"); }), com::kErrCantCreateObject);
    // The pointer taken at the start is still held, but after the project closes even reading the
    // name raises the disconnected error.
    EXPECT_EQ(errorOf([&] { desktop->name(); }), com::RPC_E_DISCONNECTED);
}

// The prefix is left empty, and the engine's label serves as the suffix that tells the two runs of
// a test apart.
INSTANTIATE_TEST_SUITE_P(, GuiTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
