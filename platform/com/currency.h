#pragma once

#include <compare>
#include <cstdint>

namespace com {

// The Currency type: a 64-bit integer scaled by 10000 (four decimals).
struct Currency {
    static constexpr int64_t kScale = 10000;
    int64_t scaled = 0;

    static constexpr Currency fromScaled(int64_t value) noexcept { return Currency{value}; }
    // Rounds half to even at the fourth decimal; out of range raises error 6.
    static Currency fromDouble(double value);
    double toDouble() const noexcept { return double(scaled) / double(kScale); }

    friend constexpr bool operator==(Currency, Currency) noexcept = default;
    friend constexpr auto operator<=>(Currency, Currency) noexcept = default;
};

}  // namespace com
