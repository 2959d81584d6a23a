#pragma once

#include <cstdint>

namespace vlipos {

class ElementText;
class ViewBuilderData;

// Appends the header object (type -1): "requirements", then one pair per shown column in list
// order, hidden attributes left out. An attribute the view's requirement type does not have is
// set to 0 in the build state's view-property list (stored back once); the traced-to and
// traced-from columns switch their statements on.
void writeAttrMatrixHeaderObj_(ViewBuilderData& data, int32_t reqTypeKey, ElementText& root);

}  // namespace vlipos
