#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/savedobjectedits.h"
#include "repository/model/project.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace repository {

class Application;
class Project;
class RowReader;
struct RelatedContextRow;

// One row of VLQUERYDEFINITIONS.
struct QueryRow {
    int32_t key = 0;
    QString guid;
    QString name;
    QString description;
    int32_t baseTypeKey = 0;
    QString text;  // the stored form
};

// The six columns ID, VLGUID, QUERYNAME, QUERYDESCRIPTION, QUERYBASETYPE, QUERYSTRING.
QueryRow readQueryRow(RowReader& r);

// The related project a stored-form text runs on: its pointer key ("ReqType.Key(5.12)" gives
// 5), 0 for the project itself or a text without a type selector.
int32_t queryPointerKey(const QString& storedText);

// Whether a stored-form text runs on a related project (one of `contexts`) that is not open in
// the project's application.
bool runsOnClosedProject(const Project& project, const std::vector<RelatedContextRow>& contexts, const QString& storedText);

// Veltra40.Query: a saved query of a project, or a transient one made from a query text
// (Key 0). The text is read when a member needs it.
class Query final : public ModelObject<Query, IQuery> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Query";
    static constexpr int32_t kClassId = 19;

    // The project's saved queries in key order, one statement.
    static std::vector<QueryRow> loadRows(Project& project);

    Query(com::Ptr<Project> project, QueryRow row) : m_project(std::move(project)), m_row(std::move(row)), m_stored(m_row) {}

    int32_t key() const { return m_row.key; }
    QString guid() const { return m_row.guid; }
    QString name() const { return m_row.name; }
    QString description() const { return m_row.description; }
    com::Ptr<Project> project() const { return m_project; }
    // The stored-form text as stored.
    QString queryString() const { return m_row.text; }
    // Form 2 the stored text; 1 prefixed and 3 portable as the query definition writes them;
    // another form raises 5.
    QString getQueryString(int32_t form);
    // The parsed query (VlQueryEngine.QueryDef), as QueryFetch hands it out. Raises 0x80040488
    // when the query runs on a related project that is not open, 0x800403F4 for a text that
    // does not parse.
    com::Ptr<com::Dispatchable> queryDef();
    // The project the query runs on: this one, or the open related project its type selector
    // names (0x80040488 when that project is not open).
    com::Ptr<Project> subjectProject();

    // The members the bridges reach (queryedits.cpp). The lets change the object, Save stores
    // it (0x800403E8 without the right to change the project), Revert drops the changes.
    // QueryPrefixString takes a text in the prefixed form, QueryKeyString and QueryString_ one
    // in the stored form; SetQueryString(text, form) one in form 1, 2 or 3. Permissions are the
    // project's. Execute answers the requirements the query selects, ExtendedExecute their keys
    // (its arguments are not used). Delete refuses a query a view uses; a query made from a
    // text (Key 0) cannot be saved or deleted (0x800403F4).
    int32_t permissions() const;
    bool isPermitted(int32_t access) const;
    void setName(const QString& name) { m_row.name = name; }
    void setDescription(const QString& description) { m_row.description = description; }
    void setQueryPrefixString(const QString& text);
    void setQueryKeyString(const QString& text);
    void setQueryString(const QString& text, int32_t form);
    void setStoredQueryString(const QString& text) { m_row.text = text; }
    int32_t baseType() const { return m_row.baseTypeKey; }
    QString baseTypeName() const { return {}; }
    QString versionDateTime();
    com::Ptr<com::Dispatchable> versionUser();
    int32_t versionUserKey();
    QString versionReason();
    void setVersionReason(const QString& reason) { m_pendingReason = reason; }
    QString state() const { return {}; }
    bool isInView() const { return viewKey() != 0; }
    int32_t viewKey() const;
    com::Ptr<com::Dispatchable> view() const;
    void save();
    com::Ptr<com::Dispatchable> execute();
    com::Variant extendedExecute(int32_t, const com::Variant&, int32_t, const com::Variant&, int32_t, const com::Variant&, int32_t);
    void revert(bool);
    void remove();
    bool isModified() const;
    com::Ptr<Application> application() const;
    bool isSubjectProjectExternal() const { return queryPointerKey(m_row.text) != 0; }

    const QueryRow& row() const { return m_row; }

    // A new saved query in the project (stored at once).
    static com::Ptr<Query> create(com::Ptr<Project> project, QueryRow row, const QString& reason);

    static const com::DispatchTable& dispatchTable();

private:
    void requireSubjectOpen(const char* member) const;
    QString toStoredForm(const QString& text, int32_t form, const char* member);
    const SavedVersion& version();

    com::Ptr<Project> m_project;
    QueryRow m_row;
    QueryRow m_stored;
    std::optional<SavedVersion> m_version;
    std::optional<QString> m_pendingReason;
    bool m_deleted = false;
};

}  // namespace repository
