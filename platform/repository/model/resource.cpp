/*
 * Loads, stores and deletes rows of VLRESOURCES through the project's database. load builds a
 * Resource around a row already read, while initialize fills one in memory without touching the
 * database. save and remove then first pass requireChangeable, run their statement, and last call
 * noteResourceWrite. A key of 0 marks a row that is not stored, and both save and remove branch on
 * it.
 */
#include "repository/model/resource.h"

#include "com/guid.h"
#include "repository/database/database.h"
#include "repository/dataservices/variantvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/rowvalues.h"
#include "repository/project/newproject.h"

namespace repository {

namespace {
constexpr const char* kClass = "Resource";

// Requirements keep their rich text, a resource of this type; other resources are read anew on
// every request, so writing them leaves the project's requirement data current.
void noteResourceWrite(Project& project, const ResourceRow& row) {
    // The comparison ignores case, so "richtext" counts as well. It looks at the type in the row
    // passed in, so callers must not clear that row first.
    if (row.type.compare(QLatin1String("RichText"), Qt::CaseInsensitive) == 0)
        project.noteWrite();
}
}

com::Ptr<Resource> Resource::load(Project& project, int32_t key) {
    // The join ties the resource to this project through its requirement. The key of a resource
    // whose requirement is not linked to the project gives no row, and so a null pointer.
    const ResultSet rows = project.database().run(QStringLiteral(
        "SELECT S.ID, S.VLGUID, S.NAME, S.TYPE, S.REQUIREMENTID, S.RESOURCEOBJ, S.FLAGS FROM VLRESOURCES S "
        "JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = S.REQUIREMENTID WHERE S.ID = ? AND PR.PROJECTID = ?"),
        {key, project.key()});
    if (rows.rowCount() == 0)
        return {};
    // The reader moves on one column with each call, so the reads below must keep the order of the
    // SELECT list. A column added in the middle shifts every later field.
    RowReader r(rows, 0);
    ResourceRow row;
    row.key = r.integer();
    row.guid = r.text();
    row.name = r.text();
    row.type = r.text();
    row.requirementKey = r.integer();
    // The bytes are taken by index, outside the reader: counting from 0, RESOURCEOBJ is column 5.
    // The skip then moves the reader past it, so that flags comes from column 6.
    row.content = rows.at(0, 5).toByteArray();
    r.skip();
    row.flags = r.integer();
    return com::makeObject<Resource>(com::Ptr<Project>(&project), std::move(row));
}

com::Variant Resource::content() const {
    return toComVariant(QVariant(m_row.content));
}

void Resource::initialize(const QString& name, const QString& resourceType, const com::Variant& requirementKey,
                          const com::Variant& content, const com::Variant& project, std::optional<int32_t> flags) {
    // Converted into a local before anything is assigned: content or a project of the wrong type
    // throws while the members still hold their former values. The key and GUID are not touched
    // here, so a resource that is already stored keeps its identity.
    QByteArray stored = bytesOf(content, "Initialize");
    m_project = projectOf(project, "Initialize");
    m_row.name = name;
    m_row.type = resourceType;
    m_row.requirementKey = requirementKey.toLong();
    m_row.content = std::move(stored);
    m_row.flags = flags.value_or(0);
}

// The checks shared by save and remove; member is the name reported in the error. The order
// matters: the project is tested for null before it is used, and the requirement is tested for
// null before its permission is asked. The requirement is looked up through the project, so the
// key set in memory must lead to one that project can give.
void Resource::requireChangeable(const char* member) const {
    if (!m_project)
        raiseModelError(modelerr::NotFound, kClass, member, QStringLiteral("The resource has no project: call Initialize first."));
    m_project->requireWritable(kClass, member);
    const com::Ptr<Requirement> owner = m_project->getRequirement(m_row.requirementKey, 1, 1);
    if (!owner)
        raiseModelError(modelerr::NotFound, kClass, member,
                        QStringLiteral("The requirement %1 is not a requirement of this project.").arg(m_row.requirementKey));
    if (!owner->isPermitted(3))
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("You may not change this requirement."));
}

void Resource::save() {
    requireChangeable("Save");
    Database& db = m_project->database();
    // Key 0 takes the insert, any other key the update of that row.
    if (m_row.key == 0) {
        // Taking the key and inserting the row share one transaction, committed together.
        Transaction transaction(db);
        const int32_t key = db.nextKey(QStringLiteral("Resource"));
        const QString guid = com::Guid::create().toString();
        db.run(QStringLiteral("INSERT INTO VLRESOURCES (ID, NAME, TYPE, REQUIREMENTID, RESOURCEOBJ, VLGUID, FLAGS, VERSIONDATETIME) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {key, m_row.name, m_row.type, m_row.requirementKey, m_row.content, guid, m_row.flags, wallClockNow()});
        transaction.commit();
        // Set only after the commit. If the insert or the commit throws, the key stays 0 and
        // another Save inserts again, instead of updating a row that was never stored.
        m_row.key = key;
        m_row.guid = guid;
    } else {
        db.run(QStringLiteral("UPDATE VLRESOURCES SET NAME = ?, TYPE = ?, RESOURCEOBJ = ?, FLAGS = ?, VERSIONDATETIME = ? WHERE ID = ?"),
               {m_row.name, m_row.type, m_row.content, m_row.flags, wallClockNow(), m_row.key});
    }
    // Reached only when the statement did not throw, for the insert and the update alike.
    noteResourceWrite(*m_project, m_row);
}

// An unsaved resource is reset without any check or statement, so this works even before
// Initialize has given it a project. m_project is left as it is.
void Resource::remove() {
    if (m_row.key == 0) {
        m_row = ResourceRow();
        return;
    }
    requireChangeable("Delete");
    m_project->database().run(QStringLiteral("DELETE FROM VLRESOURCES WHERE ID = ?"), {m_row.key});
    noteResourceWrite(*m_project, m_row);
    // Only the identity is cleared; name, type, content and flags remain. A later Save therefore
    // takes the insert path and stores them under a new key and GUID.
    m_row.key = 0;
    m_row.guid.clear();
}

// In the order of the bridged interface's slots; Key and RequirementKey, late-bound only, after.
const com::DispatchTable& Resource::dispatchTable() {
    using C = Resource;
    // Built on the first call and shared by all Resource objects. Name carries kDispIdValue, COM's
    // default member, so a late-bound read of the object itself yields the name.
    static const auto table = modelTable<C>()
        .get("Project", &C::project)
        .set("Project", &C::setProject)
        .get("Id", &C::id)
        .get("Flags", &C::flags)
        .let("Flags", &C::setFlags)
        .get("ResourceType", &C::resourceType)
        .get("Name", &C::name, com::kDispIdValue)
        .get("RequirementId", &C::requirementId)
        .get("Content", &C::content)
        .get("GUID", &C::guid)
        .let("Name", &C::setName)
        .let("ResourceType", &C::setResourceType)
        .let("RequirementId", &C::setRequirementId)
        .let("Content", &C::setContent)
        .method("Initialize", &C::initialize)
        .method("Save", &C::save)
        .method("Delete", &C::remove)
        .get("Key", &C::key)
        .get("RequirementKey", &C::requirementKey);
    return table;
}

}  // namespace repository
