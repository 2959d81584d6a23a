// The response window: an existing response read-only, a new response written and replied.
#include "discussionresponse.h"
#include "discussionrows.h"
#include "frmdiscussmain.h"
#include "frmresponse.h"
#include "rowpictures.h"

#include "listwindowfixture.h"

#include "repository/model/discussions.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "ui/colors.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;
using NewDiscussion = SampleDiscussions::NewDiscussion;

// Fixture for tests that reply from a real Discussions window. Results are checked on two sides:
// the rows the window lists and the responses the sample project holds.
class ResponseTest : public ListWindowTest {
protected:
    // ann's Discussions window with the discussion's row clicked, and a response window over it
    // prepared as its Reply command prepares one.
    struct Reply {
        // The window is built from the member list, not from the parameter, which has been moved
        // from by then. The order of the members matters: list is initialised first, and the
        // response window is destroyed before the form that is its owner.
        explicit Reply(Window opened) : list(std::move(opened)), window(list.form) {}
        Window list;
        FrmDiscussReply window;
        // `count` rows from the message's row on.
        QStringList thread(int32_t key, qsizetype count) const { return listed(*list).mid(list->rows().rowOf(key), count); }
    };
    // Returned through a pointer because a window object cannot be copied or moved. The row is
    // clicked before anything else because OK replies to whatever row is current in the list, not
    // to a key given to the response window. With readOnly set, the list is opened read-only,
    // which makes a later reply fail.
    std::unique_ptr<Reply> replyTo(int32_t key, bool readOnly = false) {
        auto reply = std::make_unique<Reply>(open(QStringLiteral("ann"), QString(), readOnly));
        FrmDiscussMain& form = *reply->list;
        const int row = form.rows().rowOf(key);
        EXPECT_GE(row, 0) << "the discussion is listed";
        clickRow(form, row);
        EXPECT_EQ(form.currentRow(), row);
        // Loading runs onLoad without showing the window, so prepareReply fills controls that are
        // already set up, and runModal can show it later.
        reply->window.load();
        reply->window.prepareReply(form, QStringLiteral("ann"), QStringLiteral("6/1/2024 9:30:00 AM"), form.ldiscuss->itemText(row));
        return reply;
    }
    static NewDiscussion withSubject(const QString& subject) {
        NewDiscussion draft;
        draft.subject = subject;
        return draft;
    }
    // Asks the sample project rather than the list, so a response that was stored but not listed,
    // or listed but not stored, shows up as a difference.
    int responseCount(int32_t key) { return sample->discussion(QStringLiteral("ann"), key)->responses()->count(); }
};

