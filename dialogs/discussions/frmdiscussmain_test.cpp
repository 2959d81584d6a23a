// The Discussions window: threads, pictures, sorting, the text pane and the command states.
#include "commandstates.h"
#include "discussionrows.h"
#include "frmdiscussmain.h"
#include "rowpictures.h"

#include "listwindowfixture.h"

#include "application.h"
#include "discussionviews.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/msgboxstyle.h"
#include "repository/model/discussion.h"
#include "repository/model/servicecalls.h"
#include "repository/model/discussions.h"
#include "ui/listview.h"
#include "ui/listviewmodel.h"
#include "ui/textbox.h"
#include "repository/model/requirement.h"
#include "repository/database/database.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;

// Adds nothing to the shared fixture; the empty class gives these tests a suite name of their own.
class DiscussionListTest : public ListWindowTest {};

// Walks one list through expanding, nesting and collapsing, so each step starts from the rows the
// step before left behind. A step put in between shifts the row numbers used further down.
TEST_F(DiscussionListTest, ThreadsShowNestedResponsesUnderTheirParentsAndCollapseAsAWhole) {
    const Thread thread = createThread(1);
    createThread(2);
    Window window = open(QStringLiteral("dave"), threadQuery());
    ASSERT_TRUE(window.form);
    FrmDiscussMain& form = *window;
    EXPECT_TRUE(form.isVisible());
    // The listed text starts with two spaces for each level, then the mark: + for collapsed, - for
    // expanded, a space for a row without responses. A nested response at level 2 therefore has
    // four spaces plus one for the missing mark.
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1", u"+Thread 2"));
    // Row keys are texts: the number with an L behind it, so discussion 7 has the key 7L. The list
    // stores that text, and tolong() takes the letter off again.
    EXPECT_EQ(DiscussionRows::tostr(thread.discussion), QString::number(thread.discussion) + u'L');
    EXPECT_EQ(form.ldiscuss->itemKey(0), DiscussionRows::tostr(thread.discussion));
    EXPECT_EQ(DiscussionRows::tolong(QStringLiteral("7L")), 7);

    // Expanding inserts the direct responses alone. The response below "RE: first" appears once
    // that row's own mark is clicked.
    doubleClickRow(form, 0);
    EXPECT_THAT(listed(form), ElementsAre(u"-Thread 1", u"  +RE: first", u"   RE: second", u"+Thread 2"));
    clickMark(form, 1);
    EXPECT_THAT(listed(form), ElementsAre(u"-Thread 1", u"  -RE: first", u"     RE: nested", u"   RE: second", u"+Thread 2"));
    // The indent is the depth: 0 for a thread, 1 for its responses, 2 for the response to a
    // response in row 2.
    EXPECT_EQ(form.rows().indent(2), 2);
    EXPECT_EQ(form.rowItem(2).get("key").toLong(), thread.nested);
    EXPECT_EQ(form.rowItem(3).get("key").toLong(), thread.second);

    // Expanding again adds nothing; the mark stays.
    form.rows().displayResponses(0, form.rowItem(0));
    EXPECT_EQ(form.ldiscuss->itemCount(), 5);
    EXPECT_EQ(form.rows().threadMark(0), DiscussionRows::kExpanded);

    // A current row below the collapsed block moves up by the block's size; one inside it ends on
    // the collapsed row.
    clickRow(form, 4);
    EXPECT_EQ(form.currentRow(), 4);
    // These calls pass a row and that row's own indent. Row 1 at indent 1 has one deeper row
    // behind it, the nested response, and the next row at indent 1 ends the block. One row goes,
    // so the current row moves from 4 to 3.
    form.rows().removeChildItems(1, 1);
    EXPECT_THAT(listed(form), ElementsAre(u"-Thread 1", u"  +RE: first", u"   RE: second", u"+Thread 2"));
    EXPECT_EQ(form.currentRow(), 3);
    clickMark(form, 1);
    clickRow(form, 2);
    EXPECT_EQ(form.rowItem(form.currentRow()).get("key").toLong(), thread.nested);
    // The current row 2 lies within the three rows that vanish (first, nested, second), so it
    // cannot just move up by three; it lands on the collapsed row 0.
    form.rows().removeChildItems(0, 0);
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1", u"+Thread 2"));
    EXPECT_EQ(form.currentRow(), 0);
    doubleClickRow(form, 0);
    doubleClickRow(form, 0);
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1", u"+Thread 2")) << "a double click collapses an expanded row";
    // Only a left double click toggles, and only the row it is on.
    const QRect second = form.ldiscuss->visualRect(form.ldiscuss->listModel()->index(1, 0));
    // The point comes from row 1 of the list as it stands now, with both threads collapsed. Taken
    // before the collapse, it would belong to another row.
    QTest::mouseDClick(form.ldiscuss->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(second.center().x(), second.center().y()));
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1", u"+Thread 2")) << "a right double click does nothing";
    // Collapsing the last row or a row without shown responses removes nothing.
    form.rows().removeChildItems(1, 0);
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1", u"+Thread 2"));
}

