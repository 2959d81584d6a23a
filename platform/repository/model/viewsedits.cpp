/*
 * Keeps the list of a project's views in m_rows and carries out the edits that change it. An edit
 * goes through a View, by View::create for add and insert or by the found view's own remove, and
 * then the whole list is read again with View::loadRows. m_rows is therefore replaced, not
 * patched, and a position taken before an edit may name another row after it. When a step throws,
 * the reload is not reached and the earlier rows stay.
 */
#include "repository/model/views.h"

#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/view.h"

#include "com/enumerator.h"

namespace repository {

com::Ptr<Application> Views::application() const { return m_project->application(); }

// The index into m_rows counts from 0 while the value given to item counts from 1, so index 0 is
// asked for as 1. Without a current view the answer is a null pointer.
com::Ptr<View> Views::itemCurrent() {
    const std::optional<int32_t> at = currentIndex();
    return at ? item(com::Variant(*at + 1), 2) : com::Ptr<View>();
}

int32_t Views::currentKey() const {
    const std::optional<int32_t> at = currentIndex();
    return at ? m_rows[size_t(*at)].key : 0;
}

void Views::revert(bool) { m_rows = View::loadRows(*m_project); }

// Rows for which needsClosedProject holds are left out, so the result can be shorter than m_rows
// and its positions need not match.
std::vector<com::Variant> Views::entries() {
    std::vector<com::Variant> items;
    for (const ViewRow& row : m_rows)
        if (!needsClosedProject(row))
            items.emplace_back(com::makeObject<View>(m_project, row));
    return items;
}

// The list is built at the moment of the call; a later reload of m_rows adds nothing to an
// enumerator already handed out.
com::Variant Views::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<View> Views::add(const QString& name, int32_t viewType, const QString& description, int32_t visibility,
                          const QString& primaryQuery, int32_t primaryReqTypeKey, QString& propertyString,
                          QString& secondaryQuery, QString& reason, int32_t& secondaryReqTypeKey) {
    // Checked before the row is built, so a wrong visibility creates nothing and leaves m_rows
    // alone.
    if (visibility != 0 && visibility != 1)
        throw com::Error(com::kErrInvalidProcedureCall, errorSource("Views", "Add"),
                         QStringLiteral("A view is project-wide (0) or personal (1)."));
    ViewRow row;
    row.name = name;
    row.type = viewType;
    row.description = description;
    row.visibility = visibility;
    row.reqTypeKey = primaryReqTypeKey;
    row.secondaryReqTypeKey = secondaryReqTypeKey;
    row.properties = propertyString;
    row.primary = QueryRow{0, {}, {}, {}, 1, primaryQuery};
    // Without secondary query text row.secondary keeps its default, though secondaryReqTypeKey has
    // been stored all the same.
    if (!secondaryQuery.isEmpty())
        row.secondary = QueryRow{0, {}, {}, {}, 1, secondaryQuery};
    const com::Ptr<View> made = View::create(m_project, std::move(row), reason);
    m_rows = View::loadRows(*m_project);
    return made;
}

com::Variant Views::insert(const com::Ptr<View>& view) {
    if (!view)
        throw com::Error(com::kErrObjectNotSet, errorSource("Views", "Insert"), QStringLiteral("A view to insert is needed."));
    if (view->project() != m_project)
        throw com::Error(com::kErrInvalidProcedureCall, errorSource("Views", "Insert"),
                         QStringLiteral("The view belongs to another project."));
    // A copy of the row is moved into the new view, so the view passed in keeps its own. The key
    // returned below is that of the new view.
    ViewRow row = view->row();
    const com::Ptr<View> made = View::create(m_project, std::move(row), QStringLiteral("Inserted"));
    m_rows = View::loadRows(*m_project);
    return com::Variant(made->key());
}

void Views::remove(const com::Variant& value, int32_t kind) {
    const com::Ptr<View> found = item(value, kind);
    if (!found)
        raiseModelError(modelerr::NotFound, "Views", "Delete", QStringLiteral("The project has no such view."));
    found->remove();
    m_rows = View::loadRows(*m_project);
}

}  // namespace repository
