#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/query.h"

#include <QString>

#include <optional>
#include <vector>

namespace repository {

class Project;
class ReqType;

// One row of VLVIEWS with its queries.
struct ViewRow {
    int32_t key = 0;
    QString guid;
    QString name;
    QString description;
    int32_t type = 0;        // 1 attribute matrix, 2 trace matrix, 3 trace tree
    int32_t visibility = 0;  // 0 project-wide, 1 personal
    int32_t reqTypeKey = 0;
    int32_t secondaryReqTypeKey = 0;
    int32_t userKey = 0;
    QString properties;
    std::optional<QueryRow> primary;
    std::optional<QueryRow> secondary;
};

// Veltra40.View: a saved view of a project.
class View final : public ModelObject<View> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.View";
    static constexpr int32_t kClassId = 18;

    // The views the session's user sees (project-wide ones and the user's personal ones) in key
    // order, with their queries: one statement. `key` > 0 reads that view only.
    static std::vector<ViewRow> loadRows(Project& project, int32_t key = 0);

    View(com::Ptr<Project> project, ViewRow row) : m_project(std::move(project)), m_row(std::move(row)) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_row.name; }
    QString guid() const { return m_row.guid; }
    QString description() const { return m_row.description; }
    com::Ptr<Project> project() const { return m_project; }
    int32_t viewType() const { return m_row.type; }
    int32_t visibility() const { return m_row.visibility; }
    // VLVIEWS.PROPERTIES as stored.
    QString propertyString() const { return m_row.properties; }
    // Nothing when the view has no such query.
    com::Ptr<Query> primaryQuery() const;
    com::Ptr<Query> secondaryQuery() const;
    int32_t primaryReqTypeKey() const { return m_row.reqTypeKey; }
    com::Ptr<ReqType> primaryReqType() const;
    // Reads the row and its queries again; a view removed meanwhile keeps what it held.
    void refresh();

    const ViewRow& row() const { return m_row; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    ViewRow m_row;
};

}  // namespace repository
