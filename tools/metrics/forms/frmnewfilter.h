#pragma once

#include "ui/form.h"

#include <memory>

namespace ui {
class ListBox;
}

namespace metrics {

class FrmAttChanges;
class FrmAttCounts;
class FrmChildCount;
class FrmParentChange;
class FrmTextChange;
class FrmTraceChange;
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
// or, for the creation kind, adds its row.
class FrmNewFilter final : public ui::Form {
    Q_OBJECT
public:
    FrmNewFilter(MetricsState& s, FrmMetrics& main, ui::Services& services);
    ~FrmNewFilter() override;

    // The list for the main window's base view text.
    void form_reset();
    void ok();

    ui::ListBox* lstFilters = nullptr;
    // The dialogs, loaded on first use; nullptr before.
    FrmAttChanges* attChanges() const { return m_attChanges.get(); }
    FrmAttCounts* attCounts() const { return m_attCounts.get(); }
    FrmChildCount* childCount() const { return m_childCount.get(); }
    FrmTextChange* textChange() const { return m_textChange.get(); }
    FrmTraceChange* traceChange() const { return m_traceChange.get(); }
    FrmParentChange* parentChange() const { return m_parentChange.get(); }
    // Unloads the dialogs that hold the base type's attributes or requirements.
    void unloadBaseDialogs();

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;
    bool event(QEvent* event) override;

private:
    void fill(std::initializer_list<std::pair<int32_t, FilterKind>> entries);
    void fillForBase();
    bool CheckAttributes(FilterKind kind);
    void showDialog(FilterKind kind);

    MetricsState& m_state;
    FrmMetrics& m_main;
    std::unique_ptr<FrmAttChanges> m_attChanges;
    std::unique_ptr<FrmAttCounts> m_attCounts;
    std::unique_ptr<FrmChildCount> m_childCount;
    std::unique_ptr<FrmTextChange> m_textChange;
    std::unique_ptr<FrmTraceChange> m_traceChange;
    std::unique_ptr<FrmParentChange> m_parentChange;
};

}  // namespace metrics
