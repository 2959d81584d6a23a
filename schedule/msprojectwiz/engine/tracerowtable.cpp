/*
 * Keeps a tree of rows in two forms: records in order of arrival, which stay until clear, and the
 * keys of the shown rows in display order, which collapse and reinsertChildren shrink and refill.
 * Functions given a position take the key from the list and reach the record through the key hash.
 * A count of recorded descendants runs parallel to the records and includes hidden rows. Positions
 * are zero-based, except in addRowData and listIndexOf, which count from 1.
 */
#include "tracerowtable.h"

#include <QSet>

#include <stdexcept>

namespace msprojectwiz {

void TraceRowTable::clear() {
    m_rows.clear();
    m_descendants.clear();
    m_recordOfKey.clear();
    m_listKeys.clear();
    m_childrenAdded.clear();
}

const TraceRow* TraceRowTable::find(const QString& key) const {
    const auto found = m_recordOfKey.constFind(key);
    return found == m_recordOfKey.cend() ? nullptr : &m_rows[size_t(*found)];
}

TraceRow& TraceRowTable::addRowData(int32_t listIndex, const QString& key, const QString& text, int16_t icon,
                                    int16_t smallIcon, int32_t parentListIndex) {
    // Position itemCount() + 1 appends, so an empty table accepts 1 alone. Both checks come before
    // any change, so a refused row leaves the table as it was.
    if (listIndex < 1 || listIndex > itemCount() + 1)
        throw std::out_of_range("trace list position");
    if (listIndex != 1 && (parentListIndex < 1 || parentListIndex > itemCount()))
        throw std::out_of_range("trace list parent");
    // Read before the insertion, which moves the items from listIndex on down by one and could put
    // another key at the parent's index.
    const QString parentKey = listIndex == 1 ? QString() : m_listKeys.at(parentListIndex - 1);
    m_listKeys.insert(listIndex - 1, key);
    TraceRow row;
    row.ParentKey = parentKey;
    row.Text = text;
    row.ListIndex = int16_t(listIndex);
    row.Key = key;
    row.Icon = icon;
    row.SmallIcon = smallIcon;
    if (const auto parent = m_recordOfKey.constFind(parentKey); parent != m_recordOfKey.cend())
        ++m_rows[size_t(*parent)].ChildCount;
    // Every ancestor counts one more recorded descendant (bounded, as in indentLevel).
    QString ancestor = parentKey;
    // Adding R1-1-1 raises the counts of R1-1, R1 and R0 by one.
    for (int32_t depth = 0; !ancestor.isEmpty() && depth <= count(); ++depth) {
        const auto found = m_recordOfKey.constFind(ancestor);
        if (found == m_recordOfKey.cend())
            break;
        ++m_descendants[size_t(*found)];
        ancestor = m_rows[size_t(*found)].ParentKey;
    }
    m_recordOfKey.insert(key, count());  // a key given twice keeps its first record
    m_rows.push_back(std::move(row));
    m_descendants.push_back(0);
    return m_rows.back();
}

// The count includes hidden rows, so the rows recorded below the parent must all be shown. With
// the parent at position 1 and one row below it, the new row goes to 1 + 1 + 1 = 3.
int32_t TraceRowTable::addChildItem(int32_t parentPosition, const QString& text) {
    const QString parentKey = m_listKeys.at(parentPosition);
    const TraceRow* parent = find(parentKey);
    const int32_t position = parentPosition + countDescendants(parentKey) + 1;
    // Built before addRowData, whose push_back may move the records and leave parent dangling.
    const QString key = parentKey + QLatin1Char('-') + QString::number(parent->ChildCount + 1);
    addRowData(position + 1, key, text, kNoIcon, kNoIcon, parentPosition + 1);
    m_childrenAdded.insert(parentKey);
    return position;
}

// Brings back direct children; deeper rows stay hidden until their own parent is passed here.
int32_t TraceRowTable::reinsertChildren(int32_t parentPosition) {
    const QString parentKey = m_listKeys.at(parentPosition);
    // The children not shown are put in below the parent at once: one pass over the table and
    // the list, whatever the number of children.
    const QSet<QString> listed(m_listKeys.cbegin(), m_listKeys.cend());
    QStringList children;
    for (const TraceRow& row : m_rows)
        if (row.ParentKey == parentKey && !row.ParentKey.isEmpty() && !listed.contains(row.Key))
            children.append(row.Key);
    if (!children.isEmpty()) {
        QStringList keys = m_listKeys.mid(0, parentPosition + 1);
        keys.append(children);
        keys.append(m_listKeys.mid(parentPosition + 1));
        m_listKeys = std::move(keys);
    }
    m_childrenAdded.insert(parentKey);
    return int32_t(children.size());
}

// Relies on a subtree being contiguous below its parent: removal moves the next row up to the same
// index, and the first row outside the subtree ends the loop.
void TraceRowTable::collapse(int32_t parentPosition) {
    const QString parentKey = m_listKeys.at(parentPosition);
    while (parentPosition + 1 < itemCount()) {
        const TraceRow* next = find(m_listKeys.at(parentPosition + 1));
        if (!next || !isBelow(*next, parentKey))
            break;
        m_listKeys.removeAt(parentPosition + 1);
    }
    m_childrenAdded.remove(parentKey);
}

bool TraceRowTable::isBelow(const TraceRow& row, const QString& ancestorKey) const {
    const TraceRow* current = &row;
    for (int32_t depth = 0; current && !current->ParentKey.isEmpty() && depth <= count(); ++depth) {
        if (current->ParentKey == ancestorKey)
            return true;
        current = find(current->ParentKey);
    }
    return false;
}

int32_t TraceRowTable::countDescendants(const QString& key) const {
    const auto found = m_recordOfKey.constFind(key);
    return found == m_recordOfKey.cend() ? 0 : m_descendants[size_t(*found)];
}

// The first row has level 0; R1-1-1 climbs through R1-1 and R1 to R0, which gives 3.
int32_t TraceRowTable::indentLevel(int32_t position) const {
    int32_t level = 0;
    const TraceRow* row = &rowAt(position);
    // Bounded by the table's size, so that a damaged table cannot loop.
    while (row && !row->ParentKey.isEmpty() && level < count()) {
        row = find(row->ParentKey);
        ++level;
    }
    return level;
}

// The first record's index is 0 too, so a caller can't tell it from a missing key by the result.
int32_t TraceRowTable::dataIndex(const QString& key) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Key == key)
            return int32_t(i);
    return 0;
}

int32_t TraceRowTable::listIndexOf(const QString& key) const {
    const auto position = m_listKeys.indexOf(key);
    return position < 0 ? -1 : int32_t(position) + 1;
}

const TraceRow& TraceRowTable::rowAt(int32_t position) const {
    const TraceRow* row = find(m_listKeys.at(position));
    if (!row)
        throw std::out_of_range("trace list row without record");
    return *row;
}

int16_t TraceRowTable::stateImageAt(int32_t position) const {
    return m_childrenAdded.contains(m_listKeys.at(position)) ? kChildrenAddedState : kNoIcon;
}

}  // namespace msprojectwiz
