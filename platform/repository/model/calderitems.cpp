/*
 * Keeps one document's model links as rows in memory and hands out CalderItem objects made from
 * them. Lookups read those rows, while add and remove check the right to change the document,
 * write to the database and then call reload, so the list shows what is stored. An item works on
 * its own copy of a row, so saving it does not refresh this list.
 */
#include "repository/model/calderitems.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rights.h"
#include "repository/model/rowvalues.h"

namespace repository {

CalderItems::CalderItems(com::Ptr<Project> project, int32_t documentKey, int32_t docTypeKey)
    : m_project(std::move(project)), m_documentKey(documentKey), m_docTypeKey(docTypeKey) {
    reload();
}

void CalderItems::reload() {
    const ResultSet rows = m_project->database().run(QStringLiteral(
        "SELECT ITEMKEY, CTLUNITFILE, ITEMKIND FROM VLCALDERITEMS WHERE DOCUMENTID = ? ORDER BY ITEMKEY"), {m_documentKey});
    m_rows.clear();
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        // The reader gives the columns one after another, so these calls have to follow the order
        // of the SELECT.
        RowReader r(rows, i);
        CalderItemRow row;
        row.documentKey = m_documentKey;
        row.itemKey = r.text();
        row.ctlUnitFile = r.text();
        row.itemKind = r.integer(1);
        m_rows.push_back(std::move(row));
    }
}

// Ignores case and outer spaces, so " ab " finds "AB". The pointer leads into m_rows and is not
// valid after reload.
const CalderItemRow* CalderItems::find(const QString& itemKey) const {
    for (const CalderItemRow& row : m_rows)
        if (row.itemKey.compare(itemKey.trimmed(), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

void CalderItems::requireChangeRight(const char* member) const {
    m_project->requireWritable("CalderItems", member);
    if (!right::grants(m_project->rights().docType(m_docTypeKey), right::Write))
        raiseModelError(modelerr::WriteRefused, "CalderItems", member, QStringLiteral("You may not change this document's model links."));
}

com::Ptr<CalderItem> CalderItems::item(const com::Variant& value, std::optional<int32_t> kind) {
    // Kind 1, the default, looks up by key and kind 2 by position counted from one: with three
    // rows, 1 to 3 are found, while 0 and 4 give a null pointer, as an unknown key does, not an
    // error.
    const int32_t k = kind.value_or(1);
    const CalderItemRow* row = nullptr;
    if (k == 1) {
        row = find(value.toString());
    } else if (k == 2) {
        const int32_t position = value.toLong();
        row = position >= 1 && position <= count() ? &m_rows[size_t(position - 1)] : nullptr;
    } else {
        raiseBadLookupKind("CalderItems", "Item", k);
    }
    return row ? com::makeObject<CalderItem>(m_project, *row) : com::Ptr<CalderItem>();
}

com::Ptr<CalderItem> CalderItems::add(const QString& ctlUnitFile, const QString& itemKey, std::optional<int32_t> itemType) {
    requireChangeRight("Add");
    const CalderItemRow* existing = find(itemKey);
    // An existing link keeps its stored key spelling. The key is copied here because reload
    // empties the rows that existing points into.
    CalderItemRow row{m_documentKey, existing ? existing->itemKey : itemKey.trimmed(), ctlUnitFile, itemType.value_or(1)};
    CalderItem::store(*m_project, row, "CalderItems", "Add");
    reload();
    return com::makeObject<CalderItem>(m_project, std::move(row));
}

void CalderItems::remove(const com::Variant& itemKey, std::optional<int32_t> kind) {
    // Reading *kind is valid here, since a missing kind counts as 1 and never enters this branch.
    if (kind.value_or(1) != 1)
        raiseBadLookupKind("CalderItems", "Delete", *kind);
    requireChangeRight("Delete");
    const CalderItemRow* row = find(itemKey.toString());
    if (!row)
        raiseModelError(modelerr::NotFound, "CalderItems", "Delete",
                        QStringLiteral("The document links to no model item %1.").arg(itemKey.toString()));
    // This comparison is exact, so it takes the stored key that find returned, not the caller's
    // spelling.
    m_project->database().run(QStringLiteral("DELETE FROM VLCALDERITEMS WHERE DOCUMENTID = ? AND ITEMKEY = ?"),
                              {m_documentKey, row->itemKey});
    m_project->noteWrite();
    reload();
}

std::vector<com::Variant> CalderItems::entries() {
    // Each call makes new objects, so changes not saved on earlier ones do not appear here.
    std::vector<com::Variant> items;
    for (const CalderItemRow& row : m_rows)
        items.emplace_back(com::makeObject<CalderItem>(m_project, row));
    return items;
}

com::SafeArray CalderItems::newEnum() { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; the members no slot names follow.
const com::DispatchTable& CalderItems::dispatchTable() {
    static const auto table = modelTable<CalderItems>()
        .get("Count", &CalderItems::count)
        .method("NewEnum", &CalderItems::enumerator)
        .method("Revert", &CalderItems::revert)
        .method("Save", &CalderItems::save)
        .method("Add", &CalderItems::add)
        .method("Delete", &CalderItems::remove)
        .get("Item", &CalderItems::item, com::kDispIdValue)
        .method("_NewEnum", &CalderItems::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
