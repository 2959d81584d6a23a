#pragma once

#include "com/dispatchable.h"
#include "com/guid.h"

#include <cstddef>
#include <string_view>

namespace repository {

// The braced text of an interface id as a template argument.
template <size_t N>
struct InterfaceIdText {
    consteval InterfaceIdText(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    char chars[N];
};

// An interface the Java bridges ask the model's objects for by id (the tables of
// platform/repository/slots hold the same ids). Members are reached late-bound by name.
template <InterfaceIdText Id>
class BridgedInterface : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal(std::string_view(Id.chars, sizeof(Id.chars) - 1));
};

using IRelatedProjectContexts = BridgedInterface<"{CA1A129D-180B-4C0C-9A21-054C11647FA9}">;
using IRelatedProjectContext = BridgedInterface<"{1AA5B817-7AA5-44D5-A96C-C39B9A9613E0}">;
using IDiscussions = BridgedInterface<"{40106EAB-D2CE-45CA-9053-04B2F84555FA}">;
using IDiscussionLinks = BridgedInterface<"{5D30AFD0-4394-4244-AC99-E12FE6AD2E2D}">;
using IResponses = BridgedInterface<"{E0A47E72-C261-45EE-AB6E-484C8A4CF532}">;
using IDiscussion = BridgedInterface<"{ACA42352-F60C-4F67-B9F0-75CC33017EE8}">;
using IResponse = BridgedInterface<"{97F49AA4-0140-4EAD-A360-AA10782CD2B7}">;
using IRequirements = BridgedInterface<"{5A98557C-012F-4E35-893B-2B5AFD71F344}">;
using IRelationships = BridgedInterface<"{1D1E0A54-C3B7-4FE4-B457-1E36383062D4}">;
using IRelationship = BridgedInterface<"{97115647-4C10-4A37-AA7A-9728FCD599CE}">;
using IRevisions = BridgedInterface<"{EF40C65C-BFAC-4170-BB8D-E42812388AFD}">;
using IRevision = BridgedInterface<"{E23A2E18-FFD2-406C-BCBA-000EFEFC96AB}">;

}  // namespace repository
