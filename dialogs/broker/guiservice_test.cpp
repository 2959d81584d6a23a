// The broker's dispatch in this process: which component it creates for a key
// or an object, what it calls, what comes back. The document component is the
// real one; for the requirement and discussion components recording classes
// registered in this process show the exact arguments (dialogcomponents_test
// runs the real components).

#include "baredialog.h"
#include "guiservice.h"

#include "dialogstesting.h"
#include "testing/logcapture.h"

#include "vlguiservices/classids.h"
#include "vlguiservices/idialog.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/discussion.h"
#include "repository/model/discussions.h"
#include "repository/model/requirement.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "ui/label.h"
#include "ui/services.h"
#include "ui/testing/harness.h"

#include <gmock/gmock.h>

#include <optional>

namespace vlguiservices {
namespace {

using dialogs::testing::Component;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One call of a display member, as the component saw it.
struct DisplayCall {
    QString member;
    com::Variant project;  // by value as received
    int32_t mode = 0;
    int32_t type = 0;
    QString fourth;        // "none", "missing", "Nothing" or the object's ClassName
    com::Variant data;     // missing when omitted
    bool operator==(const DisplayCall&) const = default;
};

// A dialog component's entry object that records its calls. A test may have
// it replace the project it is given, or fail.
class RecordingComponent final : public com::AutomationObject<RecordingComponent> {
public:
    // The calls are static because Init creates the component out of the test's reach. Objects
    // from both registrations append to the same list, so a test that counts calls has to start
    // from reset().
    static inline std::vector<DisplayCall> calls;
    // Holds a reference to each component created, so a test can still read its owner after Init
    // has returned.
    static inline std::vector<com::Ptr<RecordingComponent>> made;
    // An empty variant means the caller's project is left alone. A variant holding a null object
    // is not empty, so it does replace the project, with Nothing.
    static inline com::Variant replacementProject;
    static inline bool fail = false;

    // Brings the shared statics back to their starting state. SetUp and TearDown call it, and so
    // do the table-driven tests before each row, since they expect exactly one call per row.
    static void reset() {
        calls.clear();
        made.clear();
        replacementProject = com::Variant();
        fail = false;
    }

    com::Ptr<com::Dispatchable> owningObject() const { return m_owner; }
    void setOwningObject(com::Ptr<com::Dispatchable> owner) { m_owner = std::move(owner); }
    // The version report pads these parts: 3.5.7 appears there as 3.05.0007.
    QString classVersion() const { return QStringLiteral("3.5.7"); }

    // The filter and the browser take three arguments. The two null pointers make record() leave
    // the fourth argument as "none" and the data as missing.
    com::Ptr<com::Dispatchable> displayFilter(com::Variant& p, int32_t& m, int32_t& t) { return record("DisplayFilter", p, m, t, nullptr, nullptr); }
    com::Ptr<com::Dispatchable> displayBrowser(com::Variant& p, int32_t& m, int32_t& t) { return record("DisplayBrowser", p, m, t, nullptr, nullptr); }
    // Passes the addresses of the last two arguments, so record() can tell a member that has no
    // such argument from a call that left it out.
    com::Ptr<com::Dispatchable> displayProperties(com::Variant& p, int32_t& m, int32_t& t, com::Variant& o, com::Variant& d) {
        return record("DisplayProperties", p, m, t, &o, &d);
    }
    com::Ptr<com::Dispatchable> displayResponse(com::Variant& p, int32_t& m, int32_t& t, com::Variant& o, com::Variant& d) {
        return record("DisplayResponse", p, m, t, &o, &d);
    }
    com::Ptr<com::Dispatchable> displayViews(com::Variant& p, int32_t& m, int32_t& t, com::Variant& o, com::Variant& d) {
        return record("DisplayViews", p, m, t, &o, &d);
    }

