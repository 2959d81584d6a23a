/*
 * Puts an interface based on row numbers, twips and error numbers on top of a QTreeView. Texts,
 * tags, icons and column widths live in the model, focus and selection in Qt's selection model,
 * and on-screen column widths in the header. Most setters check their row or column, change the
 * model's row in place and then announce it with rowChanged(). Label editing runs from edit()
 * through the delegate back to commitLabel(), with a signal at either end that can cancel it.
 * Sorting is kept as three settings here and carried out by the model through resort().
 */
#include "ui/listview.h"

#include "ui/controlerror.h"
#include "ui/imagelist.h"
#include "ui/listviewdelegate_p.h"
#include "ui/listviewmodel.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace ui {

// The delegate is built from *m_model, so m_model must stay declared before m_delegate. The
// delegate hands an edited text to commitLabel() instead of leaving the row to be changed unasked.
ListView::ListView(QWidget* parent)
    : QTreeView(parent),
      m_model(new ListViewModel(this)),
      m_delegate(new ListViewDelegate(
          *m_model, [this](const QModelIndex& index, const QString& text) { commitLabel(index.row(), text); }, this)) {
    setModel(m_model);
    setItemDelegate(m_delegate);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setIconSize(QSize(16, 16));
    setTextElideMode(Qt::ElideRight);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on a header is only passed on as columnClick; sorting by that column is left to the
    // receiver.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { Q_EMIT columnClick(column); });
    // Called for its effect on the edit triggers, which would otherwise remain Qt's defaults and
    // not match m_labelEdit.
    setLabelEdit(LabelEdit::Automatic);
}

ListView::~ListView() = default;

// Callers use the row to index the model right after this check, so they rely on raise() not
// returning.
void ListView::checkRow(int row) const {
    if (row < 0 || row >= m_model->rows())
        ControlError::raise(ControlError::IndexOutOfBounds);
}

int ListView::addColumn(const QString& text, double widthTwips, int alignment, const QString& tag) {
    const int c = m_model->addColumn(ListViewModel::Column{text, tag, widthTwips, alignment});
    // The model keeps the width in twips and the header in pixels, so the section has to be sized
    // separately, once the column exists.
    header()->resizeSection(c, Twips::toPixelsX(widthTwips));
    return c;
}

int ListView::columnCount() const { return m_model->columns(); }

QString ListView::columnText(int column) const {
    if (column < 0 || column >= columnCount())
        ControlError::raise(ControlError::IndexOutOfBounds);
    return m_model->column(column).text;
}

void ListView::setColumnText(int column, const QString& text) {
    if (column < 0 || column >= columnCount())
        ControlError::raise(ControlError::IndexOutOfBounds);
    // The column is copied, changed in one field and handed back whole, so that tag, width and
    // alignment survive.
    ListViewModel::Column c = m_model->column(column);
    c.text = text;
    m_model->setColumn(column, c);
}

QString ListView::columnTag(int column) const {
    if (column < 0 || column >= columnCount())
        ControlError::raise(ControlError::IndexOutOfBounds);
    return m_model->column(column).tag;
}

void ListView::setColumnTag(int column, const QString& tag) {
    if (column < 0 || column >= columnCount())
        ControlError::raise(ControlError::IndexOutOfBounds);
    ListViewModel::Column c = m_model->column(column);
    c.tag = tag;
    m_model->setColumn(column, c);
}

double ListView::columnWidth(int column) const {
    if (column < 0 || column >= columnCount())
        ControlError::raise(ControlError::IndexOutOfBounds);
    const double stored = m_model->column(column).widthTwips;
    // The stored width is returned as long as the header still shows it, since whole pixels lose
    // precision: at 15 twips a pixel, 1450 would come back as 1440 or 1455. Once the user has
    // dragged the section to another size, the header's width counts.
    return Twips::toPixelsX(stored) == header()->sectionSize(column) ? stored
                                                                     : Twips::fromPixelsX(header()->sectionSize(column));
}

