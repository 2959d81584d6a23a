#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace msprojectwiz {

// Row kinds of the trace list, the first digit of TraceRow::Data.
enum class TraceRowKind : int16_t {
    RequirementRoot = 0,     // "0|0"
    Requirement = 1,         // "1|" requirement key
    TaskOfRequirement = 2,   // "2|" proxy key
    ScheduleRoot = 3,        // "3"
    Task = 4,                // "4|" task unique id
    RequirementOfTask = 5,   // "5|" requirement key "|" proxy key
};

// One record of the trace-row table, fields in the table's order.
struct TraceRow {
    QString ParentKey;       // empty for the first row
    QString Text;
    int16_t ListIndex = 0;
    QString Key;
    int16_t Icon = 0;
    int16_t SmallIcon = 0;
    int16_t ChildCount = 0;
    int32_t RequirementKey = 0;
    QString Data;
};

// The trace list's rows (modList): the records in the order they were added, and the list's
// keys in display order (a child is shown below its parent's earlier children).
class TraceRowTable {
public:
    static constexpr int16_t kNoIcon = 0;
    static constexpr int16_t kChildrenAddedState = 2;

    void clear();
    int32_t count() const { return int32_t(m_rows.size()); }
    const TraceRow& record(int32_t index) const { return m_rows.at(size_t(index)); }
    TraceRow& record(int32_t index) { return m_rows.at(size_t(index)); }

    // AddRowData: shows `key` at the 1-based list position and records it as the last record;
    // its parent is the item at the 1-based `parentListIndex` (none for position 1).
    TraceRow& addRowData(int32_t listIndex, const QString& key, const QString& text, int16_t icon, int16_t smallIcon,
                         int32_t parentListIndex);
    // AddChildItems (first build): a new row under the row at the zero-based position, after
    // every row recorded below it, keyed "<parent key>-<n>"; the parent gets state image 2.
    // The new row's zero-based position.
    int32_t addChildItem(int32_t parentPosition, const QString& text);
    // AddChildItems once the tree is built: the recorded children of the row at the zero-based
    // position shown again right below it, in the order recorded; how many came back.
    int32_t reinsertChildren(int32_t parentPosition);
    // Hides every row shown below the row at the zero-based position; the records stay.
    void collapse(int32_t parentPosition);

    int32_t countDescendants(const QString& key) const;
    int32_t indentLevel(int32_t position) const;       // GetIndentLevel, zero-based position
    int32_t dataIndex(const QString& key) const;       // getdataindex: 0 when no record has it
    int32_t listIndexOf(const QString& key) const;     // getlTraceindex: 1-based, -1 when none

    // Display order.
    int32_t itemCount() const { return int32_t(m_listKeys.size()); }
    const QString& keyAt(int32_t position) const { return m_listKeys.at(position); }
    const TraceRow& rowAt(int32_t position) const;
    int16_t stateImageAt(int32_t position) const;

private:
    const TraceRow* find(const QString& key) const;
    bool isBelow(const TraceRow& row, const QString& ancestorKey) const;

    std::vector<TraceRow> m_rows;
    std::vector<int32_t> m_descendants;  // recorded rows below each record
    QHash<QString, int32_t> m_recordOfKey;
    QStringList m_listKeys;
    QSet<QString> m_childrenAdded;
};

}  // namespace msprojectwiz
