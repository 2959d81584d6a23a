#pragma once

#include "repository/model/requirementrecord.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace repository {

class Project;

// Requirement records fetched together by a key list (GetRequirements kind 12): a data group
// that one of them needs is read for every one of them that lacks it, with one statement, so
// a walk over the collection costs a constant number of statements.
struct RecordBatch {
    std::vector<std::weak_ptr<RequirementRecord>> records;
};

enum class RecordGroup { Values, Relationships, RichText, Revisions };

// Makes the records one batch.
void formBatch(std::span<const RecordPtr> records);

// The records to read a group for when `record` needs it: the record, then the others of its
// batch still alive whose group is missing or was read before the project's `generation`.
std::vector<RecordPtr> recordsNeeding(const RecordPtr& record, RecordGroup group, uint64_t generation);

// The records to read the value of `attrKey` for: the record, then the others of its batch still
// alive that hold neither every value nor that attribute's, as read at the project's `generation`.
std::vector<RecordPtr> recordsNeedingValue(const RecordPtr& record, int32_t attrKey, uint64_t generation);
// The record, then the others of its batch still alive whose package is unread.
std::vector<RecordPtr> recordsNeedingPackage(const RecordPtr& record);

// Whether the record holds the value of `attrKey` as read at `generation`.
bool holdsValue(const RequirementRecord& record, int32_t attrKey, uint64_t generation);

// Forgets the groups read for a record, so that its next use reads them again.
void dropGroups(RequirementRecord& record);

// The rich texts of the records (VLRESOURCES of type "RichText"; empty when none), one statement.
void loadRichTexts(Project& project, std::span<const RecordPtr> records);

}  // namespace repository
