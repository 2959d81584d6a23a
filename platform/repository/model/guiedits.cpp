/*
 * Passes one GUI request on to the broker as eight positional variants and returns its answer.
 */
#include "repository/model/gui.h"

namespace repository {

com::Ptr<com::Dispatchable> GUI::displayGui(const com::Variant& project, const com::Variant& lookupValue, int32_t lookupType,
                                            int32_t displayMode, int32_t displayType, const com::Variant& guiLookupValue,
                                            int32_t guiLookupType, const com::Variant& data) {
    // The array order is the argument order of the call; the caller's own variants go in
    // dereferenced, the integers wrapped.
    com::Variant args[] = {project.dereferenced(),        lookupValue.dereferenced(),    com::Variant(lookupType),
                           com::Variant(displayMode),     com::Variant(displayType),     guiLookupValue.dereferenced(),
                           com::Variant(guiLookupType),   data.dereferenced()};
    return callBroker(args);
}

}  // namespace repository
