#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/query.h"

#include <QString>

#include <optional>
#include <vector>

namespace repository {

class Application;
class ElementPackage;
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
class View final : public ModelObject<View, IView> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.View";
    static constexpr int32_t kClassId = 18;

    // The views the session's user sees (project-wide ones and the user's personal ones) in key
    // order, with their queries: one statement. `key` > 0 reads that view only.
    static std::vector<ViewRow> loadRows(Project& project, int32_t key = 0);

    View(com::Ptr<Project> project, ViewRow row) : m_project(std::move(project)), m_row(std::move(row)), m_stored(m_row) {}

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

    // The members the bridges reach (viewedits.cpp). The lets change the object (visibility 0
    // or 1), Save stores them (0x800403E8 without the right to change the project), Revert
    // drops them; Delete removes the view and its package entry (its queries stay). Permissions
    // are the project's; Properties are the settings of the property string; the package is the
    // one holding the view; ElementType is 4 (a view); nothing is stored for State (""),
    // StateCode (0). GetDunmoreShortcut(full, base) answers the web client's address of the
    // view below `base`, with its GUID when `full`.
    int32_t permissions() const;
    bool isPermitted(int32_t access) const;
    void setName(const QString& name) { m_row.name = name; }
    void setDescription(const QString& description) { m_row.description = description; }
    void setViewVisibility(int32_t visibility);
    QString viewVisibilityName() const;
    int32_t primaryQueryKey() const { return m_row.primary ? m_row.primary->key : 0; }
    int32_t secondaryQueryKey() const { return m_row.secondary ? m_row.secondary->key : 0; }
    int32_t secondaryReqTypeKey() const { return m_row.secondaryReqTypeKey; }
    com::Ptr<ReqType> secondaryReqType() const;
    void setPropertyString(const QString& text) { m_row.properties = text; }
    com::Ptr<com::Dispatchable> properties() const;
    QString versionDateTime();
    com::Ptr<com::Dispatchable> versionUser();
    int32_t versionUserKey();
    QString versionReason();
    void setVersionReason(const QString& reason) { m_pendingReason = reason; }
    QString viewTypeName() const;
    QString state() const { return {}; }
    int32_t stateCode() const { return 0; }
    void save();
    void revert(bool);
    void remove();
    bool isModified() const;
    com::Ptr<Application> application() const;
    int32_t elementType() const { return 4; }
    int32_t packageKey() const;
    // The package as its elements answer it (an iPackage); Nothing when the view is in none.
    com::Ptr<ElementPackage> package() const;
    bool isMovePermitted() const;
    QString dunmoreShortcut(bool full, const QString& base) const;

    // A new view in the project's root package with its queries (stored at once).
    static com::Ptr<View> create(com::Ptr<Project> project, ViewRow row, const QString& reason);

    static const com::DispatchTable& dispatchTable();

private:
    const SavedVersion& version();

    com::Ptr<Project> m_project;
    ViewRow m_row;
    ViewRow m_stored;
    std::optional<SavedVersion> m_version;
    std::optional<QString> m_pendingReason;
    bool m_deleted = false;
};

}  // namespace repository
