/*
 * Shows a model of cell texts in a table view and lays a second table view over its top to keep
 * the fixed rows in sight. Both views share one model and one delegate. Moves of the current cell
 * pass through FlexGridSelection, which asks mayBecomeCurrent first. An edit runs from edit, which
 * emits startEdit, through the delegate's call of commitEdit, which emits validateEdit and stores
 * the text, to closeEditor, which emits afterEdit. Merged cells are worked out in updateSpans, and
 * syncHeadings then copies rows, widths and spans to the second view.
 */
#include "ui/flexgrid.h"

#include "ui/controlerror.h"
#include "ui/flexgriddelegate_p.h"
#include "ui/flexgridmodel_p.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace ui {

// Asks the grid before the current cell moves, so that a move can be refused.
class FlexGridSelection final : public QItemSelectionModel {
public:
    FlexGridSelection(FlexGridModel* model, FlexGrid& grid) : QItemSelectionModel(model, &grid), m_grid(grid) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
        // Setting the cell that is already current is no move, so the grid isn't asked and
        // beforeRowColChange is not emitted.
        if (index != currentIndex() && !m_grid.mayBecomeCurrent(index))
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    FlexGrid& m_grid;
};

// The initialisers rely on m_model being declared before m_delegate, since the delegate is given
// *m_model. Until m_headings is made further down it is null, which the methods Qt can call in
// between check for.
FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent),
      m_model(new FlexGridModel(this)),
      m_delegate(new FlexGridDelegate(
          *m_model, *this, [this](const QModelIndex& index, const QString& text) { commitEdit(index, text); }, this)) {
    setModel(m_model);
    // setModel installs a selection model of its own, so this one has to come after it, and the
    // connection to currentChanged below after both.
    setSelectionModel(new FlexGridSelection(m_model, *this));
    setItemDelegate(m_delegate);
    setSelectionMode(NoSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                viewport()->update();
                Q_EMIT afterRowColChange(previous.isValid() ? previous.row() : -1, previous.isValid() ? previous.column() : -1,
                                         current.isValid() ? current.row() : -1, current.isValid() ? current.column() : -1);
            });
    // A child of the grid, not of its viewport: scrolling the viewport's contents would carry its
    // children along.
    m_headings = new QTableView(this);
    m_headings->setModel(m_model);
    m_headings->setItemDelegate(m_delegate);
    m_headings->setFocusPolicy(Qt::NoFocus);
    m_headings->setEditTriggers(NoEditTriggers);
    m_headings->setSelectionMode(NoSelection);
    m_headings->setWordWrap(false);
    m_headings->setFrameShape(QFrame::NoFrame);
    m_headings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_headings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_headings->horizontalHeader()->hide();
    m_headings->verticalHeader()->hide();
    m_headings->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_headings->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The headings scroll by the rows' pixel offset; their range follows their columns later than
    // the rows' does, so the offset is applied again then.
    m_headings->setHorizontalScrollMode(ScrollPerPixel);
    connect(m_headings->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FlexGrid::alignHeadings);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_headings,
            [this](int col, int, int size) { m_headings->setColumnWidth(col, size); });
    // Rows after the fixed ones only need hiding in the headings; rows before them shift the headings.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (first < m_fixedRows)
            return syncHeadings();
        for (int r = first; r <= last; ++r)
            m_headings->setRowHidden(r, true);
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first) {
        if (first < m_fixedRows)
            syncHeadings();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &FlexGrid::syncHeadings);
    m_model->resize(2, 2);
    m_model->setFixed(m_fixedRows, m_fixedCols);
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::checkRow(int row) const {
    if (row < 0 || row >= rows())
        ControlError::raise(ControlError::InvalidPropertyIndex);
}

void FlexGrid::checkCol(int col) const {
    if (col < 0 || col >= cols())
        ControlError::raise(ControlError::InvalidPropertyIndex);
}

void FlexGrid::checkCell(int row, int col) const {
    checkRow(row);
    checkCol(col);
}

int FlexGrid::rows() const { return m_model->rowCount(); }

