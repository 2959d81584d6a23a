/*
 * Changes and enumerates the in-memory list of related projects; the database is read only by
 * revert(), which replaces the list and so drops earlier additions and removals.
 */
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontexts.h"

#include "com/enumerator.h"

#include <QFileInfo>

#include <algorithm>

namespace repository {

com::Variant RelatedProjectContexts::enumerator() {
    std::vector<com::Variant> entries;
    for (const RelatedContextRow& row : m_rows)
        entries.emplace_back(com::makeObject<RelatedProjectContext>(m_project, row));
    return com::Variant(com::makeObject<com::VariantEnumerator>(std::move(entries)));
}

com::Ptr<Application> RelatedProjectContexts::application() const { return m_project->application(); }

// An object of another class, or null, gives Empty just as an unlisted context does.
com::Variant RelatedProjectContexts::remove(const com::Ptr<com::Dispatchable>& context) {
    const auto* given = dynamic_cast<const RelatedProjectContext*>(context.get());
    if (!given)
        return {};
    // The context holds a copy of its row, so it is matched by value. Added rows have no GUID and
    // are told apart by path; a context whose file name was changed since no longer matches.
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [given](const RelatedContextRow& row) {
        return row.guid == given->guid() && row.fullPath() == given->fullPath();
    });
    if (found == m_rows.end())
        return {};
    m_rows.erase(found);
    return com::Variant(context);
}

com::Ptr<RelatedProjectContext> RelatedProjectContexts::add(const QString& path, bool connectAtOpen) {
    const QFileInfo file(path);
    RelatedContextRow row;
    row.directory = file.path();
    // Only the last extension is cut, because fullPath() appends .vls again: C:/Specs/Site.v2.vls
    // is kept as Site.v2 in C:/Specs.
    row.fileName = file.completeBaseName();
    row.name = row.fileName;
    row.connectAtOpen = connectAtOpen;
    m_rows.push_back(row);
    return com::makeObject<RelatedProjectContext>(m_project, std::move(row));
}

void RelatedProjectContexts::revert() { m_rows = loadRows(*m_project); }

}  // namespace repository
