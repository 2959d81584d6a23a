/*
 * Changes and resets the in-memory group list, without writing to the database, and hands out its
 * enumerator and application.
 */
#include "repository/model/application.h"
#include "repository/model/group.h"
#include "repository/model/groups.h"
#include "repository/model/project.h"

#include "com/enumerator.h"

namespace repository {

void Groups::remove(const com::Variant& value, int32_t kind) {
    if (const GroupRow* row = find(value, kind)) {
        // The row's distance from the start of the storage is its index, which gives the iterator
        // to erase. Deleting an absent group leaves the modified flag alone.
        m_rows.erase(m_rows.begin() + (row - m_rows.data()));
        m_modified = true;
    }
}

void Groups::revert() {
    m_directory = m_project->directory();
    m_rows = m_directory->groups();
    m_modified = false;
}

com::Variant Groups::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> Groups::application() const { return m_project->application(); }

}  // namespace repository
