#include "repository/exportengine/exportrequest.h"

namespace repository {

const com::DispatchTable& ExportRequest::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExportRequest>(QStringLiteral("ExportRequest"))
        .get("Source", &ExportRequest::source)
        .set("Source", &ExportRequest::setSource)
        .get("Target", &ExportRequest::target)
        .set("Target", &ExportRequest::setTarget)
        .get("Options", &ExportRequest::options)
        .set("Options", &ExportRequest::setOptions)
        .get("ProjectSource", &ExportRequest::source)
        .set("ProjectSource", &ExportRequest::setSource)
        .get("ElementSource", &ExportRequest::target)
        .set("ElementSource", &ExportRequest::setTarget);
    return table;
}

}  // namespace repository
