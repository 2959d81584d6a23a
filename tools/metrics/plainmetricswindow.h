#pragma once

#include "metricswindow.h"

#include <array>

namespace metrics::detail {
inline constexpr int32_t kNoAnswer = 7;
}

namespace metrics {

struct MetricsState;

// The main window's state without a window: the lists, controls and commands the engine
// uses, held in memory. Batch runs use it until the main window is built; tests read it.
class PlainMetricsWindow final : public MetricsWindow {
public:
    explicit PlainMetricsWindow(MetricsState& s) : m_state(s) {}

    std::vector<ListRow>& filterRows() override { return m_filterRows; }
    std::vector<ListRow>& reportRows() override { return m_reportRows; }
    QStringList viewEntries() const override { return m_views; }
    int32_t selectedView() const override { return m_selectedView; }

    ProgressBar& progress() override { return m_progress; }
    void repaintProgress() override {}
    void setStatusText(const QString& text) override { m_status = text; }
    QString statusText() const override { return m_status; }

    int32_t detailsValue() const override { return m_details; }
    void setDetailsValue(int32_t value) override { m_details = value; }
    int32_t attValueValue() const override { return m_attValue; }
    void setAttValueValue(int32_t value) override { m_attValue = value; }
    bool showRequirementsChecked() const override { return m_showRequirements; }
    void setShowRequirementsChecked(bool checked) override { m_showRequirements = checked; }
    bool fileTimeEnabled() const override { return m_fileTime; }
    void setFileTimeEnabled(bool enabled) override { m_fileTime = enabled; }
    RecentFileItem& recentFileItem(int32_t index) override { return m_recent.at(size_t(index)); }

    int32_t hwnd() const override { return handle; }
    int32_t handle = 0;
    bool isLoaded() const override { return m_loaded; }
    void load() override { m_loaded = true; }
    void close() override { m_loaded = false; }

    // No one to ask: the answer given here (No unless set), without saving.
    int32_t save(bool changed, bool allowCancel) override;
    void ResetForm() override;
    void ProjectClosed() override;
    void ActivateNew() override;
    void LoadViews() override;
    void MakeSelectedView(int32_t index) override;
    void ActivateReportClick() override {}
    void closeFilterDialogs() override {}

    int32_t saveAnswer = detail::kNoAnswer;
    // How often a command ran, for tests.
    int resetCount = 0;
    int saveCount = 0;
    int projectClosedCount = 0;

private:
    // The filter list's base row for the selected base entry.
    void setBaseRow();

    MetricsState& m_state;
    std::vector<ListRow> m_filterRows;
    std::vector<ListRow> m_reportRows;
    QStringList m_views;
    std::vector<QString> m_viewCriteria;
    int32_t m_selectedView = -1;
    ProgressBar m_progress;
    QString m_status;
    int32_t m_details = 0;
    int32_t m_attValue = 0;
    bool m_showRequirements = false;
    bool m_fileTime = false;
    std::array<RecentFileItem, kRecentFileItems> m_recent;
    bool m_loaded = false;
};

}  // namespace metrics
