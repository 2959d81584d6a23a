#pragma once

#include "repository/exportengine/exportsettings.h"

#include "repository/database/database.h"
#include "repository/model/keyfilter.h"
#include "repository/query/queryschema.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace repository {

// A project this one points into (VLEXTERNALPROJECTS), with its database when it can be
// reached: open in the model project's application, or through its project file.
struct RelatedProject {
    int32_t pointerKey = 0;
    QString guid;
    QString name;
    QString prefix;
    QString directory;
    QString fileName;
    bool connectAtOpen = false;
    std::shared_ptr<Database> database;  // null when it cannot be reached
    int32_t projectKey = 0;
    bool tried = false;
};

// The attribute of a project as the files name it.
struct AttrInfo {
    QString guid;
    int32_t dataType = 1;
};

// One request's run: the project database, the settings and the project-wide lookups from key
// to GUID, each read with one statement on first use.
class ExportContext {
public:
    ExportContext(std::shared_ptr<Database> database, ExportSettings settings);

    Database& db() const { return *m_database; }
    const ExportSettings& settings() const { return m_settings; }
    int32_t projectKey() const { return m_settings.projectKey; }
    const QString& projectGuid();

    QString userGuid(int32_t key);
    QString groupGuid(int32_t key);
    QString groupName(int32_t key);
    QString reqTypeGuid(int32_t key);
    const AttrInfo* attr(int32_t key);
    QString attrGuid(int32_t key);
    QString listItemGuid(int32_t key);
    QString documentGuid(int32_t key);
    QString documentTypeGuid(int32_t key);
    QString queryGuid(int32_t key);

    const std::vector<RelatedProject>& related();
    const RelatedProject* relatedByPointer(int32_t pointerKey);
    // The requirement types, attributes and entries as form 3 of the query texts names them,
    // with the related projects that can be reached.
    const QuerySchema& querySchema();

private:
    void loadUsers();
    void loadTypes();

    std::shared_ptr<Database> m_database;
    ExportSettings m_settings;
    QString m_projectGuid;
    bool m_usersLoaded = false;
    bool m_typesLoaded = false;
    QHash<int32_t, QString> m_users;
    QHash<int32_t, QString> m_groups;
    QHash<int32_t, QString> m_groupNames;
    QHash<int32_t, QString> m_reqTypes;
    QHash<int32_t, AttrInfo> m_attrs;
    QHash<int32_t, QString> m_items;
    std::unique_ptr<QHash<int32_t, QString>> m_documents;
    std::unique_ptr<QHash<int32_t, QString>> m_documentTypes;
    std::unique_ptr<QHash<int32_t, QString>> m_queries;
    std::unique_ptr<std::vector<RelatedProject>> m_related;
    std::unique_ptr<QuerySchema> m_schema;
};

// Runs `head` + "<column> IN (<filter>)" + `tail`; `leading` are the values of the markers in
// `head`, the filter's follow.
ResultSet runFiltered(Database& database, const QString& head, const QString& column, const KeyFilter& filter,
                      const QString& tail = {}, std::vector<QVariant> leading = {});

// The query schema of a project read from its database (no related projects).
std::shared_ptr<QuerySchema> readQuerySchema(Database& database, int32_t projectKey);

}  // namespace repository
