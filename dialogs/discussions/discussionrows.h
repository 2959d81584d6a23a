#pragma once

#include "subitemwidths.h"

#include "utilities/latebound.h"

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ui {
class Form;
class ListView;
}  // namespace ui

namespace vldiscussiongui {

class DateTimeFormats;

// The threaded rows of one Discussions window: every discussion a root row, its responses (and
// theirs) indented under it once the row is expanded. Beside the list the object keeps the row
// data, one entry per item that has had a row since the last reload (the item is what the rest of
// the window reads), and the current row. Each window has its own, so two windows never act on
// each other's rows.
//
// Rows are numbered from 0. A row's key is the item's key followed by "L"; the list's indent of a
// row is its depth (0 a discussion). Thread marks: 0 no responses, 1 collapsed, 2 expanded.
class DiscussionRows {
public:
    static constexpr int kNoMark = 0;
    static constexpr int kCollapsed = 1;
    static constexpr int kExpanded = 2;

    struct Entry {
        int32_t level = 0;
        QString subject;
        QString author;
        QString date;
        int16_t icon = 0;       // 1: the item had responses when its row was added
        int16_t smallIcon = 0;  // the picture
        dialogs::LateBound item;
        int32_t key = 0;
        int32_t rootKey = 0;
        int32_t parentKey = 0;
    };

    DiscussionRows(ui::Form& window, ui::ListView& list);

    // 1043 <-> "1043L".
    static QString tostr(int32_t key);
    static int32_t tolong(const QString& rowKey);

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row; }
    int rowCount() const;

    // Empties the list and the row data.
    void reset();
    // The root rows of the discussions, appended in one pass (no scrolling or painting per row).
    void addDiscussions(const std::vector<dialogs::LateBound>& discussions);
    // A root row for a discussion; values that cannot be read stay empty.
    void addDiscussion(const dialogs::LateBound& discussion, const DateTimeFormats* formats);
    // Inserts a row (parentRow and parentIndent -1 for a root row) after the parent's shown
    // descendants and marks the parent expanded; an item that has a row already gets none.
    void addChildItems(int parentRow, int parentIndent, const dialogs::LateBound& item, const QString& subject,
                       const QString& author, const QString& date);
    // Expands a row: the direct responses of the item that have no row yet.
    void displayResponses(int parentRow, const dialogs::LateBound& parent);
    // Collapses a row: every deeper row below it goes; the current row follows.
    void removeChildItems(int row, int indent);
    // A response just created under `parentRow`: the parent is expanded first.
    void displayNewResponse(int parentRow, const dialogs::LateBound& response);

    // The row data.
    const Entry* entry(int32_t key) const;
    const Entry* entryOfRow(int row) const;
    dialogs::LateBound item(int row) const;
    void setItem(int row, const dialogs::LateBound& item);
    // The depth of the row's item: 0 a discussion, -1 for row -1.
    int indent(int row) const;
    bool isResponseRow(int row) const { return indent(row) != 0; }
    int threadMark(int row) const;
    bool hasRow(int32_t key) const;
    int rowOf(int32_t key) const;
    std::vector<int> selectedRows() const;

private:
    struct ItemKeys {
        int32_t key = 0;
        int32_t rootKey = 0;
        int32_t parentKey = 0;
    };
    void addRowData(const ItemKeys& keys, const dialogs::LateBound& item, const QString& subject, int icon, int picture,
                    const QString& author, const QString& date);
    void setItemStateImage(int row, int indent, int mark);
    // Widens the From and Sent columns where the row's texts would be cut (each text measured
    // once, see SubItemWidths).
    void fitSubItems(int row);
    int shownDescendants(int row) const;
    void setScreenPointer(bool busy);

    ui::Form& m_window;
    ui::ListView& m_list;
    std::vector<Entry> m_entries;
    std::unordered_map<int32_t, size_t> m_byKey;
    int m_currentRow = -1;
    bool m_bulk = false;
    SubItemWidths m_subItemWidths;
};

}  // namespace vldiscussiongui