    // The broker calls these members by name, so the names and argument lists here have to fit
    // what it sends. The table is built on the first call and then shared by all instances.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<RecordingComponent>(QStringLiteral("Application"))
            .get("OwningObject", &RecordingComponent::owningObject)
            .set("OwningObject", &RecordingComponent::setOwningObject)
            .get("ClassVersion", &RecordingComponent::classVersion)
            .method("DisplayFilter", &RecordingComponent::displayFilter)
            .method("DisplayBrowser", &RecordingComponent::displayBrowser)
            .method("DisplayProperties", &RecordingComponent::displayProperties)
            .method("DisplayResponse", &RecordingComponent::displayResponse)
            .method("DisplayViews", &RecordingComponent::displayViews);
        return table;
    }

private:
    // Does the work of every display member: it stores the call, then fails if told to, then
    // replaces the project if told to, and otherwise returns a new BareDialog. A null o or d means
    // that the member has no such argument.
    com::Ptr<com::Dispatchable> record(const char* member, com::Variant& p, int32_t m, int32_t t, com::Variant* o, com::Variant* d) {
        // The project's value is copied here, before p can be replaced below, so the record shows
        // what came in and not what went out.
        DisplayCall call{QString::fromLatin1(member), p.value(), m, t, QStringLiteral("none"), com::Variant::missing()};
        // Missing is tested first, as an omitted argument must not be confused with one given as
        // Nothing. Nothing and an empty value are both recorded as "Nothing"; what remains must be
        // an object with a ClassName.
        if (o) {
            if (o->isMissing())
                call.fourth = QStringLiteral("missing");
            else if (o->value().isNothing() || o->value().isEmpty())
                call.fourth = QStringLiteral("Nothing");
            else
                call.fourth = com::getProperty(*o->value().toObject(), "ClassName").toString();
        }
        if (d)
            call.data = d->value();
        // Stored before the failure and the replacement, so a call that goes on to throw is still
        // on record.
        calls.push_back(call);
        if (fail)
            throw com::Error(com::objectError(700), QStringLiteral("Recording"), QStringLiteral("The dialog failed."));
        // p refers to the argument the broker passed, so this assignment is what the broker sees
        // when the call returns.
        if (!replacementProject.isEmpty())
            p = replacementProject;
        return com::makeObject<BareDialog>();
    }
    // Keeps the broker referenced for as long as the component lives, which through made lasts
    // until reset().
    com::Ptr<com::Dispatchable> m_owner;
};

// One factory class serves both registered identifiers. The recorded calls name the member but not
// the identifier the component was created by.
class RecordingFactory final : public com::ClassFactory {
public:
    // The outer object for aggregation is ignored. Each request gives a new component, so the size
    // of made is the number of creations.
    com::Ptr<com::Dispatchable> createInstance(const com::Ptr<com::Unknown>& = {}) override {
        auto component = com::makeObject<RecordingComponent>();
        RecordingComponent::made.push_back(component);
        return component;
    }
};

// An object that answers only ClassName (and Project).
class NamedObject final : public com::AutomationObject<NamedObject> {
public:
    // The name is free to choose, so a test can offer an object that claims a class without being
    // a repository object of it.
    explicit NamedObject(QString name) : m_name(std::move(name)) {}
    QString className() const { return m_name; }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<NamedObject>().get("ClassName", &NamedObject::className);
        return table;
    }

private:
    QString m_name;
};

// The two identifiers differ so that both classes can be registered at the same time; the broker
// finds them by the programmatic identifiers given in SetUp.
constexpr com::Guid kClsidRequirementStandIn = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9BF1}");
constexpr com::Guid kClsidDiscussionStandIn = com::Guid::literal("{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9BF2}");

