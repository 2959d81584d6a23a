#pragma once

#include "repository/query/queryschema.h"
#include "repository/query/querytext.h"
#include "repository/query/requirementcriteria.h"

#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace repository {

class Project;

// The project's requirement types, attributes and list entries as the query texts name them,
// with the projects it points into (those open in its application with theirs).
std::shared_ptr<const QuerySchema> querySchemaOf(Project& project, bool withRelated = true);

// A requirement query read against a project, and the project its type selector names (the
// project itself or an open related project).
struct ProjectQuery {
    QueryText text;
    std::shared_ptr<const QuerySchema> schema;
    com::Ptr<Project> subject;

    static ProjectQuery parse(Project& project, const QString& text, QueryForm form, const QString& source,
                              bool checkTypes = false);
    // The keys it selects in query order, or with `parentsFirst` each after its parent when
    // both are selected. One statement, two with `parentsFirst`.
    std::vector<int32_t> keys(bool parentsFirst = false) const;
    // The query compiled for its subject.
    RequirementCriteria criteria() const;
};

// The query definition object of a parsed query (VlQueryEngine.QueryDef).
com::Ptr<com::Dispatchable> makeQueryDef(const ProjectQuery& query);

// The keys as the query engine returns them: a 2-D array with the keys in row 0 and a column per
// record (indexed (row, column)); without keys the second dimension is empty (upper bound -1).
// QueryFetch answers Empty instead of that empty array.
com::Variant keyTable(const std::vector<int32_t>& keys);

}  // namespace repository
