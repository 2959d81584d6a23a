/*
 * Fills operator combos from fixed lists of text numbers, looked up in the metrics state.
 */
#include "operatorlists.h"

#include "metricsstate.h"

#include "ui/combobox.h"

#include <array>

namespace metrics {

namespace {
// The order is the display order, and the first entry becomes the default, which is why 60002
// stands ahead of 60000.
constexpr std::array<int32_t, 8> kNumberOperators = {60002, 60000, 60001, 60003, 60004, 60005, 60006, 60007};
constexpr std::array<int32_t, 3> kTextOperators = {60008, 60000, 60001};

template <size_t N>
void fill(const MetricsState& s, ui::ComboBox& combo, const std::array<int32_t, N>& ids) {
    // Entries are appended without clearing, so the combo should be empty beforehand.
    for (const int32_t id : ids)
        combo.addItem(s.text(id));
    combo.setListIndex(0);
}
}  // namespace

void FillNumberOperators(const MetricsState& s, ui::ComboBox& combo) {
    fill(s, combo, kNumberOperators);
}

void FillTextOperators(const MetricsState& s, ui::ComboBox& combo) {
    fill(s, combo, kTextOperators);
}

}  // namespace metrics
