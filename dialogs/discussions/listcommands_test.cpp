// The commands of the Discussions window: delete, print, mark, reply, properties, create and
// filter, and two windows side by side.
#include "discussionrows.h"
#include "discussionviews.h"
#include "frmdiscussfilter.h"
#include "frmdiscussmain.h"
#include "frmdiscussproperty.h"
#include "frmresponse.h"
#include "listcommands.h"
#include "rowpictures.h"

#include "listwindowfixture.h"

#include "repository/model/desktopapplication.h"
#include "repository/model/discussions.h"
#include "repository/model/requirement.h"
#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/testing/scriptedpopupmenus.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the Discussions window through its buttons, keys and menus and checks the outcome in the
// listed rows, in the stored discussions and in the enabled commands. A test first creates its
// threads in the sample store, then opens a window for a named user, so the threads are there when
// the list loads. Message box answers, popup choices and dialog handlers are registered with the
// harness before the click that needs them, because the click returns only after the command has
// run. The helpers here ask the store directly, build selections and count open reply windows.
class ListCommandsTest : public ListWindowTest {
protected:
    // Asks the store as admin and not through a window, so the answer tells whether the discussion
    // is stored, whatever a list still shows.
    bool exists(int32_t discussionKey) { return bool(sample->discussion(QStringLiteral("admin"), discussionKey)); }
    // Selects the rows with Ctrl, the last one becoming the current row.
    void select(FrmDiscussMain& form, const std::vector<int>& rows) {
        // The plain click drops any earlier selection, and the Ctrl clicks then add to it. The
        // list of rows must not be empty, since front() needs an element, and a row named twice
        // would be toggled off again.
        clickRow(form, rows.front());
        for (size_t i = 1; i < rows.size(); ++i)
            clickRow(form, rows[i], Qt::ControlModifier);
    }
    // Looks through the windows of the whole component, not those of one form, so a reply window
    // left behind by any Discussions window is counted.
    int replyWindows() {
        int count = 0;
        for (DiscussionWindow* window : DiscussionWindow::windows())
            count += window->objectName() == u"frmDiscussReply";
        return count;
    }
};

// Thread 2 is expanded first, so the list holds five rows: Thread 1, Thread 2 with two responses,
// and Thread 3. Answering No must leave all five, and answering Yes must take three of them, the
// discussion and its two shown responses.
TEST_F(ListCommandsTest, DeleteTakesTheUsersClosedDiscussionAndItsRowsOffAfterAsking) {
    createThread(1);
    const Thread closed = createThread(2, QStringLiteral("ann"), 2, true);
    createThread(3);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    doubleClickRow(form, 1);
    clickRow(form, 1);
    ASSERT_TRUE(form.cmdDelete->isEnabled());

    // The expected text is checked here only. The second round needs just the answer Yes to the
    // same question.
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, QStringLiteral("Do you want to delete the selected discussions?"));
    harness.click(form, QStringLiteral("cmdDelete"));
    EXPECT_TRUE(exists(closed.discussion));
    EXPECT_EQ(listed(form).size(), 5);
    EXPECT_TRUE(form.cmdDelete->isEnabled());
    EXPECT_TRUE(form.ldiscuss->hasFocus());

    harness.answerNextMessageBox(ui::msgbox::AnswerYes);
    harness.click(form, QStringLiteral("cmdDelete"));
    EXPECT_FALSE(exists(closed.discussion));
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1", u"+Thread 3")) << "the row and its shown responses";
    EXPECT_EQ(form.currentRow(), 0) << "the row above the old current row";
    EXPECT_TRUE(form.txtDiscuss->text().endsWith(QStringLiteral("The text of thread 1.")));
    // The new current row is an open discussion, so Delete drops out of the enabled commands while
    // the other three stay. The result follows the order of the names asked for.
    EXPECT_THAT(enabledCommands(form, {u"cmdDelete"_qs, u"cmdProperties"_qs, u"cmdReply"_qs, u"cmdPrint"_qs}),
                ElementsAre(u"cmdProperties", u"cmdReply", u"cmdPrint"));
}

