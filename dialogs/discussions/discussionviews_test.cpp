// The Discussions window object: one per Application, its query and filter, Show and Unload, and
// the lifetime of the window it owns.
#include "discussionrows.h"
#include "discussionviews.h"
#include "frmdiscussmain.h"
#include "textrules.h"

#include "listwindowfixture.h"

#include "ui/commandbutton.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"
#include "ui/testing/scriptedstacking.h"
#include "repository/model/discussions.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QPointer>

#include <functional>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;
using dialogs::LateBound;

// Adds a way to build the views object without DisplayViews, and a count of one kind of stacking
// request per window, so that tests can tell what was asked of the window order without a real
// desktop.
class DiscussionViewsTest : public ListWindowTest {
protected:
    // A DiscussionViews bound to a project as DisplayViews binds it, without discussions or query.
    com::Ptr<DiscussionViews> bareViews(const com::Ptr<Application>& application) {
        const auto views = com::makeObject<DiscussionViews>();
        // The owner is set by hand, since no DisplayViews call does it here; filter() would throw
        // without it.
        views->setOwner(application);
        views->setProjectFriend(LateBound(sample->open(QStringLiteral("ann"))));
        return views;
    }
    int stackingRequests(qint32 hwnd, ui::testing::StackingRequest::Kind kind) {
        int count = 0;
        for (const auto& request : harness.services().stacking().requestsFor(hwnd))
            count += request.kind == kind;
        return count;
    }
};

TEST_F(DiscussionViewsTest, DisplayViewsKeepsOneObjectPerApplicationAndAnswersByName) {
    createThread(1);
    createThread(2);
    const auto application = newApplication();
    const LateBound app(application);
    com::Variant project(sample->open(QStringLiteral("ann")));
    com::Variant none = com::Variant::nothing();
    // The second argument is the display mode: 2 here leaves the window unshown, 1 in the later
    // call shows it.
    const LateBound views = app.object("DisplayViews", com::Variant::byRef(project), int32_t(2), int32_t(2), com::Variant::byRef(none),
                                       QStringLiteral("discussion.criteria(\"subject\"=\"Thread 1\")"));
    ASSERT_TRUE(views);
    EXPECT_EQ(views.get("ClassName").toString(), QStringLiteral("VlDiscussionGUI.DiscussionViews"));
    EXPECT_EQ(views.get("ClassDescription").toString(), QStringLiteral("VlDiscussionGUI.DiscussionViews"));
    EXPECT_EQ(views.get("ClassID").toLong(), 502);
    EXPECT_EQ(views.get("Result").toLong(), 0);
    EXPECT_EQ(views.get("QueryString").toString(), QStringLiteral("discussion.criteria(\"subject\"=\"Thread 1\")"));
    // Two threads exist, but the criteria match the subject of just one.
    EXPECT_EQ(views.object("Discussions").get("Count").toLong(), 1);
    EXPECT_EQ(views.object("Filter").get("ClassName").toString(), QStringLiteral("VlDiscussionGUI.DiscussionFilter"));
    auto& form = dynamic_cast<DiscussionViews&>(*views.ptr()).mainForm();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible()) << "display mode 2 returns it unshown";
    // The plus is the mark of a collapsed row with responses; a discussion without any is listed
    // with a blank instead, like the bread and butter one in the next test.
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1"));
    EXPECT_FALSE(form.txtFilterDescription->text().isEmpty());

    // A second call takes the same object whatever it is given, and shows its window.
    com::Variant otherProject(sample->open(QStringLiteral("bob")));
    const LateBound again = app.object("DisplayViews", com::Variant::byRef(otherProject), int32_t(1), int32_t(1),
                                       com::Variant::byRef(none), QString());
    // Identity is compared, not content: the project of another user must not lead to a second
    // object.
    EXPECT_EQ(again.ptr(), views.ptr());
    EXPECT_TRUE(form.isVisible());
    EXPECT_THAT(listed(form), ElementsAre(u"+Thread 1"));
    EXPECT_EQ(again.get("QueryString").toString(), QStringLiteral("discussion.criteria(\"subject\"=\"Thread 1\")"));

    // Discussions handed over are listed with their own query.
    const auto other = newApplication();
    com::Variant given(sample->open(QStringLiteral("ann"))->getDiscussions(com::Variant(threadQuery()), 13));
    const auto fromCollection = other->displayViews(project, 2, 2, given, com::Variant::missing());
    // The query argument is missing, so the text can only have come from the collection.
    EXPECT_EQ(fromCollection->queryString(), threadQuery());
    EXPECT_THAT(listed(fromCollection->mainForm()), ElementsAre(u"+Thread 1", u"+Thread 2"));
}

