/*
 * Holds columns and rows in vectors and reports changes to the attached views through Qt's model
 * signals. Rows are found by position or by key; the key lookup uses a hash that is kept up to
 * date on appends and rebuilt on demand after other moves. Sorting physically reorders the rows,
 * so a row index is good only until the next insert, removal or sort, while persistent indexes are
 * carried along.
 */
#include "ui/listviewmodel.h"

#include "ui/controlerror.h"
#include "ui/imagelist.h"
#include "ui/numerictext.h"

#include <algorithm>
#include <numeric>

namespace ui {

ListViewModel::ListViewModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int ListViewModel::columnCount(const QModelIndex& parent) const {
    // At least one column is reported even when none is defined, so that row texts have a place to
    // show.
    return parent.isValid() ? 0 : std::max(1, columns());
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows())
        return QVariant();
    const Row& r = m_rows[size_t(index.row())];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (c == 0)
            return r.text;
        // Column 1 is subItems[0]. The list may be shorter than the column count; missing entries
        // read as empty.
        return c - 1 < r.subItems.size() ? r.subItems[c - 1] : QString();
    case Qt::DecorationRole:
        if (c == 0 && m_smallIcons)
            return m_smallIcons->icon(r.smallIcon);
        return QVariant();
    case Qt::TextAlignmentRole: {
        const int a = c < columns() ? m_columns[size_t(c)].alignment : 0;
        const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case StateImageRole: return r.stateImage;
    case IndentRole: return r.indent;
    default: return QVariant();
    }
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= columns())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].text;
    if (role == Qt::TextAlignmentRole) {
        const int a = m_columns[size_t(section)].alignment;
        const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    return QVariant();
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsEditable;
    return f;
}

int ListViewModel::addColumn(const Column& column) {
    const int c = columns();
    // columnCount was already 1, so announcing an insertion here would tell the views of a second
    // column that does not exist.
    if (c == 0) {
        m_columns.push_back(column);  // the one column shown so far becomes this one
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
        return 0;
    }
    beginInsertColumns(QModelIndex(), c, c);
    m_columns.push_back(column);
    endInsertColumns();
    return c;
}

void ListViewModel::setColumn(int index, const Column& column) {
    m_columns[size_t(index)] = column;
    Q_EMIT headerDataChanged(Qt::Horizontal, index, index);
}

void ListViewModel::clearColumns() {
    // Mirrors addColumn: with three columns, 1 and 2 are removed with signals, then the last is
    // cleared with a header change, because the reported count stays at 1.
    if (columns() > 1) {
        beginRemoveColumns(QModelIndex(), 1, columns() - 1);
        m_columns.resize(1);
        endRemoveColumns();
    }
    m_columns.clear();
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

void ListViewModel::checkKey(const QString& key) const {
    if (key.isEmpty())
        return;
    if (NumericText::isNumeric(key))
        ControlError::raise(ControlError::InvalidKey);
    if (findKey(key) >= 0)
        ControlError::raise(ControlError::KeyNotUnique);
}

void ListViewModel::insertRow(int index, Row row) {
    // Has to come before beginInsertRows: a refused key throws, and leaving with an insertion
    // begun but not ended would put the views out of step.
    checkKey(row.key);
    const bool append = index == rows();
    beginInsertRows(QModelIndex(), index, index);
    // Copied because the row is moved from on the next line.
    const QString key = row.key;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    // An append shifts no other row, so one hash entry is enough and filling a long list stays
    // cheap. An insert in the middle changes the positions after it, so the whole hash is marked
    // stale.
    if (append && m_keysValid) {
        if (!key.isEmpty())
            m_keys.insert(key, index);
    } else {
        m_keysValid = false;
    }
    endInsertRows();
}

void ListViewModel::removeRow(int index) {
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.erase(m_rows.begin() + index);
    m_keysValid = false;
    endRemoveRows();
}

void ListViewModel::clearRows() {
    beginResetModel();
    m_rows.clear();
    m_keys.clear();
    m_keysValid = true;
    endResetModel();
}

// mutableRow emits nothing, so this is to be called after editing a row through it. The range is
// valid even without defined columns, since columnCount is at least 1.
void ListViewModel::rowChanged(int index) {
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

int ListViewModel::findKey(const QString& key) const {
    if (key.isEmpty())
        return -1;
    // Rebuilding waits until a key is asked for, so a run of removals costs one rebuild, not one
    // per row.
    if (!m_keysValid) {
        m_keys.clear();
        for (int i = 0; i < rows(); ++i)
            if (!m_rows[size_t(i)].key.isEmpty())
                m_keys.insert(m_rows[size_t(i)].key, i);
        m_keysValid = true;
    }
    return m_keys.value(key, -1);
}

QString ListViewModel::sortText(int row, int column) const {
    const Row& r = m_rows[size_t(row)];
    if (column <= 0)
        return r.text;
    return column - 1 < r.subItems.size() ? r.subItems[column - 1] : QString();
}

// A binary search, so the rows must already be sorted by this column and direction. It returns the
// place after equal texts: for "b" in a, b, b, c it tests row 2, then row 3, and gives 3.
int ListViewModel::sortedPosition(const QString& text, int column, bool descending) const {
    int lo = 0, hi = rows();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int cmp = sortText(mid, column).compare(text, Qt::CaseInsensitive);
        const bool before = descending ? cmp >= 0 : cmp <= 0;  // equal texts keep insertion order
        if (before)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void ListViewModel::sortBy(int column, bool descending) {
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<QString> keys(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        keys[i] = sortText(int(i), column);
    // Both directions compare strictly, so equal texts count as equal and the stable sort leaves
    // them in their present order. Positions are sorted first; the rows themselves have not moved
    // yet.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int cmp = keys[size_t(a)].compare(keys[size_t(b)], Qt::CaseInsensitive);
        return descending ? cmp > 0 : cmp < 0;
    });
    // Must be emitted before the rows move, so that views can save their state as persistent
    // indexes, which are remapped below.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newPosition(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(m_rows[size_t(order[i])]));
        // The inverse of order: if order is 2, 0, 1, then newPosition is 1, 2, 0, meaning that old
        // row 0 is now row 1.
        newPosition[size_t(order[i])] = int(i);
    }
    m_rows = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << index(newPosition[size_t(i.row())], i.column());
    changePersistentIndexList(before, after);
    m_keysValid = false;
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListViewModel::setSmallIcons(ImageList* list) {
    m_smallIcons = list;
    if (rows() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows() - 1, 0), {Qt::DecorationRole});
}

void ListViewModel::setStateImages(ImageList* list) {
    m_stateImages = list;
    // No role is named, unlike for the small icons, because a state image column appearing or
    // vanishing also shifts the icon and label.
    if (rows() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows() - 1, 0));
}

}  // namespace ui