// Covers a mixed selection: the user's own closed discussion, a response, another user's closed
// discussion and an open one. One refusal must not keep the permitted deletion from happening.
TEST_F(ListCommandsTest, DeleteRefusesResponsesAndOthersDiscussionsWithAMessageEach) {
    const Thread own = createThread(1, QStringLiteral("ann"), 2, true);
    const Thread others = createThread(2, QStringLiteral("bob"), 2, true);
    const Thread open_ = createThread(3);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    doubleClickRow(form, 0);
    ASSERT_THAT(listed(form), ElementsAre(u"-Thread 1", u"  +RE: first", u"   RE: second", u"+Thread 2", u"+Thread 3"));
    // Row 0 is clicked last to become the current row. The selection is Thread 3 (row 4), RE:
    // first (row 1), Thread 2 (row 3) and Thread 1 (row 0); RE: second stays unselected.
    select(form, {4, 1, 3, 0});
    ASSERT_EQ(form.currentRow(), 0);
    ASSERT_TRUE(form.cmdDelete->isEnabled());
    // The answers are used up in this order: the question, the refusal for the response, then the
    // refusal for Thread 2. The open Thread 3 brings up no box, so a fourth answer would be left
    // over.
    harness.answerNextMessageBox(ui::msgbox::AnswerYes);
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("Responses cannot be deleted on their own"));
    harness.answerNextMessageBox(ui::msgbox::AnswerOK,
                                 QStringLiteral("You may not delete the discussion \"Thread 2\": only its author or an administrator may delete it."));
    harness.click(form, QStringLiteral("cmdDelete"));
    EXPECT_FALSE(exists(own.discussion));
    EXPECT_TRUE(exists(others.discussion));
    EXPECT_TRUE(exists(open_.discussion)) << "open discussions are passed over";
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 2", u"+Thread 3"));
    EXPECT_EQ(form.currentRow(), 0) << "with the first row current the first row is current";
    EXPECT_TRUE(form.ldiscuss->isSelected(0));

    // Nothing can go: one box for the other's discussion, rows and selection stay.
    select(form, {1, 0});
    // Kept to show that a delete which removes nothing leaves the text pane as it was, along with
    // the rows and the selection.
    const QString pane = form.txtDiscuss->text();
    harness.answerNextMessageBox(ui::msgbox::AnswerYes);
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("\"Thread 2\""));
    harness.click(form, QStringLiteral("cmdDelete"));
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 2", u"+Thread 3"));
    EXPECT_EQ(form.rows().selectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(form.txtDiscuss->text(), pane);
}

// The first window covers the read-only project, the second a deletion that fails in the store.
// The inner block ends the first window before the second one opens on the same two discussions.
TEST_F(ListCommandsTest, NothingIsDeletedInAReadOnlyProjectAndAFailedDeleteIsShown) {
    const Thread closed = createThread(1, QStringLiteral("ann"), 2, true);
    const Thread other = createThread(2, QStringLiteral("ann"), 2, true);
    {
        Window window = open(QStringLiteral("ann"), threadQuery(), true);
        FrmDiscussMain& form = *window;
        select(form, {1, 0});
        EXPECT_FALSE(form.cmdDelete->isEnabled());
        EXPECT_FALSE(form.mnuDelete->isEnabled());
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("The project is opened read-only"));
        // The button is disabled, so the command is called directly. This shows that the command
        // itself refuses and does not rely on the state of its button.
        form.commands().deleteSelected();
        EXPECT_TRUE(exists(closed.discussion));
        EXPECT_EQ(form.ldiscuss->itemCount(), 2);
        form.hide();
    }
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    select(form, {1, 0});
    // Thread 1 is removed through another session while the window still lists it, so the command
    // fails at a row whose discussion is gone. Thread 2 must survive, although it is selected too,
    // and both rows stay listed after the error box.
    sample->open(QStringLiteral("admin"))->getDiscussions(com::Variant(int32_t(1)), 1)->remove(com::Variant(closed.discussion), 1);
    harness.answerNextMessageBox(ui::msgbox::AnswerYes);
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("An error has been raised in the method frmDiscussMain - cmdDelete_Click'."));
    harness.click(form, QStringLiteral("cmdDelete"));
    EXPECT_TRUE(exists(other.discussion)) << "the delete stops at the failure";
    EXPECT_EQ(form.ldiscuss->itemCount(), 2);
}

