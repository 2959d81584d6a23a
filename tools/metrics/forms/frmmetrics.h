#pragma once

#include "metricswindow.h"

#include "com/dispatch.h"
#include "ui/form.h"

#include <array>
#include <memory>

class QAction;
class QMenuBar;

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class CommonDialog;
class Frame;
class Label;
class ListView;
class Menu;
class ProgressBar;
class StatusBar;
}  // namespace ui

namespace metrics {

class FrmNewFilter;
class LoadedFilterDialogs;
struct MetricsState;

// The main window: the base view combo, the filter list with its base row, the report columns,
// the File, Options and Help menus, the status bar and the open and save dialogs. The engine
// reads and fills its lists through MetricsWindow; the list views show them.
class FrmMetrics final : public ui::Form, public MetricsWindow {
    Q_OBJECT
public:
    explicit FrmMetrics(MetricsState& s, QWidget* parent = nullptr);
    FrmMetrics(MetricsState& s, ui::Services& services, QWidget* parent = nullptr);
    ~FrmMetrics() override;

    // MetricsWindow. The lists are read from the list views on each call; what the engine
    // changed in them is shown again when its call returns.
    std::vector<ListRow>& filterRows() override;
    std::vector<ListRow>& reportRows() override;
    QStringList viewEntries() const override;
    int32_t selectedView() const override;
    ProgressBar& progress() override { return m_progress; }
    void repaintProgress() override;
    void setStatusText(const QString& text) override;
    QString statusText() const override;
    int32_t detailsValue() const override;
    void setDetailsValue(int32_t value) override;
    int32_t attValueValue() const override;
    void setAttValueValue(int32_t value) override;
    bool showRequirementsChecked() const override;
    void setShowRequirementsChecked(bool checked) override;
    bool fileTimeEnabled() const override;
    void setFileTimeEnabled(bool enabled) override;
    RecentFileItem& recentFileItem(int32_t index) override;
    int32_t hwnd() const override;
    bool isLoaded() const override { return ui::Form::isLoaded(); }
    void load() override { ui::Form::load(); }
    void close() override { unload(UnloadMode::Code); }
    int32_t save(bool changed, bool allowCancel) override;
    void ResetForm() override;
    void ProjectClosed() override;
    void ActivateNew() override;
    void LoadViews() override;
    void MakeSelectedView(int32_t index) override;
    void ActivateReportClick() override;
    void closeFilterDialogs() override;

    void ControlsEnabled(bool enable);
    void CheckTimeEnable();
    void ActivateRun();
    void EnableCommands(bool enable);

    // The commands, as the menu entries and buttons run them.
    void newReport();
    void openReport();
    void openRecent(int entry);
    void saveReport();
    void saveReportAs();
    void runFromButton();
    void toggleShowRequirements();
    void showTime();
    void showAbout();
    void refresh();
    void helpContents();
    void deleteFilter();
    void addColumn();
    void moveColumn(int direction);
    void removeColumn();
    // The Action event of the project's application (code 8 reloads the base attributes).
    void applicationAction(int32_t code);

    // A filter dialog's row, at the end of the filter list (selected when asked); enables
    // Delete filter.
    void appendFilterRow(const ListRow& row);
    // The filter type chooser, loaded on first use.
    FrmNewFilter& newFilter();
    // The filter dialogs the chooser opens; they outlive an unloaded chooser.
    LoadedFilterDialogs& filterDialogs() { return *m_filterDialogs; }

    QAction* menuEntry(const QString& name) const;
    int32_t lastView() const { return m_lastView; }
    bool notSaved() const { return m_notSaved; }
    bool hasReportFile() const { return m_hasReportFile; }

    ui::ComboBox* cboViews = nullptr;
    ui::ListView* lvwQuery = nullptr;
    ui::ListView* lvwReport = nullptr;
    ui::CommandButton* cmdNew = nullptr;
    ui::CommandButton* cmdDelFilter = nullptr;
    ui::CommandButton* cmdAddCol = nullptr;
    ui::CommandButton* cmdUp = nullptr;
    ui::CommandButton* cmdDown = nullptr;
    ui::CommandButton* cmdRemove = nullptr;
    ui::CommandButton* cmdRun = nullptr;
    ui::Frame* fraReport = nullptr;
    ui::Label* lblQueries = nullptr;
    ui::CheckBox* chkDetails = nullptr;
    ui::CheckBox* chkAttValue = nullptr;
    ui::ProgressBar* prgReport = nullptr;
    ui::StatusBar* stbStatus = nullptr;
    ui::CommonDialog* cmdlgDialog = nullptr;

protected:
    void onLoad() override;
    bool onQueryUnload(UnloadMode mode) override;
    void onUnload() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    class ActionSink;

    void build();
    void buildMenus();
    void viewSelected();
    bool selectBase(int32_t index);
    bool checkBaseView();
    void itemClick(int row);
    void afterLabelEdit(QString& label);
    void buildCaption();
    // Puts what the engine changed in the taken lists into the list views.
    void showRows();
    void showRecentItems();
    void adviseApplication();
    void unadviseApplication();
    bool verify();
    void warnError(const QString& text);

    MetricsState& m_state;
    QMenuBar* m_menuBar = nullptr;
    std::vector<ListRow> m_filterRows;
    std::vector<ListRow> m_reportRows;
    // The lists were handed to the engine and may differ from the list views.
    bool m_filterRowsTaken = false;
    bool m_reportRowsTaken = false;
    ProgressBar m_progress;
    std::array<RecentFileItem, kRecentFileItems> m_recent;
    int32_t m_lastView = 0;
    bool m_hasReportFile = false;
    bool m_notSaved = false;
    std::unique_ptr<LoadedFilterDialogs> m_filterDialogs;
    std::unique_ptr<FrmNewFilter> m_newFilter;
    com::Ptr<com::Dispatchable> m_veltraApp;  // m_oVeltraApp
    com::Ptr<com::Dispatchable> m_sink;
    int32_t m_cookie = 0;
};

}  // namespace metrics
