#include "repository/model/requirementbucket.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirementbatch.h"

namespace repository {

void RequirementBucket::sweep(const com::Variant& value, int32_t kind) {
    if (kind != 1)
        raiseBadLookupKind("RequirementBucket", "Sweep", kind);
    std::vector<std::weak_ptr<RequirementRecord>>& held = m_project->fetchedRecords();
    std::erase_if(held, [](const std::weak_ptr<RequirementRecord>& r) { return r.expired(); });
    if (value.toLong() != 0)
        for (const std::weak_ptr<RequirementRecord>& weak : held)
            if (const RecordPtr r = weak.lock())
                dropGroups(*r);
}

const com::DispatchTable& RequirementBucket::dispatchTable() {
    static const auto table = modelTable<RequirementBucket>()
        .get("Project", &RequirementBucket::project)
        .method("Sweep", &RequirementBucket::sweep);
    return table;
}

}  // namespace repository
