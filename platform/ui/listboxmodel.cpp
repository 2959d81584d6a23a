/*
 * Holds the rows of a list in a vector and serves them to Qt views. Inserting, removing and
 * clearing run between the matching begin and end calls, so attached views never see a row count
 * that differs from what was announced.
 */
#include "ui/listboxmodel.h"

namespace ui {

ListBoxModel::ListBoxModel(QObject* parent) : QAbstractListModel(parent) {}

int ListBoxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const Row& row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return row.text;
    case Qt::UserRole: return QVariant::fromValue(row.data);
    default: return QVariant();
    }
}

// row may run from 0 to count(), where count() appends.
void ListBoxModel::insert(int row, const QString& text, qint32 data) {
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(m_rows.begin() + row, Row{text, data});
    endInsertRows();
}

void ListBoxModel::append(const QStringList& texts) {
    if (texts.isEmpty())
        return;
    // The last row is inclusive: 3 rows plus 2 texts announce 3 to 4. No texts would announce 3 to
    // 2, hence the early return.
    beginInsertRows(QModelIndex(), count(), count() + int(texts.size()) - 1);
    m_rows.reserve(m_rows.size() + size_t(texts.size()));
    for (const QString& t : texts)
        m_rows.push_back(Row{t, 0});
    endInsertRows();
}

void ListBoxModel::remove(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ListBoxModel::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ListBoxModel::setText(int row, const QString& text) {
    m_rows[size_t(row)].text = text;
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

}  // namespace ui