void FlexGrid::setRows(int rows) {
    if (rows < 0)
        ControlError::raise(ControlError::InvalidPropertyValue);
    // Rows go and come at the end, one at a time, so the rows that stay keep their numbers, texts
    // and data.
    while (this->rows() > rows)
        m_model->removeRowAt(this->rows() - 1);
    while (this->rows() < rows)
        m_model->insertRowAt(this->rows(), {});
    updateSpans();
}

int FlexGrid::cols() const { return m_model->columnCount(); }

void FlexGrid::setCols(int cols) {
    if (cols < 0)
        ControlError::raise(ControlError::InvalidPropertyValue);
    m_model->resize(rows(), cols);
    applyColumnLayout();
    updateSpans();
}

void FlexGrid::setFixedRows(int rows) {
    // All rows may be fixed: a grid of 5 rows takes 0 to 5. The row count must therefore be set
    // before the fixed rows.
    if (rows < 0 || rows > this->rows())
        ControlError::raise(ControlError::InvalidPropertyValue);
    m_fixedRows = rows;
    m_model->setFixed(m_fixedRows, m_fixedCols);
    syncHeadings();
}

void FlexGrid::setFixedCols(int cols) {
    if (cols < 0 || cols > this->cols())
        ControlError::raise(ControlError::InvalidPropertyValue);
    m_fixedCols = cols;
    m_model->setFixed(m_fixedRows, m_fixedCols);
}

QString FlexGrid::textMatrix(int row, int col) const {
    checkCell(row, col);
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    m_model->setText(row, col, text);
    if (mergeRow(row))
        updateSpans();
}

QString FlexGrid::displayText(int row, int col) const {
    checkCell(row, col);
    return m_model->displayText(row, col);
}

bool FlexGrid::cellFontBold(int row, int col) const {
    checkCell(row, col);
    return m_model->isBold(row, col);
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    checkCell(row, col);
    m_model->setBold(row, col, bold);
}

QVariant FlexGrid::rowData(int row) const {
    checkRow(row);
    return m_model->rowData(row);
}

void FlexGrid::setRowData(int row, const QVariant& data) {
    checkRow(row);
    m_model->setRowData(row, data);
}

int FlexGrid::addItem(const QString& tabbedTexts, int index) {
    if (index > rows())
        ControlError::raise(ControlError::InvalidPropertyValue);
    // Any negative index means the end; an index equal to rows() appends as well.
    if (index < 0)
        index = rows();
    // Texts go to the cells from column 0: "\tgamma\tx" leaves column 0 empty and puts "x" in
    // column 2.
    m_model->insertRowAt(index, tabbedTexts.isEmpty() ? QStringList() : tabbedTexts.split(u'\t'));
    updateSpans();
    return index;
}

void FlexGrid::removeItem(int row) {
    checkRow(row);
    m_model->removeRowAt(row);
    updateSpans();
}

void FlexGrid::sort(int col, SortOrder order) {
    checkCol(col);
    m_model->sortRows(m_fixedRows, col, order == SortOrder::Descending);
}

QString FlexGrid::colComboList(int col) const {
    checkCol(col);
    return m_model->column(col).comboList;
}

void FlexGrid::setColComboList(int col, const QString& list) {
    checkCol(col);
    m_model->mutableColumn(col).comboList = list;
    viewport()->update();
}

QString FlexGrid::colEditMask(int col) const {
    checkCol(col);
    return m_model->column(col).editMask;
}

void FlexGrid::setColEditMask(int col, const QString& mask) {
    checkCol(col);
    m_model->mutableColumn(col).editMask = mask;
}

QString FlexGrid::colFormat(int col) const {
    checkCol(col);
    return m_model->column(col).format;
}

void FlexGrid::setColFormat(int col, const QString& format) {
    checkCol(col);
    m_model->mutableColumn(col).format = format;
    viewport()->update();
}

bool FlexGrid::colHidden(int col) const {
    checkCol(col);
    return m_model->column(col).hidden;
}

void FlexGrid::setColHidden(int col, bool hidden) {
    checkCol(col);
    m_model->mutableColumn(col).hidden = hidden;
    setColumnHidden(col, hidden);
    m_headings->setColumnHidden(col, hidden);
}

double FlexGrid::colWidth(int col) const {
    checkCol(col);
    return Twips::fromPixelsX(columnWidth(col));
}

