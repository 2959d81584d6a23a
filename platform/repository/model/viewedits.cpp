/*
 * Stores, changes and deletes saved views in VLVIEWS and answers what can be derived from a view's
 * row. Edits go to m_row while m_stored keeps the last stored state: save() writes the first and
 * copies it over the second, revert() copies it back, and isModified() compares the two. The
 * version columns are read on first use into m_version and dropped by save(), so the next question
 * reads them again. Writes check the project's write right before their first statement and report
 * to the project through noteWrite() after the last.
 */
#include "repository/model/view.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/model/properties.h"
#include "repository/model/reqtype.h"
#include "repository/model/rights.h"
#include "repository/model/rowvalues.h"
#include "repository/model/user.h"
#include "repository/model/versionnumber.h"

#include "com/guid.h"

namespace repository {

namespace {
constexpr const char* kClass = "View";

// A key of 0 or below means no reference and is bound as SQL NULL: 7 stays 7, 0 becomes NULL.
QVariant keyOrNull(int32_t key) { return key > 0 ? QVariant(key) : QVariant(); }

}  // namespace

int32_t View::permissions() const { return m_project->rights().project(); }

bool View::isPermitted(int32_t access) const { return right::grants(permissions(), access); }

void View::setViewVisibility(int32_t visibility) {
    if (visibility != 0 && visibility != 1)
        throw com::Error(com::kErrInvalidProcedureCall, errorSource(kClass, "ViewVisibility"),
                         QStringLiteral("A view is project-wide (0) or personal (1)."));
    m_row.visibility = visibility;
}

QString View::viewVisibilityName() const {
    return m_row.visibility ? QStringLiteral("Personal") : QStringLiteral("Project");
}

QString View::viewTypeName() const {
    switch (m_row.type) {
    case 1: return QStringLiteral("Attribute Matrix");
    case 2: return QStringLiteral("Traceability Matrix");
    case 3: return QStringLiteral("Traceability Tree");
    default: return {};
    }
}

com::Ptr<ReqType> View::secondaryReqType() const {
    return m_row.secondaryReqTypeKey > 0 ? m_project->reqType(m_row.secondaryReqTypeKey, 1) : com::Ptr<ReqType>();
}

// ";name=/<type letter><value>" settings: each name with its value after the type letter.
com::Ptr<com::Dispatchable> View::properties() const {
    std::vector<Properties::Entry> entries;
    for (const QString& setting : m_row.properties.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = setting.indexOf(QStringLiteral("=/"));
        // A setting without "=/" gives -1 and one without a name gives 0; both are dropped.
        if (equals <= 0)
            continue;
        // For "showName=/b1" equals is 8: the name is the first 8 characters, and position 11,
        // past "=/" and the type letter, starts the value "1".
        entries.emplace_back(setting.left(equals), setting.mid(equals + 3));
    }
    return com::makeObject<Properties>(std::move(entries));
}

// The reference points into m_version, so it must not be kept across save(), which resets it.
const SavedVersion& View::version() {
    if (!m_version)
        m_version = readSavedVersion(*m_project, QStringLiteral("SELECT VIEWUSERID, VIEWDATETIME, VIEWREASON FROM VLVIEWS WHERE ID = ?"),
                                     m_row.key);
    return *m_version;
}

QString View::versionDateTime() { return savedVersionTime(version()); }

com::Ptr<com::Dispatchable> View::versionUser() { return savedVersionUser(*m_project, version()); }

int32_t View::versionUserKey() { return version().userKey; }

// A reason waiting to be saved wins over the stored one; the version is read in both cases, as
// value_or() evaluates its argument first.
QString View::versionReason() { return m_pendingReason.value_or(version().reason); }

void View::save() {
    if (m_deleted)
        raiseModelError(modelerr::ObjectDeleted, kClass, "Save", QStringLiteral("The view was deleted."));
    requireProjectWrite(*m_project, kClass, "Save");
    // versionReason() is asked while the pending reason is still set; without one, the stored
    // reason is written again. Type, requirement types and queries are not in the statement, so
    // they keep the values create() gave them.
    m_project->database().run(
        QStringLiteral("UPDATE VLVIEWS SET VIEWNAME = ?, VIEWDESCRIPTION = ?, VISIBILITY = ?, PROPERTIES = ?, VIEWDATETIME = ?, "
                       "VIEWREASON = ? WHERE ID = ?"),
        {m_row.name, m_row.description, m_row.visibility, m_row.properties, wallClockNow(), versionReason(), m_row.key});
    m_project->noteWrite();
    // Reached only when the statement went through; if it throws, the edits and the pending reason
    // remain and isModified() still reports them.
    m_stored = m_row;
    m_version.reset();
    m_pendingReason.reset();
}

com::Ptr<View> View::create(com::Ptr<Project> project, ViewRow row, const QString& reason) {
    requireProjectWrite(*project, "Views", "Add");
    if (row.name.trimmed().isEmpty())
        raiseModelError(modelerr::NotFound, "Views", "Add", QStringLiteral("A view needs a name."));
    if (row.type < 1 || row.type > 3)
        throw com::Error(com::kErrInvalidProcedureCall, errorSource("Views", "Add"),
                         QStringLiteral("View type %1 is not 1, 2 or 3.").arg(row.type));
    // The parsed result is dropped: parsing here makes an unreadable text raise before the
    // transaction starts. Absent and blank texts are not parsed.
    for (const std::optional<QueryRow>* query : {&row.primary, &row.secondary})
        if (*query && !(*query)->text.trimmed().isEmpty())
            ProjectQuery::parse(*project, (*query)->text, QueryForm::Stored, errorSource("Views", "Add"));
    const com::Ptr<Package> root = project->getRootPackage();
    Database& db = project->database();
    Transaction transaction(db);
    // Replaces the query's row by the stored one, whose key the view's row needs, so both calls
    // must come before the insert. A view named "Trace" gets "Trace query" and "Trace columns"; an
    // absent query stays absent and its key is stored as NULL.
    auto addQuery = [&](std::optional<QueryRow>& query, const char* suffix) {
        if (query)
            query = Query::create(project, QueryRow{0, {}, row.name + QLatin1String(suffix), {}, 1, query->text}, reason)->row();
    };
    addQuery(row.primary, " query");
    addQuery(row.secondary, " columns");
    row.key = db.nextKey(QStringLiteral("View"));
    row.guid = com::Guid::create().toString();
    row.userKey = project->userKey();
    db.run(QStringLiteral(
        "INSERT INTO VLVIEWS (ID, PROJECTID, REQUIREMENTTYPEID, SECONDARYREQTYPEID, VIEWNAME, VIEWDESCRIPTION, VIEWTYPE, VISIBILITY, "
        "QUERYID, SECONDARYQUERYID, VIEWUSERID, VIEWDATETIME, VIEWREASON, VLGUID, PROPERTIES) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {row.key, project->key(), keyOrNull(row.reqTypeKey), keyOrNull(row.secondaryReqTypeKey), row.name, row.description, row.type,
         row.visibility, keyOrNull(row.primary ? row.primary->key : 0), keyOrNull(row.secondary ? row.secondary->key : 0),
         row.userKey, wallClockNow(), reason, row.guid, row.properties});
    // Without a root package the view is stored all the same, but in no package.
    if (root)
        db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, VIEWID) VALUES (?, ?)"), {root->key(), row.key});
    transaction.commit();
    project->noteWrite();
    return com::makeObject<View>(std::move(project), std::move(row));
}

