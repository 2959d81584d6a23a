// OK, Cancel and the close box of the properties window: validation, creation, saving, reverting.
#include "frmdiscussmain.h"
#include "frmdiscussproperty.h"

#include "listwindowfixture.h"

#include "com/safearray.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/discussions.h"
#include "repository/model/servicecalls.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace vldiscussiongui::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using NewDiscussion = SampleDiscussions::NewDiscussion;

// The tests open a dialog with properties() and act on its form inside show(). Passing 3 as the
// third argument opens it for a new discussion; passing 2 with a key opens the existing discussion
// of that key. Results are then read back from the sample, so that they reflect what was stored
// and not just what the form shows.
class PropertyCompletionTest : public ListWindowTest {
protected:
    // Opens the sample anew for the given login on each call. Tests compare the count before and
    // after for the same login, so they do not depend on how many discussions the sample starts
    // with.
    int discussionCount(const QString& login = QStringLiteral("admin")) {
        return sample->open(login)->getDiscussions(com::Variant(int32_t(1)), 1)->count();
    }
};

TEST_F(PropertyCompletionTest, ANewDiscussionNeedsASubjectAndIsCreatedWithEverythingEntered) {
    const auto project = sample->open(QStringLiteral("carol"));
    const int before = discussionCount(QStringLiteral("carol"));
    // An array with the bounds 0 to 0 holds exactly one key, the requirement handed to the dialog
    // at opening. It is expected back among the stored discussion's requirements below.
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, 0}});
    keys.at(0) = com::Variant(sample->requirementAt(4));
    const auto dialog = properties(*newApplication(), project, 3, 0, com::Variant(keys));
    show(*dialog, [&](FrmDiscussProperty& form) {
        // Not empty, but nothing is left of it once blanks are removed, so validateNewDiscussion
        // has to refuse it.
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("  \t "));
        // The answer is queued before the click, because the message box opens while the click is
        // still being handled.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("Enter a subject for the discussion."));
        harness.click(form, QStringLiteral("cmdOK"));
        const ui::testing::ShownMessageBox box = harness.messageBoxes().last();
        EXPECT_EQ(box.request.style, ui::msgbox::Exclamation | ui::msgbox::OKOnly);
        EXPECT_EQ(box.request.title, QStringLiteral("Veltra Discussions"));
        ASSERT_TRUE(form.isVisible()) << "the window stays open with what was entered";

        // The outer blanks here and in the text are deliberate: the stored subject and message are
        // expected without them.
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("  Naming of the export files  "));
        harness.type(form, QStringLiteral("txtText"), QStringLiteral(" Which pattern do we use? "));
        // The priority is on tab 1 and the restriction box on tab 2, so each tab is brought up
        // before its control is used. This also means OK is clicked on a different tab from the
        // one where the subject was typed.
        harness.choose(form, QStringLiteral("vsTab1"), 1);
        harness.choose(form, QStringLiteral("cboPriority"), QStringLiteral("High"));
        harness.choose(form, QStringLiteral("vsTab1"), 2);
        harness.click(form, QStringLiteral("chkRestrict"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(dialog->discussion());
    // A key above 0 is needed to look the discussion up in the sample.
    const int32_t key = dialogs::LateBound(dialog->discussion()).get("Key").toLong();
    ASSERT_GT(key, 0);
    EXPECT_EQ(discussionCount(QStringLiteral("carol")), before + 1);
    const auto stored = sample->discussion(QStringLiteral("carol"), key);
    EXPECT_EQ(stored->subject(), QStringLiteral("Naming of the export files"));
    EXPECT_EQ(stored->message(), QStringLiteral("Which pattern do we use?"));
    // The choice High is stored as 1; the test of an edited discussion below shows Low as 3.
    EXPECT_EQ(stored->priority(), 1);
    EXPECT_EQ(stored->restricted(), 1);
    EXPECT_EQ(stored->status(), 1);
    EXPECT_EQ(stored->authorKey(), sample->user(QStringLiteral("carol")));
    // Nobody was added on the participants tab, yet the author is expected as the first
    // participant.
    EXPECT_EQ(stored->discussionUsers()->item(com::Variant(int32_t(1)), 2).toLong(), sample->user(QStringLiteral("carol")));
    EXPECT_EQ(stored->discussionRequirements()->item(com::Variant(int32_t(1)), 2).toLong(), sample->requirementAt(4));
    // createNewDiscussion resets the flag after Save, so the new discussion counts as unread even
    // for its author.
    EXPECT_FALSE(stored->hasCurrentUserRead());
}

TEST_F(PropertyCompletionTest, CancelOnANewDiscussionAsksOnlyAfterAChange) {
    const auto project = sample->open(QStringLiteral("ann"));
    const auto untouched = properties(*newApplication(), project, 3);
    show(*untouched, [&](FrmDiscussProperty& form) {
        harness.choose(form, QStringLiteral("vsTab1"), 2);
        harness.choose(form, QStringLiteral("lstUserParticipants"), 0);  // selecting is no change
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Switching tabs and selecting a row leave newDiscussionChanged false, so processCancel shows
    // no box at all.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());

    const auto typed = properties(*newApplication(), project, 3);
    show(*typed, [&](FrmDiscussProperty& form) {
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("Draft"));
        // No makes processCancel return before it sets the canceled flag, so the window and the
        // typed subject both remain.
        harness.answerNextMessageBox(ui::msgbox::AnswerNo);
        harness.click(form, QStringLiteral("cmdCancel"));
        ASSERT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtSubject->text(), QStringLiteral("Draft"));
        EXPECT_EQ(harness.messageBoxes().last().request.prompt,
                  QStringLiteral("The new discussion has not been saved.\r\n\r\nDo you want to discard it?"));
        EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::YesNo | ui::msgbox::Question);
        // The second question needs its own queued answer; the No above was used up by the Cancel
        // click.
        harness.answerNextMessageBox(ui::msgbox::AnswerYes);
        form.close();  // the close box asks the same
        // Yes on a new discussion sets this flag. There is nothing to revert, since the discussion
        // is created only by OK.
        EXPECT_TRUE(form.dialogCanceled());
    });
    EXPECT_FALSE(typed->discussion());
}