// ann writes the response and bob opens it, so the author shown must come from the response and
// not from the current user. The dialog is then shown twice, closed once by Cancel and once by its
// close box.
TEST_F(ResponseTest, AnExistingResponseIsShownReadOnlyAndClosesWithoutAsking) {
    const int32_t key = sample->createDiscussion(NewDiscussion());
    com::Variant newKey;
    const auto response = sample->discussion(QStringLiteral("ann"), key)->reply(QStringLiteral("Re: format"), QStringLiteral("CSV."), newKey);
    const auto app = newApplication();
    com::Variant project(sample->open(QStringLiteral("bob")));
    com::Variant responseArg(response);
    const auto dialog = app->displayResponse(project, 2, 2, responseArg, com::Variant::missing());
    ASSERT_TRUE(dialog->response());
    FrmDiscussReply& window = dialog->replyForm();
    EXPECT_EQ(window.lblAttrAuthor->caption(), QStringLiteral("ann"));
    EXPECT_FALSE(window.lblDateTime->caption().isEmpty());
    EXPECT_EQ(window.txtSubject->text(), QStringLiteral("Re: format"));
    EXPECT_EQ(window.txtText->text(), QStringLiteral("CSV."));
    EXPECT_TRUE(window.txtText->isLocked());
    EXPECT_EQ(ui::Colors::backColor(window.txtSubject), ui::Colors::ButtonFace);
    EXPECT_FALSE(window.cmdOK->isEnabled());
    EXPECT_EQ(window.caption(), QStringLiteral("Discussion Response"));

    // The action is registered before show, which runs it once the window is up.
    harness.whenShown(QStringLiteral("frmDiscussReply"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    bool onTop = true;
    dialog->show(onTop);
    harness.whenShown(QStringLiteral("frmDiscussReply"), [&](ui::Form& form) {
        EXPECT_TRUE(static_cast<FrmDiscussReply&>(form).txtSubject->text().isEmpty()) << "a second Show has an empty window";
        form.close();
    });
    dialog->show(onTop);
    // Covers both closings: neither Cancel nor the close box asked, because no new response was
    // being written.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
    EXPECT_EQ(dialog->result(), vlguiservices::DialogResult::Empty);
}

// OK is pressed three times: with a blank subject, with a blank text, and with both filled. The
// first two must leave the window open with one message; the third stores the response and closes
// the window.
TEST_F(ResponseTest, ANewResponseNeedsASubjectAndATextAndIsRepliedTrimmed) {
    const int32_t key = sample->createDiscussion(NewDiscussion());
    const auto reply = replyTo(key);
    EXPECT_EQ(reply->window.txtSubject->text(), QStringLiteral("RE: Is the export format settled?"));
    harness.runModal(reply->window, [&](ui::Form& form) {
        // The text box is empty as well at this point, yet only the subject message is expected,
        // because validation stops at the first blank box.
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("   "));
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("Enter a subject for the response."));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::Exclamation);
        EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Veltra"));
        // The focus may be reported by the text box itself or by the editor inside it, so either
        // one is accepted.
        EXPECT_TRUE(reply->window.txtSubject->hasFocus() || reply->window.txtSubject->editor()->hasFocus());
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("  RE: agreed  "));
        harness.type(form, QStringLiteral("txtText"), QStringLiteral("  "));
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("Enter a text for the response."));
        harness.click(form, QStringLiteral("cmdOK"));
        ASSERT_TRUE(form.isVisible());
        harness.type(form, QStringLiteral("txtText"), QStringLiteral("  CSV with a header.  "));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    const auto stored = sample->discussion(QStringLiteral("ann"), key)->responses()->item(com::Variant(int32_t(1)), 2);
    ASSERT_TRUE(stored);
    // The discussion's line begins with "-" now that it has a response, and the response follows
    // it indented. A discussion without responses begins with a space instead, as " The first"
    // does in the test with two windows.
    EXPECT_THAT(reply->thread(key, 2), ElementsAre(u"-Is the export format settled?", u"   RE: agreed")) << "listed under the row replied to";
    const int row = reply->list->rows().rowOf(stored->key());
    EXPECT_EQ(reply->list->rowItem(row).get("ParentKey").toLong(), key);
    // Checks the order in processOK: the read flag has to be cleared before the row is added for
    // this picture to appear.
    EXPECT_EQ(reply->list->ldiscuss->smallIcon(row).toInt(), RowPictures::kUnreadResponse);
    // Typed as "  RE: agreed  ": the outer spaces are gone and the inner one is kept.
    EXPECT_EQ(stored->subject(), QStringLiteral("RE: agreed"));
    EXPECT_EQ(stored->message(), QStringLiteral("CSV with a header."));
    EXPECT_FALSE(stored->hasCurrentUserRead()) << "marked unread for its author";
    EXPECT_TRUE(reply->window.response().isNothing()) << "cleared when OK ends";
}

