// Until the direct-SQL attribute matrix lands: its entry points, the matrix refused clearly.
#include "sql/attrmatrixviewdata.h"

#include "vlipos/vlipos.h"

#include "com/error.h"

namespace vlipos {

namespace {
thread_local bool t_exportToCSV = false;
}  // namespace

com::Variant getAttrMatrixViewData(ViewBuilderData&, const com::Variant&) {
    throw com::Error(com::objectError(eMsg_ViewTypeNotSupported), QStringLiteral("VlIPOS.modViewBuilder.getAttrMatrixViewData"),
                     QStringLiteral("The attribute matrix is not built yet."));
}

void setExportToCSV(bool exportToCSV) {
    t_exportToCSV = exportToCSV;
}

}  // namespace vlipos