TEST_F(PropertyCompletionTest, CancelRevertsAnEditedDiscussionAfterAskingAndOkSavesIt) {
    // Ann takes part in the discussion and edits it herself. Its priority is 2 at the start, as
    // the check after the revert shows.
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("ann"))}));
    const auto project = sample->open(QStringLiteral("ann"));
    const auto cancelled = properties(*newApplication(), project, 2, key);
    show(*cancelled, [&](FrmDiscussProperty& form) {
        harness.choose(form, QStringLiteral("vsTab1"), 1);
        harness.choose(form, QStringLiteral("cboPriority"), QStringLiteral("Low"));
        harness.answerNextMessageBox(ui::msgbox::AnswerNo);
        harness.click(form, QStringLiteral("cmdCancel"));
        ASSERT_TRUE(form.isVisible());
        EXPECT_EQ(harness.messageBoxes().last().request.prompt,
                  QStringLiteral("The changes to the discussion have not been saved.\r\n\r\nDo you want to discard them?"));
        // The object already carries the new priority although OK was never clicked: edits go
        // straight into the discussion. That is why leaving with Yes has to call Revert and cannot
        // simply hide the window.
        EXPECT_EQ(form.discussion().get("Priority").toLong(), 3) << "No keeps the change in place";
        harness.answerNextMessageBox(ui::msgbox::AnswerYes);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Back at 2 in the sample, so the 3 held by the dialog's object was not stored.
    EXPECT_EQ(sample->discussion(QStringLiteral("ann"), key)->priority(), 2);

    // A fresh dialog on the same key makes the same edit, this time ending with OK, so the two
    // endings differ only in the button.
    const auto saved = properties(*newApplication(), project, 2, key);
    show(*saved, [&](FrmDiscussProperty& form) {
        harness.choose(form, QStringLiteral("vsTab1"), 1);
        harness.choose(form, QStringLiteral("cboPriority"), QStringLiteral("Low"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(sample->discussion(QStringLiteral("ann"), key)->priority(), 3);
}

TEST_F(PropertyCompletionTest, ADiscussionClosedBeforeAndStillClosedIsNotSavedWhileClosingAndReopeningAre) {
    const auto project = sample->open(QStringLiteral("ann"));
    const int32_t closed = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}).alreadyClosed());
    // Each Save of this discussion is expected to send one notification, so the number of mails
    // shows whether Save ran.
    const qsizetype mailsBefore = project->sentNotifications().size();
    const auto keep = properties(*newApplication(), project, 2, closed);
    show(*keep, [&](FrmDiscussProperty& form) {
        harness.choose(form, QStringLiteral("vsTab1"), 1);
        // Opening and closing again ends at the status it began with but still marks the
        // discussion as modified. The missing save is therefore due to the rule in
        // saveExistingDiscussion, status 2 with wasClosed true, and not to a lack of changes.
        harness.choose(form, QStringLiteral("cboStatus"), QStringLiteral("Open"));
        harness.choose(form, QStringLiteral("cboStatus"), QStringLiteral("Closed"));
        EXPECT_TRUE(form.discussion().get("IsModified").toBool());
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(project->sentNotifications().size(), mailsBefore) << "nothing was saved, so nobody was notified";

    // The status is now 1 at OK, so the rule no longer holds and Save runs, with exactly one more
    // mail than before.
    const auto reopen = properties(*newApplication(), project, 2, closed);
    show(*reopen, [&](FrmDiscussProperty& form) {
        harness.choose(form, QStringLiteral("vsTab1"), 1);
        harness.choose(form, QStringLiteral("cboStatus"), QStringLiteral("Open"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(sample->discussion(QStringLiteral("ann"), closed)->status(), 1);
    EXPECT_EQ(project->sentNotifications().size(), mailsBefore + 1);

    // The previous step left the discussion open, so this dialog starts with wasClosed false.
    // Status 2 alone does not stop the save.
    const auto close = properties(*newApplication(), project, 2, closed);
    show(*close, [&](FrmDiscussProperty& form) {
        harness.choose(form, QStringLiteral("vsTab1"), 1);
        harness.choose(form, QStringLiteral("cboStatus"), QStringLiteral("Closed"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(sample->discussion(QStringLiteral("ann"), closed)->status(), 2);
}

TEST_F(PropertyCompletionTest, OkInAReadOnlyProjectSavesNothingAndStillRefreshesTheDesktop) {
    const int32_t key = sample->createDiscussion(NewDiscussion());
    // The second argument opens the project read-only, which makes saveExistingDiscussion return
    // at once.
    const auto project = sample->open(QStringLiteral("ann"), true);
    const auto desktop = project->desktopApplication();
    const auto dialog = properties(*newApplication(), project, 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) { harness.click(form, QStringLiteral("cmdOK")); });
    // ElementsAre compares the whole list, so the refresh has to be the one and only call. It
    // comes from closingSteps, which runs because processOK still returns true when there was
    // nothing to save.
    EXPECT_THAT(desktop->calls(), ElementsAre(QStringLiteral("RefreshDiscussionIndicators()")));
}

// A refresh that fails in closingSteps is passed over, so hide is still reached and no message box
// has to be answered.
TEST_F(PropertyCompletionTest, WithoutTheDesktopApplicationOkStillCloses) {
    const int32_t key = sample->createDiscussion(NewDiscussion());
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) { harness.click(form, QStringLiteral("cmdOK")); });
    EXPECT_FALSE(formOf(*dialog).isVisible());
}

TEST_F(PropertyCompletionTest, ANewDiscussionGoesToTheDiscussionsWindowThatOpenedTheDialog) {
    const auto project = sample->open(QStringLiteral("ann"));
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& list = *window;
    ASSERT_EQ(list.ldiscuss->itemCount(), 0);
    const auto dialog = properties(*window.application, project, 3);
    // Without a parent form listInParentWindow does nothing, even when the Discussions window is
    // loaded.
    formOf(*dialog).setParentForm(&list);
    show(*dialog, [&](FrmDiscussProperty& form) {
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("Listed at once"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(dialog->discussion());
    EXPECT_THAT(listed(list), ElementsAre(u" Listed at once"));
    // The listed row and the dialog have to refer to the same discussion, not merely show the same
    // subject.
    EXPECT_EQ(list.rowItem(0).get("Key").toLong(), dialogs::LateBound(dialog->discussion()).get("Key").toLong());

    list.unload();  // not open any more: stored only
    const auto later = properties(*window.application, project, 3);
    // The parent form is set as before although the window has been unloaded, so the isMainLoaded
    // condition is what keeps the second discussion out of the list.
    formOf(*later).setParentForm(&list);
    show(*later, [&](FrmDiscussProperty& form) {
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("Stored only"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_THAT(listed(list), ElementsAre(u" Listed at once"));
    // The creation itself does not depend on the list window.
    EXPECT_TRUE(later->discussion());
}

TEST_F(PropertyCompletionTest, MailThatCannotBeSentIsReportedAfterTheDiscussionWasStoredAndListed) {
    // Set before the dialog is used, so that the notification for the added participant fails
    // during Save.
    setMailConfigured(false);
    const auto project = sample->open(QStringLiteral("ann"));
    const int before = discussionCount(QStringLiteral("ann"));
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& list = *window;
    const auto dialog = properties(*window.application, project, 3);
    formOf(*dialog).setParentForm(&list);
    // Registered before the dialog is shown, because the click on the add button opens the picker
    // and needs its answers at that moment.
    whenPickerShown([&](ui::Form& picker) {
        harness.choose(picker, QStringLiteral("lstUsersAndGroups"), QStringLiteral("bob (bob@example.org)"));
        harness.click(picker, QStringLiteral("cmdOK"));
    });
    show(*dialog, [&](FrmDiscussProperty& form) {
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("Mail to Bob"));
        harness.choose(form, QStringLiteral("vsTab1"), 2);
        harness.click(form, QStringLiteral("cmdParticipantsAddUsers"));
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("the notification mail could not be sent"));
        harness.click(form, QStringLiteral("cmdOK"));
        // This box comes from handleFailure, which uses the Information style.
        EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::Information);
    });
    // handleFailure returns true for kMailNotSent, so the window closes as after a successful OK.
    EXPECT_FALSE(formOf(*dialog).isVisible());
    // Shows that checkEmailConfiguration tried to set up outgoing mail and was turned down before
    // Save ran.
    EXPECT_THAT(repository::serviceCalls(), Contains(QStringLiteral("EmailManager.ConfigureOutBoundEmail() = False")));
    EXPECT_EQ(discussionCount(QStringLiteral("ann")), before + 1);
    // The row was added in the catch branch of createNewDiscussion, since the normal path after
    // Save is not reached.
    EXPECT_THAT(listed(list), ElementsAre(u" Mail to Bob")) << "listed, so that it is not made again";
}

TEST_F(PropertyCompletionTest, ARefusedCreationIsReportedAndTheWindowStays) {
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann"), true), 3);
    show(*dialog, [&](FrmDiscussProperty& form) {
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("Read-only project"));
        // The text names cmdOK_Click, which is added by the reportFailure call in okClicked. With
        // no discussion created, handleFailure has nothing to revert and throws the error again
        // instead of showing its own box.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("frmDiscussProperty - cmdOK_Click"));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_TRUE(form.isVisible());
        // The typed subject is still there and counts as a change, so Cancel asks before it closes
        // the window.
        harness.answerNextMessageBox(ui::msgbox::AnswerYes);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_FALSE(dialog->discussion());
}

}  // namespace
}  // namespace vldiscussiongui::testing
