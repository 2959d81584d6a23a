#include "projectdocuments.h"

#include "pickers.h"

#include "com/error.h"
#include "repository/model/modelerrors.h"

namespace modelling {

namespace {
constexpr int32_t kDocumentByGuid = 7;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;

// The look-up's answer; Nothing for the model's "no such element", any other error raised.
template <class F>
com::LateBound absentOrRaised(F&& lookup) {
    try {
        return lookup();
    } catch (const com::Error& e) {
        if (e.number() == repository::modelerr::NotFound)
            return {};
        throw;
    }
}
}  // namespace

com::LateBound documentByGuid(const com::LateBound& project, const QString& guid) {
    return absentOrRaised([&] { return project.object("Documents").object("Item", guid, kDocumentByGuid); });
}

com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid) {
    return absentOrRaised([&] { return project.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0); });
}

bool mayReadDocument(const com::LateBound& project, const com::LateBound& document) {
    return permitted(project, "OKToRead", "PermissionsForDocType", document.get("DocTypeKey"));
}

}  // namespace modelling
