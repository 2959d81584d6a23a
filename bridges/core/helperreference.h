#pragma once

#include "jeltan/bridgeinterfaces.h"

namespace bridge {

// The helper the last successful handshake handed this bridge library; null
// before the first. Natives read it on any thread.
jeltan::IJeltanHelper* currentHelper() noexcept;
void setCurrentHelper(jeltan::IJeltanHelper* helper) noexcept;

}  // namespace bridge
