#pragma once

#include "com/dispatchable.h"
#include "com/guid.h"

namespace repository {

// The common interface of the two ends of an export request: the project source it reads and
// the element source (the target) it writes. It has no members of its own.
class ExportEndpoint : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{BDDC18A1-0266-4661-B274-67C392CF2BEB}");
};

}  // namespace repository
