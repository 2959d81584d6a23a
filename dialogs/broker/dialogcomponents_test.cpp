// The broker's dispatch to the real requirement and discussion components: for
// each key and object the component's own dialog comes back, made for the
// caller's project and owned by the broker's request.

#include "guiservice.h"

#include "dialogstesting.h"

#include "com/dispatch.h"
#include "repository/model/discussion.h"
#include "repository/model/discussions.h"
#include "repository/model/requirement.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "ui/testing/harness.h"

#include <gtest/gtest.h>

#include <optional>

namespace vlguiservices {
namespace {

using dialogs::testing::Component;

// Creates the broker object directly in the test process, unlike the process tests, while the
// requirement and discussion components are the real ones. That makes it possible to compare a
// component's owner with the broker by pointer.
class BrokerDialogComponentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registered.emplace(std::initializer_list<Component>{
            Component::ResourceServices, Component::Utilities, Component::DataConverter, Component::GeneralGuiServices,
            Component::EmailServices, Component::PackagesGUI, Component::RequirementGUI, Component::DiscussionGUI});
    }
    // Ends the registration when the suite is done; the optional lets it begin in SetUpTestSuite
    // rather than at static initialization.
    static void TearDownTestSuite() { registered.reset(); }
    static inline std::optional<dialogs::testing::RegisteredComponents> registered;

    // Init late-bound with display mode 2 (not shown), as the model's GUI display method calls it.
    com::Ptr<com::Dispatchable> init(com::Variant lookup, int32_t lookupType, int32_t type) {
        com::Variant project(sample.projectPtr());
        // The arguments below refer to these variants instead of copying them, so they have to
        // stay alive until invoke returns.
        com::Variant typeArg(lookupType), modeArg(int32_t(2)), kindArg(type);
        std::vector<com::Variant> args{com::Variant::byRef(project), com::Variant::byRef(lookup), com::Variant::byRef(typeArg),
                                       com::Variant::byRef(modeArg), com::Variant::byRef(kindArg)};
        // Goes through the dispatch table by member name, the way an automation client would. Five
        // arguments are given, so the data argument counts as omitted and the routes pass on a
        // missing marker for it.
        return broker->invoke(u"Init", com::InvokeKind::Method, args).toObject();
    }
    // The component's entry object the dialog came from was made for this request.
    void expectOwnedByTheBroker(com::Dispatchable& dialog) {
        // openRoute sets OwningObject on the entry object before it asks for the dialog; the
        // dialog's Application property leads back to that entry object.
        const com::Ptr<com::Dispatchable> entry = com::getProperty(dialog, "Application").toObject();
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(entry);
        EXPECT_EQ(com::getProperty(*entry, "OwningObject").toObject(), com::Ptr<com::Dispatchable>(broker));
    }

    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
    com::Ptr<GUIService> broker = com::makeObject<GUIService>();
};

// Runs keys through initByKey and checks the class of the dialog that comes back, which need not
// resemble the key.
TEST_F(BrokerDialogComponentsTest, KeysGiveEachComponentsOwnDialog) {
    struct Case {
        const char* key;
        int32_t displayType;
        const char* className;
    };
    // Keys are upper-cased before the lookup, so their spelling here may vary:
    // veltra40.discussions becomes VELTRA40.DISCUSSIONS, selects DisplayViews and gives a
    // DiscussionViews dialog.
    const Case cases[] = {
        {"VlDiscussionGUI.DiscussionFilter", 0, "VlDiscussionGUI.DiscussionFilter"},
        {"VELTRA40.DISCUSSION", 3, "VlDiscussionGUI.DiscussionProperty"},
        {"veltra40.discussions", 0, "VlDiscussionGUI.DiscussionViews"},
        {"VlRequirementGUI.ReqBrowser", 0, "VlRequirementGUI.ReqBrowser"},
        {"Veltra40.Requirement", 3, "VlRequirementGUI.VozOvaperty"},
    };
    for (const Case& c : cases) {
        // Adds the key to a failure message; without it, failures of different cases would all
        // point at the same lines.
        SCOPED_TRACE(c.key);
        const com::Ptr<com::Dispatchable> dialog = init(com::Variant(QString::fromLatin1(c.key)), 1, c.displayType);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(com::getProperty(*dialog, "ClassName").toString(), QString::fromLatin1(c.className));
        expectOwnedByTheBroker(*dialog);
    }
}

