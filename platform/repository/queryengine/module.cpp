// The query engine: query texts validated, built and run on a project of the object model.
#include "com/module.h"
#include "repository/model/classids.h"
#include "repository/queryengine/queryengine.h"

using namespace repository;

COM_MODULE(VlQueryEngine,
    COM_CLASS("VlQueryEngine.QueryEngine", QueryEngine, kClsidQueryEngine, "Query engine"));