// Two windows are used because the desktop application is fetched only between them: the first
// prints without one, the second with one that records its calls.
TEST_F(ListCommandsTest, PrintHandsTheSelectedKeysToTheDesktopApplication) {
    const Thread thread = createThread(1);
    {
        Window window = open(QStringLiteral("ann"), threadQuery());
        doubleClickRow(*window, 0);
        select(*window, {0, 1});
        harness.click(*window, QStringLiteral("cmdPrint"));  // no desktop application: nothing happens
        window->hide();
    }
    const auto desktop = sample->open(QStringLiteral("ann"))->desktopApplication();
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    doubleClickRow(form, 0);
    // The rows are clicked as 2, then 0, but the keys are expected in row order: the discussion of
    // row 0, then the second response of row 2. After the semicolon comes the handle of the window
    // that printed.
    select(form, {2, 0});
    harness.click(form, QStringLiteral("cmdPrint"));
    EXPECT_THAT(desktop->calls(), ElementsAre(QStringLiteral("PrintDiscussion(%1,%2;%3)").arg(thread.discussion).arg(thread.second).arg(form.hwnd())));
}

// Follows both the stored read mark and the picture number, since a closed discussion changes the
// first without the second. The user is dave, who wrote neither thread, so the rows start out
// unread.
TEST_F(ListCommandsTest, MarkReadAndUnreadChangeTheMarksAndThePictures) {
    const Thread high = createThread(1, QStringLiteral("ann"), 1);
    const Thread closed = createThread(2, QStringLiteral("ann"), 1, true);
    Window window = open(QStringLiteral("dave"), threadQuery());
    FrmDiscussMain& form = *window;
    doubleClickRow(form, 0);
    // Row 0 is an unread discussion of high priority (2), rows 1 and 2 are unread responses (8)
    // and row 3 is the closed discussion (9).
    ASSERT_THAT(pictures(form), ElementsAre(2, 8, 8, 9));

    // Chooses an entry of the row menu. The entry has to be registered before the right click,
    // because the menu runs its own loop and the click does not return until the menu is closed.
    const auto choose = [&](int row, const QString& entry) {
        clickRow(form, row);
        harness.chooseNextPopupEntry(entry);
        rightClickRow(form, row);
    };
    choose(0, QStringLiteral("mnuMarkRead"));
    EXPECT_THAT(pictures(form), ElementsAre(1, 8, 8, 9)) << "only the marked row changes";
    EXPECT_TRUE(message(QStringLiteral("dave"), high.discussion, high.discussion).get("HasCurrentUserRead").toBool());
    // The menu as it was when it opened, before the entry took effect: the row was still unread,
    // so Mark read was enabled and Mark unread was not.
    const auto& menu = harness.services().popupMenus().shown().back();
    EXPECT_EQ(menu.name, QStringLiteral("mnuRightClick"));
    EXPECT_TRUE(menu.entry(QStringLiteral("mnuMarkRead"))->enabled) << "the menu shows the row's state";
    EXPECT_FALSE(menu.entry(QStringLiteral("mnuMarkUnread"))->enabled);
    choose(3, QStringLiteral("mnuMarkRead"));
    EXPECT_THAT(pictures(form), ElementsAre(1, 8, 8, 9)) << "a closed discussion keeps its picture";
    EXPECT_TRUE(message(QStringLiteral("dave"), closed.discussion, closed.discussion).get("HasCurrentUserRead").toBool());
    choose(2, QStringLiteral("mnuMarkRead"));
    EXPECT_THAT(pictures(form), ElementsAre(1, 8, 7, 9));
    choose(2, QStringLiteral("mnuMarkUnread"));
    EXPECT_THAT(pictures(form), ElementsAre(1, 8, 8, 9));
    // Row 2 is still current and already unread, so the call finds nothing to change.
    form.commands().markRead(false);
    EXPECT_THAT(pictures(form), ElementsAre(1, 8, 8, 9)) << "a row in the wanted state is left alone";
    // Both rows are read by now. Marking them unread turns picture 1 of row 0 back into 2, while
    // the closed row 3 keeps 9.
    select(form, {0, 3});
    form.commands().markRead(false);
    EXPECT_THAT(pictures(form), ElementsAre(2, 8, 8, 9));

    // Without a current row the right button shows no menu.
    form.ldiscuss->clearSelection();
    form.rows().setCurrentRow(-1);
    // The menus shown earlier stay in the record, so the check compares its size before and after
    // and does not expect it to be empty.
    const auto shown = harness.services().popupMenus().shown().size();
    rightClickRow(form, 0);
    EXPECT_EQ(harness.services().popupMenus().shown().size(), shown);
}

