#include "projectdocuments.h"

#include "pickers.h"

#include "com/error.h"

namespace modelling {

namespace {
constexpr int32_t kDocumentByGuid = 7;
}

com::LateBound documentByGuid(const com::LateBound& project, const QString& guid) {
    try {
        return project.object("Documents").object("Item", guid, kDocumentByGuid);
    } catch (const com::Error&) {
        return {};
    }
}

bool mayReadDocument(const com::LateBound& project, const com::LateBound& document) {
    return permitted(project, "OKToRead", "PermissionsForDocType", document.get("DocTypeKey"));
}

}  // namespace modelling