TEST_F(DiscussionViewsTest, AQueryOtherThanTheDiscussionsOwnIsAskedAndListed) {
    createThread(1);
    SampleDiscussions::NewDiscussion breadAndButter;
    breadAndButter.subject = QStringLiteral("Bread and butter");
    sample->createDiscussion(breadAndButter);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    DiscussionViews& views = *window.views;
    // Expanding the root adds its two responses, 1 + 2 = 3 rows. A reload would collapse the list
    // again, so the count of 3 shows below whether one took place.
    doubleClickRow(form, 0);
    ASSERT_EQ(form.ldiscuss->itemCount(), 3);
    // Kept to prove by identity that the same query does not replace the collection.
    const com::Ptr<com::Dispatchable> before = views.discussions();

    views.setQueryString(threadQuery());
    EXPECT_EQ(form.ldiscuss->itemCount(), 3) << "the same query neither asks again nor reloads";
    EXPECT_EQ(views.discussions(), before);

    // The protected form keeps "and" inside the value; the project is asked in the plain form.
    const QString plain = QStringLiteral("discussion.criteria(\"subject\"Like\"%and%\")");
    // removeAnds puts a marker in place of the word inside the value, and setQueryString must turn
    // it back before it asks the project.
    views.setQueryString(removeAnds(plain));
    EXPECT_EQ(views.queryString(), plain);
    EXPECT_EQ(views.queryStringNoAnd(), removeAnds(plain));
    EXPECT_NE(views.queryString(), views.queryStringNoAnd());
    // The subject "Thread 1" does not contain "and", so only the other discussion matches.
    EXPECT_THAT(listed(form), ElementsAre(u" Bread and butter"));
    // The description is built from the marked query, so a marker would show here if it were not
    // turned back.
    EXPECT_FALSE(form.txtFilterDescription->text().contains(QStringLiteral("[{~")));
}

TEST_F(DiscussionViewsTest, TheFilterIsMadeOnFirstReadAndKept) {
    const auto application = newApplication();
    const auto views = bareViews(application);
    const com::Ptr<DiscussionFilter> filter = views->filter();
    ASSERT_TRUE(filter);
    // The type and mode are the two constants filter() passes to displayFilter, mode first and
    // type second.
    EXPECT_EQ(filter->displayType(), 0);
    EXPECT_EQ(filter->displayMode(), 2);
    EXPECT_EQ(filter->projectGet(), views->projectGet());
    // The second read must return the stored object rather than build another.
    EXPECT_EQ(views->filter(), filter);
    const auto replacement = com::makeObject<DiscussionFilter>();
    // Goes through the dispatch table by name and replaces the filter already made.
    LateBound(views).set("Filter", replacement);
    EXPECT_EQ(views->filter(), replacement);
}

TEST_F(DiscussionViewsTest, HwndTopAndLeftLoadTheWindowAndTheCaptionStaysInTheObject) {
    const auto application = newApplication();
    for (const char* member : {"Hwnd", "Top", "Left"}) {
        // Each member gets its own object, because a window loaded by one would let the next pass
        // without loading anything.
        const auto views = bareViews(application);
        ASSERT_FALSE(views->mainForm().isLoaded());
        LateBound(views).get(member);
        EXPECT_TRUE(views->mainForm().isLoaded()) << member;
        EXPECT_FALSE(views->mainForm().isVisible());
    }
    const auto views = bareViews(application);
    LateBound(views).let("Caption", QStringLiteral("Mine"));
    EXPECT_EQ(views->caption(), QStringLiteral("Mine"));
    // Read only to load the window, whose caption is then the one from its resources and not the
    // one set on the object.
    views->hwnd();
    EXPECT_EQ(views->mainForm().caption(), QStringLiteral("Discussions"));
}

