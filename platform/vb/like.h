#pragma once

#include <QString>

namespace vb {

// The run time's `text Like pattern` with binary (exact, case-sensitive)
// comparison: "?" one character, "*" any run, "#" one digit, "[list]" one of
// the list (ranges "a-z"), "[!list]" none of it; "[[]" is a literal "[".
// An empty list "[]" matches no character at all (it is skipped).
// A malformed pattern (unclosed "[", a descending range) raises 93.
// Runs in O(len(text) * len(pattern)) at worst.
bool like(const QString& text, const QString& pattern);

}  // namespace vb