// Creates one thread for each case before the window opens, so that row i of the loaded list shows
// case i.
TEST_F(DiscussionListTest, PicturesFollowPriorityReadMarksAndStatus) {
    struct Case {
        int32_t priority;
        bool read;
        bool closed;
        int picture;
    };
    // Each priority has a pair of pictures, read then unread: 1 gives 1 and 2, 3 gives 3 and 4, 2
    // gives 5 and 6. A closed discussion shows 9 whether it is read or not, hence the two cases at
    // the end.
    const Case cases[] = {{1, true, false, 1}, {1, false, false, 2}, {3, true, false, 3}, {3, false, false, 4},
                          {2, true, false, 5}, {2, false, false, 6}, {1, true, true, 9},   {1, false, true, 9}};
    std::vector<Thread> threads;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        threads.push_back(createThread(i, QStringLiteral("ann"), cases[i].priority, cases[i].closed));
        // Passing the discussion's key twice marks the thread's own row. A response's key as the
        // third argument marks that response instead.
        markRead(QStringLiteral("dave"), threads.back().discussion, threads.back().discussion, cases[i].read);
    }
    // One of the two direct responses of thread 0 is marked read, so that expanding it shows both
    // response pictures side by side.
    markRead(QStringLiteral("dave"), threads[0].discussion, threads[0].first, true);
    Window window = open(QStringLiteral("dave"), threadQuery());
    FrmDiscussMain& form = *window;
    // Must stop the test on a mismatch, because the loop below reads the picture of every expected
    // row.
    ASSERT_EQ(form.ldiscuss->itemCount(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(form.ldiscuss->smallIcon(i).toInt(), cases[i].picture) << "row " << i;
    doubleClickRow(form, 0);
    EXPECT_EQ(form.ldiscuss->smallIcon(1).toInt(), RowPictures::kReadResponse);
    EXPECT_EQ(form.ldiscuss->smallIcon(2).toInt(), RowPictures::kUnreadResponse);
}

// The sample data gives each column its own order of the threads, so a sort by the wrong column
// cannot pass by chance.
TEST_F(DiscussionListTest, ColumnHeadersSortTheCollapsedListByTheirColumn) {
    const Thread threads[] = {createThread(1, QStringLiteral("carol")), createThread(2, QStringLiteral("ann")),
                              createThread(3, QStringLiteral("bob"))};
    // By date the threads run 1, 3, 2; by author they run 2, 3, 1 (ann, bob, carol); by subject 1,
    // 2, 3. The time of day is the same for all three, which leaves the day to decide.
    const int days[] = {1, 3, 2};
    // The dates are written straight into the table, and before the window opens, so that its
    // first load already reads them.
    for (int i = 0; i < 3; ++i)
        sample->open(QStringLiteral("admin"))->database().run(QStringLiteral("UPDATE VLDISCUSSIONS SET SUBMITDATETIME = ? WHERE ID = ?"),
                                                               {QDateTime(QDate(2024, 6, days[i]), QTime(9, 30)), threads[i].discussion});
    Window window = open(QStringLiteral("dave"), threadQuery());
    FrmDiscussMain& form = *window;
    EXPECT_EQ(form.ldiscuss->columnText(0), QStringLiteral("Subject"));
    EXPECT_EQ(form.ldiscuss->columnText(1), QStringLiteral("From"));
    EXPECT_EQ(form.ldiscuss->columnText(2), QStringLiteral("Sent"));
    // Two responses are on show before the first header click: 3 threads + 2 responses = 5 rows.
    // The sorted list has 3 again, which proves that sorting collapses the threads first.
    doubleClickRow(form, 0);
    ASSERT_EQ(form.ldiscuss->itemCount(), 5);

    // Clicks the middle of a header section. The position is relative to the header's viewport, so
    // the click has to go to the viewport as well.
    const auto clickHeader = [&](int column) {
        QHeaderView* header = form.ldiscuss->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    };
    // Reads one column from top to bottom. Column 0 is the text of the item itself; the others are
    // its sub items.
    const auto column = [&](int c) {
        QStringList texts;
        for (int row = 0; row < form.ldiscuss->itemCount(); ++row)
            texts << (c == 0 ? form.ldiscuss->itemText(row) : form.ldiscuss->subItem(row, c));
        return texts;
    };
    clickHeader(1);
    EXPECT_THAT(column(1), ElementsAre(u"carol", u"bob", u"ann")) << "descending first, every thread collapsed";
    clickHeader(1);
    EXPECT_THAT(column(1), ElementsAre(u"ann", u"bob", u"carol"));
    // The direction flips with each header click, whichever column is clicked: the five clicks
    // here sort down, up, down, up, down. That is why the first click on Sent, the fourth in all,
    // sorts upwards.
    clickHeader(0);
    EXPECT_THAT(column(0), ElementsAre(u"Thread 3", u"Thread 2", u"Thread 1"));
    clickHeader(2);
    EXPECT_THAT(column(0), ElementsAre(u"Thread 1", u"Thread 3", u"Thread 2")) << "by the date texts, ascending";
    clickHeader(2);
    EXPECT_THAT(column(0), ElementsAre(u"Thread 2", u"Thread 3", u"Thread 1"));
    // A header click orders the rows once and does not leave the list in a sorted state, which
    // would move rows inserted later, such as responses, away from their parent.
    EXPECT_FALSE(form.ldiscuss->isSorted()) << "rows added later follow the insertion rules";
}

// Compares the pane's whole text, so the tabs, the CR LF line ends and the order of names (users
// before groups) are all part of the check.
TEST_F(DiscussionListTest, TheTextPaneShowsTheThreadsLinksAndParticipantsAndTheRowsMessage) {
    createThread(1);
    const Thread linked = createThread(
        2, SampleDiscussions::NewDiscussion()
               .withRequirements({sample->requirementAt(0), sample->requirementAt(1)})
               .withUsers({sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("carol"))})
               .withGroups({sample->group(QStringLiteral("Reviewers"))}));
    const auto project = sample->open(QStringLiteral("dave"));
    // The expected tags are read from the requirements themselves and joined in the order in which
    // they were linked to the thread.
    const QString tags = project->getRequirement(com::Variant(sample->requirementAt(0)), 1)->tag(2) + QStringLiteral(", ") +
                         project->getRequirement(com::Variant(sample->requirementAt(1)), 1)->tag(2);
    Window window = open(QStringLiteral("dave"), threadQuery());
    FrmDiscussMain& form = *window;
    EXPECT_TRUE(form.txtDiscuss->text().isEmpty()) << "nothing is selected after the load";
    clickRow(form, 0);
    EXPECT_EQ(form.txtDiscuss->text(), QStringLiteral("Associated Requirements:\tNone\r\nParticipants:\t\tNone\r\nText:\r\n\r\n"
                                                      "The text of thread 1."));
    clickRow(form, 1);
    const QString links = QStringLiteral("Associated Requirements:\t") + tags + QStringLiteral("\r\nParticipants:\t\tbob, carol, Reviewers\r\n");
    EXPECT_EQ(form.txtDiscuss->text(), links + QStringLiteral("Text:\r\n\r\nThe text of thread 2."));
    doubleClickRow(form, 1);
    // With thread 2 expanded at row 1, its first response is row 2. Clicking that mark puts the
    // nested response in row 3, two levels below the thread whose links it has to show.
    clickMark(form, 2);
    clickRow(form, 3);
    ASSERT_EQ(form.rowItem(3).get("key").toLong(), linked.nested);
    EXPECT_EQ(form.txtDiscuss->text(), links + QStringLiteral("Text:\r\n\r\nRE: nested: the text.")) << "a response shows its thread's links";
}