// The real components are registered once for the whole suite, while the two recording classes are
// registered afresh for each test. A test may therefore revoke a recording class freely, but must
// put back a suite component that it unregisters.
class GUIServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The optional lets the registration begin and end with the suite, not with the
        // construction and destruction of static objects.
        registered.emplace(std::initializer_list<Component>{Component::ResourceServices, Component::Utilities,
                                                            Component::DataConverter, Component::DocumentGUI});
    }
    static void TearDownTestSuite() { registered.reset(); }
    static inline std::optional<dialogs::testing::RegisteredComponents> registered;
    void SetUp() override {
        RecordingComponent::reset();
        // The order matters to the tests that revoke a class by index: 0 is the requirement
        // component and 1 the discussion component.
        m_cookies = {com::registerClassObject(kClsidRequirementStandIn, QString::fromUtf16(kProgIdRequirementApplication),
                                              com::Ptr<com::ClassFactory>(com::makeObject<RecordingFactory>())),
                     com::registerClassObject(kClsidDiscussionStandIn, QString::fromUtf16(kProgIdDiscussionApplication),
                                              com::Ptr<com::ClassFactory>(com::makeObject<RecordingFactory>()))};
    }
    // Revokes whatever is still in m_cookies. A test that revokes a cookie itself must also take
    // it out of the vector, or it would be revoked twice.
    void TearDown() override {
        for (const auto cookie : m_cookies)
            com::revokeClassObject(cookie);
        // Releases the recorded components and any replacement project while the fixture's broker
        // and sample project still exist.
        RecordingComponent::reset();
    }

    // Init late-bound, as the automation model's GUI display method calls it.
    com::Ptr<com::Dispatchable> init(com::Variant& project, com::Variant lookup, int32_t lookupType, int32_t mode = 2,
                                     int32_t type = 1, std::optional<com::Variant> data = std::nullopt) {
        // The numbers need variables of their own, because byRef refers to a variant that has to
        // live until invoke returns.
        com::Variant typeArg(lookupType), modeArg(mode), kindArg(type);
        // The project is the caller's own variant, so a replacement made by the broker shows in
        // the test. The lookup is this function's copy, so a change to it would stay here.
        std::vector<com::Variant> args{com::Variant::byRef(project), com::Variant::byRef(lookup), com::Variant::byRef(typeArg),
                                       com::Variant::byRef(modeArg), com::Variant::byRef(kindArg)};
        // Data is the eighth argument of Init, so the sixth and seventh are filled with missing
        // values to bring it into place. Without data the call has just five arguments.
        if (data) {
            args.push_back(com::Variant::missing());
            args.push_back(com::Variant::missing());
            args.push_back(*data);
        }
        return broker->invoke(u"Init", com::InvokeKind::Method, args).toObject();
    }
    com::Variant projectVariant() const { return com::Variant(sample.projectPtr()); }

    // Members are destroyed in reverse order, so the broker goes before the harness and the sample
    // project.
    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
    com::Ptr<GUIService> broker = com::makeObject<GUIService>();
    std::vector<com::ClassObjectCookie> m_cookies;
};

