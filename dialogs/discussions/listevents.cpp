/*
 * Turns the raw events of the list into changes of the current row, expanded or collapsed threads,
 * sorting and commands. The constructor connects the signals, and most handlers run inside
 * reportFailure with the name of their event. The form owns the rows, the command states and the
 * commands, and this object reaches them through its reference to the form. A double click takes
 * two steps: the event filter notes its button and place, and dblClick then uses them.
 */
#include "listevents.h"

#include "commandstates.h"
#include "discussionrows.h"
#include "errorbox.h"
#include "frmdiscussmain.h"
#include "listcommands.h"

#include "ui/commandbutton.h"
#include "ui/controlevents.h"
#include "ui/keys.h"
#include "ui/listview.h"
#include "ui/menu.h"

#include <QMouseEvent>

#include <utility>

namespace vldiscussiongui {

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

QString place(const char* procedure) { return QStringLiteral("frmDiscussMain - ") + QLatin1String(procedure); }

// The sort column a header text stands for; -1 for any other text.
int sortKeyOf(const QString& header) {
    if (header == u"Subject")
        return 0;
    if (header == u"From")
        return 1;
    if (header == u"Sent")
        return 2;
    return -1;
}

// Only these keys can move the focus row; after any other key the current row is left alone.
bool movesFocusRow(int keyCode) {
    switch (keyCode) {
    case ui::Keys::Up:
    case ui::Keys::Down:
    case ui::Keys::Home:
    case ui::Keys::End:
    case ui::Keys::PageUp:
    case ui::Keys::PageDown: return true;
    default: return false;
    }
}

}  // namespace

ListEvents::ListEvents(FrmDiscussMain& form) : QObject(&form), m_form(form) {
    ui::ListView* list = form.ldiscuss;
    // No failure leaves an event handler: each is reported with the place of its event.
    connect(list, &ui::ListView::itemClick, this, [this](int row) { itemClick(row); });
    connect(list, &ui::ListView::click, this, [this] { m_form.listClick(); });
    connect(list, &ui::ListView::dblClick, this, [this] { reportFailure(place("tlDiscuss_DblClick"), [&] { dblClick(); }); });
    connect(list, &ui::ListView::columnClick, this,
            [this](int column) { reportFailure(place("tlDiscuss_ColumnClick"), [&] { columnClick(column); }); });
    ui::ControlEvents* events = ui::ControlEvents::of(list);
    connect(events, &ui::ControlEvents::mouseDown, this, [this](int button, int, double x, double y) {
        reportFailure(place("tlDiscuss_MouseDown"), [&] { mouseDown(button, x, y); });
    });
    connect(events, &ui::ControlEvents::mouseUp, this, [this] { mouseUp(); });
    connect(events, &ui::ControlEvents::keyUp, this,
            [this](int keyCode, int) { reportFailure(place("tlDiscuss_KeyUp"), [&] { keyUp(keyCode); }); });
    connect(events, &ui::ControlEvents::lostFocus, this, &ListEvents::lostFocus);
    // Mouse events of the list arrive at its viewport, so the filter has to sit there to see the
    // double clicks.
    list->viewport()->installEventFilter(this);
}

bool ListEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_dblClickButton = mouse->button();
        // Changes the place from viewport to list coordinates, which the hit test in dblClick
        // expects. If the viewport begins 20 pixels below the top of the list, y 5 becomes 25.
        m_dblClickAt = static_cast<QWidget*>(watched)->mapTo(m_form.ldiscuss, mouse->position().toPoint());
    }
    // The event is only noted, not consumed, so the list still handles it and can send dblClick.
    return QObject::eventFilter(watched, event);
}

void ListEvents::itemClick(int row) { m_form.rows().setCurrentRow(row); }

void ListEvents::mouseUp() {
    reportFailure(place("tlDiscuss_MouseUp"), [&] {
        if (!m_form.rows().selectedRows().empty())
            m_form.listClick();
    });
}

