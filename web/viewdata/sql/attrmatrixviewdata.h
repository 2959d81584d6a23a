#pragma once

#include "com/variant.h"

namespace vlipos {

class ViewBuilderData;

// The attribute matrix of the build's base keys, read by direct SQL.
com::Variant getAttrMatrixViewData(ViewBuilderData& data, const com::Variant& keys);
// The export-to-CSV switch of the attribute matrix (this thread's).
void setExportToCSV(bool exportToCSV);

}  // namespace vlipos