// Passes live model objects with lookup type 2. The broker picks the route from the object's
// ClassName, and reading the object back from the dialog proves it was handed on.
TEST_F(BrokerDialogComponentsTest, ObjectsOpenTheirDialogOnThatObject) {
    const com::Ptr<repository::Requirement> requirement = sample.project().getRequirement(com::Variant(u"FEAT2.1"), 2);
    const com::Ptr<repository::Discussions> discussions = sample.project().getDiscussions(com::Variant(int32_t(1)), 1);
    // The pointers are tested first, so count is not called on Nothing.
    ASSERT_TRUE(requirement && discussions && discussions->count() > 0);
    com::Ptr<repository::Discussion> discussion;
    com::Ptr<repository::Response> response;
    // Items are numbered from 1. The loop stops at the first discussion that has a response and
    // leaves that discussion in the variable: if the first has none and the second has one,
    // discussion ends as the second.
    for (int32_t i = 1; i <= discussions->count() && !response; ++i) {
        discussion = discussions->item(com::Variant(i), 2);
        if (discussion->hasResponses())
            response = discussion->responses()->item(com::Variant(int32_t(1)), 2);
    }
    // The sample data must hold a discussion with a response; otherwise the response dialog could
    // not be tested.
    ASSERT_TRUE(response);

    const com::Ptr<com::Dispatchable> properties = init(com::Variant(com::Ptr<com::Dispatchable>(requirement)), 2, 1);
    ASSERT_TRUE(properties);
    EXPECT_EQ(com::getProperty(*properties, "ClassName"), com::Variant(u"VlRequirementGUI.VozOvaperty"));
    EXPECT_EQ(com::getProperty(*com::getProperty(*properties, "Requirement").toObject(), "Key"), com::Variant(requirement->key()));

    const com::Ptr<com::Dispatchable> discussionDialog = init(com::Variant(com::Ptr<com::Dispatchable>(discussion)), 2, 1);
    ASSERT_TRUE(discussionDialog);
    EXPECT_EQ(com::getProperty(*discussionDialog, "ClassName"), com::Variant(u"VlDiscussionGUI.DiscussionProperty"));
    EXPECT_EQ(com::getProperty(*com::getProperty(*discussionDialog, "Discussion").toObject(), "Key"), com::Variant(discussion->key()));
    expectOwnedByTheBroker(*discussionDialog);

    // A response has its own route, DisplayResponse, but shares the discussion component with the
    // two other discussion classes.
    const com::Ptr<com::Dispatchable> responseDialog = init(com::Variant(com::Ptr<com::Dispatchable>(response)), 2, 1);
    ASSERT_TRUE(responseDialog);
    EXPECT_EQ(com::getProperty(*responseDialog, "ClassName"), com::Variant(u"VlDiscussionGUI.DiscussionResponse"));
    EXPECT_EQ(com::getProperty(*com::getProperty(*responseDialog, "Response").toObject(), "Key"), com::Variant(response->key()));

    // The collection route differs from the three above: it passes the caller's project instead of
    // the object's own, puts the collection fourth, sends no data and hands the project back.
    const com::Ptr<com::Dispatchable> views = init(com::Variant(com::Ptr<com::Dispatchable>(discussions)), 2, 0);
    ASSERT_TRUE(views);
    EXPECT_EQ(com::getProperty(*views, "ClassName"), com::Variant(u"VlDiscussionGUI.DiscussionViews"));
    // The collection is compared by its number of items, where the single objects are compared by
    // key.
    EXPECT_EQ(com::getProperty(*com::getProperty(*views, "Discussions").toObject(), "Count"), com::Variant(discussions->count()));
    expectOwnedByTheBroker(*views);
}

}  // namespace
}  // namespace vlguiservices