TEST_F(DiscussionViewsTest, ShowBringsBackTheSameWindowAndRestoresAMinimisedOne) {
    using Kind = ui::testing::StackingRequest::Kind;
    createThread(1);
    createThread(2);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    const qint32 hwnd = form.hwnd();
    // The baseline: opening has asked for top-most once, so later counts can be traced to show.
    EXPECT_EQ(stackingRequests(hwnd, Kind::TopMost), 1);
    doubleClickRow(form, 0);
    // With the first of two roots expanded there are 2 + 2 = 4 rows, and row 2 is the second
    // response. The loop expects this state back after each way of closing.
    clickRow(form, 2);
    const QString pane = form.txtDiscuss->text();

    for (const auto& close : std::vector<std::function<void()>>{[&] { form.close(); },
                                                                 [&] { harness.click(form, QStringLiteral("cmdClose")); },
                                                                 [&] { harness.pressKey(form, Qt::Key_Escape); }}) {
        close();
        EXPECT_FALSE(form.isVisible());
        // Closing only hides the window; had it been unloaded, the rows, selection and pane text
        // checked below would be lost.
        EXPECT_TRUE(form.isLoaded());
        bool onTop = false;
        window.views->show(onTop);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(listed(form).size(), 4);
        EXPECT_EQ(form.currentRow(), 2);
        EXPECT_EQ(form.rows().selectedRows(), std::vector<int>{2});
        EXPECT_EQ(form.txtDiscuss->text(), pane);
    }
    // Three rounds of hiding and showing with onTop false make one request each.
    EXPECT_EQ(stackingRequests(hwnd, Kind::NotTopMost), 3) << "bOnTop False takes a hidden window out of the band";

    // Starts the counts from zero for the two cases that follow.
    harness.services().stacking().clear();
    bool onTop = true;
    window.views->show(onTop);
    // Even with onTop true, ownShow skips the stacking step for a window that is already visible.
    EXPECT_EQ(harness.services().stacking().requestsFor(hwnd).size(), 0u) << "a visible window keeps its state";
    // A minimised window still counts as visible, so only the restoring branch of ownShow runs,
    // and the one top-most request comes from there although onTop is false.
    form.setFormWindowState(ui::Form::WindowState::Minimized);
    onTop = false;
    window.views->show(onTop);
    EXPECT_EQ(form.formWindowState(), ui::Form::WindowState::Normal);
    EXPECT_EQ(stackingRequests(hwnd, Kind::TopMost), 1) << "a minimised window comes back top-most";
    // The object reports the value last passed to show, not the state the window was given.
    EXPECT_FALSE(window.views->onTop());
}

TEST_F(DiscussionViewsTest, UnloadClosesEveryWindowOfTheComponent) {
    Window window = open(QStringLiteral("ann"));
    // A second kind of window, to show that Unload reaches beyond the object it is called on.
    const auto dialog = properties(*window.application, sample->open(QStringLiteral("ann")), 3);
    const FrmDiscussProperty& propertiesWindow = formOf(*dialog);
    ASSERT_TRUE(propertiesWindow.isLoaded());
    LateBound(window.views).call("Unload");
    EXPECT_FALSE(window->isLoaded());
    EXPECT_FALSE(propertiesWindow.isLoaded());
    EXPECT_FALSE(window.application->isMainLoaded());
    bool onTop = true;
    // Unload leaves the form object in place, so show can load the same one again.
    window.views->show(onTop);
    EXPECT_TRUE(window->isLoaded()) << "a later Show loads it again";
    EXPECT_GT(window->ldiscuss->itemCount(), 0);
    // Adding the columns on top of those of the first load would give 6.
    EXPECT_EQ(window->ldiscuss->columnCount(), 3) << "the new load sets the list up afresh";
}

TEST_F(DiscussionViewsTest, AClosedWindowLetsItsObjectsGoWhenNobodyHoldsThem) {
    // Becomes null when the form is destroyed, and so reveals the end of the views object that
    // owns it.
    QPointer<FrmDiscussMain> form;
    {
        Window window = open(QStringLiteral("ann"));
        form = window.form;
    }
    // Runs the check queued when the caller's references went; it finds the window visible and
    // changes nothing.
    QCoreApplication::processEvents();
    ASSERT_TRUE(form) << "a shown window keeps its objects";
    EXPECT_TRUE(form->isVisible());
    harness.click(*form, QStringLiteral("cmdClose"));
    // The let-go runs from the event loop after the click has been handled, so the end has to be
    // waited for.
    EXPECT_TRUE(harness.waitFor([&] { return form.isNull(); }));

    // While the Application is held, its window object stays for the next DisplayViews.
    Window held = open(QStringLiteral("ann"));
    const QPointer<FrmDiscussMain> heldForm(held.form);
    // This reference allows the identity check below once the fixture's own is dropped.
    const com::Ptr<DiscussionViews> views = held.views;
    held.views = {};
    harness.click(*heldForm, QStringLiteral("cmdClose"));
    // Gives the queued check its chance to run, so that the form's survival means something.
    QCoreApplication::processEvents();
    ASSERT_TRUE(heldForm);
    com::Variant project(sample->open(QStringLiteral("ann")));
    com::Variant none = com::Variant::nothing();
    EXPECT_EQ(held.application->displayViews(project, 1, 2, none, com::Variant::missing()), views);
    EXPECT_TRUE(heldForm->isVisible());
    EXPECT_EQ(views->owningApplication(), held.application.get());
}

