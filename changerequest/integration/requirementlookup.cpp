/*
 * Asks the project for a requirement by GUID and turns the one error that means no such
 * requirement into an empty object, while other errors reach the caller.
 */
#include "requirementlookup.h"

#include "com/error.h"

namespace plexorintegration {

namespace {
constexpr int32_t kLookupByGuid = 9;
constexpr int32_t kNoSuchRequirement = com::kObjectErrorBase | 1012;
}  // namespace

com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid) {
    try {
        return project.object(u"GetRequirement", guid, kLookupByGuid, int32_t(2), int32_t(0));
    } catch (const com::Error& error) {
        if (error.number() != kNoSuchRequirement)
            throw;
        return {};
    }
}

}  // namespace plexorintegration
