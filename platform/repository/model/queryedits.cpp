/*
 * Edits, stores, runs and deletes a query. Setters change m_row alone, while m_stored keeps the
 * row as loaded or last saved: save writes m_row and copies it to m_stored, revert copies it back,
 * and isModified compares the two. A new version reason waits in m_pendingReason until save or
 * revert clears it. Writing needs a nonzero key and the right to change the project, and both are
 * checked before the database is touched.
 */
#include "repository/model/query.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/model/requirements.h"
#include "repository/model/rights.h"
#include "repository/model/rowvalues.h"
#include "repository/model/user.h"
#include "repository/model/views.h"
#include "repository/model/versionnumber.h"
#include "repository/query/querywriter.h"

#include "com/guid.h"

namespace repository {

namespace {
constexpr const char* kClass = "Query";

// Shared by save and create. Either way the current user and time are stamped on the row. The
// UPDATE leaves PROJECTID and VLGUID alone, so a query keeps its project and GUID for life.
void storeQuery(Project& project, const QueryRow& row, const QString& reason, bool insert) {
    Database& db = project.database();
    const QVariant user = project.userKey();
    const QVariant now = wallClockNow();
    if (insert)
        db.run(QStringLiteral(
            "INSERT INTO VLQUERYDEFINITIONS (ID, PROJECTID, QUERYNAME, QUERYDESCRIPTION, QUERYUSERID, QUERYDATETIME, QUERYREASON, "
            "QUERYBASETYPE, QUERYSTRING, VLGUID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {row.key, project.key(), row.name, row.description, user, now, reason, row.baseTypeKey, row.text, row.guid});
    else
        db.run(QStringLiteral(
            "UPDATE VLQUERYDEFINITIONS SET QUERYNAME = ?, QUERYDESCRIPTION = ?, QUERYUSERID = ?, QUERYDATETIME = ?, QUERYREASON = ?, "
            "QUERYBASETYPE = ?, QUERYSTRING = ? WHERE ID = ?"),
            {row.name, row.description, user, now, reason, row.baseTypeKey, row.text, row.key});
    // Tells the project about the write; remove, which has its own statement, has to do the same.
    project.noteWrite();
}

// A query made from a text (key 0) has no row to store or remove.
void requireSaved(const QueryRow& row, const char* member) {
    if (row.key == 0)
        raiseModelError(modelerr::NotFound, kClass, member, QStringLiteral("The query is not a saved one; add it to Queries."));
}

}  // namespace

int32_t Query::permissions() const { return m_project->rights().project(); }

bool Query::isPermitted(int32_t access) const { return right::grants(permissions(), access); }

// The text is parsed even in form 2, where the result is not used, so that bad text raises. The
// setters assign m_row.text only after this returns, so a refused text leaves the query as it was.
QString Query::toStoredForm(const QString& text, int32_t form, const char* member) {
    if (form != 1 && form != 2 && form != 3)
        raiseBadLookupKind(kClass, member, form);
    const ProjectQuery parsed = ProjectQuery::parse(*m_project, text, QueryForm(form), errorSource(kClass, member));
    return form == 2 ? text : writeQueryText(parsed.text, QueryForm::Stored, *parsed.schema);
}

void Query::setQueryPrefixString(const QString& text) { m_row.text = toStoredForm(text, 1, "QueryPrefixString"); }

void Query::setQueryKeyString(const QString& text) { m_row.text = toStoredForm(text, 2, "QueryKeyString"); }

void Query::setQueryString(const QString& text, int32_t form) { m_row.text = toStoredForm(text, form, "SetQueryString"); }

// Read on first use and kept, so the version members share one statement. save drops the copy
// because it changes the user, time and reason.
const SavedVersion& Query::version() {
    if (!m_version)
        m_version = readSavedVersion(*m_project,
                                     QStringLiteral("SELECT QUERYUSERID, QUERYDATETIME, QUERYREASON FROM VLQUERYDEFINITIONS WHERE ID = ?"),
                                     m_row.key);
    return *m_version;
}

QString Query::versionDateTime() { return savedVersionTime(version()); }

com::Ptr<com::Dispatchable> Query::versionUser() { return savedVersionUser(*m_project, version()); }

int32_t Query::versionUserKey() { return version().userKey; }

// The argument of value_or is evaluated in any case, so the version is read even when a pending
// reason is returned.
QString Query::versionReason() { return m_pendingReason.value_or(version().reason); }

int32_t Query::viewKey() const {
    if (m_row.key == 0)
        return 0;
    // A view may use the query as its main or its secondary one. If several do, the lowest view
    // key is returned; isInView and view take 0 as no view.
    return toInt32(m_project->database().scalar(
        QStringLiteral("SELECT MIN(ID) FROM VLVIEWS WHERE PROJECTID = ? AND (QUERYID = ? OR SECONDARYQUERYID = ?)"),
        {m_project->key(), m_row.key, m_row.key}));
}

com::Ptr<com::Dispatchable> Query::view() const {
    const int32_t key = viewKey();
    return key ? com::Ptr<com::Dispatchable>(m_project->views()->item(com::Variant(key), 1)) : com::Ptr<com::Dispatchable>();
}

void Query::save() {
    // A deleted query still has its key and would pass requireSaved, so the flag is tested first.
    if (m_deleted)
        raiseModelError(modelerr::ObjectDeleted, kClass, "Save", QStringLiteral("The query was deleted."));
    requireSaved(m_row, "Save");
    requireProjectWrite(*m_project, kClass, "Save");
    // Taken before the write: with no new reason set, the one already in the row is written again
    // and not blanked.
    const QString reason = versionReason();
    storeQuery(*m_project, m_row, reason, false);
    // Reached only when the write succeeded; after a raise the object still counts as modified and
    // can be saved again or reverted.
    m_stored = m_row;
    m_version.reset();
    m_pendingReason.reset();
}

com::Ptr<Query> Query::create(com::Ptr<Project> project, QueryRow row, const QString& reason) {
    requireProjectWrite(*project, "Queries", "Add");
    // Checked before the transaction starts, so a nameless query uses up no key.
    if (row.name.trimmed().isEmpty())
        raiseModelError(modelerr::NotFound, "Queries", "Add", QStringLiteral("A query needs a name."));
    Database& db = project->database();
    // Covers both taking the key and inserting the row; the commit comes only after the insert has
    // succeeded.
    Transaction transaction(db);
    row.key = db.nextKey(QStringLiteral("Query"));
    row.guid = com::Guid::create().toString();
    storeQuery(*project, row, reason, true);
    transaction.commit();
    return com::makeObject<Query>(std::move(project), std::move(row));
}

com::Ptr<com::Dispatchable> Query::execute() {
    requireSubjectOpen("Execute");
    // Runs the text now in the object, so an edit that is not yet saved already has effect.
    return m_project->getRequirements(com::Variant(m_row.text), 4);
}

com::Variant Query::extendedExecute(int32_t, const com::Variant&, int32_t, const com::Variant&, int32_t, const com::Variant&, int32_t) {
    requireSubjectOpen("ExtendedExecute");
    std::vector<com::Variant> keys;
    // Like execute, uses the current text, but collects just the keys into an array. With no match
    // the array is empty.
    for (int32_t key : m_project->queryKeys(m_row.text))
        keys.emplace_back(key);
    return com::Variant(com::SafeArray::fromVector(std::move(keys)));
}

// Goes back to the row as loaded or last saved, without reading the database. A deleted query
// stays deleted.
void Query::revert(bool) {
    m_row = m_stored;
    m_pendingReason.reset();
}

void Query::remove() {
    requireSaved(m_row, "Delete");
    requireProjectWrite(*m_project, kClass, "Delete");
    // Asked of the database just before the delete; without it a view could be left with the key
    // of a query that is gone.
    if (isInView())
        raiseModelError(modelerr::WriteRefused, kClass, "Delete", QStringLiteral("A view uses the query \"%1\".").arg(m_row.name));
    m_project->database().run(QStringLiteral("DELETE FROM VLQUERYDEFINITIONS WHERE ID = ?"), {m_row.key});
    m_project->noteWrite();
    // The row stays in memory, so name and text can still be read, but save now refuses.
    m_deleted = true;
}

bool Query::isModified() const {
    // A pending reason counts as a change even if it equals the stored one. The base type is not
    // compared, as no setter changes it.
    return m_pendingReason || m_row.name != m_stored.name || m_row.description != m_stored.description || m_row.text != m_stored.text;
}

com::Ptr<Application> Query::application() const { return m_project->application(); }

}  // namespace repository
