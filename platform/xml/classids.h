/*
 * Holds the class id by which the XML document is created.
 */
#pragma once

#include "com/guid.h"

namespace xml {

inline constexpr com::Guid kClsidDocument = com::Guid::literal("{2933BF90-7B36-11D2-B20E-00C04F983E60}");

}  // namespace xml
