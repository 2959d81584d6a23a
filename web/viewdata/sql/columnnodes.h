#pragma once

#include "sql/attrvalues.h"
#include "sql/sqlrows.h"

#include <cstdint>
#include <vector>

namespace vlipos {

class ElementText;
class ViewBuilderData;

// One node per column code, in list order, appended to the requirement object: an attribute
// value object (type 9) for an attribute key, the node of the system column for a negative code,
// nothing for 0 or a code that names no column. `row` is the requirement's row of `reqs`.
void addAttrNodesToReq(ElementText& requirement, const AttrValues& values,
                       const std::vector<int32_t>& viewPropertyList, const SqlRows& reqs, int row, int32_t requirementId,
                       const ViewBuilderData& data);

}  // namespace vlipos
