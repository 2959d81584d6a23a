/*
 * Holds the connector's ids as compile-time constants; module.cpp registers the class under
 * kClsidConnector.
 */
#pragma once

#include "com/guid.h"

namespace plexorconnector {

inline constexpr com::Guid kClsidConnector = com::Guid::literal("{DDB81044-60F7-405E-8CF4-89B403E79A40}");
inline constexpr com::Guid kIidConnector = com::Guid::literal("{92E2EE7E-DF96-4022-B22C-B76F28915D55}");

}  // namespace plexorconnector