// Each row gives a key in some letter case, the member it must lead to, and what that member must
// see as its fourth argument and its data.
TEST_F(GUIServiceTest, KeysReachTheirComponentsInAnyLetterCase) {
    struct Case {
        const char* key;
        const char* member;
        // "none" marks a member without a fourth argument. A properties key passes Nothing there,
        // and the discussions key leaves the argument out.
        const char* fourth;
        // Whether the data given to Init is passed on. Every row sends 42, but the filter and
        // browser members have no argument to receive it.
        bool data;
    };
    const Case cases[] = {
        {"VlDiscussionGUI.DiscussionFilter", "DisplayFilter", "none", false},
        {"vlrequirementgui.reqbrowser", "DisplayBrowser", "none", false},
        {"VELTRA40.REQUIREMENT", "DisplayProperties", "Nothing", true},
        {"veltra40.Requirement", "DisplayProperties", "Nothing", true},
        {"Veltra40.Discussion", "DisplayProperties", "Nothing", true},
        {"veltra40.discussions", "DisplayViews", "missing", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RecordingComponent::reset();
        com::Variant project = projectVariant();
        // Mode 2 and type 3 differ so that a swap of the two would show. For VELTRA40.REQUIREMENT
        // the record must then read DisplayProperties, 2, 3, "Nothing", 42.
        const com::Ptr<com::Dispatchable> dialog = init(project, QString::fromLatin1(c.key), 1, 2, 3, com::Variant(int32_t(42)));
        ASSERT_EQ(RecordingComponent::made.size(), 1u);
        // The broker must have set itself as the owner of the component it created.
        EXPECT_EQ(RecordingComponent::made.front()->owningObject(), com::Ptr<com::Dispatchable>(broker));
        ASSERT_EQ(RecordingComponent::calls.size(), 1u);
        const DisplayCall& call = RecordingComponent::calls.front();
        EXPECT_EQ(call.member, QString::fromLatin1(c.member));
        EXPECT_EQ(call.project, projectVariant());
        EXPECT_EQ(call.mode, 2);
        EXPECT_EQ(call.type, 3);
        EXPECT_EQ(call.fourth, QString::fromLatin1(c.fourth));
        EXPECT_EQ(call.data.isMissing(), !c.data);
        if (c.data) {
            EXPECT_EQ(call.data, com::Variant(int32_t(42)));
        }
        ASSERT_TRUE(dialog);
        // This is the class name of the BareDialog made in record(), so the component's result
        // came back through Init.
        EXPECT_EQ(com::getProperty(*dialog, "ClassName"), com::Variant(u"VlGUIServices.Dialog"));
    }
}

// The same key passes data on when it is given, as the key table shows. Here Init gets five
// arguments, and the component must see a missing value, not an empty one.
TEST_F(GUIServiceTest, AnOmittedDataArgumentTravelsOnAsOmitted) {
    com::Variant project = projectVariant();
    init(project, QStringLiteral("VELTRA40.REQUIREMENT"), 1);
    ASSERT_EQ(RecordingComponent::calls.size(), 1u);
    EXPECT_TRUE(RecordingComponent::calls.front().data.isMissing());
}

TEST_F(GUIServiceTest, KeyRoutesHandTheComponentsProjectBack) {
    // The replacement has to be a different project object from the caller's, or the comparison
    // below would hold even if nothing had been handed back.
    const com::Ptr<repository::Project> other = sample.application().openProject(com::Variant(sample.projectFile()), 1,
                                                                                  QStringLiteral("admin"), QString(), 0, 2);
    RecordingComponent::replacementProject = com::Variant(other);
    com::Variant project = projectVariant();
    init(project, QStringLiteral("VlRequirementGUI.ReqBrowser"), 1);
    EXPECT_EQ(project, com::Variant(other));

    // A replacement that is no project is refused and the caller's project stays.
    RecordingComponent::replacementProject = com::Variant(com::Ptr<com::Dispatchable>(com::makeObject<NamedObject>(QStringLiteral("Veltra40.Requirement"))));
    // A fresh variant is needed, as project now holds the other project.
    com::Variant mine = projectVariant();
    try {
        init(mine, QStringLiteral("VlRequirementGUI.ReqBrowser"), 1);
        ADD_FAILURE() << "a requirement was handed back as the project";
    } catch (const com::Error& e) {
        // The component has already run by now; it is the hand-back of its result that fails, with
        // a type mismatch.
        EXPECT_EQ(e.number(), com::kErrTypeMismatch);
    }
    EXPECT_EQ(mine, projectVariant());
}

// The identifier of a component's entry object is not a dialog key, and DOCBROWSERX shows that a
// key must match as a whole, not just at its start.
TEST_F(GUIServiceTest, AKeyOfNoDialogCreatesNothing) {
    for (const char* key : {"VlDocumentGUI.Application", "VlRequirementGUI.Application", "Scripting.FileSystemObject",
                            "VLDOCUMENTGUI.DOCBROWSERX", ""}) {
        com::Variant project = projectVariant();
        EXPECT_FALSE(init(project, QString::fromLatin1(key), 1)) << key;
    }
    // Nothing resets made inside the loop, so one check covers every key. It counts objects of
    // RecordingFactory; for the document keys the null result is the evidence.
    EXPECT_TRUE(RecordingComponent::made.empty());
}

// The key is a valid one, so the lookup type alone can be the reason for Nothing. The values lie
// on both sides of the accepted 1 and 2.
TEST_F(GUIServiceTest, OtherLookupTypesGiveNothing) {
    for (const int32_t type : {0, 3, -1}) {
        com::Variant project = projectVariant();
        EXPECT_FALSE(init(project, QStringLiteral("VELTRA40.REQUIREMENT"), type)) << type;
    }
    EXPECT_TRUE(RecordingComponent::made.empty());
}

// With lookup type 2 the object's ClassName selects the member, and the object itself is passed on
// as the fourth argument. The test also shows which of these calls can change the caller's
// project.
TEST_F(GUIServiceTest, ObjectsAreToldApartByTheirExactClassName) {
    const int32_t requirementKey = sample.keys().requirementKeys.front();
    const com::Ptr<repository::Requirement> requirement = sample.project().getRequirement(com::Variant(requirementKey), 1);
    const com::Ptr<repository::Discussions> discussions = sample.project().getDiscussions(com::Variant(int32_t(1)), 1);
    const com::Ptr<repository::Discussion> discussion = discussions->item(com::Variant(int32_t(1)), 2);
    ASSERT_TRUE(requirement && discussion);
    com::Ptr<repository::Response> response;
    // Walks the discussions from position 1 to count and stops at the first one with a response,
    // since not every discussion has to have any.
    for (int32_t i = 1; i <= discussions->count() && !response; ++i)
        if (const auto d = discussions->item(com::Variant(i), 2); d->hasResponses())
            response = d->responses()->item(com::Variant(int32_t(1)), 2);
    // The table below reads a property of each object, so the test must stop here if no response
    // was found.
    ASSERT_TRUE(response);

    struct Case {
        com::Ptr<com::Dispatchable> object;
        const char* member;
        bool ownProject;  // the component gets the object's own project by value
    };
    const Case cases[] = {{requirement, "DisplayProperties", true},
                          {discussion, "DisplayProperties", true},
                          {response, "DisplayResponse", true},
                          {discussions, "DisplayViews", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        RecordingComponent::reset();
        // Being Nothing and not empty, this makes each component clear the project it was passed.
        // For a requirement, discussion or response that must not reach the caller; for the
        // discussions collection it must.
        RecordingComponent::replacementProject = com::Variant(com::Ptr<com::Dispatchable>());  // a component that drops it
        // Made anew for each row, because the collection's row leaves it as Nothing.
        com::Variant project = projectVariant();
        EXPECT_TRUE(init(project, com::Variant(c.object), 2, 1, 2, com::Variant(u"extra")));
        ASSERT_EQ(RecordingComponent::calls.size(), 1u);
        const DisplayCall& call = RecordingComponent::calls.front();
        EXPECT_EQ(call.member, QString::fromLatin1(c.member));
        EXPECT_EQ(call.fourth, com::getProperty(*c.object, "ClassName").toString());
        EXPECT_EQ(call.project, com::Variant(sample.projectPtr()));
        if (c.ownProject) {
            EXPECT_EQ(project, projectVariant());  // not handed back
        } else {
            EXPECT_TRUE(project.isNothing());  // handed back: what the component left
            // The collection's call leaves out the data even though "extra" was given. By key, the
            // same member does receive data, as the row for veltra40.discussions shows.
            EXPECT_TRUE(call.data.isMissing());
        }
    }

    RecordingComponent::reset();
    com::Variant project = projectVariant();
    // The same text in these letters is accepted as a key, but as a ClassName it must match
    // exactly, so no component is created.
    const com::Variant lowerCase(com::Ptr<com::Dispatchable>(com::makeObject<NamedObject>(QStringLiteral("veltra40.requirement"))));
    EXPECT_FALSE(init(project, lowerCase, 2));
    EXPECT_TRUE(RecordingComponent::made.empty());
}

// Covers three failures: a component that throws, a component that cannot be created, and a lookup
// value that does not suit the lookup type.
TEST_F(GUIServiceTest, FailuresReachTheCallerAndLeaveItsProject) {
    RecordingComponent::fail = true;
    RecordingComponent::replacementProject = com::Variant(com::Ptr<com::Dispatchable>());
    com::Variant project = projectVariant();
    try {
        init(project, QStringLiteral("VLDISCUSSIONGUI.DISCUSSIONFILTER"), 1);
        ADD_FAILURE() << "the display failure was swallowed";
    } catch (const com::Error& e) {
        // The component's own error number must arrive unchanged, not be turned into a general
        // one.
        EXPECT_EQ(e.number(), com::objectError(700));
    }
    EXPECT_EQ(project, projectVariant());

    com::revokeClassObject(m_cookies[1]);  // no discussion component: it cannot be created
    // The cookie was revoked on the line above, so it must leave the vector before TearDown goes
    // through it.
    m_cookies.pop_back();
    try {
        init(project, QStringLiteral("VELTRA40.DISCUSSIONS"), 1);
        ADD_FAILURE() << "a missing component was not reported";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::kErrCantCreateObject);
    }
    // With lookup type 2 a text is an error, even one that would be a valid key under type 1.
    com::Variant notAnObject(u"Veltra40.Requirement");
    EXPECT_THROW(init(project, notAnObject, 2), com::Error);
}

// Here the real document component answers, so the checks go through the properties of the
// returned dialogs, not through recorded calls.
TEST_F(GUIServiceTest, TheDocumentComponentGivesItsPickerAndWizard) {
    com::Variant project = projectVariant();
    const com::Ptr<com::Dispatchable> picker = init(project, QStringLiteral("vlDocumentGUI.DocBrowser"), 1, 2, 0);
    ASSERT_TRUE(picker);
    EXPECT_EQ(com::getProperty(*picker, "ClassName"), com::Variant(u"VlDocumentGUI.DocBrowser"));
    // The picker's Application leads back to the component's entry object, where the owner set by
    // the broker can be read.
    const com::Ptr<com::Dispatchable> entry = com::getProperty(*picker, "Application").toObject();
    EXPECT_EQ(com::getProperty(*entry, "OwningObject").toObject(), com::Ptr<com::Dispatchable>(broker));
    EXPECT_EQ(project, projectVariant());

    const com::Ptr<com::Dispatchable> wizard = init(project, QStringLiteral("VLDOCUMENTGUI.NONTEXTWIZARD"), 1, 2, 2);
    ASSERT_TRUE(wizard);
    EXPECT_EQ(com::getProperty(*wizard, "ClassName"), com::Variant(u"VlDocumentGUI.NonTextWizard"));
    // The last argument of this Init call, 2, has to arrive at the wizard as its display type.
    EXPECT_EQ(com::getProperty(*wizard, "DisplayType"), com::Variant(int32_t(2)));
    EXPECT_TRUE(wizard.query<IDialog>());
}

TEST_F(GUIServiceTest, VersionComponentsReportsEachComponent) {
    const QString version = QStringLiteral("4.00.0000");
    // The minor number is padded to two digits and the last part to four. QString::arg replaces
    // both places marked %1 with the one version.
    EXPECT_EQ(broker->versionComponents(),
              QStringLiteral("VlGUIServices.exe - %1\r\nVlDiscussionGUI.dll - 3.05.0007\r\nVlDocumentGUI.dll - %1\r\n"
                             "VlRequirementGUI.dll - 3.05.0007")
                  .arg(version));
    dialogs::testing::unregisterComponent(Component::DocumentGUI);
    com::revokeClassObject(m_cookies[0]);
    // Takes out the revoked requirement cookie, so the discussion cookie moves to index 0 and is
    // left for TearDown.
    m_cookies.erase(m_cookies.begin());
    // Must exist before the report is requested, as that is when the lines about unavailable
    // components are logged.
    const testing_env::LogCapture log;
    const QString report = com::getProperty(*broker, "VersionComponents").toString();
    // The document component is registered for the whole suite, so it is put back at once for the
    // tests that follow.
    dialogs::testing::registerComponents({Component::DocumentGUI});
    // Why each is not available is in the log.
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("vl.broker: VlDocumentGUI.dll is not available: VlDocumentGUI.Application cannot be created (error 429: "
                       "ActiveX component can't create object)")))
        << log.lines().join(u'\n').toStdString();
    // An unavailable component's line ends with a line break even when it is the last one, whereas
    // the full report above ends without one.
    EXPECT_EQ(report, QStringLiteral("VlGUIServices.exe - %1\r\nVlDiscussionGUI.dll - 3.05.0007\r\n"
                                     "VlDocumentGUI.dll - Component Not Available\r\n"
                                     "VlRequirementGUI.dll - Component Not Available\r\n")
                          .arg(version));
}