// Replies twice, first to a collapsed discussion and then to an expanded response, because the
// place of the new row is found differently in the two cases.
TEST_F(ListCommandsTest, ReplyProposesTheSubjectAndListsTheResponseUnderItsRow) {
    const Thread thread = createThread(1);
    Window window = open(QStringLiteral("dave"), threadQuery());
    FrmDiscussMain& form = *window;
    clickRow(form, 0);
    // The handler fills in and closes the reply window while the click on cmdReply is still being
    // handled, so it must be set before that click.
    harness.whenShown(QStringLiteral("frmDiscussReply"), [&](ui::Form& reply) {
        auto& response = static_cast<FrmDiscussReply&>(reply);
        EXPECT_EQ(response.txtSubject->text(), QStringLiteral("RE: Thread 1"));
        EXPECT_EQ(response.lblAttrAuthor->caption(), QStringLiteral("dave"));
        EXPECT_FALSE(response.lblDateTime->caption().isEmpty());
        harness.type(reply, QStringLiteral("txtText"), QStringLiteral("Agreed."));
        harness.click(reply, QStringLiteral("cmdOK"));
    });
    harness.click(form, QStringLiteral("cmdReply"));
    EXPECT_THAT(listed(form), ElementsAre(u"-Thread 1", u"  +RE: first", u"   RE: second", u"   RE: Thread 1"))
        << "a collapsed parent shows its whole level";
    EXPECT_EQ(form.ldiscuss->smallIcon(3).toInt(), RowPictures::kUnreadResponse);
    EXPECT_EQ(replyWindows(), 0) << "the response window goes when it closes";

    // Under an expanded parent the response follows its last shown descendant.
    clickMark(form, 1);
    clickRow(form, 1);
    harness.whenShown(QStringLiteral("frmDiscussReply"), [&](ui::Form& reply) {
        EXPECT_EQ(static_cast<FrmDiscussReply&>(reply).txtSubject->text(), QStringLiteral("RE: first")) << "a subject that begins so is kept";
        harness.type(reply, QStringLiteral("txtSubject"), QStringLiteral("re: second thoughts"));
        harness.type(reply, QStringLiteral("txtText"), QStringLiteral("Later."));
        harness.click(reply, QStringLiteral("cmdOK"));
    });
    harness.click(form, QStringLiteral("cmdReply"));
    EXPECT_THAT(listed(form), ElementsAre(u"-Thread 1", u"  -RE: first", u"     RE: nested", u"     re: second thoughts", u"   RE: second",
                                          u"   RE: Thread 1"));
    // The new row 3 stands after the nested response in row 2 but belongs to RE: first. Its parent
    // key is therefore that response, and its root is the discussion at the top of the thread.
    EXPECT_EQ(form.rowItem(3).object("RootDiscussion").get("Key").toLong(), thread.discussion);
    EXPECT_EQ(form.rowItem(3).get("ParentKey").toLong(), thread.first);
    EXPECT_EQ(replyWindows(), 0);
}

