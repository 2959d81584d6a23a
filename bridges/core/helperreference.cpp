#include "bridges/core/helperreference.h"

#include <atomic>

namespace bridge {
namespace {
std::atomic<jeltan::IJeltanHelper*> g_helper{nullptr};
}

jeltan::IJeltanHelper* currentHelper() noexcept { return g_helper.load(std::memory_order_acquire); }

void setCurrentHelper(jeltan::IJeltanHelper* helper) noexcept { g_helper.store(helper, std::memory_order_release); }

}  // namespace bridge