TEST_F(GUIServiceTest, TheDesktopApplicationIsFoundOnlyWhenItRuns) {
    // A window that merely carries the desktop application's title is no desktop application.
    const qint32 impostor = ui::Services::current().windows().registerHostWindow(QStringLiteral("Impostor"),
                                                                                 QStringLiteral("SEFTON VELTRA VIEWS - Sample"));
    sample.project().setDesktopApplicationAbsent(true);
    // The window with the matching title is open at this point, so a broker that searched by title
    // alone would fail here.
    EXPECT_FALSE(com::callMethod(*broker, "Veltra40GUIApp").toObject());
    sample.project().setDesktopApplicationAbsent(false);
    const com::Ptr<repository::DesktopApplication> desktop = sample.project().desktopApplication();
    EXPECT_EQ(com::callMethod(*broker, "Veltra40GUIApp").toObject(), com::Ptr<com::Dispatchable>(desktop));
    ui::Services::current().windows().unregisterHostWindow(impostor);
}

// This key opens a window but gives the caller no dialog, so the test has to look for the window
// among the loaded forms.
TEST_F(GUIServiceTest, TheCreditsWindowIsOneModelessWindowThatSpeaksOnActivation) {
    com::Variant project = projectVariant();
    EXPECT_FALSE(init(project, QStringLiteral("veltra40.credits"), 1));
    // The second request differs only in letter case and must find the window already open, not
    // load another.
    EXPECT_FALSE(init(project, QStringLiteral("VELTRA40.CREDITS"), 1));
    QList<ui::Form*> windows;
    for (ui::Form* form : ui::Forms::loaded())
        if (form->objectName() == u"frmCredits")
            windows << form;
    ASSERT_EQ(windows.size(), 1);
    ui::Form& credits = *windows.front();
    EXPECT_TRUE(credits.isVisible());
    EXPECT_FALSE(credits.isModal());
    EXPECT_EQ(credits.caption(), u"Veltra Extensibility");
    EXPECT_EQ(credits.control<ui::Label>(QStringLiteral("lblCredits"))->caption(), sample.application().credits());
    credits.activateWindow();
    // The test waits for the count to rise, because the credits need not have been spoken by the
    // time activateWindow returns.
    EXPECT_TRUE(harness.waitFor([&] { return sample.application().creditsSpokenCount() > 0; }));
    EXPECT_TRUE(harness.services().stacking().isTopMost(credits.hwnd()));
    EXPECT_EQ(project, projectVariant());
    credits.close();
    // Closing must unload the form, not merely hide it.
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("frmCredits")));
}

