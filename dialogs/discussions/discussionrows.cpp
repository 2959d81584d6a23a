/*
 * Shows discussions and their responses as threads in a flat list, where a response stands below
 * its parent with a deeper indent. Roots and responses both go through addChildItems, which
 * inserts the row and records its item by key. Row numbers shift as threads open and close, so a
 * row is traced to its entry through the key text stored in the list. Closing a thread removes
 * rows but keeps their entries; only reset clears both.
 */
#include "discussionrows.h"

#include "dateformats.h"
#include "discussionlog.h"
#include "enumeration.h"
#include "errorbox.h"
#include "rowpictures.h"
#include "textrules.h"

#include "com/error.h"
#include "ui/cursorservice.h"
#include "utilities/resumedfailure.h"
#include "ui/form.h"
#include "ui/listview.h"
#include "ui/listviewmodel.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "ui/twips.h"

#include <QHeaderView>

#include <optional>

namespace vldiscussiongui {

namespace {

using dialogs::LateBound;

// displayResponses passes over this error, so one duplicate does not end the loading of a thread.
constexpr int kErrDuplicateKey = 457;

// A value read with its failure passed over (the reading of a root row's values): the row shows
// it empty and the log says why.
template <class F>
auto orEmpty(const char* what, F&& read) -> decltype(read()) {
    // Only com::Error is passed over; any other exception still reaches the caller.
    try {
        return read();
    } catch (const com::Error& error) {
        dialogs::logResumedFailure(lcDiscussionGui(), QStringLiteral("frmDiscussMain - AddDiscussion"),
                                   QStringLiteral("shows no %1").arg(QLatin1String(what)), error);
        return {};
    }
}

QString flatSubject(const LateBound& item) {
    QString subject = item.get("Subject").toString();
    return flattenLineBreaks(subject);
}

QString authorName(const LateBound& item) { return item.object("Author").get("Name").toString(); }

}  // namespace

DiscussionRows::DiscussionRows(ui::Form& window, ui::ListView& list) : m_window(window), m_list(list), m_subItemWidths(list) {}

// Key 42 becomes the row key "42L", and tolong drops the last character to get 42 back.
QString DiscussionRows::tostr(int32_t key) { return QString::number(key) + u'L'; }

int32_t DiscussionRows::tolong(const QString& rowKey) { return rowKey.left(rowKey.size() - 1).toInt(); }

int DiscussionRows::rowCount() const { return m_list.itemCount(); }

// m_byKey holds positions in m_entries, so the two have to be cleared together.
void DiscussionRows::reset() {
    m_list.clear();
    m_entries.clear();
    m_byKey.clear();
}

void DiscussionRows::addDiscussions(const std::vector<LateBound>& discussions) {
    // Read once for the whole batch. If that fails, the rows are still added, with empty dates.
    const std::optional<DateTimeFormats> formats = orEmpty("dates", [] { return std::optional(DateTimeFormats::read()); });
    // Keeps addChildItems from scrolling and resetting the pointer for every row; both are done
    // once at the end.
    m_bulk = true;
    m_list.setRedraw(false);
    for (const LateBound& discussion : discussions)
        if (discussion)
            addDiscussion(discussion, formats ? &*formats : nullptr);
    m_bulk = false;
    m_list.setRedraw(true);
    m_list.ensureVisible(0);
    setScreenPointer(false);
}

void DiscussionRows::addDiscussion(const LateBound& discussion, const DateTimeFormats* formats) {
    if (!discussion)
        return;
    const QString subject = orEmpty("subject", [&] { return flatSubject(discussion); });
    const QString author = orEmpty("author", [&] { return authorName(discussion); });
    const QString date = formats ? orEmpty("date", [&] { return formats->dateAndTime(discussion.get("DateTime")); }) : QString();
    // The parent row -1 marks a root: it goes to the end of the list, and its indent becomes -1 +
    // 1 = 0.
    addChildItems(-1, -1, discussion, subject, author, date);
}

// Inserts one row and its entry. A failure is shown in a box here and not passed on, so a caller's
// loop goes on with the next item.
void DiscussionRows::addChildItems(int parentRow, int parentIndent, const LateBound& item, const QString& subject,
                                   const QString& author, const QString& date) {
    try {
        const bool read = item.get("HasCurrentUserRead").toBool();
        const int picture = parentRow < 0 ? RowPictures::ofDiscussion(item.get("Priority").toLong(), read, item.get("Status").toLong())
                                          : RowPictures::ofResponse(read);
        const int mark = item.get("HasResponses").toBool() ? kCollapsed : kNoMark;
        // Done before the check for an existing row, so the parent is marked expanded even if the
        // child is already listed.
        if (parentRow >= 0)
            setItemStateImage(parentRow, parentIndent, kExpanded);
        const ItemKeys keys{item.get("key").toLong(), item.get("RootKey").toLong(), item.get("ParentKey").toLong()};
        const QString rowKey = tostr(keys.key);
        if (m_list.findKey(rowKey) >= 0)
            return;
        // A response goes below everything already shown under its parent: with the parent at row
        // 2 and three descendants shown, the new row is 2 + 3 + 1 = 6.
        const int index = parentRow < 0 ? rowCount() : parentRow + shownDescendants(parentRow) + 1;
        ui::ListViewModel::Row row;
        row.key = rowKey;
        row.text = subject;
        row.smallIcon = picture;
        row.icon = mark;
        row.stateImage = mark;
        row.indent = parentIndent + 1;
        row.subItems = QStringList{author, date};
        m_list.listModel()->insertRow(index, std::move(row));
        fitSubItems(index);
        addRowData(keys, item, subject, mark, picture, author, date);
        if (!m_bulk) {
            // The parent is scrolled to last, so it is the row sure to be in view.
            m_list.ensureVisible(parentRow + 1);
            m_list.ensureVisible(parentRow);
            setScreenPointer(false);
        }
    } catch (...) {
        m_window.messageBox(QStringLiteral("error"), ui::msgbox::OKOnly);
    }
}

// Widens the columns after the subject where the new row needs it, and never narrows them. The
// widths are compared in pixels but set in twips.
void DiscussionRows::fitSubItems(int row) {
    for (int column = 1; column < m_list.columnCount(); ++column) {
        const int needed = m_subItemWidths.needed(m_list.listModel()->index(row, column));
        if (needed > m_list.header()->sectionSize(column))
            m_list.setColumnWidth(column, ui::Twips::fromPixelsX(needed));
    }
}

void DiscussionRows::addRowData(const ItemKeys& keys, const LateBound& item, const QString& subject, int icon, int picture,
                                const QString& author, const QString& date) {
    // A thread that is closed and opened again finds its entries still here and keeps them.
    if (m_byKey.contains(keys.key))
        return;
    Entry added;
    added.subject = subject;
    added.author = author;
    added.date = date;
    added.icon = int16_t(icon);
    added.smallIcon = int16_t(picture);
    added.item = item;
    added.key = keys.key;
    added.rootKey = keys.rootKey;
    added.parentKey = keys.parentKey;
    // A root is its own root key. A response is one level below its parent, or at level 1 if the
    // parent has no entry.
    if (keys.rootKey != keys.key) {
        const Entry* parent = entry(keys.parentKey);
        added.level = parent ? parent->level + 1 : 1;
    }
    // The size before the push is the position the new entry gets, so this has to come first.
    m_byKey.emplace(keys.key, m_entries.size());
    m_entries.push_back(std::move(added));
}

void DiscussionRows::displayResponses(int parentRow, const LateBound& parent) {
    if (!parent)
        return;
    try {
        const LateBound responses = parent.object("Responses");
        if (!responses)
            return;
        const DateTimeFormats formats = DateTimeFormats::read();
        for (const LateBound& response : membersOf(responses)) {
            try {
                // Responses already listed are skipped, so calling this for an open thread adds
                // only the missing ones.
                if (!response || hasRow(response.get("key").toLong()))
                    continue;
                const QString subject = flatSubject(response);
                const QString author = authorName(response);
                const QString date = formats.dateAndTime(response.get("DateTime"));
                addChildItems(parentRow, indent(parentRow), response, subject, author, date);
            } catch (...) {
                // Anything but a duplicate key leaves the loop and is reported once by the outer
                // handler.
                if (dialogs::currentError().number() != kErrDuplicateKey)
                    throw;
            }
        }
    } catch (...) {
        showError(QStringLiteral("modDiscuss - DisplayResponses"), dialogs::currentError());
    }
}

void DiscussionRows::removeChildItems(int row, int indent) {
    setScreenPointer(true);
    // Descendants are the unbroken run of rows below with a deeper indent; the first row at the
    // same or a lower indent ends it.
    const auto deeper = [&](int below) { return below < rowCount() && m_list.indent(below) > indent; };
    if (deeper(row + 1))
        setItemStateImage(row, indent, kCollapsed);
    while (deeper(row + 1)) {
        // The rows below move up, so the next one to remove is again at row + 1. The current row
        // moves with them but stops at the parent: with row 2 closed and three rows removed, 7
        // becomes 4, while 4, itself removed, becomes 2.
        m_list.removeItem(row + 1);
        if (m_currentRow > row)
            --m_currentRow;
    }
    setScreenPointer(false);
}

void DiscussionRows::displayNewResponse(int parentRow, const LateBound& response) {
    if (!response)
        return;
    // The parent row may be gone (the list was reloaded meanwhile): nothing to show it under.
    if (parentRow < 0 || parentRow >= rowCount())
        return;
    try {
        // A closed thread is opened first, so the new response does not stand there alone. If that
        // already listed it, addChildItems finds its key and adds no second row.
        if (threadMark(parentRow) != kExpanded)
            displayResponses(parentRow, item(parentRow));
        addChildItems(parentRow, indent(parentRow), response, response.get("Subject").toString(), authorName(response),
                      response.get("DateTime").toString());
    } catch (...) {
        showError(QStringLiteral("modDiscuss - DisplayNewResponse"), dialogs::currentError());
    }
}

// Returns null for an unknown key. The pointer leads into m_entries, so it must not be kept across
// a reset.
const DiscussionRows::Entry* DiscussionRows::entry(int32_t key) const {
    const auto found = m_byKey.find(key);
    return found == m_byKey.end() ? nullptr : &m_entries[found->second];
}

const DiscussionRows::Entry* DiscussionRows::entryOfRow(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    return entry(tolong(m_list.itemKey(row)));
}

LateBound DiscussionRows::item(int row) const {
    const Entry* e = entryOfRow(row);
    return e ? e->item : LateBound();
}

void DiscussionRows::setItem(int row, const LateBound& item) {
    if (const Entry* e = entryOfRow(row))
        m_entries[m_byKey.at(e->key)].item = item;
}

// Counts the steps up the recorded parents instead of asking the list: a root gives 0, a reply to
// a response 2. A negative row gives -1, the parent indent of a root. The walk also ends at a
// parent without an entry.
int DiscussionRows::indent(int row) const {
    if (row < 0)
        return -1;
    int depth = 0;
    for (const Entry* e = entryOfRow(row); e && e->rootKey != e->key; e = entry(e->parentKey))
        ++depth;
    return depth;
}

int DiscussionRows::threadMark(int row) const { return m_list.stateImage(row); }

bool DiscussionRows::hasRow(int32_t key) const { return m_list.findKey(tostr(key)) >= 0; }

int DiscussionRows::rowOf(int32_t key) const { return m_list.findKey(tostr(key)); }

std::vector<int> DiscussionRows::selectedRows() const { return m_list.selectedRows(); }

void DiscussionRows::setItemStateImage(int row, int indent, int mark) {
    m_list.setIndent(row, indent);
    m_list.setStateImage(row, mark);
}

// With indents 0, 1, 2, 1, 0 the first row has three shown descendants and the second has one.
int DiscussionRows::shownDescendants(int row) const {
    const int depth = m_list.indent(row);
    int count = 0;
    while (row + count + 1 < rowCount() && m_list.indent(row + count + 1) > depth)
        ++count;
    return count;
}

void DiscussionRows::setScreenPointer(bool busy) {
    m_window.services().cursor().setScreenPointer(busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
}

}  // namespace vldiscussiongui
