#pragma once

#include "valuechoice.h"

#include <variant>

namespace metrics {

// What the attribute value change dialog gathers: the attribute's label, the pane its data type
// shows, the before and after values and the change count.
struct AttChangeChoice {
    ValuePane pane = ValuePane::List;
    QString label;
    PaneChoice before;
    PaneChoice after;
    CountCondition count;
};

// Roles of the operator texts.
inline constexpr int32_t kChangeBetweenText = 8042;
inline constexpr int32_t kChangeNotBetweenText = 8043;
inline constexpr int32_t kChangeWildcardText = 8045;
inline constexpr int32_t kChangeFirstEntryText = 8035;
inline constexpr int32_t kChangeCountDefault = 8044;

// "CHANGE A … TO A … IFCHANGED op n[ and m]"; or why not (boxes of `valuechoice.h`).
std::variant<QString, Refusal> attChangeExpression(const MetricsState& s, const AttChangeChoice& choice);

}  // namespace metrics