// Opens a fresh window for each combination of user, project mode and row, and compares the
// complete list of enabled commands, so a command that is on by mistake fails as well.
TEST_F(DiscussionListTest, TheCommandsFollowTheUsersPartInTheDiscussion) {
    using NewDiscussion = SampleDiscussions::NewDiscussion;
    createThread(1);
    createThread(2, QStringLiteral("ann"), 2, true);
    // Restricted to bob and carol, so that bob's case can show that a participant may still reply.
    createThread(3, NewDiscussion().withUsers({sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("carol"))}).restrictedToParticipants());
    const Thread read = createThread(4);
    // The mark belongs to ann alone. For her the menu offers Mark Unread on this thread, in place
    // of the Mark Read it offers on the others.
    markRead(QStringLiteral("ann"), read.discussion, read.discussion, true);
    // The enabled commands are compared as an ordered list, so the expected lists below must keep
    // the order of these names.
    const QStringList names{u"cmdReply"_qs, u"cmdDelete"_qs, u"cmdProperties"_qs, u"cmdPrint"_qs, u"mnuMarkRead"_qs, u"mnuMarkUnread"_qs, u"cmdnew"_qs};
    struct Case {
        const char* login;
        bool readOnly;
        int thread;
        bool responseRow;
        QStringList enabled;
    };
    // Properties and Print are on in every case, which makes them the base of the other lists.
    const QStringList view{u"cmdProperties"_qs, u"cmdPrint"_qs};
    const QStringList reply = QStringList{u"cmdReply"_qs} + view;
    const QStringList remove = QStringList{u"cmdDelete"_qs} + view;
    const QString markRead = QStringLiteral("mnuMarkRead"), markUnread = QStringLiteral("mnuMarkUnread"), create = QStringLiteral("cmdnew");
    const Case cases[] = {
        {"ann", false, 1, false, reply + QStringList{markRead, create}},    // author, open: reply
        {"ann", false, 2, false, remove + QStringList{markRead, create}},   // author, closed: delete
        {"ann", false, 1, true, reply + QStringList{markRead, create}},     // a response is never deleted
        {"ann", false, 2, true, view + QStringList{markRead, create}},
        {"ann", false, 4, false, reply + QStringList{markUnread, create}},  // read already
        {"dave", false, 1, false, reply + QStringList{markRead, create}},   // anybody replies to an open discussion
        {"dave", false, 2, false, view + QStringList{markRead, create}},    // only its author or an administrator deletes
        {"admin", false, 2, false, remove + QStringList{markRead, create}},
        {"bob", false, 3, false, reply + QStringList{markRead, create}},    // restricted: a participant replies
        {"ann", true, 1, false, view},                                      // read-only: no reply, delete, marks or create
        {"ann", true, 2, false, view},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.login << (c.readOnly ? " read-only" : "") << ", thread " << c.thread
                                        << (c.responseRow ? ", response row" : ""));
        // The criteria leave just the thread under test in the list, so it is row 0 in each case
        // and its first response, once expanded, is row 1.
        Window window = open(QLatin1String(c.login), QStringLiteral("discussion.criteria(\"subject\"=\"Thread %1\")").arg(c.thread), c.readOnly);
        FrmDiscussMain& form = *window;
        ASSERT_EQ(form.ldiscuss->itemCount(), 1);
        EXPECT_THAT(enabledCommands(form, {u"cmdReply"_qs, u"cmdDelete"_qs, u"cmdProperties"_qs, u"cmdPrint"_qs}), ::testing::IsEmpty())
            << "nothing is selected after the load";
        if (c.responseRow) {
            doubleClickRow(form, 0);
            clickRow(form, 1);
        } else {
            clickRow(form, 0);
        }
        EXPECT_EQ(enabledCommands(form, names), c.enabled);
        EXPECT_EQ(form.caption().endsWith(QStringLiteral(" (Read-Only)")), c.readOnly);
        // Creating depends on the project alone, not on the selected row.
        EXPECT_EQ(form.mnuCreate->isEnabled(), !c.readOnly);
        form.hide();
    }
}

