#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace metrics {

// One row of the filter list or the report-column list: the label, the filter expression
// (first sub-item) and the query criterion in working form (that sub-item's tag).
// The criterion of the all-types base: no query, every requirement of the project.
inline const QString kAllTypesCriterion = QStringLiteral("all types");

struct ListRow {
    QString label;
    QString expression;
    QString criterion;
    bool selected = false;
};

// The progress bar and the first status panel as the engine writes them.
struct ProgressBar {
    int32_t minimum = 0;
    int32_t maximum = 100;
    int32_t value = 0;
};

// One of the recent-file menu items (index 0 is the heading item).
struct RecentFileItem {
    bool visible = false;
    QString caption;
};

inline constexpr int kRecentFileItems = 5;

// What the metrics engine uses of the main window: its lists, progress bar, status panel,
// check boxes, menu items, handle and the few commands it calls back. The main window
// implements it; a plain implementation serves batch runs without a display.
class MetricsWindow {
public:
    virtual ~MetricsWindow() = default;

    // lvwQuery and lvwReport.
    virtual std::vector<ListRow>& filterRows() = 0;
    virtual std::vector<ListRow>& reportRows() = 0;
    // cboViews: its entries and the selected position (from 0, -1 none).
    virtual QStringList viewEntries() const = 0;
    virtual int32_t selectedView() const = 0;

    virtual ProgressBar& progress() = 0;
    virtual void repaintProgress() = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual QString statusText() const = 0;

    // chkDetails, chkAttValue (0 clear, 1 checked) and mnuShowRequirements.
    virtual int32_t detailsValue() const = 0;
    virtual void setDetailsValue(int32_t value) = 0;
    virtual int32_t attValueValue() const = 0;
    virtual void setAttValueValue(int32_t value) = 0;
    virtual bool showRequirementsChecked() const = 0;
    virtual void setShowRequirementsChecked(bool checked) = 0;
    // mnuFileTime and mnuFileRecent(0..4).
    virtual bool fileTimeEnabled() const = 0;
    virtual void setFileTimeEnabled(bool enabled) = 0;
    virtual RecentFileItem& recentFileItem(int32_t index) = 0;

    virtual int32_t hwnd() const = 0;
    virtual bool isLoaded() const = 0;
    // Loads the window without showing it; closes it.
    virtual void load() = 0;
    virtual void close() = 0;

    // frmMetrics::save: 2 when the user cancelled.
    virtual int32_t save(bool changed, bool allowCancel) = 0;
    virtual void ResetForm() = 0;
    virtual void ProjectClosed() = 0;
    virtual void ActivateNew() = 0;
    virtual void LoadViews() = 0;
    virtual void MakeSelectedView(int32_t index) = 0;
    virtual void ActivateReportClick() = 0;
    // Closes frmAttChanges, frmAttCounts, frmParentChange, frmTextChange (closing one that is
    // not open does nothing).
    virtual void closeFilterDialogs() = 0;
};

}  // namespace metrics