// Two limits of the string handling: the lower-case "re:" counts as a prefix, so no second one is
// added, and trimming takes away spaces only, so a text of two line breaks is not blank.
TEST_F(ResponseTest, TheProposedSubjectKeepsAnExistingRePrefixAndATextOfLineBreaksIsAccepted) {
    const int32_t key = sample->createDiscussion(withSubject(QStringLiteral("re: Wording")));
    const auto reply = replyTo(key);
    EXPECT_EQ(reply->window.txtSubject->text(), QStringLiteral("re: Wording"));
    harness.runModal(reply->window, [&](ui::Form& form) {
        reply->window.txtText->setText(QStringLiteral("\r\n\r\n"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(responseCount(key), 1);
}

// Both windows list both discussions, but each has a different current row. A reply from the
// second must go to its own row and leave the first window's rows and current row untouched.
TEST_F(ResponseTest, TwoDiscussionsWindowsKeepTheirOwnRows) {
    const int32_t first = sample->createDiscussion(withSubject(QStringLiteral("The first")));
    const int32_t second = sample->createDiscussion(withSubject(QStringLiteral("The second")));
    const auto one = replyTo(first);
    const auto other = replyTo(second);
    ASSERT_NE(one->list.form, other->list.form);
    // Taken before the reply, to be compared with the rows afterwards.
    const QStringList oneRows = listed(*one->list);
    harness.runModal(other->window, [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtText"), QStringLiteral("To the second."));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(responseCount(second), 1);
    EXPECT_EQ(responseCount(first), 0);
    EXPECT_THAT(other->thread(second, 2), ElementsAre(u"-The second", u"   RE: The second"));
    EXPECT_THAT(other->thread(first, 1), ElementsAre(u" The first"));
    EXPECT_EQ(listed(*one->list), oneRows) << "the first window's rows stay as they were";
    EXPECT_EQ(one->list->currentRow(), one->list->rows().rowOf(first));
}

// Tries three ways out in turn: Cancel answered No, the close box answered No, and Escape answered
// Yes. Only the last one closes the window, and nothing may be stored or listed by then.
TEST_F(ResponseTest, CancelAndTheCloseBoxAskBeforeANewResponseIsDropped) {
    const int32_t key = sample->createDiscussion(NewDiscussion());
    const auto reply = replyTo(key);
    const QStringList rows = listed(*reply->list);
    harness.runModal(reply->window, [&](ui::Form& form) {
        harness.answerNextMessageBox(ui::msgbox::AnswerNo, QStringLiteral("The new response has not been saved."));
        harness.click(form, QStringLiteral("cmdCancel"));
        ASSERT_TRUE(form.isVisible());
        EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::Question | ui::msgbox::YesNo);
        harness.answerNextMessageBox(ui::msgbox::AnswerNo);
        form.close();
        ASSERT_TRUE(form.isVisible());
        harness.answerNextMessageBox(ui::msgbox::AnswerYes);
        // Escape presses Cancel, so one prepared answer is enough; the hidden window does not ask
        // again.
        harness.pressKey(form, Qt::Key_Escape);
    });
    EXPECT_EQ(responseCount(key), 0);
    EXPECT_EQ(listed(*reply->list), rows);
}

// Follows the default button as the focus moves: off while the text box has it, on again in the
// subject box. The same key therefore first adds a line break and then sends the response.
TEST_F(ResponseTest, EnterMakesANewLineInTheTextAndPressesOkInTheSubject) {
    const int32_t key = sample->createDiscussion(NewDiscussion());
    const auto reply = replyTo(key);
    harness.runModal(reply->window, [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtText"), QStringLiteral("First"));
        harness.pressKey(form, Qt::Key_Return);
        ASSERT_TRUE(form.isVisible());
        EXPECT_TRUE(reply->window.txtText->text().contains(QStringLiteral("\r\n")));
        harness.type(form, QStringLiteral("txtSubject"), QStringLiteral("RE: by Enter"));
        harness.pressKey(form, Qt::Key_Return);
    });
    EXPECT_EQ(responseCount(key), 1);
}

// With mail switched off and bob as a participant, Reply stores the response but raises when the
// notification cannot be sent. The window must then close and list the response as after a
// success, using the key that Reply wrote before it raised.
TEST_F(ResponseTest, Error2038ShowsTheDescriptionWithText415ListsTheStoredResponseAndCloses) {
    setMailConfigured(false);
    const int32_t key = sample->createDiscussion(NewDiscussion().withUsers({sample->user(QStringLiteral("bob"))}));
    const auto reply = replyTo(key);
    harness.runModal(reply->window, [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtText"), QStringLiteral("Bob should know."));
        // The expected message is the error's own description, a line break, and resource text
        // 415.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK,
                                     QStringLiteral("the notification mail could not be sent.\r\nThe response has been saved; check the outbound e-mail settings."));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_EQ(harness.messageBoxes().last().request.style, ui::msgbox::Information);
    });
    EXPECT_FALSE(reply->window.isVisible());
    EXPECT_EQ(responseCount(key), 1) << "the response was stored";
    EXPECT_THAT(reply->thread(key, 2), ElementsAre(u"-Is the export format settled?", u"   RE: Is the export format settled?"))
        << "listed, so that it is not sent again";
}

// An error other than the mail one means that nothing was stored, so processOK returns before it
// hides the window. The typed text has to survive, and the list must show the same rows as before.
TEST_F(ResponseTest, AReplyThatFailsKeepsTheTypedResponse) {
    const int32_t key = sample->createDiscussion(NewDiscussion());
    // The row of a window on the project opened read-only: the object model refuses the reply.
    const auto reply = replyTo(key, true);
    const QStringList rows = listed(*reply->list);
    harness.runModal(reply->window, [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtText"), QStringLiteral("Kept after the failure."));
        // No wording is given here, because the message is the object model's own description of
        // the failure.
        harness.answerNextMessageBox(ui::msgbox::AnswerOK);
        harness.click(form, QStringLiteral("cmdOK"));
        ASSERT_TRUE(form.isVisible());
        EXPECT_EQ(reply->window.txtText->text(), QStringLiteral("Kept after the failure."));
        // The window still holds a new response after the failed reply, so Cancel asks as usual
        // and needs a Yes to close.
        harness.answerNextMessageBox(ui::msgbox::AnswerYes);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(responseCount(key), 0);
    EXPECT_EQ(listed(*reply->list), rows);
}

}  // namespace
}  // namespace vldiscussiongui::testing
