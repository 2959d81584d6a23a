/*
 * Controls the cached data of records fetched through key lists. The bucket has no list of its
 * own: it works on the one the project keeps, so pruning here changes what the project and the
 * bucket's other methods see.
 */
#include "repository/model/requirementbucket.h"

#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirementbatch.h"

namespace repository {

void RequirementBucket::sweep(const com::Variant& value, int32_t kind) {
    if (kind != 1)
        raiseBadLookupKind("RequirementBucket", "Sweep", kind);
    std::vector<std::weak_ptr<RequirementRecord>>& held = m_project->fetchedRecords();
    // Taken by reference, so the dead entries leave the project's own list. This happens for
    // either value; the live records keep their place.
    std::erase_if(held, [](const std::weak_ptr<RequirementRecord>& r) { return r.expired(); });
    if (value.toLong() != 0)
        for (const std::weak_ptr<RequirementRecord>& weak : held)
            if (const RecordPtr r = weak.lock())
                dropGroups(*r);
}

// Built once, on the first call, and shared by all buckets.
const com::DispatchTable& RequirementBucket::dispatchTable() {
    using C = RequirementBucket;
    // In the order of the bridged interface's slots.
    static const auto table = modelTable<C>()
        .get("Item", &C::item, com::kDispIdValue)
        .method("CleanKey", &C::cleanKey)
        .method("IsPaged", &C::isPaged)
        .get("PageSize", &C::pageSize)
        .get("Pages", &C::pages)
        .get("Count", &C::count)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .method("Sweep", &C::sweep)
        .get("Requirement", &C::requirement);
    return table;
}

}  // namespace repository
