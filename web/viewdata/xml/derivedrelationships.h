#pragma once

#include <cstdint>

namespace vlipos {

class ReqElemData;
class ViewBuilderData;

// A trace tree of an external project, or a trace matrix whose rows and columns both come from external projects.
bool isExtProjView(const ViewBuilderData& data);
// The requirement's parent relationship as the repository gives it, or else its children.
void addDerivedRelElems(ViewBuilderData& data, ReqElemData& record);
// One relationship record to a requirement of the record's project; errors of single steps are ignored.
void addDerivedRelElem_(ViewBuilderData& data, ReqElemData& record, bool suspect, int32_t direction, int32_t key);

}  // namespace vlipos