void ListView::setColumnWidth(int column, double widthTwips) {
    if (column < 0 || column >= columnCount())
        ControlError::raise(ControlError::IndexOutOfBounds);
    ListViewModel::Column c = m_model->column(column);
    c.widthTwips = widthTwips;
    m_model->setColumn(column, c);
    // Both widths must change together. With only the stored one changed, columnWidth() would find
    // the header differing and report the old size.
    header()->resizeSection(column, Twips::toPixelsX(widthTwips));
}

void ListView::clearColumns() { m_model->clearColumns(); }

void ListView::setSmallIcons(ImageList* images) {
    m_model->setSmallIcons(images);
    // Without an image list the icon size stays as it was.
    if (images)
        setIconSize(images->imageSize());
}

void ListView::setIcons(ImageList* images) { m_model->setIcons(images); }

void ListView::setStateImages(ImageList* images) {
    m_model->setStateImages(images);
    viewport()->update();
}

// Returns the row where the item really went, which in a sorted list need not be the index asked
// for. Callers should use the result for any further calls on the new row.
int ListView::addItem(const QString& key, const QString& text, const QVariant& smallIcon, int index,
                      const QVariant& icon) {
    // Checked before the sorted case, so too large an index is an error even where sorting would
    // ignore it. Negative values pass and mean the end of the list.
    if (index > m_model->rows())
        ControlError::raise(ControlError::IndexOutOfBounds);
    if (m_sorted)
        index = m_model->sortedPosition(m_sortKey == 0 ? text : QString(), m_sortKey, m_sortOrder == 1);
    else if (index < 0)
        index = m_model->rows();
    ListViewModel::Row row;
    row.key = key;
    row.text = text;
    row.smallIcon = smallIcon;
    row.icon = icon;
    m_model->insertRow(index, std::move(row));
    return index;
}

void ListView::removeItem(int row) {
    checkRow(row);
    m_model->removeRow(row);
}

void ListView::clear() { m_model->clearRows(); }

int ListView::itemCount() const { return m_model->rows(); }

int ListView::findKey(const QString& key) const { return m_model->findKey(key); }

QString ListView::itemKey(int row) const {
    checkRow(row);
    return m_model->row(row).key;
}

QString ListView::itemText(int row) const {
    checkRow(row);
    return m_model->row(row).text;
}

void ListView::setItemText(int row, const QString& text) {
    checkRow(row);
    // mutableRow() gives access to the row itself, so the model cannot notice the assignment;
    // rowChanged() has to follow for the views to hear of it.
    m_model->mutableRow(row).text = text;
    m_model->rowChanged(row);
}

QString ListView::itemTag(int row) const {
    checkRow(row);
    return m_model->row(row).tag;
}

void ListView::setItemTag(int row, const QString& tag) {
    checkRow(row);
    m_model->mutableRow(row).tag = tag;
}

QString ListView::subItem(int row, int subItem) const {
    checkRow(row);
    // Sub-item n is column n, and column 0 is the item's own text. Three columns allow 1 and 2;
    // with one column or none, every number is an error.
    if (subItem < 1 || subItem >= std::max(1, columnCount()))
        ControlError::raise(ControlError::InvalidPropertyIndex);
    const QStringList& items = m_model->row(row).subItems;
    // The list grows only when a sub-item is set, so it may be shorter than the columns. What was
    // never set reads as empty.
    return subItem - 1 < items.size() ? items[subItem - 1] : QString();
}

void ListView::setSubItem(int row, int subItem, const QString& text) {
    checkRow(row);
    if (subItem < 1 || subItem >= std::max(1, columnCount()))
        ControlError::raise(ControlError::InvalidPropertyIndex);
    QStringList& items = m_model->mutableRow(row).subItems;
    // Fills the gap with empty texts: setting sub-item 3 on a row without any grows the list to 3
    // and writes entry 2.
    while (items.size() < subItem)
        items << QString();
    items[subItem - 1] = text;
    m_model->rowChanged(row);
}

QString ListView::subItemTag(int row, int subItem) const {
    checkRow(row);
    if (subItem < 1 || subItem >= std::max(1, columnCount()))
        ControlError::raise(ControlError::InvalidPropertyIndex);
    const QStringList& tags = m_model->row(row).subItemTags;
    return subItem - 1 < tags.size() ? tags[subItem - 1] : QString();
}

