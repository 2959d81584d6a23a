#pragma once

#include <cstdint>

namespace vlipos {

class ElementText;
class ViewBuilderData;

// One related-requirement object (type 5) per trace-to or trace-from row of the requirement,
// appended to the group in the order of the statement's rows; nothing when the statement did not run.
void writeTraceToRels(ElementText& group, int32_t requirementId, const ViewBuilderData& data);
void writeTraceFromRels(ElementText& group, int32_t requirementId, const ViewBuilderData& data);

}  // namespace vlipos
