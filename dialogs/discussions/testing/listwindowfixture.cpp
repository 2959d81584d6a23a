/*
 * Drives the Discussions window for tests: it opens one through a new Application, fills the
 * shared sample with threads and reads or clicks the rows of the list. Threads are built by
 * createThread through reply, which finds its target with message and calls it late bound. The
 * click helpers turn a row number into a viewport position from the row's indent, so they depend
 * on the list's pixel layout. TearDown hides windows that are still visible before the base
 * fixture is torn down.
 */
#include "listwindowfixture.h"

#include "discussionrows.h"
#include "discussionwindow.h"

#include "repository/model/discussion.h"
#include "repository/model/discussions.h"
#include "repository/model/response.h"
#include "ui/listview.h"
#include "ui/listviewmodel.h"

#include <QAction>
#include <QTest>

#include <utility>

namespace vldiscussiongui::testing {

void ListWindowTest::TearDown() {
    // Hidden windows let their objects go (a shown one keeps its Application alive).
    for (DiscussionWindow* window : DiscussionWindow::windows())
        if (window->isVisible())
            window->hide();
    // Delivers what hiding the windows has queued while the base fixture's objects still exist.
    QCoreApplication::processEvents();
    DiscussionTest::TearDown();
}

ListWindowTest::Window ListWindowTest::open(const QString& login, const QString& query, bool readOnly) {
    Window window;
    window.application = newApplication();
    com::Variant project(sample->open(login, readOnly));
    com::Variant discussions = com::Variant::nothing();
    window.views = window.application->displayViews(project, 1, 2, discussions, com::Variant(query));
    // A raw pointer into views, null when displayViews returned nothing. The operators of Window
    // dereference it unchecked, so a test must know the window opened before using them.
    window.form = window.views ? &window.views->mainForm() : nullptr;
    return window;
}

QString ListWindowTest::threadQuery() { return QStringLiteral("discussion.criteria(\"subject\"Like\"Thread%\")"); }

ListWindowTest::Thread ListWindowTest::createThread(int n, const QString& author, int32_t priority, bool closed) {
    SampleDiscussions::NewDiscussion draft;
    draft.author = author;
    draft.priority = priority;
    draft.closed = closed;
    return createThread(n, draft);
}

ListWindowTest::Thread ListWindowTest::createThread(int n, SampleDiscussions::NewDiscussion draft) {
    // Takes the flag out of the draft, so the discussion is created open and the three responses
    // are written to an open one. It is closed at the end if asked.
    const bool closed = std::exchange(draft.closed, false);
    draft.subject = QStringLiteral("Thread %1").arg(n);
    draft.text = QStringLiteral("The text of thread %1.").arg(n);
    Thread thread;
    thread.discussion = sample->createDiscussion(draft);
    thread.first = reply(QStringLiteral("bob"), thread.discussion, thread.discussion, QStringLiteral("RE: first"));
    thread.nested = reply(QStringLiteral("carol"), thread.discussion, thread.first, QStringLiteral("RE: nested"));
    thread.second = reply(QStringLiteral("carol"), thread.discussion, thread.discussion, QStringLiteral("RE: second"));
    if (closed) {
        // Fetched as the draft's author, so the closing is done in that user's name, whoever wrote
        // the responses.
        const com::Ptr<repository::Discussion> discussion = sample->discussion(draft.author, thread.discussion);
        discussion->setStatus(2);
        discussion->save();
    }
    return thread;
}

// A discussion the user cannot see records a test failure. A message key missing from a visible
// discussion gives an empty LateBound without one.
dialogs::LateBound ListWindowTest::message(const QString& login, int32_t discussionKey, int32_t messageKey) {
    const com::Ptr<repository::Discussion> discussion = sample->discussion(login, discussionKey);
    if (!discussion) {
        ADD_FAILURE() << login.toStdString() << " does not see the discussion " << discussionKey;
        return {};
    }
    if (messageKey == discussionKey)
        return dialogs::LateBound(discussion);
    // Walks the response tree with an explicit stack of collections. The order of the visit does
    // not matter, since the search is for one key.
    std::vector<com::Ptr<repository::Responses>> pending{discussion->responses()};
    while (!pending.empty()) {
        const com::Ptr<repository::Responses> responses = pending.back();
        pending.pop_back();
        // The collection is indexed from 1 to count inclusive.
        for (int32_t i = 1; i <= responses->count(); ++i) {
            const com::Ptr<repository::Response> response = responses->item(com::Variant(i), 2);
            if (response->key() == messageKey)
                return dialogs::LateBound(response);
            // A response that is not the one sought adds its own responses to the stack, so
            // nesting of any depth is searched.
            pending.push_back(response->responses());
        }
    }
    return {};
}

int32_t ListWindowTest::reply(const QString& login, int32_t discussionKey, int32_t parentKey, const QString& subject) {
    // Passed by reference, so that Reply can write the key of the new response into it. It starts
    // as a 32-bit zero.
    com::Variant key(int32_t(0));
    message(login, discussionKey, parentKey).call("Reply", subject, subject + QStringLiteral(": the text."), com::Variant::byRef(key));
    return key.toLong();
}

void ListWindowTest::markRead(const QString& login, int32_t discussionKey, int32_t messageKey, bool read) {
    message(login, discussionKey, messageKey).let("HasCurrentUserRead", read);
}

QStringList ListWindowTest::listed(const FrmDiscussMain& form) {
    QStringList rows;
    const ui::ListView& list = *form.ldiscuss;
    for (int row = 0; row < list.itemCount(); ++row) {
        const int mark = list.stateImage(row);
        const QChar sign = mark == DiscussionRows::kCollapsed ? u'+' : mark == DiscussionRows::kExpanded ? u'-' : u' ';
        // Two blanks per indent level, then exactly one mark character. A collapsed row "RE:
        // first" at indent 1 becomes "  +RE: first", and an unmarked one has a third blank in
        // place of the plus.
        rows << QString(2 * list.indent(row), u' ') + sign + list.itemText(row);
    }
    return rows;
}

QStringList ListWindowTest::enabledCommands(const FrmDiscussMain& form, const QStringList& names) {
    QStringList enabled;
    for (const QString& name : names) {
        // A name may belong to a widget or to an action, two unrelated Qt classes, so both casts
        // are tried. A name that matches neither is left out, and the result keeps the order of
        // the given names.
        QObject* control = form.control(name);
        if (auto* widget = qobject_cast<QWidget*>(control); widget && widget->isEnabled())
            enabled << name;
        else if (auto* action = qobject_cast<QAction*>(control); action && action->isEnabled())
            enabled << name;
    }
    return enabled;
}

std::vector<int> ListWindowTest::pictures(const FrmDiscussMain& form) {
    std::vector<int> numbers;
    for (int row = 0; row < form.ldiscuss->itemCount(); ++row)
        numbers.push_back(form.ldiscuss->smallIcon(row).toInt());
    return numbers;
}

// The point lies 8 pixels inside the label. At indent 1 with the cell at 0, the state image starts
// at 16, the icon at 32 and the label at 52; the sum is 16 * 3 + 12 = 60.
QPoint ListWindowTest::labelPoint(const FrmDiscussMain& form, int row) const {
    const ui::ListView& list = *form.ldiscuss;
    const QRect cell = list.visualRect(list.listModel()->index(row, 0));
    // indent, state image and icon are 16 pixels each (the icon 4 more); the label follows
    return QPoint(cell.left() + 16 * (list.indent(row) + 2) + 12, cell.center().y());
}

void ListWindowTest::clickRow(FrmDiscussMain& form, int row, Qt::KeyboardModifiers modifiers) {
    // Scrolling comes first because labelPoint reads the row's rectangle in its current place, and
    // a click outside the viewport would miss the row.
    form.ldiscuss->scrollTo(form.ldiscuss->listModel()->index(row, 0));
    QTest::mouseClick(form.ldiscuss->viewport(), Qt::LeftButton, modifiers, labelPoint(form, row));
}

void ListWindowTest::clickMark(FrmDiscussMain& form, int row) {
    ui::ListView& list = *form.ldiscuss;
    list.scrollTo(list.listModel()->index(row, 0));
    const QRect cell = list.visualRect(list.listModel()->index(row, 0));
    // The middle of the 16 pixel state image, which follows the indent: at indent 1 with the cell
    // at 0 that is 16 + 8 = 24.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 16 * list.indent(row) + 8, cell.center().y()));
}

void ListWindowTest::doubleClickRow(FrmDiscussMain& form, int row) {
    // The plain click scrolls the row into view and comes before the double click, as it does with
    // a real mouse.
    clickRow(form, row);
    QTest::mouseDClick(form.ldiscuss->viewport(), Qt::LeftButton, Qt::NoModifier, labelPoint(form, row));
}

// Does not scroll, so the row must already be in view.
void ListWindowTest::rightClickRow(FrmDiscussMain& form, int row) {
    QTest::mouseClick(form.ldiscuss->viewport(), Qt::RightButton, Qt::NoModifier, labelPoint(form, row));
}

}  // namespace vldiscussiongui::testing
