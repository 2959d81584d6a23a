#pragma once

#include <QString>

namespace win {

// The key under which a text compare by text (case ignored) finds a text: its Unicode case
// folding. ASCII texts, the usual keys and ids, are folded directly, without Unicode tables.
QString caseFoldedKey(const QString& text);

}  // namespace win
