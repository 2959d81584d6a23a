#pragma once

#include "adminlogin.h"
#include "blprojinfo.h"
#include "creationrun.h"
#include "startup.h"
#include "stopsignals.h"

#include "repository/model/application.h"
#include "repository/project/newprojectsettings.h"

#include "ui/form.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace ui {
class BrowserView;
class CheckBox;
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class RichTextBox;
class TextBox;
template <class T>
class ControlArray;
}  // namespace ui

namespace createprojfrombl {

class frmLogin;

// The wizard window: six steps (baseline, new project, options, external projects, review,
// results) over the navigation buttons Back, Next, Cancel and Help. Entering the last step starts
// the creation run 100 ms later; the window does not close while the run holds the project.
// SIGINT, SIGTERM and SIGHUP end the window as its Cancel (or, after the run, Finish) does; during
// the run they stop it as it begins its next part, the run takes back what it made, and then the
// window ends.
class frmWizard final : public ui::Form, public WizardPrompts {
    Q_OBJECT
public:
    enum NavButton { kHelp = 0, kBack = 1, kNext = 2, kCancel = 3 };
    static constexpr int kSteps = 6;
    // The database configuration dialog over a window: true for OK.
    using ConfigDialog = std::function<bool(qint32, repository::NewProjectSettings&)>;

    frmWizard(com::Ptr<repository::Application> application, std::optional<modWizard::DriverList> drivers, bool skipDocuments,
              ConfigDialog configDialog = {}, QWidget* parent = nullptr);
    ~frmWizard() override;

    BLProjInfo& info() { return m_info; }
    repository::NewProjectSettings& newProjectSettings() { return *m_newProject; }
    int currentStep() const { return m_step; }
    frmLogin& loginDialog() { return *m_login; }
    // From the run's start to its end the run holds the new project.
    bool runHoldsProject() const { return m_run && !m_runFinished; }
    bool runFinished() const { return m_runFinished; }

    void cmdNav_Click(int index);
    void ShowStep(int step);
    // The timer's work: the creation run, then its results file in the box.
    void ExecuteActions();

    // WizardPrompts.
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;
    bool onQueryUnload(UnloadMode mode) override;
    void onUnload() override;

private:
    void build();
    void buildSteps();
    void UpdateNavButtons(int step);
    bool CompleteStep();
    void ShowBaselineInfo();
    void UpdateExtTracesOption();
    void UpdateExtProjFlexGrid();
    bool SaveExtProjLocations();
    bool validateExtProjectLoc(const clsExtProjInfo& record, const QString& location);
    bool GetHelpFile(QString& fileName);
    bool CreateReviewHTML();
    QString GetOptionReviewText(bool held, bool chosen) const;
    QString selectedDriver() const;
    void Help();
    void Stop();
    // The run's lines not yet in the results box go there (before a message, at least every
    // kEventsEveryMs).
    void ShowPendingLines();

    com::Ptr<repository::Application> m_application;
    std::optional<modWizard::DriverList> m_drivers;
    ConfigDialog m_configDialog;
    BLProjInfo m_info;
    std::shared_ptr<repository::NewProjectSettings> m_newProject;
    std::unique_ptr<frmLogin> m_login;
    std::unique_ptr<AdminLoginCheck> m_adminCheck;
    std::unique_ptr<CreationRun> m_run;
    QTimer* m_timer = nullptr;
    int m_step = 0;
    bool m_helpShown = false;
    bool m_runFinished = false;
    bool m_stopAsked = false;
    // Kept from laying out and painting the results box more than a few times a second.
    QElapsedTimer m_sinceEvents;
    QStringList m_pendingLines;
    std::unique_ptr<StopSignals> m_stopSignals;

    ui::ControlArray<ui::Frame>* m_frames = nullptr;
    ui::ControlArray<ui::CommandButton>* m_nav = nullptr;
    ui::Label* m_stepTitle = nullptr;
    ui::Label* m_stepInfo = nullptr;
    ui::TextBox* m_blLoc = nullptr;
    ui::TextBox* m_blLabel = nullptr;
    ui::TextBox* m_blTimeStamp = nullptr;
    ui::TextBox* m_blDesc = nullptr;
    ui::TextBox* m_blOptions = nullptr;
    ui::TextBox* m_projName = nullptr;
    ui::TextBox* m_projLoc = nullptr;
    ui::TextBox* m_projDesc = nullptr;
    ui::ComboBox* m_dbType = nullptr;
    ui::CommandButton* m_dbConfig = nullptr;
    ui::CheckBox* m_traces = nullptr;
    ui::CheckBox* m_extTraces = nullptr;
    ui::CheckBox* m_history = nullptr;
    ui::CheckBox* m_discussions = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::BrowserView* m_review = nullptr;
    ui::RichTextBox* m_results = nullptr;
};

}  // namespace createprojfrombl