// With several rows selected, one closed discussion is enough to switch Delete on, even though ann
// did not write it. With that row alone selected, a user who is neither its author nor an
// administrator has no Delete.
TEST_F(DiscussionListTest, AClosedDiscussionAmongSelectedRowsAllowsDeleteExceptInAReadOnlyProject) {
    createThread(1);
    createThread(2, QStringLiteral("bob"), 2, true);
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        Window window = open(QStringLiteral("ann"), threadQuery(), readOnly);
        FrmDiscussMain& form = *window;
        clickRow(form, 0);
        // Taken while row 0 is the single selected row. The later comparisons rely on row 0 being
        // what the pane goes on showing.
        const QString pane = form.txtDiscuss->text();
        clickRow(form, 1, Qt::ControlModifier);
        EXPECT_EQ(form.currentRow(), 1);
        // The first Ctrl click takes row 0 out of the selection and the second puts it back. Both
        // rows end up selected, with row 0 clicked last.
        clickRow(form, 0, Qt::ControlModifier);
        clickRow(form, 0, Qt::ControlModifier);
        ASSERT_EQ(form.rows().selectedRows().size(), 2u);
        EXPECT_EQ(form.cmdDelete->isEnabled(), !readOnly) << "bob's closed discussion is selected";
        EXPECT_FALSE(form.cmdProperties->isEnabled());
        EXPECT_FALSE(form.cmdReply->isEnabled());
        EXPECT_EQ(form.txtDiscuss->text(), pane) << "the pane shows one row only";

        // Ctrl+A selects every row, leaves the pane and allows no single-row command.
        harness.pressKey(form, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(form.rows().selectedRows().size(), 2u);
        EXPECT_FALSE(form.cmdProperties->isEnabled());
        EXPECT_FALSE(form.mnuReply->isEnabled());

        // No selection: the row commands go; Mark Read stays unless the project is read-only.
        form.ldiscuss->clearSelection();
        // Clearing the selection in code is followed by an explicit call to bring the command
        // states up to date before they are read.
        form.states().setFormButtons();
        EXPECT_EQ(form.currentRow(), -1);
        EXPECT_EQ(enabledCommands(form, {u"cmdReply"_qs, u"cmdDelete"_qs, u"cmdProperties"_qs, u"cmdPrint"_qs, u"mnuMarkRead"_qs}),
                  readOnly ? QStringList() : QStringList{u"mnuMarkRead"_qs});
        form.hide();
    }
}

