#pragma once

#include "ui/form.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace ui {
class ListBox;
}

namespace metrics {

class FrmMetrics;
struct MetricsState;

// Filter kinds as the chooser's entries carry them.
enum class FilterKind : int32_t {
    AttributeChange = 1,
    AttributeCount = 2,
    ChildCount = 3,
    ParentChange = 4,
    TextChange = 5,
    TraceChange = 6,
    Creation = 8,
};

// The filter type chooser: the kinds that suit the report's base; OK opens the kind's dialog
// (which the main window holds, so that it outlives the chooser) or, for the creation kind,
// adds its row.
class FrmNewFilter final : public ui::Form {
    Q_OBJECT
public:
    FrmNewFilter(MetricsState& s, FrmMetrics& main, ui::Services& services);

    // The list for the main window's base view text.
    void form_reset();
    void ok();

    ui::ListBox* lstFilters = nullptr;

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;
    bool event(QEvent* event) override;

private:
    void fill(std::initializer_list<std::pair<int32_t, FilterKind>> entries);
    void fillForBase();
    bool CheckAttributes(FilterKind kind);

    MetricsState& m_state;
    FrmMetrics& m_main;
};

}  // namespace metrics