void FlexGrid::setColWidth(int col, double twips) {
    checkCol(col);
    // The view keeps whole pixels, so colWidth may give back a slightly different number. The
    // headings follow through sectionResized.
    setColumnWidth(col, Twips::toPixelsX(twips));
}

void FlexGrid::autoSize(int fromCol, int toCol) {
    checkCol(fromCol);
    checkCol(toCol);
    for (int c = fromCol; c <= toCol; ++c)
        resizeColumnToContents(c);
}

bool FlexGrid::mergeRow(int row) const {
    checkRow(row);
    return m_mergedRows.contains(row);
}

void FlexGrid::setMergeRow(int row, bool merge) {
    checkRow(row);
    if (merge)
        m_mergedRows.insert(row);
    else
        m_mergedRows.remove(row);
    updateSpans();
}

// The model holds the hidden marks; the view's columns are set from them again after the number of
// columns changed.
void FlexGrid::applyColumnLayout() {
    for (int c = 0; c < cols(); ++c)
        setColumnHidden(c, m_model->column(c).hidden);
    syncHeadings();
}

int FlexGrid::headingsHeight() const {
    int height = 0;
    // setRows leaves m_fixedRows as it is, so there can be fewer rows than that; the lower count
    // is used.
    for (int r = 0; r < std::min(m_fixedRows, rows()); ++r)
        height += rowHeight(r);
    return height;
}

void FlexGrid::syncHeadings() {
    for (int r = 0; r < rows(); ++r)
        m_headings->setRowHidden(r, r >= m_fixedRows);
    for (int c = 0; c < cols(); ++c) {
        m_headings->setColumnHidden(c, isColumnHidden(c));
        m_headings->setColumnWidth(c, columnWidth(c));
    }
    m_headings->clearSpans();
    // Steps from span to span, reading the grid's own spans, which updateSpans must have set
    // before. With cells 1 and 2 merged, c goes 0, 1, 3.
    for (int r = 0; r < std::min(m_fixedRows, rows()); ++r)
        for (int c = 0; c < cols(); c += std::max(1, columnSpan(r, c)))
            if (columnSpan(r, c) > 1)
                m_headings->setSpan(r, c, 1, columnSpan(r, c));
    updateGeometries();
}

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    if (!m_headings)
        return;
    const QRect area = viewport()->geometry();
    m_headings->setGeometry(area.left(), area.top(), area.width(), std::min(headingsHeight(), area.height()));
    m_headings->setVisible(m_fixedRows > 0 && rows() > 0);
    alignHeadings();
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    alignHeadings();
}

void FlexGrid::alignHeadings() {
    // The header's offset is in pixels, whatever unit the grid's own scroll bar counts in.
    if (m_headings)
        m_headings->horizontalScrollBar()->setValue(horizontalHeader()->offset());
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    // The base class counts a row behind the headings as visible, so that case is dealt with here.
    // Fixed rows and rows already below the headings need nothing.
    if (!index.isValid() || index.row() < m_fixedRows || rowViewportPosition(index.row()) >= headingsHeight())
        return;
    // Under the fixed rows: scroll so that the row shows right below them.
    verticalScrollBar()->setValue(std::max(0, verticalScrollBar()->value() - (headingsHeight() - rowViewportPosition(index.row()) +
                                                                              rowHeight(index.row()) - 1) / rowHeight(index.row())));
}

void FlexGrid::updateSpans() {
    clearSpans();
    for (const int r : m_mergedRows) {
        // Marks of rows beyond the end are kept in m_mergedRows and passed over, so they count
        // again once the grid grows.
        if (r >= rows())
            continue;
        for (int c = 0; c < cols();) {
            // end runs to the first cell that differs; an empty text never merges. For State,
            // Side, Side, Help, Help the runs are 0 to 1, 1 to 3 and 3 to 5, and the last two get
            // spans of 2.
            int end = c + 1;
            const QString text = m_model->text(r, c);
            while (!text.isEmpty() && end < cols() && m_model->text(r, end) == text)
                ++end;
            // Qt refuses a span of a single cell with a warning.
            if (end - c > 1)
                setSpan(r, c, 1, end - c);
            c = end;
        }
    }
    if (m_headings)
        syncHeadings();
}

