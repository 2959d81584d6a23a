// The entry object: identity, the Display methods as the broker calls them, and what the
// dialogs of one Application share.
#include "application.h"
#include "discussionproperty.h"
#include "frmdiscussproperty.h"

#include "listwindowfixture.h"

#include "com/activation.h"
#include "com/safearray.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/requirement.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "repository/model/desktopapplication.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/windowhandles.h"
#include "win/process.h"

#include <gmock/gmock.h>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;

class ApplicationTest : public ListWindowTest {};

// Registers the library first and then goes through activation and late binding only, so the names
// and argument passing of the dispatch table are tested along with the methods.
TEST_F(ApplicationTest, TheRegisteredComponentAnswersAsTheBrokerCallsIt) {
    const win::ProcessResult reg = win::runProcess(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_LIB_DISCUSSIONGUI)});
    ASSERT_TRUE(reg.succeeded()) << reg.standardError.toStdString();
    const com::Ptr<com::Dispatchable> application = com::createObject(u"VlDiscussionGUI.Application");
    const dialogs::LateBound app(application);
    EXPECT_EQ(app.get("ClassName").toString(), QStringLiteral("VlDiscussionGUI.Application"));
    EXPECT_EQ(app.get("ClassDescription").toString(), QStringLiteral("VlDiscussionGUI.Application"));
    EXPECT_EQ(app.get("ClassID").toLong(), 502);
    EXPECT_EQ(app.get("ClassVersion").toString(), QStringLiteral("4.0.0"));
    // The project travels by reference, as the method's parameter is a non-const Variant.
    com::Variant project(sample->open(QStringLiteral("admin")));
    EXPECT_FALSE(app.call("PassProjectReference", com::Variant::byRef(project)).toBool());
    EXPECT_TRUE(app.call("PassVeltraGUI", com::Variant()).toBool());
    // The argument is left out here and in the next call, which checks that both methods can be
    // called by name without it.
    EXPECT_TRUE(app.call("CreateNewDiscussion").isNothing());
    EXPECT_TRUE(app.call("DisplayDiscussionMainForm").isEmpty());
    app.set("OwningObject", application);
    EXPECT_EQ(app.get("OwningObject").toObject(), application);

    // Mode 2 does not show the dialog, so the call returns at once and its properties can be read.
    // Type 3 asks for a new discussion, which is why a Null discussion is accepted.
    const dialogs::LateBound dialog = app.object("DisplayProperties", com::Variant::byRef(project), int32_t(2), int32_t(3),
                                                 com::Variant::null(), com::Variant::missing());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog.get("ClassName").toString(), QStringLiteral("VlDiscussionGUI.DiscussionProperty"));
    EXPECT_EQ(dialog.get("ClassID").toLong(), 502);
    EXPECT_EQ(dialog.get("Result").toLong(), 0);
    QWidget* window = ui::WindowHandles::widget(dialog.get("Hwnd").toLong());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), QStringLiteral("frmDiscussProperty"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Discussion Properties"));
    EXPECT_EQ(dialog.object("Tabs").get("Count").toLong(), 4);
    EXPECT_EQ(dialog.object("Tabs").object("Item", QStringLiteral("&participants")).get("Caption").toString(),
              QStringLiteral("&Participants"));
}

// Passes the same discussion and keys with type 3 and then type 2, to show that each type uses one
// of the two and ignores the other.
TEST_F(ApplicationTest, DisplayPropertiesForANewDiscussionTakesRequirementKeysAndIgnoresTheDiscussion) {
    const auto app = newApplication();
    const auto project = sample->open(QStringLiteral("admin"));
    const int32_t existing = sample->createDiscussion(SampleDiscussions::NewDiscussion().by(QStringLiteral("admin")));
    // Three elements, 0 to 2: a valid key, an unknown one and the first again. The list must end
    // up with one entry, so unknown keys are skipped and duplicates are added once.
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, 2}});
    keys.at(0) = com::Variant(sample->requirementAt(3));
    keys.at(1) = com::Variant(int32_t(999999));  // no such requirement
    keys.at(2) = com::Variant(sample->requirementAt(3));
    const auto dialog = properties(*app, project, 3, existing, com::Variant(keys));
    EXPECT_FALSE(dialog->discussion());
    const auto requirement = project->getRequirement(com::Variant(sample->requirementAt(3)), 1);
    EXPECT_THAT(entries(formOf(*dialog), QStringLiteral("lstRequirements")),
                ElementsAre(requirement->tag(2) + QStringLiteral(": ") + requirement->name()));

    // With type 2 the discussion is loaded and the keys must leave its requirements untouched,
    // hence the count of 0.
    const auto edit = properties(*app, project, 2, existing, com::Variant(keys));
    EXPECT_TRUE(edit->discussion());
    EXPECT_EQ(sample->discussion(QStringLiteral("admin"), existing)->discussionRequirements()->count(), 0) << "vData ignored";
    EXPECT_EQ(formOf(*edit).txtSubject->text(), QStringLiteral("Is the export format settled?"));
}

