#pragma once

#include "jeltan/bridgeinterfaces.h"
#include "jeltan/handletable.h"

#include <atomic>

namespace bridge {

// The helper the last successful handshake handed this bridge library; null
// before the first. Natives read it on any thread.
namespace detail {
extern std::atomic<jeltan::IJeltanHelper*> g_helper;
extern jeltan::HandleTable* const g_handles;
}
inline jeltan::IJeltanHelper* currentHelper() noexcept { return detail::g_helper.load(std::memory_order_acquire); }
// The process's handle table, kept when the library is loaded (no guarded
// static on the natives' path).
inline jeltan::HandleTable& handles() noexcept { return *detail::g_handles; }
void setCurrentHelper(jeltan::IJeltanHelper* helper) noexcept;

}  // namespace bridge
