#include "packages/packagebuilder.h"

#include "packages/packagebuilderdata.h"

namespace vlipos {

}  // namespace vlipos