// Follows a failure through trapped: the class check throws, the error box names the method, and
// the dialog built before the throw is still returned.
TEST_F(ApplicationTest, AnObjectThatIsNotADiscussionIsReportedAndAnUnconfiguredDialogComesBack) {
    const auto app = newApplication();
    const auto project = sample->open(QStringLiteral("admin"));
    com::Variant projectArg(project);
    // A real repository object, but of another class, so it passes the object check and fails on
    // ClassName.
    com::Variant notADiscussion(project->getRequirement(com::Variant(sample->requirementAt(0)), 1));
    // Must be set up before the call, because the message box appears while displayProperties is
    // still running.
    harness.answerNextMessageBox(ui::msgbox::AnswerOK,
                                 QStringLiteral("An error has occurred in the method 'clsDiscussion - DisplayProperties'.\r\n13: Type mismatch"));
    const auto dialog = app->displayProperties(projectArg, 2, 2, notADiscussion, com::Variant::missing());
    ASSERT_TRUE(dialog);
    // The throw came before setDiscussion, so the dialog has none.
    EXPECT_FALSE(dialog->discussion());
}

// Each properties call goes through displayProperties and so tries the binding again; the test
// changes the state of the desktop application between these calls.
TEST_F(ApplicationTest, TheDesktopApplicationIsBoundOnlyWhileItRunsAndStaysBound) {
    const auto project = sample->open(QStringLiteral("admin"));
    const auto app = newApplication();
    EXPECT_EQ(app->messageTitle(), QStringLiteral("Veltra Discussions"));
    properties(*app, project, 3);
    // Not running yet, so the first dialog leaves guiApp empty.
    EXPECT_FALSE(app->guiApp());
    // Called for its effect: from here on the desktop application counts as running, and the next
    // dialog binds it.
    project->desktopApplication();
    properties(*app, project, 3);
    ASSERT_TRUE(app->guiApp());
    project->setDesktopApplicationAbsent(true);
    properties(*app, project, 3);
    EXPECT_TRUE(app->guiApp()) << "a bound object is never cleared";
    // The binding belongs to one Application, so a new one starts without it.
    EXPECT_FALSE(newApplication()->guiApp());
}

// Opens three dialogs on one discussion: two from the same Application, which must share the tab,
// and one from another, which must not.
TEST_F(ApplicationTest, TheTabIndexIsSharedByTheDialogsOfOneApplicationOnly) {
    const auto project = sample->open(QStringLiteral("admin"));
    const int32_t key = sample->createDiscussion(SampleDiscussions::NewDiscussion().by(QStringLiteral("admin")));
    const auto app = newApplication();
    auto first = properties(*app, project, 2, key);
    show(*first, [&](FrmDiscussProperty& form) {
        EXPECT_EQ(form.vsTab1->currentTab(), 0) << "the first dialog of an Application opens on General";
        // Moves to tab 3 and then cancels; the index must be kept even though the dialog was not
        // confirmed.
        harness.choose(form, QStringLiteral("vsTab1"), 3);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(app->propertyTabIndex(), 3);
    auto second = properties(*app, project, 2, key);
    show(*second, [&](FrmDiscussProperty& form) {
        EXPECT_EQ(form.vsTab1->currentTab(), 3);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // A new Application starts with propertyTabIndex 0, whatever the first one holds.
    auto other = properties(*newApplication(), project, 2, key);
    show(*other, [&](FrmDiscussProperty& form) {
        EXPECT_EQ(form.vsTab1->currentTab(), 0);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

// Checks the answer before a window is opened, while it is loaded and after unloadAll, so both the
// search by caption and the isLoaded test are covered.
TEST_F(ApplicationTest, IsMainLoadedLooksForALoadedDiscussionsWindow) {
    EXPECT_FALSE(newApplication()->isMainLoaded());
    const Window window = open(QStringLiteral("ann"));
    ASSERT_TRUE(window.form);
    EXPECT_TRUE(window.application->isMainLoaded());
    window.application->unloadAll();
    // The window object can still be asked after unloading, so isMainLoaded has to look at the
    // loaded state and not just at the caption.
    EXPECT_FALSE(window->isLoaded());
    EXPECT_FALSE(window.application->isMainLoaded());
}

}  // namespace
}  // namespace vldiscussiongui::testing
