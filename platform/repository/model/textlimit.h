#pragma once

// The limited text columns' rule: a limit counts bytes in the ANSI code page (-1 = none); a text
// over it keeps its first `limit` characters in the row and is whole in an overflow table.

#include <QString>

#include <cstdint>

namespace repository {

// Whether `text` is longer than `limit` bytes of the ANSI code page.
bool exceedsTextLimit(const QString& text, int32_t limit);

// The text as its row holds it: its first `limit` characters when it exceeds the limit, never
// splitting a character of two code units; else the text itself.
QString cutToTextLimit(const QString& text, int32_t limit);

}  // namespace repository
