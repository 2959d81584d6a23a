#pragma once

#include "repository/model/requirementrecord.h"

#include "com/variant.h"

#include <cstdint>
#include <vector>

namespace repository {

class Project;

// The keys of GetRequirements kinds 11 and 12: a 1-D array, a 2-D array with the keys in its
// first column (either orientation), a text of keys joined by "," (", "), or one key. A part
// that is no key raises 0x800403F4.
std::vector<int32_t> requirementKeysOf(const com::Variant& criteria);

// The records in the order of the keys; keys without a record, and repeated keys, are skipped.
std::vector<RecordPtr> inKeyOrder(std::vector<RecordPtr> records, const std::vector<int32_t>& keys);

// GetRequirements(keys, 12, weight, refresh, ...): the requirements of the keys in their order,
// one batch (requirementbatch.h). Weight bits load groups for all of them at once: 4 the
// attribute values, 8 and 16 the relationships. Refresh 1 also makes the records
// of earlier key-list fetches of these keys read their groups again on their next use.
std::vector<RecordPtr> fetchKeyList(Project& project, const com::Variant& criteria, int32_t weightBits, int32_t refresh);

}  // namespace repository
