#pragma once

#include <cstdint>
#include <memory>

namespace ui {
class Services;
}

namespace metrics {

class FrmAttChanges;
class FrmAttCounts;
class FrmChildCount;
class FrmMetrics;
class FrmParentChange;
class FrmTextChange;
class FrmTraceChange;
enum class FilterKind : int32_t;
struct MetricsState;

// The filter dialogs of the main window, each loaded on first use and kept (hidden, with the
// user's choices) until it unloads itself or the window unloads it; the chooser only shows them.
class LoadedFilterDialogs {
public:
    LoadedFilterDialogs(MetricsState& s, FrmMetrics& main, ui::Services& services);
    ~LoadedFilterDialogs();
    LoadedFilterDialogs(const LoadedFilterDialogs&) = delete;
    LoadedFilterDialogs& operator=(const LoadedFilterDialogs&) = delete;

    // Shows the kind's dialog modally, loading it when it is not loaded.
    void showModal(FilterKind kind);
    // Unloads the dialogs that hold the base type's attributes or requirements.
    void unloadBaseDialogs();

    // nullptr before first use.
    FrmAttChanges* attChanges() const { return m_attChanges.get(); }
    FrmAttCounts* attCounts() const { return m_attCounts.get(); }
    FrmChildCount* childCount() const { return m_childCount.get(); }
    FrmTextChange* textChange() const { return m_textChange.get(); }
    FrmTraceChange* traceChange() const { return m_traceChange.get(); }
    FrmParentChange* parentChange() const { return m_parentChange.get(); }

private:
    MetricsState& m_state;
    FrmMetrics& m_main;
    ui::Services& m_services;
    std::unique_ptr<FrmAttChanges> m_attChanges;
    std::unique_ptr<FrmAttCounts> m_attCounts;
    std::unique_ptr<FrmChildCount> m_childCount;
    std::unique_ptr<FrmTextChange> m_textChange;
    std::unique_ptr<FrmTraceChange> m_traceChange;
    std::unique_ptr<FrmParentChange> m_parentChange;
};

}  // namespace metrics
