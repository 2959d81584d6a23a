/*
 * Answers lookups from rows read once at construction, wrapping a copy of the row in a new Query
 * each time. Two lookups of one query give separate objects, and unsaved edits in one show neither
 * in the other nor in this list.
 */
#include "repository/model/queries.h"

#include "repository/model/elementlookup.h"
#include "repository/model/project.h"

namespace repository {

// m_rows reads through m_project, not the moved-from parameter, so m_project must stay declared
// first.
Queries::Queries(com::Ptr<Project> project) : m_project(std::move(project)), m_rows(Query::loadRows(*m_project)) {}

com::Ptr<Query> Queries::item(const com::Variant& value, int32_t kind) {
    const std::optional<size_t> at = findElement(m_rows, value, kind, {1, 2, 3, 7}, "Queries", "Item");
    return at ? com::makeObject<Query>(m_project, m_rows[*at]) : com::Ptr<Query>();
}

com::Ptr<Query> Queries::withText(const QString& storedText) {
    const QString wanted = storedText.trimmed();
    for (const QueryRow& row : m_rows)
        if (row.text.trimmed() == wanted)
            return com::makeObject<Query>(m_project, row);
    return {};
}

com::SafeArray Queries::newEnum() {
    std::vector<com::Variant> entries;
    for (const QueryRow& row : m_rows)
        entries.emplace_back(com::makeObject<Query>(m_project, row));
    return enumerationArray(std::move(entries));
}

const com::DispatchTable& Queries::dispatchTable() {
    static const auto table = cursorCollectionTable<Queries>("GetCurrentQuery")
        .method("Delete", &Queries::remove);
    return table;
}

}  // namespace repository
