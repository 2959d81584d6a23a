#pragma once

#include "valuechoice.h"

#include <variant>

namespace metrics {

// The since-event part of a text change: SINCE or WHILE the attribute met the pane's condition.
struct SinceEventChoice {
    bool whileEvent = false;
    ValuePane pane = ValuePane::List;
    QString label;
    PaneChoice value;
    bool timeFormat = false;  // the date pane shows times of day
};

// What the text change dialog gathers: the count and, when ticked, the since-event part.
struct TextChangeChoice {
    CountCondition count;
    std::optional<SinceEventChoice> since;
};

// Roles of the operator texts.
inline constexpr int32_t kTextBetweenText = 14032;
inline constexpr int32_t kTextNotBetweenText = 14033;
inline constexpr int32_t kTextEqualText = 14030;
inline constexpr int32_t kTextNotEqualText = 14031;
inline constexpr int32_t kTextFirstEntryText = 14024;
inline constexpr int32_t kTextCountDefault = 14025;

// "CHANGE TEXT op n[ and m][ SINCE|WHILE "A" …]", a count range low bound first; or why not.
std::variant<QString, Refusal> textChangeExpression(const MetricsState& s, const TextChangeChoice& choice);

}  // namespace metrics
