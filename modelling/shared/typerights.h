#pragma once

// The logged-in user's rights on the items of one requirement or document type, as the project's
// server judges them.
#include "com/latebound.h"
#include "com/variant.h"

namespace modelling {

// Whether the server of the project's application grants `question` ("OKToRead", "OKToWrite",
// "OKToCreate") on what `permissionsMember` ("PermissionsForReqType", "PermissionsForDocType")
// gives for the type key. Failures reach the caller.
bool serverGrants(const com::LateBound& project, const char* question, const char* permissionsMember,
                  const com::Variant& typeKey);

}  // namespace modelling
