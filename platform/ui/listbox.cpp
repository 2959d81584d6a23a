/*
 * Condenses the selection model's signals into single Click events. While a ChangeScope is open,
 * noteChange only marks the change, and the outermost scope emits when it closes; with no scope
 * open it emits at once, and while m_quiet is set it does nothing. Selection setters and input
 * handlers work inside a scope, whereas adding, removing and clearing entries set m_quiet around
 * the model call. Texts and item data live in the ListBoxModel, reached by 0-based index.
 */
#include "ui/listbox.h"

#include "ui/controlerror.h"
#include "ui/listboxmodel.h"

#include <QMouseEvent>

#include <algorithm>

namespace ui {

// Collects the selection signals of one user action or call into one Click.
class ListBox::ChangeScope {
public:
    explicit ChangeScope(ListBox& list) : m_list(list) { ++m_list.m_changeDepth; }
    ~ChangeScope() {
        // The mark is reset before the signal goes out, so a click handler that changes the
        // selection opens a fresh scope and does not repeat this Click.
        if (--m_list.m_changeDepth == 0 && m_list.m_changed) {
            m_list.m_changed = false;
            Q_EMIT m_list.click();
        }
    }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    ListBox& m_list;
};

ListBox::ListBox(QWidget* parent) : ListBox(parent, MultiSelect::None) {}

ListBox::ListBox(QWidget* parent, MultiSelect multiSelect)
    : QListView(parent), m_model(new ListBoxModel(this)), m_multiSelect(multiSelect) {
    setModel(m_model);
    // Lets the view measure one entry instead of each, which matters for long lists.
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    switch (multiSelect) {
    case MultiSelect::None: setSelectionMode(SingleSelection); break;
    case MultiSelect::Simple: setSelectionMode(MultiSelection); break;
    case MultiSelect::Extended: setSelectionMode(ExtendedSelection); break;
    }
    // These connections must follow setModel, which creates the selection model they listen to.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { noteChange(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { noteChange(); });
}

// The copy starts empty: only the selection mode and the sort flag carry over.
ListBox* ListBox::clone(QWidget* parent) const {
    auto* list = new ListBox(parent, m_multiSelect);
    list->setSorted(m_sorted);
    return list;
}

void ListBox::noteChange() {
    // Tested before the scope, so a quiet edit leaves no mark in a scope that is open around it.
    if (m_quiet)
        return;
    if (m_changeDepth > 0)
        m_changed = true;
    else
        Q_EMIT click();
}

void ListBox::checkIndex(int index) const {
    if (index < 0 || index >= listCount())
        ControlError::raise(ControlError::InvalidPropertyIndex);
}

QModelIndex ListBox::modelIndex(int index) const { return m_model->index(index); }

int ListBox::addItem(const QString& text, int index) {
    // An index equal to the count is valid and appends, as does a negative one.
    if (index > listCount())
        ControlError::raise(ControlError::InvalidPropertyValue);
    if (m_sorted) {
        // A sorted list ignores the index passed in. The scan stops at the first greater text, so
        // equal texts keep their order of arrival: adding "b" to "A", "B", "c" returns 2. It
        // relies on the entries already being in order, and setSorted does not reorder them.
        index = 0;
        while (index < listCount() && m_model->text(index).compare(text, Qt::CaseInsensitive) <= 0)
            ++index;
    } else if (index < 0) {
        index = listCount();
    }
    m_quiet = true;
    m_model->insert(index, text);
    m_quiet = false;
    m_newIndex = index;
    return index;
}

void ListBox::addItems(const QStringList& texts) {
    if (m_sorted) {
        // Each text needs its own place, so they go in singly, and NewIndex ends up as the
        // position of the last one.
        for (const QString& t : texts)
            addItem(t);
        return;
    }
    m_quiet = true;
    m_model->append(texts);
    m_quiet = false;
    m_newIndex = listCount() - 1;
}

void ListBox::removeItem(int index) {
    checkIndex(index);
    // Removing the current entry makes the view choose another, and the signals from that must not
    // run a Click.
    m_quiet = true;
    m_model->remove(index);
    m_quiet = false;
}

void ListBox::clear() {
    m_quiet = true;
    m_model->clear();
    m_quiet = false;
    m_newIndex = -1;
}

int ListBox::listCount() const { return m_model->count(); }

QString ListBox::list(int index) const {
    checkIndex(index);
    return m_model->text(index);
}

void ListBox::setList(int index, const QString& text) {
    checkIndex(index);
    m_model->setText(index, text);
}

qint32 ListBox::itemData(int index) const {
    checkIndex(index);
    return m_model->itemData(index);
}

void ListBox::setItemData(int index, qint32 data) {
    checkIndex(index);
    m_model->setItemData(index, data);
}

int ListBox::listIndex() const {
    const QModelIndex current = currentIndex();
    // Being current is not enough here: setSelected can clear the selection and leave the current
    // entry in place, which must then be reported as -1.
    if (m_multiSelect == MultiSelect::None)
        return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
    return current.isValid() ? current.row() : -1;
}

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= listCount())
        ControlError::raise(ControlError::InvalidPropertyValue);
    // One call can change both the selection and the current entry; the scope merges the two
    // signals into one Click. Setting the entry that is already current and selected runs none.
    ChangeScope scope(*this);
    if (index < 0) {
        if (m_multiSelect == MultiSelect::None)
            selectionModel()->clearSelection();
        // Clearing the selection does not reset the current entry, so that is done separately.
        // With multiple selection only the focus goes, and the selected entries stay.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // With multiple selection this moves just the focus and leaves the selected entries alone.
    const auto command = m_multiSelect == MultiSelect::None ? QItemSelectionModel::ClearAndSelect
                                                              : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(modelIndex(index), command);
    scrollTo(modelIndex(index));
}