// The same command opens one of two dialogs: the property dialog for a discussion, the reply
// window with OK disabled for a response. The list is reloaded afterwards even though both dialogs
// are cancelled.
TEST_F(ListCommandsTest, PropertiesShowTheRowsDiscussionOrItsResponseAndReload) {
    createThread(1);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    doubleClickRow(form, 0);
    clickRow(form, 0);
    harness.whenShown(QStringLiteral("frmDiscussProperty"), [&](ui::Form& properties) {
        EXPECT_FALSE(form.isEnabled()) << "the window waits for the dialog";
        EXPECT_EQ(static_cast<FrmDiscussProperty&>(properties).txtSubject->text(), QStringLiteral("Thread 1"));
        harness.click(properties, QStringLiteral("cmdCancel"));
    });
    harness.pressKey(form, Qt::Key_Return);  // Enter in the list; it presses no button
    EXPECT_TRUE(form.isEnabled());
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1")) << "reloaded";

    // The reload has collapsed the thread, so it is expanded again; otherwise there would be no
    // row 2 to click.
    doubleClickRow(form, 0);
    clickRow(form, 2);
    harness.whenShown(QStringLiteral("frmDiscussReply"), [&](ui::Form& response) {
        EXPECT_EQ(static_cast<FrmDiscussReply&>(response).txtSubject->text(), QStringLiteral("RE: second"));
        EXPECT_FALSE(static_cast<FrmDiscussReply&>(response).cmdOK->isEnabled()) << "read-only";
        harness.click(response, QStringLiteral("cmdCancel"));
    });
    harness.click(form, QStringLiteral("cmdProperties"));
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1"));
}

// The requirements named in the filter are expected to be offered to the new discussion: two keys
// in the query give two entries in the dialog and two links in the stored discussion.
TEST_F(ListCommandsTest, CreateStartsWithTheFiltersRequirementsAndListsTheNewDiscussion) {
    createThread(1);
    const int32_t first = sample->requirementAt(0), second = sample->requirementAt(1);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    const QString requirements = QStringLiteral("discussion.criteria(\"requirementkey\" in %1,%2)").arg(first).arg(second);
    window.views->setQueryString(requirements);
    // Makes sure the filter has really taken over the requirements from the query, since the rest
    // of the test builds on it.
    ASSERT_EQ(window.views->filter()->filterForm().chkRequirement->value(), 1);
    harness.whenShown(QStringLiteral("frmDiscussProperty"), [&](ui::Form& properties) {
        EXPECT_EQ(entries(properties, QStringLiteral("lstRequirements")).size(), 2);
        harness.type(properties, QStringLiteral("txtSubject"), QStringLiteral("Thread new"));
        harness.type(properties, QStringLiteral("txtText"), QStringLiteral("A new one."));
        harness.click(properties, QStringLiteral("cmdOK"));
    });
    // Serves as the old count and as the index of the new row, which is added at the end: with n
    // rows before, the new one is row n.
    const int before = form.ldiscuss->itemCount();
    harness.click(form, QStringLiteral("cmdnew"));
    ASSERT_EQ(form.ldiscuss->itemCount(), before + 1);
    EXPECT_EQ(form.ldiscuss->itemText(before), QStringLiteral("Thread new"));
    EXPECT_EQ(form.currentRow(), -1) << "the new row is made current, deselected, and no row is selected";
    EXPECT_THAT(form.rows().selectedRows(), IsEmpty());
    EXPECT_EQ(form.rowItem(before).object("DiscussionRequirements").get("Count").toLong(), 2);
    EXPECT_TRUE(form.isEnabled());
}

// Cancel must leave the rows, the description and even the collection object as they were, while a
// changed query must bring a new collection.
TEST_F(ListCommandsTest, TheFilterDialogAppliesAChangedQueryOnly) {
    createThread(1);
    createThread(2);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    const QString description = form.txtFilterDescription->text();
    // Compared by identity: the same object after Cancel shows that nothing was loaded again, a
    // different one after OK shows that the changed query was run.
    const com::Ptr<com::Dispatchable> discussions = window.views->discussions();
    harness.whenShown(QStringLiteral("frmDiscussFilter"), [&](ui::Form& filter) {
        EXPECT_FALSE(form.isEnabled());
        harness.click(filter, QStringLiteral("cmdCancel"));
    });
    harness.click(form, QStringLiteral("cmdFilter"));
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1", u"+Thread 2"));
    EXPECT_EQ(form.txtFilterDescription->text(), description);
    EXPECT_EQ(window.views->discussions(), discussions);

    harness.whenShown(QStringLiteral("frmDiscussFilter"), [&](ui::Form& filter) {
        harness.type(filter, QStringLiteral("txtText"), QStringLiteral("Thread 2"));
        harness.click(filter, QStringLiteral("cmdOK"));
    });
    harness.click(form, QStringLiteral("cmdFilter"));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 2"));
    EXPECT_TRUE(window.views->queryString().contains(QStringLiteral("Thread 2")));
    EXPECT_EQ(form.txtFilterDescription->text(), window.views->filter()->filterDescription());
    EXPECT_NE(window.views->discussions(), discussions);
}

