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

class IDiscussions : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{40106EAB-D2CE-45CA-9053-04B2F84555FA}");
};

class IDiscussionLinks : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{5D30AFD0-4394-4244-AC99-E12FE6AD2E2D}");
};

class IResponses : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{E0A47E72-C261-45EE-AB6E-484C8A4CF532}");
};

}  // namespace repository