void FlexGrid::setEditable(bool editable) {
    m_editable = editable;
    m_model->setEditable(editable);
}

int FlexGrid::row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

int FlexGrid::col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void FlexGrid::select(int row, int col) {
    checkCell(row, col);
    // NoUpdate moves the current cell and leaves the selection alone; FlexGridSelection may refuse
    // the move without an error.
    selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::NoUpdate);
}

bool FlexGrid::editCell() { return currentIndex().isValid() && edit(currentIndex(), AllEditTriggers, nullptr); }

QRect FlexGrid::cellButtonRect(int row, int col) const {
    checkCell(row, col);
    if (m_model->isFixed(row, col) || m_model->column(col).comboList != QStringLiteral("..."))
        return {};
    return FlexGridDelegate::buttonRect(visualRect(m_model->index(row, col)));
}

bool FlexGrid::mayBecomeCurrent(const QModelIndex& index) {
    if (!index.isValid())
        return true;
    // Fixed cells are refused before the event, so handlers never see one as the new cell.
    if (m_model->isFixed(index.row(), index.column()))
        return false;
    const QModelIndex old = currentIndex();
    // Handlers write to cancel by reference, so they must run before the emit returns, as directly
    // connected ones do.
    bool cancel = false;
    Q_EMIT beforeRowColChange(old.isValid() ? old.row() : -1, old.isValid() ? old.column() : -1, index.row(), index.column(), cancel);
    return !cancel;
}

bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid() || trigger == NoEditTriggers)
        return QTableView::edit(index, trigger, event);
    // Checked here because the base class is called below with AllEditTriggers, which passes its
    // own trigger check. Calls from code use AllEditTriggers to get past this one.
    if (trigger != AllEditTriggers && !(editTriggers() & trigger))
        return false;
    if (state() == EditingState || !(index.flags() & Qt::ItemIsEditable))
        return false;
    if (index != currentIndex()) {
        // The edited cell has to be current, and the move can be refused, hence the second
        // comparison.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        if (index != currentIndex())
            return false;
    }
    // A button cell is changed through its button.
    if (m_model->column(index.column()).comboList == QStringLiteral("..."))
        return false;
    bool cancel = false;
    Q_EMIT startEdit(index.row(), index.column(), cancel);
    if (cancel)
        return false;
    // closeEditor reads the cell from here. The index is persistent and follows its row if rows
    // are inserted or removed meanwhile. If no editor opens it is cleared again, and no afterEdit
    // follows.
    m_editing = index;
    if (QTableView::edit(index, AllEditTriggers, event))
        return true;
    m_editing = QPersistentModelIndex();
    return false;
}

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    if (!m_editing.isValid())
        return;
    const int row = m_editing.row(), col = m_editing.column();
    // Cleared before the signal, so that a handler finds isEditing false and can start another
    // edit.
    m_editing = QPersistentModelIndex();
    Q_EMIT afterEdit(row, col);
}

void FlexGrid::commitEdit(const QModelIndex& index, const QString& text) {
    if (!index.isValid())
        return;
    QString newText = text;
    bool cancel = false;
    // Handlers may change newText as well as cancel. A cancel only skips the store; the edit still
    // ends through closeEditor.
    Q_EMIT validateEdit(index.row(), index.column(), newText, cancel);
    if (cancel)
        return;
    setTextMatrix(index.row(), index.column(), newText);
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Compared before the base class moves the current cell: a first click on a cell makes it
    // current, and a second one edits it or presses its button.
    if (event->button() == Qt::LeftButton && index.isValid() && index == currentIndex()) {
        if (cellButtonRect(index.row(), index.column()).contains(event->position().toPoint()) && (index.flags() & Qt::ItemIsEditable)) {
            Q_EMIT cellButtonClick(index.row(), index.column());
            return;
        }
        // A click on the current cell starts its edit.
        QTableView::mousePressEvent(event);
        if (!isEditing())
            edit(index, AllEditTriggers, nullptr);
        return;
    }
    QTableView::mousePressEvent(event);
}

}  // namespace ui
