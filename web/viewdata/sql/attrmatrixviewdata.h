#pragma once

#include "builder/viewbuilderdata.h"

#include "com/variant.h"

namespace vlipos {

// The attribute matrix of the view's requirement keys as a vlipos_stream text, read from the
// project database with three to five statements whatever the number of keys (one per kind of
// row: requirements, list values, field values, and trace-to and trace-from when the view shows
// them), each sending all the keys as one bound list. The requirement objects stand in the order
// of the keys; a key without a requirement row is left out.
com::Variant getAttrMatrixViewData(ViewBuilderData& data, const com::Variant& keys);
// Whether the next attribute matrices on this thread are for the export to comma-separated values.
void setExportToCSV(bool exportToCSV);

}  // namespace vlipos
