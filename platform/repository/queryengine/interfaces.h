#pragma once

// The interfaces of the query engine and its query definitions: the Java bridge finds the
// objects by these ids (bridges/components/vlqueryengine/tables hold the same ones); their
// members are reached late-bound by name.

#include "com/lateboundinterface.h"

namespace repository {

using IQueryEngine = com::LateBoundInterface<"{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B01}">;
using IQueryToken = com::LateBoundInterface<"{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B02}">;
using ITypedComplexExpression = com::LateBoundInterface<"{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B03}">;
using ITypedCompRelExpression = com::LateBoundInterface<"{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B04}">;
using ITypedSimpleExpression = com::LateBoundInterface<"{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B05}">;
using IProjStructSpecifier = com::LateBoundInterface<"{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B06}">;
using IQueryDef = com::LateBoundInterface<"{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B07}">;
using ISystemAttributes = com::LateBoundInterface<"{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B08}">;

}  // namespace repository