void ListEvents::mouseDown(int button, double x, double y) {
    if (button == kRightButton) {
        if (m_form.states().validItem()) {
            // Done before the menu opens, so that it appears with the states of the current row.
            m_form.states().setFormButtons();
            // The entries run their commands inside the menu's own loop.
            m_form.runCommand("tlDiscuss_MouseDown", [&] { m_form.popupMenu(*m_form.mnuRightClick); });
        }
        return;
    }
    if (button != kLeftButton)
        return;
    // The mouse position from ControlEvents is in twips, unlike the noted place of a double click,
    // so another hit test is used here.
    const ui::ListView::HitTestInfo hit = m_form.ldiscuss->hitTestTwips(x, y);
    if (hit.row >= 0 && hit.flags == ui::ListView::HitOnItemStateIcon)
        toggle(hit.row, m_form.rows().threadMark(hit.row) == DiscussionRows::kCollapsed);
}

// Taking the button also resets it, so one noted double click is used at most once and the next
// signal needs a new note.
void ListEvents::dblClick() {
    // Only a double click of the left button, on the row it is on.
    if (std::exchange(m_dblClickButton, Qt::NoButton) != Qt::LeftButton)
        return;
    const ui::ListView::HitTestInfo hit = m_form.ldiscuss->hitTest(m_dblClickAt);
    // A row whose mark is neither collapsed nor expanded is expanded here, while a click on the
    // mark in mouseDown expands only a collapsed row.
    if (hit.row >= 0 && (hit.flags & (ui::ListView::HitOnItemIcon | ui::ListView::HitOnItemLabel)))
        toggle(hit.row, m_form.rows().threadMark(hit.row) != DiscussionRows::kExpanded);
}

void ListEvents::toggle(int row, bool expand) {
    DiscussionRows& rows = m_form.rows();
    if (expand)
        rows.displayResponses(row, rows.item(row));
    else
        rows.removeChildItems(row, m_form.ldiscuss->indent(row));
}

void ListEvents::columnClick(int column) {
    DiscussionRows& rows = m_form.rows();
    ui::ListView& list = *m_form.ldiscuss;
    // Rows vanish during the loop, so the current count is checked as well. With two responses
    // shown under the first of three threads the count is 5; after the first pass 3 rows are left
    // and the loop ends at 3.
    const int count = rows.rowCount();
    for (int i = 0; i < count && i < rows.rowCount(); ++i)
        rows.removeChildItems(i, 0);
    list.setSorted(true);
    // A header with another text keeps the old sort key, but the order below is still reversed.
    if (const int key = sortKeyOf(list.columnText(column)); key >= 0)
        list.setSortKey(key);
    // The order flips at each column click, even when the column changes: after order 0 by
    // Subject, a click on From sorts in order 1.
    list.setSortOrder(list.sortOrder() == 0 ? 1 : 0);
    // Sorting is switched off again so that responses inserted later stay under their parents.
    list.setSorted(false);
}

bool ListEvents::keyDown(int keyCode) {
    if (keyCode != ui::Keys::Return)
        return false;
    reportFailure(place("tlDiscuss_KeyDown"), [&] {
        if (m_form.cmdProperties->isEnabled())
            m_form.runCommand("cmdProperities_Click", [&] { m_form.commands().properties(); });
    });
    // Enter counts as handled even when the properties command is disabled.
    return true;
}

void ListEvents::keyUp(int keyCode) {
    if (!movesFocusRow(keyCode))
        return;
    // By the time the key is released the list has moved its selection, so the new row can be read
    // here.
    m_form.rows().setCurrentRow(m_form.ldiscuss->selectedItem());
    m_form.listClick();
}

// With a current row the commands stay enabled, since the focus may just be moving to one of their
// buttons.
void ListEvents::lostFocus() {
    reportFailure(place("tlDiscuss_LostFocus"), [&] {
        if (m_form.rows().currentRow() == -1)
            m_form.disableRowCommands();
    });
}

}  // namespace vldiscussiongui
