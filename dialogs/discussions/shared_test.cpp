// The component's shared procedures: text rules, key lists, window tools, the error boxes, help,
// the e-mail configuration check and the resource texts.
#include "componentresources.h"
#include "desktoplink.h"
#include "emailconfiguration.h"
#include "errorbox.h"
#include "guitools.h"
#include "help.h"
#include "requirementkeys.h"
#include "textrules.h"

#include "discussionfixture.h"

#include "com/safearray.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/discussion.h"
#include "repository/model/requirement.h"
#include "repository/model/mailsettings.h"
#include "repository/model/servicecalls.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/screen.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;

// The text is 150 + 3 + 147 = 300 characters long. The cut to 255 drops the last 45, so the break
// at positions 150 to 152 stays inside the result and can be checked there.
TEST(TextRules, FlattenLineBreaksBlanksBreaksAndCutsAt255) {
    QString text = QString(150, u'a') + QStringLiteral("\r\n\t") + QString(147, u'b');
    const QString flat = flattenLineBreaks(text);
    EXPECT_EQ(flat.size(), 255);
    // CR, LF and tab become one blank apiece. A CR LF pair is not merged into one, so the
    // characters behind it keep their positions.
    EXPECT_EQ(flat.mid(150, 3), QStringLiteral("   "));
    EXPECT_EQ(text.size(), 300) << "the caller keeps the whole text";
    EXPECT_FALSE(text.contains(u'\n'));
}

// The number inside a marker records the letter case of the word it replaces, and this is what
// lets restoreAnds bring back the exact spelling. The search does not stop at word borders: "Sand"
// becomes "S" plus marker 2.
TEST(TextRules, AndMarkersProtectEveryLetterCaseAlsoInsideWords) {
    EXPECT_EQ(removeAnds(QStringLiteral("Sand and Band")), QStringLiteral("S[{~2~}] [{~2~}] B[{~2~}]"));
    // The eight spellings stand in the order of their marker numbers, from AND = 1 to AnD = 8.
    // Changing a number on one side only would break the round trip below.
    const QString all = QStringLiteral("AND and And aNd anD ANd aND AnD");
    EXPECT_EQ(removeAnds(all), QStringLiteral("[{~1~}] [{~2~}] [{~3~}] [{~4~}] [{~5~}] [{~6~}] [{~7~}] [{~8~}]"));
    EXPECT_EQ(restoreAnds(removeAnds(all)), all);
    // Both words hide an "and" (St-and-ard, h-and-ling), so the round trip has to put back letters
    // in the middle of words too.
    EXPECT_EQ(restoreAnds(removeAnds(QStringLiteral("Standard handling"))), QStringLiteral("Standard handling"));
}

TEST(RequirementKeys, KeyListsBecomeArraysFromIndexZero) {
    // takeFirstKey shortens the caller's own string: it returns the first key and removes it
    // together with its comma. "12,34" gives 12 and leaves "34"; taking the last key leaves an
    // empty string.
    QString list = QStringLiteral("12,34");
    EXPECT_EQ(takeFirstKey(list), 12);
    EXPECT_EQ(list, QStringLiteral("34"));
    EXPECT_EQ(takeFirstKey(list), 34);
    EXPECT_EQ(list, QString());

    const com::Variant array = keyListToArray(QStringLiteral("5,7,9"));
    ASSERT_TRUE(array.isArray());
    EXPECT_EQ(array.toArray().lowerBound(), 0);
    EXPECT_EQ(array.toArray().upperBound(), 2);
    EXPECT_EQ(array.toArray().get(2).toLong(), 9);
    // An empty list does not give an empty array but one element holding 0, so code that walks the
    // array meets a key 0 that stands for no key.
    const com::Variant empty = keyListToArray(QString());
    ASSERT_EQ(empty.toArray().elementCount(), 1);
    EXPECT_EQ(empty.toArray().get(0).toLong(), 0);
}

TEST(RequirementKeys, PickerArraysAreReadInEitherLayout) {
    // The bounds are lower and upper limits, so {0, 2} spans three elements. Both arrays hold 10,
    // 11 and 12, and differ just in which dimension runs over the keys.
    com::SafeArray column(com::VarType::Variant, {com::Bounds{0, 2}, com::Bounds{0, 0}});  // n x 1
    com::SafeArray row(com::VarType::Variant, {com::Bounds{0, 0}, com::Bounds{0, 2}});     // 1 x n
    for (int32_t i = 0; i < 3; ++i) {
        column.at(i, 0) = com::Variant(int32_t(10 + i));
        row.at(0, i) = com::Variant(int32_t(10 + i));
    }
    EXPECT_THAT(pickedRequirementKeys(com::Variant(column)), ElementsAre(10, 11, 12));
    EXPECT_THAT(pickedRequirementKeys(com::Variant(row)), ElementsAre(10, 11, 12));
    // A Variant without an array yields no keys and raises nothing.
    EXPECT_TRUE(pickedRequirementKeys(com::Variant()).empty());
}

class SharedProcedures : public DiscussionTest {};