// Checks in twips. The later steps build on the size and place set earlier, so their order
// matters.
TEST_F(DiscussionListTest, TheWindowKeepsItsMinimumSizeLaysOutItsControlsAndStoresItsPlace) {
    Window window = open(QStringLiteral("ann"));
    FrmDiscussMain& form = *window;
    EXPECT_DOUBLE_EQ(form.widthTwips(), 10350);
    EXPECT_DOUBLE_EQ(form.heightTwips(), 6480);
    EXPECT_EQ(form.caption(), QStringLiteral("Discussions"));
    EXPECT_FALSE(form.hasIcon());

    // One size change of the window, as dragging its frame gives.
    const auto resize = [&](double width, double height) {
        // The wanted size is that of the whole window, while resize() sets the area inside the
        // frame. The frame's thickness is therefore taken off first.
        const QSize frame = form.frameGeometry().size() - form.size();
        form.resize(QSize(ui::Twips::toPixelsX(width), ui::Twips::toPixelsY(height)) - frame);
        QCoreApplication::processEvents();
    };
    // The width of 9000 is below the minimum of 10350, but the height of 7000 is above 6480. One
    // side that is too small resets both, so the height drops back too.
    resize(9000, 7000);
    EXPECT_DOUBLE_EQ(form.widthTwips(), 10350) << "both sides go back to the minimum";
    EXPECT_DOUBLE_EQ(form.heightTwips(), 6480);
    form.setWidthTwips(12000);
    form.setHeightTwips(8000);
    form.layoutControls();  // with the size as set (the resize event saw it in whole pixels)
    // At a width of 12000 the command frame starts at 12000 - 1590 = 10410, and the list and the
    // pane end 45 before it, at 10365. Vertically the list runs from 510 to 3910; the pane follows
    // 60 lower, at 3970, and ends at 7460, which leaves 540 of the 8000 below it.
    EXPECT_DOUBLE_EQ(ui::Control::left(form.frameCommand), 10410);
    EXPECT_DOUBLE_EQ(ui::Control::width(form.ldiscuss), 10365);
    EXPECT_DOUBLE_EQ(ui::Control::width(form.txtDiscuss), 10365);
    EXPECT_DOUBLE_EQ(ui::Control::top(form.ldiscuss), 510);
    EXPECT_DOUBLE_EQ(ui::Control::height(form.ldiscuss), 3400);
    EXPECT_DOUBLE_EQ(ui::Control::top(form.txtDiscuss), 3970);
    EXPECT_DOUBLE_EQ(ui::Control::height(form.txtDiscuss), 3490);

    // An unload stores the place in the Application; the next load there uses it.
    form.setLeftTwips(600);
    form.setTopTwips(450);
    // The unload writes the place into the Application, so it must come before the stored values
    // are read. Showing the views again then loads the same form object with them.
    window.views->unload();
    const ViewsPlacement stored = window.application->viewsPlacement();
    EXPECT_TRUE(stored.saved);
    EXPECT_EQ(stored.width, 12000);
    EXPECT_EQ(stored.height, 8000);
    EXPECT_EQ(stored.left, 600);
    EXPECT_EQ(stored.top, 450);
    EXPECT_EQ(stored.windowState, 0);
    bool onTop = true;
    window.views->show(onTop);
    EXPECT_DOUBLE_EQ(form.widthTwips(), 12000);
    EXPECT_DOUBLE_EQ(form.leftTwips(), 600);
    EXPECT_DOUBLE_EQ(open(QStringLiteral("ann"))->widthTwips(), 10350) << "a new Application has no stored place";

    // A maximised window stores only its state.
    form.setFormWindowState(ui::Form::WindowState::Maximized);
    window.views->unload();
    // The state is stored as 2, while the width stays at the 12000 of the unload before. The
    // normal size thus survives a window closed while maximised.
    EXPECT_EQ(window.application->viewsPlacement().windowState, 2);
    EXPECT_EQ(window.application->viewsPlacement().width, 12000);
}

