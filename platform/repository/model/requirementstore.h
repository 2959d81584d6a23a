#pragma once

#include "repository/model/keyfilter.h"
#include "repository/model/requirementrecord.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace repository {

class Project;
struct RequirementCriteria;
class TypeCatalog;

// Reads requirement records of one project with a constant number of statements, whatever
// their number: the rows (one statement, or the query's own), then on demand their attribute values (two, or one
// for a single attribute), their relationships (one) and their revisions (one), each over the
// same key filter.
class RequirementStore {
public:
    explicit RequirementStore(Project& project) : m_project(project) {}

    // The records of the requirements the filter selects that belong to the project, in key
    // order; `weight` bits 8|16 and 32 load relationships and revisions with them, bit 4 makes
    // them a batch whose values are read together on first use.
    std::vector<RecordPtr> load(const KeyFilter& filter, int32_t weight);
    RecordPtr loadOne(int32_t key, int32_t weight = 0);
    // The records a compiled query selects, in its order, read with the query's own statement;
    // `weight` as for load.
    std::vector<RecordPtr> loadQuery(const RequirementCriteria& criteria, int32_t weight);

    void loadValues(std::span<const RecordPtr> records);
    // The value of one attribute, added to what the records hold (one statement).
    void loadValue(std::span<const RecordPtr> records, int32_t attrKey);
    // The packages of records whose rows left them unread (RequirementRow::packageKey), in one statement.
    void loadPackages(std::span<const RecordPtr> records);
    void loadRelationships(std::span<const RecordPtr> records);
    void loadRevisions(std::span<const RecordPtr> records);

    std::optional<int32_t> keyOfTag(const QString& tag);

    // A list value's entries in the order of their attribute's list (rank, then key), as the
    // catalogue holds it; entries the catalogue lacks first, by key.
    static void orderListItems(const TypeCatalog& catalog, int32_t attrKey, std::vector<int32_t>& items);
    std::optional<int32_t> keyOfGuid(const QString& guid);

private:
    KeyFilter keysOf(std::span<const RecordPtr> records) const;
    // What `weight` reads besides the rows; `filterOf` gives the records' filter when a group is read.
    void loadGroups(std::span<const RecordPtr> records, const std::function<KeyFilter()>& filterOf, int32_t weight);

    Project& m_project;
};

}  // namespace repository