bool ListBox::isSelected(int index) const {
    checkIndex(index);
    return selectionModel()->isSelected(modelIndex(index));
}

void ListBox::setSelected(int index, bool selected) {
    checkIndex(index);
    ChangeScope scope(*this);
    if (m_multiSelect == MultiSelect::None) {
        // The selection is cleared only if this very entry holds it; otherwise deselecting entry 2
        // would also drop a selected entry 5.
        if (selected)
            selectionModel()->setCurrentIndex(modelIndex(index), QItemSelectionModel::ClearAndSelect);
        else if (isSelected(index))
            selectionModel()->clearSelection();
        return;
    }
    selectionModel()->select(modelIndex(index), selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int ListBox::selCount() const { return int(selectionModel()->selectedRows().size()); }

std::vector<int> ListBox::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.push_back(i.row());
    // The selection model promises no order for its rows, and callers are told they ascend.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ListBox::topIndex() const {
    // Probes a point just inside the viewport's top left corner; if no entry lies there, the
    // result is 0, or -1 for an empty list.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : (listCount() > 0 ? 0 : -1);
}

void ListBox::setTopIndex(int index) {
    checkIndex(index);
    scrollTo(modelIndex(index), PositionAtTop);
}

QString ListBox::text() const {
    // With multiple selection this is the entry with the focus, whether or not it is selected.
    const int i = listIndex();
    return i >= 0 ? m_model->text(i) : QString();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    // Pressing an entry that is already current and selected may signal nothing, so the mark is
    // set by hand; signals from the base class then join the same Click.
    ChangeScope scope(*this);
    if (indexAt(event->position().toPoint()).isValid())
        m_changed = true;  // a click on an entry always counts
    QListView::mousePressEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    ChangeScope scope(*this);
    QListView::mouseReleaseEvent(event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
    ChangeScope scope(*this);
    QListView::mouseMoveEvent(event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    {
        // The inner block closes the scope first, so a Click caused by the double click arrives
        // before DblClick.
        ChangeScope scope(*this);
        QListView::mouseDoubleClickEvent(event);
    }
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT dblClick();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    // An arrow key can move the current entry and the selection together, which must count as one
    // Click.
    ChangeScope scope(*this);
    QListView::keyPressEvent(event);
}

}  // namespace ui