// Uses the fixture's own sample discussions, with no query, so that the widths are checked against
// its names and dates.
TEST_F(DiscussionListTest, TheFromAndSentColumnsShowTheirWholeTextsWithinTheList) {
    Window window = open(QStringLiteral("ann"));
    FrmDiscussMain& form = *window;
    ui::ListView& list = *form.ldiscuss;
    ASSERT_GT(list.itemCount(), 0);
    // Runs from the bottom up because expanding inserts rows below the expanded one. The rows
    // still to be visited keep their numbers.
    for (int row = list.itemCount() - 1; row >= 0; --row)  // every thread expanded, responses of admin among them
        if (list.stateImage(row) == DiscussionRows::kCollapsed)
            form.rows().displayResponses(row, form.rowItem(row));
    QCoreApplication::processEvents();

    const QHeaderView& header = *list.header();
    int used = 0;
    for (int column = 0; column < list.columnCount(); ++column) {
        const int width = header.sectionSize(column);
        used += width;
        EXPECT_GE(width, header.sectionSizeHint(column)) << "header of column " << column;
        // The subject may be cut, as its column has the fixed width checked at the end. The other
        // columns must hold their longest text.
        if (column == 0)
            continue;
        for (int row = 0; row < list.itemCount(); ++row)
            EXPECT_GE(width, list.sizeHintForIndex(list.listModel()->index(row, column)).width())
                << "cut: " << list.subItem(row, column).toStdString();
    }
    EXPECT_LE(used, list.viewport()->width()) << "the columns fit the list of a window of the minimum size";
    EXPECT_DOUBLE_EQ(list.columnWidth(0), 5000);
}

