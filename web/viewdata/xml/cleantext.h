#pragma once

#include <QString>

namespace vlipos {

// A text without the control characters the writers drop: 0, 1, 2, 7, 11, 12, 21 and 31
// removed, 13 replaced by the text "&#10;", 26 by "|", 30 by "-"; tab and line feed stay.
QString cleanText(const QString& text);

}  // namespace vlipos
