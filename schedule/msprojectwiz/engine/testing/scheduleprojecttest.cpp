/*
 * Walks a requirement's outgoing traces and keeps the keys of destinations whose type carries the
 * proxy prefix, so tests can check which task proxies it is linked to.
 */
#include "scheduleprojecttest.h"

#include "clswizardutil.h"
#include "collectionwalk.h"

namespace msprojectwiz::enginetesting {

std::vector<int32_t> proxiesTracedFrom(const com::LateBound& requirement) {
    std::vector<int32_t> keys;
    const com::LateBound relationships = requirement.object("TracesTo");
    for (const com::Variant& member : membersOf(relationships)) {
        const com::LateBound destination = relationships.object("Item", member, 1).object("DestinationRequirement", 0);
        // A destination that resolves to Nothing is skipped before its type is read.
        if (!destination.isNothing() &&
            destination.object("ReqType").get("ReqPrefix").toString() == clsWizardUtil::kProxyTypePrefix)
            keys.push_back(destination.get("Key").toLong());
    }
    return keys;
}

}  // namespace msprojectwiz::enginetesting
