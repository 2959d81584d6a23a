// The query engine: query texts validated, built and run on a project of the object model.
#include "com/module.h"
#include "repository/model/classids.h"
#include "repository/query/systemattributes.h"
#include "repository/queryengine/queryengine.h"

using namespace repository;

namespace {

constexpr com::Guid kClsidSystemAttributes = com::Guid::literal("{8E41C6A2-5D07-4B3F-9C18-2A7E0F4D6B10}");

}  // namespace

COM_MODULE(VlQueryEngine,
    COM_CLASS("VlQueryEngine.QueryEngine", QueryEngine, kClsidQueryEngine, "Query engine"),
    COM_CLASS("VlQueryEngine.SystemAttributes", SystemAttributes, kClsidSystemAttributes, "Query system attributes"));
