/*
 * Stores the grid as a vector of rows, each with its own texts, bold columns and attached data,
 * beside a vector of column settings. A row may hold fewer texts than there are columns; text()
 * reads the absent ones as empty and setText() fills them in when needed. Changes to the row or
 * column structure are bracketed by the begin/end or layout signals that Qt requires, so attached
 * views stay in step.
 */
#include "ui/flexgridmodel_p.h"

#include "ui/numerictext.h"

#include <QFont>

#include <algorithm>

namespace ui {

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The display role gives the formatted text and the edit role the stored one: with the format
    // "000" a cell holding "7" shows "007" but is edited as "7".
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        return text(index.row(), index.column());
    case FixedRole:
        return isFixed(index.row(), index.column());
    case Qt::FontRole:
        return isBold(index.row(), index.column()) ? QVariant(boldFont()) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isFixed(index.row(), index.column()))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

void FlexGridModel::resize(int rows, int cols) {
    beginResetModel();
    m_rows.resize(size_t(std::max(0, rows)));
    m_columns.resize(size_t(std::max(0, cols)));
    // Texts and bold marks beyond the new width are dropped, so widening the grid later does not
    // bring them back. Rows that are too short are left so.
    for (Row& r : m_rows) {
        while (r.cells.size() > cols)
            r.cells.removeLast();
        r.boldColumns.removeIf([cols](int col) { return col >= cols; });
    }
    endResetModel();
}

void FlexGridModel::setFixed(int rows, int cols) {
    m_fixedRows = rows;
    m_fixedCols = cols;
    // No roles are named, so views refresh everything about the cells, headings included. An empty
    // grid has no valid corner indexes to report.
    if (!m_rows.empty() && !m_columns.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString FlexGridModel::text(int row, int col) const {
    const QStringList& cells = m_rows[size_t(row)].cells;
    return col < cells.size() ? cells[col] : QString();
}

void FlexGridModel::setText(int row, int col, const QString& text) {
    QStringList& cells = m_rows[size_t(row)].cells;
    // Setting column 3 of a row with one text first appends three empty ones, so that cells[3]
    // exists. The row itself must exist already.
    while (cells.size() <= col)
        cells << QString();
    cells[col] = text;
    Q_EMIT dataChanged(index(row, col), index(row, col));
}

void FlexGridModel::setBold(int row, int col, bool bold) {
    QSet<int>& columns = m_rows[size_t(row)].boldColumns;
    if (bold)
        columns.insert(col);
    else
        columns.remove(col);
    Q_EMIT dataChanged(index(row, col), index(row, col), {Qt::FontRole});
}

QString FlexGridModel::displayText(int row, int col) const {
    const QString& format = m_columns[size_t(col)].format;
    // Fixed cells skip the format, so a numeric heading appears just as it was set.
    return format.isEmpty() || isFixed(row, col) ? text(row, col) : formatWholeNumber(text(row, col), format);
}

void FlexGridModel::insertRowAt(int index, const QStringList& texts) {
    beginInsertRows(QModelIndex(), index, index);
    // Texts beyond the last column are cut off; fewer are fine. An index equal to the row count
    // appends.
    m_rows.insert(m_rows.begin() + index, Row{texts.mid(0, columnCount()), QVariant(), {}});
    endInsertRows();
}

void FlexGridModel::removeRowAt(int index) {
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.erase(m_rows.begin() + index);
    endRemoveRows();
}

void FlexGridModel::sortRows(int first, int col, bool descending) {
    // With fewer than two rows to order there is nothing to do, and returning here also avoids an
    // unneeded layout change.
    if (first >= rowCount() - 1)
        return;
    Q_EMIT layoutAboutToBeChanged();
    std::vector<int> order(m_rows.size() - size_t(first));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = first + int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Compares the stored texts, not the formatted ones, and as text: "10" sorts before "9".
        // Both directions use a strict comparison, so equal rows keep their order even when
        // descending.
        const int c = text(a, col).compare(text(b, col), Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    // The rows are gathered in a separate vector so that none is overwritten in m_rows before it
    // has been read. Bold marks and row data travel with them.
    for (int r : order)
        sorted.push_back(m_rows[size_t(r)]);
    QModelIndexList from, to;
    for (size_t i = 0; i < order.size(); ++i)
        for (int c = 0; c < columnCount(); ++c) {
            // Row order[i] ends up at first + i. With first = 1 and the texts "b", "A", "a", order
            // becomes 2, 3, 1, so indexes on row 2 move to row 1. Persistent indexes, such as a
            // view's current cell, thus follow their row; this must happen before layoutChanged.
            from << index(order[i], c);
            to << index(first + int(i), c);
        }
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged();
}

QFont boldFont() {
    QFont font;
    font.setBold(true);
    return font;
}

QString formatWholeNumber(const QString& text, const QString& format) {
    const std::optional<qint64> value = NumericText::whole(text);
    if (!value)
        return text;
    // Only the '0' places count, as the least number of digits. "000" turns 7 into "007" and -7
    // into "-007", the sign being added after the padding, and leaves 1234 uncut. Without any '0',
    // zero shows as empty.
    const auto zeros = int(format.count(u'0'));
    if (*value == 0 && zeros == 0)
        return QString();
    const QString digits = QString::number(*value < 0 ? -*value : *value).rightJustified(zeros, u'0');
    return *value < 0 ? QStringLiteral("-") + digits : digits;
}

}  // namespace ui