// Closes the window from within its own command. The form must outlive the command that is still
// running on it and may go only afterwards.
TEST_F(ListCommandsTest, AWindowClosedWhileItsDialogIsOpenEndsOnlyAfterTheCommand) {
    createThread(1);
    // A QPointer does not keep the form alive and turns null when it is destroyed, so it can tell
    // when the window ends without delaying that.
    QPointer<FrmDiscussMain> form;
    {
        Window window = open(QStringLiteral("ann"), threadQuery());
        form = window.form;
    }
    // The disabled window's close box still closes it while its filter dialog is open.
    harness.whenShown(QStringLiteral("frmDiscussFilter"), [&](ui::Form& filter) {
        form->close();
        // Gives events already waiting in the queue the chance to end the window too early, which
        // the next check would notice.
        QCoreApplication::processEvents();
        EXPECT_TRUE(form) << "the window ended inside its own Filter command";
        harness.click(filter, QStringLiteral("cmdCancel"));
    });
    harness.click(*form, QStringLiteral("cmdFilter"));
    // Waits, because the end of the window may need further turns of the event loop after the
    // click has returned.
    EXPECT_TRUE(harness.waitFor([&] { return form.isNull(); })) << "nobody holds the closed window";
}

// Both windows list the same two threads but have different users, current rows and expanded
// threads. A command that used a common current row would hit the wrong message.
TEST_F(ListCommandsTest, TwoWindowsNeverActOnEachOthersRows) {
    const Thread one = createThread(1);
    createThread(2);
    Window first = open(QStringLiteral("ann"), threadQuery());
    Window second = open(QStringLiteral("bob"), threadQuery());
    ASSERT_NE(first.form, second.form);
    doubleClickRow(*first, 0);
    // After the expansion, row 2 of the first window is RE: second, while row 1 of the second
    // window is Thread 2.
    clickRow(*first, 2);
    clickRow(*second, 1);
    ASSERT_EQ(first->currentRow(), 2);
    ASSERT_EQ(second->currentRow(), 1);

    harness.whenShown(QStringLiteral("frmDiscussReply"), [&](ui::Form& reply) {
        EXPECT_EQ(static_cast<FrmDiscussReply&>(reply).txtSubject->text(), QStringLiteral("RE: second"));
        harness.type(reply, QStringLiteral("txtText"), QStringLiteral("From the first window."));
        harness.click(reply, QStringLiteral("cmdOK"));
    });
    harness.click(*first, QStringLiteral("cmdReply"));
    EXPECT_EQ(first->rowItem(3).get("ParentKey").toLong(), one.second) << "the reply went to the first window's row";
    EXPECT_THAT(listed(*second), ElementsAre(u"+Thread 1", u"+Thread 2"));
    EXPECT_EQ(second->currentRow(), 1);

    const std::vector<int> firstPictures = pictures(*first);
    // Marks Thread 2 as read in the second window: its picture becomes 5, a read discussion of
    // medium priority, and the pictures of the first window stay the same.
    second->commands().markRead(true);
    EXPECT_EQ(pictures(*first), firstPictures);
    EXPECT_EQ(second->ldiscuss->smallIcon(1).toInt(), 5);
    EXPECT_EQ(second->rowItem(1).get("Subject").toString(), QStringLiteral("Thread 2"));
    EXPECT_EQ(first->rowItem(2).get("Key").toLong(), one.second);
}

}  // namespace
}  // namespace vldiscussiongui::testing
