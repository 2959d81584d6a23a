#pragma once

#include <QString>

#include <cstdint>

// The run time's text functions with 1-based positions as the filter language counts them:
// a negative length or a start below 1 raises 5, a position not found is 0.
namespace metrics::vbtext {

inline constexpr qsizetype kToEnd = -0x7fffffff;
QString mid(const QString& text, qsizetype start, qsizetype length = kToEnd);
QString left(const QString& text, qsizetype length);
qsizetype instr(const QString& text, const QString& what, qsizetype start = 1);
// A whole number read from text as CLng reads it (13 when it is none).
int32_t toLong(const QString& text);

}  // namespace metrics::vbtext
