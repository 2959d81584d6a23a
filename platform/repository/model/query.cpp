/*
 * Reads saved query rows and works out which project a query text runs on. The leading type
 * selector of the stored text gives a pointer key, which is matched to a related project context
 * and then to the application's open projects. Members that must parse the text first call
 * requireSubjectOpen, so a closed related project raises its own error before parsing starts. The
 * text is parsed anew on each such call, and no parse result is kept in the Query.
 */
#include "repository/model/query.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/rowvalues.h"
#include "repository/query/criterialexer.h"
#include "repository/query/querywriter.h"

#include <algorithm>

namespace repository {

namespace {
constexpr const char* kClass = "Query";
constexpr int32_t kFormStored = 2;
}  // namespace

// Only the tokens are looked at, so no project has to be open. "ReqType.Key(5.12)" starts with the
// tokens ReqType, ., Key, ( and 5.12, and the part before the dot gives 5. "ReqType.Key(12)" has
// no dot and gives 0, the project itself.
int32_t queryPointerKey(const QString& storedText) {
    std::vector<CriteriaToken> tokens;
    try {
        tokens = tokenizeCriteria(storedText, kClass, "QueryString");
    } catch (const com::Error&) {
        return 0;  // a text that does not parse runs nowhere; reading it says why
    }
    using Kind = CriteriaToken::Kind;
    // The size test comes first because the rest indexes tokens 0 to 4; a shorter text counts as
    // having no selector.
    const bool selector = tokens.size() > 4 && tokens[0].isWord(u"ReqType") && tokens[1].isSymbol(u".") &&
                          tokens[2].isWord(u"Key") && tokens[3].isSymbol(u"(") && tokens[4].kind == Kind::Number;
    if (!selector || !tokens[4].text.contains(u'.'))
        return 0;
    return tokens[4].text.section(u'.', 0, 0).toInt();
}

bool runsOnClosedProject(const Project& project, const std::vector<RelatedContextRow>& contexts, const QString& storedText) {
    const int32_t pointer = queryPointerKey(storedText);
    if (pointer == 0)
        return false;
    const auto context = std::find_if(contexts.begin(), contexts.end(),
                                      [pointer](const RelatedContextRow& c) { return c.externalKey == pointer; });
    // A pointer that matches none of the contexts counts as closed too, so callers stop here and
    // do not go on to parse.
    return context == contexts.end() || !project.application()->findOpenProject(context->guid);
}

// The reader moves on one column per call, so these lines must keep the column order of the SELECT
// in loadRows.
QueryRow readQueryRow(RowReader& r) {
    QueryRow q;
    q.key = r.integer();
    q.guid = r.text();
    q.name = r.text();
    q.description = r.text();
    q.baseTypeKey = r.integer();
    q.text = r.text();
    return q;
}

std::vector<QueryRow> Query::loadRows(Project& project) {
    // The column order must match readQueryRow, and ORDER BY ID is what gives positions in Queries
    // their meaning.
    const ResultSet rows = project.database().run(QStringLiteral(
        "SELECT ID, VLGUID, QUERYNAME, QUERYDESCRIPTION, QUERYBASETYPE, QUERYSTRING FROM VLQUERYDEFINITIONS "
        "WHERE PROJECTID = ? ORDER BY ID"), {project.key()});
    std::vector<QueryRow> result;
    result.reserve(size_t(rows.rowCount()));
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        result.push_back(readQueryRow(r));
    }
    return result;
}

// Tested afresh on each call, so opening the related project is enough to make an existing Query
// object usable. The contexts are loaded even when the text has no pointer.
void Query::requireSubjectOpen(const char* member) const {
    if (runsOnClosedProject(*m_project, RelatedProjectContexts::loadRows(*m_project), m_row.text))
        raiseModelError(modelerr::ViewProjectClosed, kClass, member,
                        QStringLiteral("The query \"%1\" runs on a related project that is not open.").arg(m_row.name));
}

QString Query::getQueryString(int32_t form) {
    // Returned before any check, so the stored text can still be read when it does not parse or
    // its related project is closed.
    if (form == kFormStored)
        return m_row.text;
    if (form != 1 && form != 3)
        raiseBadLookupKind(kClass, "GetQueryString", form);
    // Must come before the parse, so that a closed project is reported as such and not as a
    // failure of the text.
    requireSubjectOpen("GetQueryString");
    const ProjectQuery parsed = ProjectQuery::parse(*m_project, m_row.text, QueryForm::Stored, errorSource(kClass, "GetQueryString"));
    return writeQueryText(parsed.text, QueryForm(form), *parsed.schema);
}

com::Ptr<com::Dispatchable> Query::queryDef() {
    requireSubjectOpen("QueryDef");
    return makeQueryDef(ProjectQuery::parse(*m_project, m_row.text, QueryForm::Stored, errorSource(kClass, "QueryDef")));
}

com::Ptr<Project> Query::subjectProject() {
    requireSubjectOpen("SubjectProject");
    // A query on its own project is answered without parsing, so this works even for a text the
    // parser would refuse.
    if (queryPointerKey(m_row.text) == 0)
        return m_project;
    return ProjectQuery::parse(*m_project, m_row.text, QueryForm::Stored, errorSource(kClass, "SubjectProject")).subject;
}

// In the order of the bridged interface's slots; the members no slot names follow.
const com::DispatchTable& Query::dispatchTable() {
    // The table is built on the first call and shared by all Query objects. QueryString can only
    // be read under that name; assignments go through QueryPrefixString, QueryKeyString,
    // QueryString_ or the SetQueryString method.
    static const auto table = modelTable<Query>()
        .method("IsPermitted", &Query::isPermitted)
        .get("Permissions", &Query::permissions)
        .get("Name", &Query::name, com::kDispIdValue)
        .let("Name", &Query::setName)
        .get("Description", &Query::description)
        .let("Description", &Query::setDescription)
        .get("QueryString", &Query::queryString)
        .let("QueryPrefixString", &Query::setQueryPrefixString)
        .let("QueryKeyString", &Query::setQueryKeyString)
        .method("GetQueryString", &Query::getQueryString)
        .method("SetQueryString", &Query::setQueryString)
        .get("BaseType", &Query::baseType)
        .get("VersionDateTime", &Query::versionDateTime)
        .get("VersionUser", &Query::versionUser)
        .get("VersionUserKey", &Query::versionUserKey)
        .get("VersionReason", &Query::versionReason)
        .let("VersionReason", &Query::setVersionReason)
        .get("BaseTypeName", &Query::baseTypeName)
        .get("Key", &Query::key)
        .get("State", &Query::state)
        .get("QueryDef", &Query::queryDef)
        .method("IsInView", &Query::isInView)
        .get("ViewKey", &Query::viewKey)
        .get("View", &Query::view)
        .method("Save", &Query::save)
        .method("Execute", &Query::execute)
        .method("ExtendedExecute", &Query::extendedExecute)
        .method("Revert", &Query::revert)
        .method("Delete", &Query::remove)
        .method("IsModified", &Query::isModified)
        .get("Application", &Query::application)
        .get("Project", &Query::project)
        .get("SubjectProject", &Query::subjectProject)
        .method("IsSubjectProjectExternal", &Query::isSubjectProjectExternal)
        .let("QueryString_", &Query::setStoredQueryString)
        .get("GUID", &Query::guid);
    return table;
}

}  // namespace repository
