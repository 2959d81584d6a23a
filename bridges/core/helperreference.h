#pragma once

#include "jeltan/bridgeinterfaces.h"

#include <atomic>

namespace bridge {

// The helper the last successful handshake handed this bridge library; null
// before the first. Natives read it on any thread.
namespace detail {
extern std::atomic<jeltan::IJeltanHelper*> g_helper;
}
inline jeltan::IJeltanHelper* currentHelper() noexcept { return detail::g_helper.load(std::memory_order_acquire); }
void setCurrentHelper(jeltan::IJeltanHelper* helper) noexcept;

}  // namespace bridge
