/*
 * Holds the editing side of a related project context: the setters change m_row, while m_stored
 * stays as the state to return to and compare with. Nothing here writes to the database.
 */
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontext.h"

namespace repository {

int32_t RelatedProjectContext::projectKey2() const { return m_owner->key(); }

// No right is granted through a context: rights belong to the projects themselves.
bool RelatedProjectContext::isPermitted(int32_t) const { return false; }

// True only while the project found is open and is the very object that owns this context.
bool RelatedProjectContext::isOwnerProject() const { return thisProject() == m_owner; }

// An open project is returned as it is, without using the user and password. Otherwise the path
// comes from m_stored, so a file name or folder set since does not change which file is opened.
com::Ptr<Project> RelatedProjectContext::openProject(const QString& user, const QString& password) {
    if (com::Ptr<Project> open = thisProject())
        return open;
    return application()->openProject(com::Variant(m_stored.fullPath()), 1, user, password, 0, 2);
}

void RelatedProjectContext::revert() {
    m_row = m_stored;
    m_deleted = false;
}

void RelatedProjectContext::setFileName(const QString& fileName) { m_row.fileName = fileName; }
void RelatedProjectContext::setPrefix(const QString& prefix) { m_row.prefix = prefix; }
void RelatedProjectContext::remove() { m_deleted = true; }
void RelatedProjectContext::setConnectAtOpen(bool connect) { m_row.connectAtOpen = connect; }
void RelatedProjectContext::setFileDirectory(const QString& directory) { m_row.directory = directory; }
void RelatedProjectContext::setName(const QString& name) { m_row.name = name; }

// Compares values, so setting a name and then setting it back counts as unmodified.
bool RelatedProjectContext::isModified() const { return m_deleted || !(m_row == m_stored); }

}  // namespace repository
