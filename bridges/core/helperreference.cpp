#include "bridges/core/helperreference.h"

#include <mutex>

namespace bridge {

std::atomic<jeltan::IJeltanHelper*> detail::g_helper{nullptr};
jeltan::HandleTable* detail::g_handles = nullptr;

void setCurrentHelper(jeltan::IJeltanHelper* helper) noexcept {
    // Set once, before any helper; natives read it after finding one.
    static std::once_flag once;
    std::call_once(once, [] { detail::g_handles = &jeltan::HandleTable::instance(); });
    detail::g_helper.store(helper, std::memory_order_release);
}

}  // namespace bridge