// Runs in one window. The message boxes have to be announced before the key that opens them.
TEST_F(DiscussionListTest, KeysRunTheirCommands) {
    createThread(1);
    createThread(2, QStringLiteral("ann"), 2, true);
    createThread(3);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    // Thread 2 is closed and ann wrote it, so Delete is enabled and the key has a command to run.
    clickRow(form, 1);
    ASSERT_TRUE(form.cmdDelete->isEnabled());
    const QString question = QStringLiteral("Do you want to delete the selected discussions?");
    // Answering No leaves the three threads in place for the reload steps below.
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, question);
    harness.pressKey(form, Qt::Key_Delete);
    harness.pressKey(form, Qt::Key_Delete);  // the key after a delete is passed over, whatever it is
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, question);
    harness.pressKey(form, Qt::Key_Delete);
    // Three presses of Delete give two questions, because the second press is the one passed over.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2u);

    // F5 reloads, collapsed, and selects the current row again.
    doubleClickRow(form, 2);
    clickRow(form, 2);
    harness.pressKey(form, Qt::Key_F5);
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1", u"+Thread 2", u"+Thread 3"));
    EXPECT_TRUE(form.ldiscuss->isSelected(2));
    EXPECT_EQ(form.currentRow(), 2);
    // Thread 4 is created and removed again between two reloads, so the list does not show it at
    // any point.
    sample->open(QStringLiteral("admin"))->getDiscussions(com::Variant(int32_t(1)), 1)->remove(com::Variant(createThread(4).discussion), 1);
    const auto all = sample->open(QStringLiteral("admin"))->getDiscussions(com::Variant(threadQuery()), 13);
    // Items are counted from 1, so 2 and 3 are Threads 2 and 3. Both keys are read before the loop
    // body runs; otherwise removing Thread 2 would move Thread 3 to position 2.
    for (int32_t key : {all->item(com::Variant(int32_t(2)), 2)->key(), all->item(com::Variant(int32_t(3)), 2)->key()}) {
        const auto discussion = sample->discussion(QStringLiteral("admin"), key);
        // Each discussion is closed (status 2) and saved before it is removed.
        discussion->setStatus(2);
        discussion->save();
        sample->open(QStringLiteral("admin"))->getDiscussions(com::Variant(int32_t(1)), 1)->remove(com::Variant(key), 1);
    }
    harness.pressKey(form, Qt::Key_F5);
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1"));
    // Row 2 was current before the reload, but one row is left, so the old number no longer
    // exists.
    EXPECT_EQ(form.currentRow(), 0) << "with fewer rows the first row";

    harness.pressKey(form, Qt::Key_F1);
    EXPECT_TRUE(repository::serviceCalls().contains(
        QStringLiteral("HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/r_discussions_dialog_box.html)")));
    // Escape hides the window without unloading it, so the form stays loaded.
    harness.pressKey(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.isLoaded());
}

// Guards against a query for each row: the number of statements in a reload must not grow with the
// number of discussions.
TEST_F(DiscussionListTest, AReloadAsksTheProjectTheSameStatementsWhateverTheListHolds) {
    Window window = open(QStringLiteral("admin"));
    FrmDiscussMain& form = *window;
    repository::Database& database = sample->open(QStringLiteral("admin"))->database();
    int statements = 0;
    const auto reloadCount = [&] {
        statements = 0;
        // The observer writes to a local variable by reference, so it is taken off again before
        // the function returns and does not count the statements that create threads.
        database.setStatementObserver([&](const QString&) { ++statements; });
        form.refreshDisplay();
        database.setStatementObserver({});
        return statements;
    };
    const int few = reloadCount();
    // Without this check, an observer on a database the window does not use would compare 0 with 0
    // and pass.
    EXPECT_GT(few, 0);
    const int rows = form.ldiscuss->itemCount();
    for (int i = 0; i < 12; ++i)
        createThread(i);
    EXPECT_EQ(reloadCount(), few);
    // Shows that the second reload really read the 12 new threads, so the equal statement count
    // was not reached by skipping them.
    EXPECT_EQ(form.ldiscuss->itemCount(), rows + 12);
}

}  // namespace
}  // namespace vldiscussiongui::testing