TEST_F(SharedProcedures, ResolveReqKeysLooksUpTrimmedTagsAndSkipsUnknownOnes) {
    const auto project = sample->open(QStringLiteral("admin"));
    const dialogs::LateBound late(project);
    const QString first = project->getRequirement(com::Variant(sample->requirementAt(0)), 1)->tag(2);
    const QString third = project->getRequirement(com::Variant(sample->requirementAt(2)), 1)->tag(2);
    const QString a = QString::number(sample->requirementAt(0));
    const QString c = QString::number(sample->requirementAt(2));
    // The unknown tag in the middle leaves no empty piece behind: the result has one comma between
    // the two keys found.
    EXPECT_EQ(resolveReqKeys(first + QStringLiteral(", NOSUCH9,") + third, late), a + u',' + c);
    // Here the blank stands before a tag that exists. Without trimming, the third tag would not be
    // found and its key would be absent from the result.
    EXPECT_EQ(resolveReqKeys(first + QStringLiteral(", ") + third + QStringLiteral(",NOSUCH9"), late), a + u',' + c);
    EXPECT_EQ(resolveReqKeys(QString(), late), QString());
    // Skipping an unknown tag is silent; the user sees no message box for it.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

TEST_F(SharedProcedures, KeyPiecesThatAreNoNumbersAreReported) {
    // The answer has to be waiting before takeFirstKey runs, because the box opens inside that
    // call.
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("modDiscuss - GetKeys"));
    QString list = QStringLiteral("x1,2");
    EXPECT_EQ(takeFirstKey(list), 0);
    // The piece that is no number stays in the list, so a result of 0 does not tell that a piece
    // was taken.
    EXPECT_EQ(list, QStringLiteral("x1,2"));
}

TEST_F(SharedProcedures, ErrorBoxesShowTheNumberAndTheStandardTextOrTheDescription) {
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    // For number 13 the box shows the standard text "Type mismatch", and the description "ignored"
    // carried by the error does not appear.
    showError(QStringLiteral("frmDiscussMain - cmdFilter_Click"), com::Error(13, QStringLiteral("x"), QStringLiteral("ignored")));
    const ui::testing::ShownMessageBox box = harness.messageBoxes().last();
    EXPECT_EQ(box.request.prompt, QStringLiteral("An error has been raised in the method frmDiscussMain - cmdFilter_Click'.\r\n13: Type mismatch"));
    EXPECT_EQ(box.request.style, ui::msgbox::OKCancel | ui::msgbox::Exclamation);
    EXPECT_EQ(box.request.title, QStringLiteral("Veltra"));

    harness.answerNextMessageBox(ui::msgbox::AnswerCancel);
    // An object error has its own number range and no standard text to show, so the description
    // "Refused." appears behind the number.
    const int32_t objectError = com::objectError(1000);
    showApplicationError(QStringLiteral("clsDiscussion - DisplayViews"), com::Error(objectError, QString(), QStringLiteral("Refused.")));
    EXPECT_EQ(harness.messageBoxes().last().request.prompt,
              QStringLiteral("An error has occurred in the method 'clsDiscussion - DisplayViews'.\r\n") + QString::number(objectError) +
                  QStringLiteral(": Refused."));
}

TEST_F(SharedProcedures, WindowsAreCentredOnTheScreenOrOverTheirParent) {
    // The child is smaller than the parent and the parent sits away from the origin, so a result
    // that forgot the parent's position would miss the expected one by 1500 and 900 twips.
    ui::Form parent(QStringLiteral("frmParent"));
    parent.setDesignSize(6000, 4000);
    parent.setLeftTwips(1500);
    parent.setTopTwips(900);
    ui::Form window(QStringLiteral("frmChild"));
    window.setDesignSize(3000, 2000);
    GUITools::centerForm(window, &parent);
    // By the design sizes alone, left would be 1500 + 3000 - 1500 = 3000 and top 900 + 2000 - 1000
    // = 1900. The tolerance of 15 twips is one pixel at 96 dpi, which absorbs the rounding to
    // whole pixels.
    EXPECT_NEAR(window.leftTwips(), 1500 + parent.widthTwips() / 2 - window.widthTwips() / 2, 15);
    EXPECT_NEAR(window.topTwips(), 900 + parent.heightTwips() / 2 - window.heightTwips() / 2, 15);
    GUITools::centerForm(window);
    EXPECT_NEAR(window.leftTwips(), ui::Screen::widthTwips() / 2 - window.widthTwips() / 2, 15);
    EXPECT_EQ(GUITools::getWindowClassName(window.hwnd()), QStringLiteral("ui::Form"));
    // A class that no child window has gives the handle 0, not an error.
    EXPECT_EQ(GUITools::findChildWindowByClass(parent.hwnd(), QStringLiteral("nothing")).toLong(), 0);
}

