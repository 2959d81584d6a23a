// The trace list's rows opened and closed: by the state image, by a double click on a row's
// icon or text, and by the arrow keys and Backspace.

#include "frmwizard.h"

#include "wizardstate.h"

#include "ui/listview.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>

namespace msprojectwiz {
namespace {

constexpr int kLeftButton = 1;
// The key codes are the Windows virtual-key codes of Backspace, Left and Right.
constexpr int kKeyBack = 8;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
// These state images are also the only record the handlers use of whether a row is open: they read
// the image back from the list to decide what a click or key does.
constexpr int kNoChildren = 0;
constexpr int kCollapsed = 1;
constexpr int kExpanded = 2;

// The list scrolls to the row once the pending events have run.
void postEnsureVisible(ui::ListView* list, int row) {
    // Rows may come or go before the timer fires, so the range is checked then and not at the
    // call. Callers may also pass a row just past the end, which is ignored.
    QTimer::singleShot(0, list, [list = QPointer<ui::ListView>(list), row] {
        if (list && row >= 0 && row < list->itemCount())
            list->ensureVisible(row);
    });
}

}  // namespace

// While the tree is being built this adds one new child with the given text. Afterwards the text
// is unused, and the children that RemoveChildItems folded away in m_traceRows are shown again.
// Either way a row must get the same position in the list and in the table, since later calls use
// one number for both.
void frmWizard::AddChildItems(int32_t parentItem, int32_t parentIndent, const QString& text) {
    setBusyPointer(true);
    m_lTrace->setStateImage(parentItem, kExpanded);
    m_lTrace->setIndent(parentItem, parentIndent);
    int32_t shownBelow = 1;
    if (!wizardState().traceTreeBuilt) {
        const int32_t position = m_traceRows.addChildItem(parentItem, text);
        m_lTrace->addItem(m_traceRows.keyAt(position), text, QVariant(), position);
        m_lTrace->setStateImage(position, kNoChildren);
        m_lTrace->setIndent(position, parentIndent + 1);
    } else {
        const int32_t shown = m_traceRows.reinsertChildren(parentItem);
        m_lTrace->setRedraw(false);  // laid out once for all the rows shown again
        for (int32_t position = parentItem + 1; position <= parentItem + shown; ++position) {
            const TraceRow& row = m_traceRows.rowAt(position);
            m_lTrace->addItem(row.Key, row.Text, rowImage(row), position);
            // A child with children of its own comes back closed, even if it was open when its
            // parent was closed.
            m_lTrace->setStateImage(position, row.ChildCount > 0 ? kCollapsed : kNoChildren);
            m_lTrace->setIndent(position, parentIndent + 1);
        }
        m_lTrace->setRedraw(true);
        // One more than the children shown, to bring the row after them into view as well: parent
        // 4 with 3 children fills rows 5 to 7, and row 8 is scrolled to if there is one.
        shownBelow = shown + 1;
    }
    processEvents();
    postEnsureVisible(m_lTrace, parentItem + shownBelow);
    // The parent comes last, so that it ends up in view when its children do not all fit.
    postEnsureVisible(m_lTrace, parentItem);
    setBusyPointer(false);
}

void frmWizard::RemoveChildItems(int32_t parentItem, int32_t parentIndent) {
    setBusyPointer(true);
    // Asked anew for each removal, since the next row moves up to the same place. Deeper rows go
    // too: below a parent of indent 1, rows of indent 2, 3, 2 and 1 lose the first three.
    const auto childBelow = [&] {
        return parentItem + 1 < m_lTrace->itemCount() && m_lTrace->indent(parentItem + 1) > parentIndent;
    };
    // A row with nothing below it keeps its state image, so a row without children is not marked
    // as closed.
    if (childBelow()) {
        m_lTrace->setStateImage(parentItem, kCollapsed);
        m_lTrace->setIndent(parentItem, parentIndent);
    }
    while (childBelow())
        m_lTrace->removeItem(parentItem + 1);
    m_traceRows.collapse(parentItem);
    processEvents();
    Form_Resize();
    setBusyPointer(false);
}

void frmWizard::lTrace_MouseDown(int button, double x, double y) {
    // The double click comes without a position; lTrace_DblClick tests the place of this last
    // press instead.
    m_traceLastPress = QPointF(x, y);
    m_traceLeftDown = button == kLeftButton;
    if (button != kLeftButton)
        return;
    const ui::ListView::HitTestInfo hit = m_lTrace->hitTestTwips(x, y);
    if (hit.row < 0 || hit.flags != ui::ListView::HitOnItemStateIcon)
        return;
    const int32_t indent = m_lTrace->indent(hit.row);
    if (m_lTrace->stateImage(hit.row) == kCollapsed)
        AddChildItems(hit.row, indent, QString());
    else
        RemoveChildItems(hit.row, indent);
}

void frmWizard::lTrace_DblClick() {
    if (!m_traceLeftDown)
        return;
    const ui::ListView::HitTestInfo hit = m_lTrace->hitTestTwips(m_traceLastPress.x(), m_traceLastPress.y());
    if (hit.row < 0 || !(hit.flags & (ui::ListView::HitOnItemIcon | ui::ListView::HitOnItemLabel)))
        return;
    const int32_t indent = m_lTrace->indent(hit.row);
    if (m_lTrace->stateImage(hit.row) == kCollapsed) {
        AddChildItems(hit.row, indent, QString());
    } else {
        RemoveChildItems(hit.row, indent);
        lTrace_Collapse();
    }
}

// The current row counts only while it is also selected; otherwise the keys do nothing.
int32_t frmWizard::focusedTraceRow() const {
    const int row = m_lTrace->currentIndex().row();
    return row >= 0 && m_lTrace->isSelected(row) ? row : -1;
}

void frmWizard::focusTraceRow(int32_t row) {
    m_lTrace->selectionModel()->setCurrentIndex(m_lTrace->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void frmWizard::lTrace_KeyDown(int keyCode) {
    const int32_t row = focusedTraceRow();
    if (row < 0)
        return;
    const int state = m_lTrace->stateImage(row);
    const int32_t indent = m_lTrace->indent(row);
    if (keyCode == kKeyRight && state == kCollapsed) {
        AddChildItems(row, indent, QString());
    } else if (keyCode == kKeyRight && state == kExpanded) {
        if (row + 1 < m_lTrace->itemCount() && m_lTrace->indent(row + 1) > indent)
            focusTraceRow(row + 1);
    } else if (keyCode == kKeyLeft && state == kExpanded) {
        RemoveChildItems(row, indent);
    } else if (keyCode == kKeyLeft || keyCode == kKeyBack) {
        // Left on a row that is not open, or Backspace on any row, goes to the nearest row above
        // with a smaller indent. With indents 0, 1, 2, 2 the last row passes its sibling and stops
        // at row 1; the top row finds none and stays.
        for (int32_t parent = row - 1; parent >= 0; --parent)
            if (m_lTrace->indent(parent) < indent) {
                focusTraceRow(parent);
                m_lTrace->ensureVisible(parent);
                break;
            }
    }
}

}  // namespace msprojectwiz
