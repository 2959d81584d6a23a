/*
 * The bucket members reached through the bridges. Lookups go straight to the project, while
 * cleanKey and count walk the project's list of weakly held records.
 */
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirementbatch.h"
#include "repository/model/requirementbucket.h"

#include <algorithm>

namespace repository {

com::Ptr<Requirement> RequirementBucket::item(const com::Variant& value, int32_t kind) {
    return m_project->getRequirement(value, kind);
}

com::Ptr<Requirement> RequirementBucket::requirement(int32_t& key, int32_t& kind) {
    return m_project->getRequirement(com::Variant(key), kind);
}

com::Variant RequirementBucket::cleanKey(int32_t key) {
    bool held = false;
    // Runs to the end of the list even after a match, because several live records may carry the
    // same key and each has to be emptied.
    for (const std::weak_ptr<RequirementRecord>& weak : m_project->fetchedRecords())
        if (const RecordPtr r = weak.lock(); r && r->row.key == key) {
            dropGroups(*r);
            held = true;
        }
    return com::Variant(held);
}

int32_t RequirementBucket::count() const {
    const std::vector<std::weak_ptr<RequirementRecord>>& held = m_project->fetchedRecords();
    // Expired entries are passed over but not removed, so counting leaves the list as it is.
    return int32_t(std::count_if(held.begin(), held.end(), [](const auto& r) { return !r.expired(); }));
}

com::Ptr<Application> RequirementBucket::application() const { return m_project->application(); }

}  // namespace repository