TEST_F(DiscussionViewsTest, AWindowObjectItsCallerHoldsKeepsItsApplicationAcrossCloseAndShow) {
    createThread(1, QStringLiteral("ann"), 2, true);
    // The broker's caller holds only the window object.
    Window window = open(QStringLiteral("ann"), threadQuery());
    com::Ptr<DiscussionViews> views = window.views;
    // Drops the fixture's references to both objects. The caller's reference to the views object
    // is then all that keeps the pair, apart from what they hold of each other.
    window = {};
    const QPointer<FrmDiscussMain> form(&views->mainForm());
    harness.click(*form, QStringLiteral("cmdClose"));
    // The queued check finds two holders, the caller and the Application, and therefore keeps
    // ownership of the Application.
    QCoreApplication::processEvents();
    ASSERT_TRUE(views->application()) << "the Application ended while its window object is held";

    bool onTop = true;
    views->show(onTop);
    ASSERT_TRUE(form->isVisible());
    clickRow(*form, 0);
    // Every command finds the Application: Delete asks with its message title.
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, QStringLiteral("Do you want to delete the selected discussions?"));
    harness.click(*form, QStringLiteral("cmdDelete"));
    EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Veltra Discussions"));

    // Closed and let go, both objects end.
    harness.click(*form, QStringLiteral("cmdClose"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(form) << "the caller still holds the object";
    // The count falls from 2 to 1, which queues the check. With the window hidden it lets go of
    // the Application, and the form ends with its views object.
    views = {};
    EXPECT_TRUE(harness.waitFor([&] { return form.isNull(); }));
}

TEST_F(DiscussionViewsTest, NoFailureOfACommandLeavesItsEventHandler) {
    createThread(1, QStringLiteral("ann"), 2, true);
    Window window = open(QStringLiteral("ann"), threadQuery());
    FrmDiscussMain& form = *window;
    clickRow(form, 0);
    // Without its Application the commands that need it fail: each says so in the error box.
    window.views->setOwner({});
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("frmDiscussMain - cmdDelete_Click"));
    EXPECT_NO_THROW(harness.click(form, QStringLiteral("cmdDelete")));
    harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("frmDiscussMain - cmdDelete_Click"));
    // The Delete key ends in the same handler as the button, so the same title is expected.
    EXPECT_NO_THROW(harness.pressKey(form, Qt::Key_Delete));
    // One box for each attempt: no failure goes unreported and none is reported twice.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
    // Puts the pair back together before the fixture takes it down.
    window.views->setOwner(window.application);
}

TEST_F(DiscussionViewsTest, AnObjectItsApplicationDidNotKeepNeverPointsAtTheEndedApplication) {
    // A DisplayViews that fails before it keeps its object returns the object all the same.
    com::Ptr<DiscussionViews> views;
    {
        const com::Ptr<Application> application = newApplication();
        com::Variant project(sample->open(QStringLiteral("ann")));
        com::Variant none = com::Variant::nothing();
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("clsDiscussion - DisplayViews"));
        // The criteria text breaks off after its opening bracket, which makes the call fail and
        // show the box.
        views = application->displayViews(project, 2, 2, none, com::Variant(QStringLiteral("discussion.criteria(")));
    }
    ASSERT_TRUE(views);
    bool onTop = true;
    views->show(onTop);
    const QPointer<FrmDiscussMain> form(&views->mainForm());
    harness.click(*form, QStringLiteral("cmdClose"));
    // The caller's is the only reference, so the check goes as far as holdApplication(false). That
    // returns early because viewsDialog() does not name this object, and the Application stays
    // owned.
    QCoreApplication::processEvents();
    ASSERT_TRUE(form);
    // Its Application is not the next one made (which would take the place of an ended one).
    const com::Ptr<Application> other = newApplication();
    EXPECT_NE(views->owningApplication(), nullptr);
    EXPECT_NE(views->owningApplication(), other.get());
    // Showing again must still work with the Application the object has held all along.
    views->show(onTop);
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace vldiscussiongui::testing
