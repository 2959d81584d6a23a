#pragma once

#include "com/dispatchable.h"
#include "com/guid.h"

namespace repository {

// The interfaces the Java bridges ask the model's objects for by id (the tables of
// platform/repository/slots hold the same ids). Members are reached late-bound by name.
class IRelatedProjectContexts : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{CA1A129D-180B-4C0C-9A21-054C11647FA9}");
};

class IRelatedProjectContext : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{1AA5B817-7AA5-44D5-A96C-C39B9A9613E0}");
};

}  // namespace repository
