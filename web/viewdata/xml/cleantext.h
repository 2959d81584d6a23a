#pragma once

#include <QString>

namespace vlipos {

// A requirement's name or text without the control characters the streams do not carry:
// 0, 1, 2, 7, 11, 12, 21 and 31 removed, 13 as "&#10;", 26 as "|", 30 as "-"; tab and line feed stay.
QString cleanText(const QString& text);

}  // namespace vlipos
