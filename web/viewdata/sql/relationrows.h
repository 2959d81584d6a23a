#pragma once

#include "outside/outside.h"

#include <QHash>

#include <cstdint>
#include <optional>
#include <vector>

namespace vlipos {

class ViewBuilderData;

// One row of the relationship query.
struct RelationRow {
    int32_t fid = 0;
    int32_t pfid = 0;
    int32_t tid = 0;
    int32_t ptid = 0;
    int32_t typ = 0;
    int32_t stat = 0;
};

// A requirement by key and project key (0: the base project).
struct RequirementId {
    int32_t key = 0;
    int32_t projectKey = 0;
    friend bool operator==(const RequirementId&, const RequirementId&) = default;
};

// The relationship rows of a build's requirements in the build's directions, read a list at a
// time: one statement per list, its keys bound as one parameter per clause, so a walk read
// level by level runs as many statements as it has levels. Each requirement's rows come in
// relationship order.
class RelationRows {
public:
    explicit RelationRows(ViewBuilderData& data) : m_data(data) {}

    // Reads the rows of those requirements not read yet (nothing when all are). A failure is
    // reported through the build's service object as the relationship query's and raised again.
    void load(const std::vector<RequirementId>& requirements);
    bool isLoaded(const RequirementId& requirement) const { return m_rows.contains(idOf(requirement)); }
    // The rows of one requirement; read alone when it was not loaded.
    const std::vector<RelationRow>& rowsOf(const RequirementId& requirement);
    int statementCount() const { return m_statements; }
    // Whether a loaded requirement has trace rows in a direction (eReqRelDir_TraceTo or
    // eReqRelDir_TraceFrom); nothing when its rows or that direction's clause were not read.
    std::optional<bool> hasTraces(const RequirementId& requirement, int32_t direction) const;

    // One number for a requirement's key and project key.
    static quint64 idOf(const RequirementId& r) { return (quint64(uint32_t(r.key)) << 32) | uint32_t(r.projectKey); }

private:
    void read(const std::vector<RequirementId>& requirements);

    ViewBuilderData& m_data;
    Outside m_command;
    QString m_engineName;
    int m_parameterCount = 0;
    bool m_fromClause = false;
    bool m_toClause = false;
    int m_statements = 0;
    QHash<quint64, std::vector<RelationRow>> m_rows;
};

}  // namespace vlipos