void View::revert(bool) {
    m_row = m_stored;
    m_pendingReason.reset();
}

void View::remove() {
    requireProjectWrite(*m_project, kClass, "Delete");
    Database& db = m_project->database();
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE VIEWID = ?"), {m_row.key});
    db.run(QStringLiteral("DELETE FROM VLVIEWS WHERE ID = ?"), {m_row.key});
    transaction.commit();
    m_project->noteWrite();
    m_deleted = true;
}

// Compares just the four fields save() writes from the row; a pending reason counts as a change by
// itself.
bool View::isModified() const {
    return m_pendingReason || m_row.name != m_stored.name || m_row.description != m_stored.description ||
           m_row.visibility != m_stored.visibility || m_row.properties != m_stored.properties;
}

com::Ptr<Application> View::application() const { return m_project->application(); }

// MIN makes the answer definite when several packages hold the view. With no entry it yields NULL,
// which becomes the 0 that package() takes for no package.
int32_t View::packageKey() const {
    return toInt32(m_project->database().scalar(QStringLiteral("SELECT MIN(PACKAGEID) FROM VLPACKAGEELEMENTS WHERE VIEWID = ?"),
                                                {m_row.key}));
}

com::Ptr<ElementPackage> View::package() const {
    const int32_t key = packageKey();
    return key ? m_project->elementPackage(key) : com::Ptr<ElementPackage>();
}

bool View::isMovePermitted() const {
    return !m_project->rights().readOnly() && right::grants(m_project->rights().packageItself(packageKey()), right::Write);
}

QString View::dunmoreShortcut(bool full, const QString& base) const {
    return full ? QStringLiteral("%1?ViewGUID=%2").arg(base, m_row.guid) : QStringLiteral("%1?ViewKey=%2").arg(base).arg(m_row.key);
}

}  // namespace repository