TEST_F(SharedProcedures, HelpNeedsATopicAndLeavesTheTopMostBandFirst) {
    ui::Form window(QStringLiteral("frmHelp"));
    // An empty text and a number both count as no topic. Neither call may touch the window's
    // stacking or reach the help viewer.
    Help::call(window.hwnd(), window, com::Variant(QString()));
    Help::call(window.hwnd(), window, com::Variant(int32_t(12)));
    EXPECT_TRUE(harness.services().stacking().requests().isEmpty());
    EXPECT_TRUE(repository::serviceCalls().isEmpty());
    Help::call(window.hwnd(), window, com::Variant(QStringLiteral("com.kordan.veltra.help/reference/x.html")));
    EXPECT_THAT(repository::serviceCalls(), ElementsAre(QStringLiteral("HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/x.html)")));
    // The window gives up its top-most place because a top-most window would otherwise cover the
    // help it has just asked for.
    ASSERT_EQ(harness.services().stacking().requests().size(), 1);
    EXPECT_EQ(harness.services().stacking().requests().front().kind, ui::testing::StackingRequest::Kind::NotTopMost);
}

TEST_F(SharedProcedures, EmailConfigurationIsAskedForOnlyWhenMailWouldGoOutAndIsNotSetUp) {
    // SetUp has configured mail for every test, so this one has to take the settings away again
    // first. createDiscussion still works, since it tolerates the failed notification.
    setMailConfigured(false);
    const int32_t key = sample->createDiscussion(SampleDiscussions::NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}));
    const auto asAnn = dialogs::LateBound(sample->discussion(QStringLiteral("ann"), key));
    const auto nobody = dialogs::LateBound(sample->discussion(QStringLiteral("ann"), sample->createDiscussion(SampleDiscussions::NewDiscussion())));

    checkEmailConfiguration(nobody);  // no participant to mail
    EXPECT_TRUE(repository::serviceCalls().isEmpty());
    checkEmailConfiguration(asAnn);  // not configured: the manager is asked, and says no
    EXPECT_THAT(repository::serviceCalls(), ElementsAre(QStringLiteral("EmailManager.ConfigureOutBoundEmail() = False")));

    setMailConfigured(true);
    // The log keeps growing over the test; without clearing it, the request made above would still
    // be there and fail the next check.
    repository::clearServiceCalls();
    checkEmailConfiguration(asAnn);
    EXPECT_TRUE(repository::serviceCalls().isEmpty()) << "configured now";
    // An empty reference must come back without an error; one raised here would fail the test.
    checkEmailConfiguration(dialogs::LateBound());
}

TEST_F(SharedProcedures, TheDesktopApplicationIsFoundOnlyWhileItRuns) {
    EXPECT_FALSE(DesktopLink::isRunning());
    const auto project = sample->open(QStringLiteral("admin"));
    // The result is dropped on purpose: asking the project for its desktop application is what
    // makes one run.
    project->desktopApplication();
    EXPECT_TRUE(DesktopLink::isRunning());
    EXPECT_EQ(DesktopLink::running().get("Name").toString(), QStringLiteral("Veltra"));
    project->setDesktopApplicationAbsent(true);
    EXPECT_FALSE(DesktopLink::isRunning());
}

TEST_F(SharedProcedures, ResourcesComeFromTheComponentLibraryOnce) {
    EXPECT_TRUE(ComponentResources::libraryPath().endsWith(QStringLiteral("\\VlDiscussionRes.dll")));
    const dialogs::ResourceTexts& first = ComponentResources::texts();
    // The same address means one shared object, and the pointer comparison below adds that the
    // resource object inside it is not created anew between calls.
    EXPECT_EQ(&first, &ComponentResources::texts());
    EXPECT_EQ(first.object().ptr(), ComponentResources::texts().object().ptr());
    EXPECT_EQ(ComponentResources::text(500), QStringLiteral("Veltra Discussions"));

    ui::Form window(QStringLiteral("frmTexts"));
    auto* box = window.add<ui::TextBox>(QStringLiteral("txtBox"), {0, 0, 1000, 300});
    // A numeric tag is the number of a resource text, which replaces what the control shows. The
    // label tagged "key" and the label without a tag keep their designed captions, and the form's
    // own tag, 206, sets its title.
    ui::Control::setTag(box, QStringLiteral("321"));
    auto* keep = window.add<ui::Label>(QStringLiteral("lblKeep"), {0, 400, 1000, 300});
    keep->setCaption(QStringLiteral("Designed"));
    ui::Control::setTag(keep, QStringLiteral("key"));
    auto* empty = window.add<ui::Label>(QStringLiteral("lblEmpty"), {0, 800, 1000, 300});
    empty->setCaption(QStringLiteral("Also designed"));
    ui::Control::setTag(&window, QStringLiteral("206"));
    ComponentResources::localizeForm(window);
    EXPECT_EQ(window.caption(), QStringLiteral("Discussion Response"));
    EXPECT_EQ(box->text(), QStringLiteral("Subject:"));
    EXPECT_EQ(keep->caption(), QStringLiteral("Designed"));
    EXPECT_EQ(empty->caption(), QStringLiteral("Also designed"));
}

}  // namespace
}  // namespace vldiscussiongui::testing
