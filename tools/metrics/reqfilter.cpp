/*
 * Checks event window positions in one place for the header's date getters and setters.
 */
#include "reqfilter.h"

#include "com/error.h"

namespace metrics {

namespace {
constexpr int32_t kInvalidArgument = 5;
}

DateFilter& ReqFilter::window(int32_t index) {
    if (index < 1 || index > int32_t(m_windows.size()))
        throw com::Error(kInvalidArgument);
    return m_windows[size_t(index - 1)];
}

const DateFilter& ReqFilter::window(int32_t index) const {
    // The cast shares the range check; the called overload modifies nothing.
    return const_cast<ReqFilter*>(this)->window(index);
}

}  // namespace metrics
