#include "projectdocuments.h"

#include "pickers.h"

#include "com/error.h"

namespace modelling {

namespace {
constexpr int32_t kDocumentByGuid = 7;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;
}

com::LateBound documentByGuid(const com::LateBound& project, const QString& guid) {
    try {
        return project.object("Documents").object("Item", guid, kDocumentByGuid);
    } catch (const com::Error&) {
        return {};
    }
}

com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid) {
    try {
        return project.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0);
    } catch (const com::Error&) {
        return {};
    }
}

bool mayReadDocument(const com::LateBound& project, const com::LateBound& document) {
    return permitted(project, "OKToRead", "PermissionsForDocType", document.get("DocTypeKey"));
}

}  // namespace modelling
