#pragma once

// The texts engines hand over for a field, read once per value: UTF-8 text, and the whole and
// decimal numbers PostgreSQL writes in its text form. Each answers what the general conversion
// (QString::fromUtf8, std::from_chars) answers; the common shapes take a shorter way.

#include <QString>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace repository::detail {

// UTF-8 bytes as text; ASCII, which needs no decoding, is widened as it stands.
inline QString utf8Text(const char* data, qsizetype size) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t any = 0;
    qsizetype i = 0;
    for (; i + qsizetype(sizeof any) <= size; i += qsizetype(sizeof any)) {
        uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        any |= word;
    }
    for (; i < size; ++i)
        any |= uint8_t(data[i]);
    return (any & kHighBits) ? QString::fromUtf8(data, size) : QString::fromLatin1(data, size);
}

// A whole number's text ([-]digits); a text std::from_chars reads otherwise (or not at all)
// gives what it gives, 0 when it reads nothing.
inline long long wholeNumber(const char* begin, const char* end) {
    constexpr long kFewDigits = 18;  // never more than a long long holds
    const bool negative = begin < end && *begin == '-';
    const char* p = negative ? begin + 1 : begin;
    if (p < end && end - p <= kFewDigits) {
        long long value = 0;
        for (; p < end; ++p) {
            const unsigned digit = unsigned(*p - '0');
            if (digit > 9)
                break;
            value = value * 10 + digit;
        }
        if (p == end)
            return negative ? -value : value;
    }
    long long value = 0;
    std::from_chars(begin, end, value);
    return value;
}

// A decimal number's text. [-]digits[.digits] with at most 15 digits is its digits as a whole
// number divided by a power of ten: both are exact doubles, so the one rounding of the division
// gives the nearest double, as std::from_chars does. Returns false for a text std::from_chars
// cannot read (value left 0).
inline bool decimalNumber(const char* begin, const char* end, double& value) {
    constexpr int kExactDigits = 15;  // a whole number of 15 digits is below 2^53
    static constexpr std::array<double, kExactDigits + 1> kPowersOfTen = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = begin < end && *begin == '-';
    const char* p = negative ? begin + 1 : begin;
    int64_t digits = 0;
    int count = 0;
    int fraction = -1;  // digits after the point; -1 without one
    for (; p < end && count <= kExactDigits; ++p) {
        if (*p == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        const unsigned digit = unsigned(*p - '0');
        if (digit > 9)
            break;
        digits = digits * 10 + digit;
        ++count;
        if (fraction >= 0)
            ++fraction;
    }
    if (p == end && count > 0 && count <= kExactDigits) {
        const double magnitude = double(digits) / kPowersOfTen[size_t(fraction < 0 ? 0 : fraction)];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    value = 0;
    return std::from_chars(begin, end, value).ec == std::errc();
}

}  // namespace repository::detail