// Needs no fixture: both objects are made directly, and no component is created through them.
TEST(Identity, OfTheBrokerAndItsBareDialog) {
    const auto broker = com::makeObject<GUIService>();
    EXPECT_EQ(com::getProperty(*broker, "ClassName"), com::Variant(u"VlGUIServices.GUIService"));
    EXPECT_EQ(com::getProperty(*broker, "ClassDescription"), com::Variant(u"VlGUIServices.GUIService"));
    EXPECT_EQ(com::getProperty(*broker, "ClassID"), com::Variant(int32_t(501)));
    EXPECT_THAT(com::getProperty(*broker, "ClassVersion").toString().split(u'.'), ::testing::SizeIs(3));

    const auto dialog = com::makeObject<BareDialog>();
    EXPECT_EQ(com::getProperty(*dialog, "ClassName"), com::Variant(u"VlGUIServices.Dialog"));
    EXPECT_EQ(com::getProperty(*dialog, "ClassID"), com::Variant(int32_t(502)));
    // The bare dialog accepts these assignments without error but keeps its values: the caption
    // stays blank and the result stays 0.
    com::letProperty(*dialog, "Caption", com::Variant(u"ignored"));
    com::letProperty(*dialog, "Result", com::Variant(int32_t(1)));
    EXPECT_EQ(com::getProperty(*dialog, "Caption"), com::Variant(u""));
    EXPECT_EQ(com::getProperty(*dialog, "Result"), com::Variant(int32_t(0)));
    EXPECT_TRUE(com::getProperty(*dialog, "Data").isEmpty());
    EXPECT_TRUE(com::getProperty(*dialog, "VEIObject").isNothing());
    com::Variant onTop(true);
    // The call passes if it does not throw. Show is given its argument by reference here, which is
    // why onTop is a variable.
    com::callMethod(*dialog, "Show", com::Variant::byRef(onTop));
}

}  // namespace
}  // namespace vlguiservices
