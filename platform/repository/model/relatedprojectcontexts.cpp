/*
 * Reads a project's related projects from the database and hands them out as context objects. The
 * rows are loaded once at construction, and lookups and enumeration work on that list. Each
 * context is made anew with its own copy of a row, so edits to a context do not reach the list,
 * and two lookups of the same row give two independent objects.
 */
#include "repository/model/relatedprojectcontexts.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"
#include "repository/project/projectfile.h"

#include <QFileInfo>

namespace repository {

// Static and free of the list's state, so that callers such as Relationship and Relationships can
// read the stored rows without making contexts. ORDER BY fixes the positions that item() counts.
std::vector<RelatedContextRow> RelatedProjectContexts::loadRows(Project& project) {
    const ResultSet rows = project.database().run(QStringLiteral(
        "SELECT E.ID, E.NAME, E.PREFIX, E.VLGUID, E.DIRECTORY, E.FILENAME, PE.CONNECTATOPEN "
        "FROM VLPROJECTEXTERNALPROJECTS PE JOIN VLEXTERNALPROJECTS E ON E.ID = PE.EXTERNALPROJECTID "
        "WHERE PE.PROJECTID = ? ORDER BY E.ID"), {project.key()});
    // A relative folder counts from this project's own folder.
    const QString ownFolder = project.vlsFilePath().isEmpty() ? QString() : QFileInfo(project.vlsFilePath()).absolutePath();
    // The reader is advanced by each read, so the reads below must keep the order of the SELECT's
    // columns.
    std::vector<RelatedContextRow> result;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        RelatedContextRow c;
        c.externalKey = r.integer();
        c.name = r.text();
        c.prefix = r.text();
        c.guid = r.text();
        // Without a file path of its own the project has no folder to resolve against, and the
        // directory is kept as stored. Either branch reads exactly one column, which keeps the
        // file name next.
        c.directory = ownFolder.isEmpty() ? r.text() : resolvedPath(r.text(), ownFolder);
        c.fileName = r.text();
        c.connectAtOpen = r.integer() != 0;
        result.push_back(std::move(c));
    }
    return result;
}

// The rows are loaded through m_project, as the parameter has been moved from; m_project must stay
// declared before m_rows.
RelatedProjectContexts::RelatedProjectContexts(com::Ptr<Project> project)
    : m_project(std::move(project)), m_rows(loadRows(*m_project)) {}

// Scans the rows and answers with the first match; the kind defaults to 1, the external key.
com::Ptr<RelatedProjectContext> RelatedProjectContexts::item(const com::Variant& value, std::optional<int32_t> kind) {
    const int32_t k = kind.value_or(1);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const RelatedContextRow& row = m_rows[i];
        bool match = false;
        switch (k) {
        case 1: match = row.externalKey == value.toLong(); break;
        // Positions count from 1: the row at index 0 answers to 1.
        case 2: match = int32_t(i) + 1 == value.toLong(); break;
        // GUIDs are compared without regard to case, since their spelling may differ between
        // sources.
        case 3: match = row.guid.compare(value.toString(), Qt::CaseInsensitive) == 0; break;
        default: raiseBadLookupKind("RelatedProjectContexts", "Item", k);
        }
        if (!match)
            continue;
        // Asked only for the row that matched, by its position from 1, so a refusal set for one
        // row leaves the others readable.
        if (const auto& refusal = m_project->application()->faults().relatedContextRefusal(int32_t(i) + 1))
            raiseModelError(refusal->number, "RelatedProjectContexts", "Item",
                            refusal->description.isEmpty() ? QStringLiteral("The related project context cannot be read.")
                                                           : refusal->description);
        return com::makeObject<RelatedProjectContext>(m_project, row);
    }
    return {};
}

// Goes straight to the rows and not through item(), so the refusals checked there do not apply to
// an enumeration.
com::SafeArray RelatedProjectContexts::newEnum() {
    std::vector<com::Variant> entries;
    for (const RelatedContextRow& row : m_rows)
        entries.emplace_back(com::makeObject<RelatedProjectContext>(m_project, row));
    return enumerationArray(std::move(entries));
}

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& RelatedProjectContexts::dispatchTable() {
    using C = RelatedProjectContexts;
    static const auto table = modelTable<C>()
        .method("NewEnum", &C::enumerator)
        .get("Item", &C::item, com::kDispIdValue)
        .get("Count", &C::count)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .method("Delete", &C::remove)
        .method("Add", &C::add)
        .method("Revert", &C::revert)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