void ListView::setSubItemTag(int row, int subItem, const QString& tag) {
    checkRow(row);
    if (subItem < 1 || subItem >= std::max(1, columnCount()))
        ControlError::raise(ControlError::InvalidPropertyIndex);
    // Tags have a list of their own, padded in the same way, so its length can differ from that of
    // the texts.
    QStringList& tags = m_model->mutableRow(row).subItemTags;
    while (tags.size() < subItem)
        tags << QString();
    tags[subItem - 1] = tag;
}

QVariant ListView::smallIcon(int row) const {
    checkRow(row);
    return m_model->row(row).smallIcon;
}

void ListView::setSmallIcon(int row, const QVariant& indexOrKey) {
    checkRow(row);
    m_model->mutableRow(row).smallIcon = indexOrKey;
    m_model->rowChanged(row);
}

QVariant ListView::itemIcon(int row) const {
    checkRow(row);
    return m_model->row(row).icon;
}

void ListView::setItemIcon(int row, const QVariant& indexOrKey) {
    checkRow(row);
    m_model->mutableRow(row).icon = indexOrKey;
}

int ListView::stateImage(int row) const {
    checkRow(row);
    return m_model->row(row).stateImage;
}

void ListView::setStateImage(int row, int image) {
    checkRow(row);
    if (image < 0 || image > 15)
        ControlError::raise(ControlError::InvalidPropertyValue);
    m_model->mutableRow(row).stateImage = image;
    m_model->rowChanged(row);
}

int ListView::indent(int row) const {
    checkRow(row);
    return m_model->row(row).indent;
}

void ListView::setIndent(int row, int indent) {
    checkRow(row);
    // A negative indent becomes 0 and is not an error, unlike an image number out of range above.
    m_model->mutableRow(row).indent = std::max(0, indent);
    m_model->rowChanged(row);
}

bool ListView::isMultiSelect() const { return selectionMode() == ExtendedSelection; }

void ListView::setMultiSelect(bool multiSelect) { setSelectionMode(multiSelect ? ExtendedSelection : SingleSelection); }

// Reports the row with the focus, which in multiple selection need not be a selected row.
int ListView::selectedItem() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListView::setSelectedItem(int row) {
    if (row < 0) {
        // Clears the focus only; the selection model keeps its selected rows.
        selectionModel()->clearCurrentIndex();
        return;
    }
    checkRow(row);
    // Moves the focus and replaces the whole selection with this one row, in all its columns.
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListView::isSelected(int row) const {
    checkRow(row);
    return selectionModel()->isRowSelected(row, QModelIndex());
}

void ListView::setSelected(int row, bool selected) {
    checkRow(row);
    // The selection model knows nothing of the view's single selection mode and would add a second
    // row. Going through setSelectedItem() keeps it at one.
    if (!isMultiSelect() && selected) {
        setSelectedItem(row);
        return;
    }
    // Changes the selection but leaves the focus where it is.
    selectionModel()->select(m_model->index(row, 0), (selected ? QItemSelectionModel::Select
                                                               : QItemSelectionModel::Deselect) |
                                                         QItemSelectionModel::Rows);
}

std::vector<int> ListView::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.push_back(i.row());
    // The selection model promises no order, so the rows are sorted to come out ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListView::selectAllRows() {
    if (isMultiSelect())
        selectAll();
}

void ListView::setSorted(bool sorted) {
    m_sorted = sorted;
    resort();
}

void ListView::setSortKey(int column) {
    if (column < 0)
        ControlError::raise(ControlError::InvalidPropertyValue);
    m_sortKey = column;
    resort();
}

void ListView::setSortOrder(int order) {
    if (order != 0 && order != 1)
        ControlError::raise(ControlError::InvalidPropertyValue);
    m_sortOrder = order;
    resort();
}

// Does nothing while sorting is off: key and order are then only stored and take effect when
// setSorted(true) is called.
void ListView::resort() {
    if (m_sorted)
        m_model->sortBy(m_sortKey, m_sortOrder == 1);
}

