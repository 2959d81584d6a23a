#include "bridges/core/helperreference.h"

namespace bridge {

std::atomic<jeltan::IJeltanHelper*> detail::g_helper{nullptr};
jeltan::HandleTable* const detail::g_handles = &jeltan::HandleTable::instance();

void setCurrentHelper(jeltan::IJeltanHelper* helper) noexcept {
    detail::g_helper.store(helper, std::memory_order_release);
}

}  // namespace bridge
