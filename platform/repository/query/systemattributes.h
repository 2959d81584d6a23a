#pragma once

#include "repository/query/queryobject.h"

namespace repository {

// VlQueryEngine.SystemAttributes: for each system field the text that names it in the query
// texts ("-1" for Key, "-17" for DateTime), the same in every form (the int argument); empty
// for the fields the texts do not compare. Members in the order of the engine's interface.
class SystemAttributes final : public QueryObject<SystemAttributes, ISystemAttributes> {
public:
    static constexpr const char16_t* kClassName = u"VlQueryEngine.SystemAttributes";

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