void ListView::setLabelEdit(LabelEdit mode) {
    m_labelEdit = mode;
    // In manual mode no user action opens the editor, which leaves startLabelEdit() as the way in.
    setEditTriggers(mode == LabelEdit::Automatic ? (SelectedClicked | EditKeyPressed) : NoEditTriggers);
}

void ListView::startLabelEdit(int row) {
    checkRow(row);
    const QModelIndex index = m_model->index(row, 0);
    setCurrentIndex(index);
    // AllEditTriggers marks a request from code. It passes the trigger check in edit(), so this
    // works in manual mode too, but beforeLabelEdit can still cancel it.
    edit(index, AllEditTriggers, nullptr);
}

// Qt calls this for many events that do not lead to editing. The checks therefore come first, so
// that beforeLabelEdit is sent only when an editor is about to open.
bool ListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid() || index.column() != 0 || trigger == NoEditTriggers)
        return QTreeView::edit(index, trigger, event);
    if (trigger != AllEditTriggers && !(editTriggers() & trigger))
        return false;
    // An open editor must not cause a second beforeLabelEdit.
    if (state() == EditingState)
        return false;
    bool cancel = false;
    Q_EMIT beforeLabelEdit(index.row(), cancel);
    if (cancel)
        return false;
    // The trigger has been checked above, so AllEditTriggers tells Qt to open the editor without
    // testing it again.
    return QTreeView::edit(index, AllEditTriggers, event);
}

void ListView::commitLabel(int row, const QString& text) {
    // Called by the delegate and not by the user's code, so a row that no longer exists is ignored
    // instead of raising an error.
    if (row < 0 || row >= m_model->rows())
        return;
    QString newText = text;
    bool cancel = false;
    // The handler gets newText by reference and may replace it; what it leaves there is stored. If
    // it cancels, the row keeps its old text.
    Q_EMIT afterLabelEdit(row, newText, cancel);
    if (cancel)
        return;
    m_model->mutableRow(row).text = newText;
    m_model->rowChanged(row);
}

ListView::HitTestInfo ListView::hitTest(const QPoint& position) const {
    HitTestInfo info;
    // The position counts from the control's corner, header included, while indexAt() wants
    // viewport coordinates. A point on the header falls outside the viewport and gives HitNowhere
    // with row -1.
    const QPoint p = viewport()->mapFrom(this, position);
    if (!viewport()->rect().contains(p))
        return info;
    const QModelIndex index = indexAt(p);
    if (!index.isValid())
        return info;
    info.row = index.row();
    info.column = index.column();
    // Only the first column has a state image and an icon, so a hit anywhere in another cell
    // counts as its label.
    if (index.column() > 0) {
        info.flags = HitOnItemLabel;
        return info;
    }
    const ListRowParts parts = m_delegate->partsOf(visualRect(index), index);
    if (parts.state.contains(p))
        info.flags = HitOnItemStateIcon;
    else if (parts.icon.contains(p))
        info.flags = HitOnItemIcon;
    else if (parts.label.contains(p))
        info.flags = HitOnItemLabel;
    // A point in the first column but on none of the three parts keeps HitNowhere, although row
    // and column are filled in. Callers have to look at flags, not just at row.
    return info;
}

ListView::HitTestInfo ListView::hitTestTwips(double x, double y) const {
    return hitTest(QPoint(Twips::toPixelsX(x), Twips::toPixelsY(y)));
}

void ListView::ensureVisible(int row) {
    // A row out of range is ignored here and raises no error.
    if (row < 0 || row >= m_model->rows())
        return;
    scrollTo(m_model->index(row, 0), EnsureVisible);
}

void ListView::mousePressEvent(QMouseEvent* event) {
    QTreeView::mousePressEvent(event);
    // Mouse events of a scroll area arrive in viewport coordinates, so no mapping is needed as in
    // hitTest().
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton)
        Q_EMIT itemClick(index.row());
    // A left press on the empty area below the rows sends click without itemClick.
    if (event->button() == Qt::LeftButton)
        Q_EMIT click();
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    // Sent for any button and also beside the rows, so a receiver that needs a row must check for
    // one.
    Q_EMIT dblClick();
}

}  // namespace ui
