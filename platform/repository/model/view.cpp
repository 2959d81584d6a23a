/*
 * Loads saved views together with their queries and serves them as objects. loadRows turns each
 * database row into a ViewRow, which a View then holds; the query accessors build Query objects
 * from that row without going back to the database, and refresh replaces it through loadRows
 * again. The dispatch table at the end maps member names to the methods of View.
 */
#include "repository/model/view.h"

#include "repository/database/database.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/rowvalues.h"

namespace repository {

namespace {

// Reads one query's block of six columns from the reader's current place. A NULL ID means the
// outer join found no query; the six columns must still be skipped, or the second query would be
// read from the first one's columns and the fields would shift.
std::optional<QueryRow> queryOf(RowReader& r) {
    if (r.isNull()) {
        for (int i = 0; i < 6; ++i)
            r.skip();
        return std::nullopt;
    }
    return readQueryRow(r);
}

}  // namespace

std::vector<ViewRow> View::loadRows(Project& project, int32_t key) {
    // The order of the parameters follows the question marks in the statement: project, user, then
    // the optional view key.
    std::vector<QVariant> params{project.key(), project.userKey()};
    // The left joins keep views that lack one or both queries. A NULL visibility counts as 0, so
    // such a view is seen by everyone in the project, while any other value limits it to the user
    // named in VIEWUSERID.
    QString sql = QStringLiteral(
        "SELECT V.ID, V.VLGUID, V.VIEWNAME, V.VIEWDESCRIPTION, V.VIEWTYPE, V.VISIBILITY, V.REQUIREMENTTYPEID, "
        "V.SECONDARYREQTYPEID, V.VIEWUSERID, V.PROPERTIES, "
        "Q1.ID, Q1.VLGUID, Q1.QUERYNAME, Q1.QUERYDESCRIPTION, Q1.QUERYBASETYPE, Q1.QUERYSTRING, "
        "Q2.ID, Q2.VLGUID, Q2.QUERYNAME, Q2.QUERYDESCRIPTION, Q2.QUERYBASETYPE, Q2.QUERYSTRING "
        "FROM VLVIEWS V LEFT JOIN VLQUERYDEFINITIONS Q1 ON Q1.ID = V.QUERYID "
        "LEFT JOIN VLQUERYDEFINITIONS Q2 ON Q2.ID = V.SECONDARYQUERYID "
        "WHERE V.PROJECTID = ? AND (COALESCE(V.VISIBILITY, 0) = 0 OR V.VIEWUSERID = ?)");
    // The key only narrows the selection; the project and visibility conditions still apply, so
    // another user's personal view gives an empty result even when its key is known.
    if (key > 0) {
        sql += QStringLiteral(" AND V.ID = ?");
        params.push_back(key);
    }
    const ResultSet rows = project.database().run(sql + QStringLiteral(" ORDER BY V.ID"), params);
    std::vector<ViewRow> result;
    result.reserve(size_t(rows.rowCount()));
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        ViewRow v;
        // The reader goes through the columns by position, so these reads must stay in the order
        // of the SELECT list. A column added there needs its read at the same place here.
        v.key = r.integer();
        v.guid = r.text();
        v.name = r.text();
        v.description = r.text();
        v.type = r.integer();
        v.visibility = r.integer();
        v.reqTypeKey = r.integer();
        v.secondaryReqTypeKey = r.integer();
        v.userKey = r.integer();
        v.properties = r.text();
        // The two calls must stay in this order, since the Q1 columns come before the Q2 columns.
        v.primary = queryOf(r);
        v.secondary = queryOf(r);
        result.push_back(std::move(v));
    }
    return result;
}

// Each call makes a new Query from the held row, so two calls answer different objects.
com::Ptr<Query> View::primaryQuery() const {
    return m_row.primary ? com::makeObject<Query>(m_project, *m_row.primary) : com::Ptr<Query>();
}

com::Ptr<Query> View::secondaryQuery() const {
    return m_row.secondary ? com::makeObject<Query>(m_project, *m_row.secondary) : com::Ptr<Query>();
}

com::Ptr<ReqType> View::primaryReqType() const {
    return m_project->reqType(m_row.reqTypeKey, 1);
}

// The key in the held row selects what is read, and the whole row is replaced, including names or
// other fields changed but not saved. The result is also empty when the view has become another
// user's personal view, and then the held row stays as it was.
void View::refresh() {
    std::vector<ViewRow> rows = loadRows(*m_project, m_row.key);
    if (!rows.empty())
        m_row = std::move(rows.front());
}

// In the order of the bridged interface's slots; the members no slot names follow.
const com::DispatchTable& View::dispatchTable() {
    // Built once, on the first call, and shared by all views. A new member has to respect the slot
    // order, so it cannot simply be inserted where it reads best. ViewVisibility and Visibility
    // read the same value, but only ViewVisibility can be assigned; Name is the default member,
    // reached when a caller names none.
    static const auto table = modelTable<View>()
        .method("IsPermitted", &View::isPermitted)
        .get("Permissions", &View::permissions)
        .get("Name", &View::name, com::kDispIdValue)
        .let("Name", &View::setName)
        .get("Description", &View::description)
        .let("Description", &View::setDescription)
        .get("ViewType", &View::viewType)
        .get("ViewVisibility", &View::visibility)
        .let("ViewVisibility", &View::setViewVisibility)
        .get("ViewVisibilityName", &View::viewVisibilityName)
        .get("PrimaryQueryKey", &View::primaryQueryKey)
        .get("PrimaryQuery", &View::primaryQuery)
        .get("SecondaryQueryKey", &View::secondaryQueryKey)
        .get("SecondaryQuery", &View::secondaryQuery)
        .get("PrimaryReqTypeKey", &View::primaryReqTypeKey)
        .get("PrimaryReqType", &View::primaryReqType)
        .get("SecondaryReqTypeKey", &View::secondaryReqTypeKey)
        .get("SecondaryReqType", &View::secondaryReqType)
        .get("PropertyString", &View::propertyString)
        .let("PropertyString", &View::setPropertyString)
        .get("Properties", &View::properties)
        .get("VersionDateTime", &View::versionDateTime)
        .get("VersionUser", &View::versionUser)
        .get("VersionUserKey", &View::versionUserKey)
        .get("VersionReason", &View::versionReason)
        .let("VersionReason", &View::setVersionReason)
        .get("ViewTypeName", &View::viewTypeName)
        .get("Key", &View::key)
        .get("State", &View::state)
        .method("Save", &View::save)
        .method("Revert", &View::revert)
        .method("Delete", &View::remove)
        .method("IsModified", &View::isModified)
        .get("Application", &View::application)
        .get("Project", &View::project)
        .get("GUID", &View::guid)
        .get("StateCode", &View::stateCode)
        .method("Refresh", &View::refresh)
        .get("ElementType", &View::elementType)
        .get("Package", &View::package)
        .get("PackageKey", &View::packageKey)
        .method("IsMovePermitted", &View::isMovePermitted)
        .method("GetDunmoreShortcut", &View::dunmoreShortcut)
        .get("Visibility", &View::visibility);
    return table;
}

}  // namespace repository
