#pragma once

#include "com/variant.h"

#include <optional>

namespace com {

enum class CompareMethod { Binary, Text };

// The run time's comparison of two Variants (the "<", "=", ">" operators):
// - Null on either side gives no result (std::nullopt: the comparison is Null);
// - numbers, Booleans and dates compare as numbers; Empty is 0 against a
//   number and "" against a text;
// - texts compare by code unit (Binary) or without regard to case (Text);
// - a number against a text: the number is less;
// - objects compare by their default member; errors and arrays raise 13.
// The result is negative, zero or positive.
std::optional<int> compareVariants(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
// a = b as the run time decides it; Null gives false.
bool variantsEqual(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);

}  // namespace com
