/*
 * Answers lookups from two lists of rows, saved views and related projects, that the constructor
 * loads. item() finds a row, checks that its queries can run and builds a new View from it, while
 * isInKeyset() compares keys alone, so a view that item() refuses still counts as present.
 */
#include "repository/model/views.h"

#include "repository/model/elementlookup.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontexts.h"

#include <algorithm>

namespace repository {

// The class declares m_project ahead of both row lists, so it is already set when the loaders use
// it.
Views::Views(com::Ptr<Project> project)
    : m_project(std::move(project)), m_rows(View::loadRows(*m_project)), m_contexts(RelatedProjectContexts::loadRows(*m_project)) {}

bool Views::needsClosedProject(const ViewRow& row) const {
    // An absent query needs no project, so a view without a secondary query is judged by its
    // primary one.
    const auto closed = [&](const std::optional<QueryRow>& q) {
        return q && runsOnClosedProject(*m_project, m_contexts, q->text);
    };
    return closed(row.primary) || closed(row.secondary);
}

com::Ptr<View> Views::item(const com::Variant& value, int32_t kind) {
    const std::optional<size_t> at = findElement(m_rows, value, kind, {1, 2, 3, 7}, "Views", "Item");
    if (!at)
        return {};
    const ViewRow& row = m_rows[*at];
    if (needsClosedProject(row))
        raiseModelError(modelerr::ViewProjectClosed, "Views", "Item",
                        QStringLiteral("The view \"%1\" runs on a related project that is not open.").arg(row.name));
    return com::makeObject<View>(m_project, row);
}

bool Views::isInKeyset(int32_t viewKey) const {
    return std::any_of(m_rows.begin(), m_rows.end(), [viewKey](const ViewRow& r) { return r.key == viewKey; });
}

com::SafeArray Views::newEnum() {
    return enumerationArray(entries());
}

const com::DispatchTable& Views::dispatchTable() {
    static const auto table = cursorCollectionTable<Views>("GetCurrentView")
        .method("Delete", &Views::remove)
        .method("Insert", &Views::insert);
    return table;
}

}  // namespace repository
