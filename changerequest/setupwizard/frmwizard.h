#pragma once

#include "wizardcalls.h"
#include "wizardflow.h"

#include "ui/form.h"

#include <memory>
#include <vector>

namespace setupwizard {

class DVIAction;
class PlexorSetupInfo;
class SeftonAdmInterface;
class WizardClock;
struct FrmWizardControls;

// The wizard window: a heading band, the seven step frames and the navigation bar (Back,
// Next, Cancel, Help). Next completes the current step and goes where the step flow says;
// step 6 executes the associations to create, remove or modify with the console setup tool
// and shows the tool's log file.
class FrmWizard final : public ui::Form {
    Q_OBJECT
public:
    FrmWizard(SeftonAdmInterface& admin, PlexorSetupInfo& info, WizardCalls calls, WizardClock& clock);
    ~FrmWizard() override;

    Step currentStep() const { return m_current; }
    // Adds an association row, at the top of the rows or after the last one.
    void addAction(std::unique_ptr<DVIAction> action, bool atTop);
    // The association rows in grid order (the empty new-association row included).
    const std::vector<std::unique_ptr<DVIAction>>& actions() const { return m_actions; }
    // Step 6 is running its actions or waiting for the log file.
    bool isExecuting() const { return m_executing; }

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(UnloadMode mode) override;

private:
    void navigate(int button);
    bool completeStep(Step step);
    bool completeWelcome();
    bool completeChooseSetup();
    void showStep(Step step);
    void prepareStep(Step step);
    void setNavigationButtons(Step step);
    void setStepTitles(Step step);
    void showRows();
    FlowState flowState() const;
    bool urlsChanged() const;
    QString reviewList();
    void showIntegrationStatus();
    void executeActions();
    void runActions(const QString& logFile);
    void showLogFile(const QString& path);
    void appendResult(const QString& line);
    void closeWizard();

    SeftonAdmInterface& m_admin;
    PlexorSetupInfo& m_info;
    const WizardCalls m_calls;
    WizardClock& m_clock;
    std::unique_ptr<FrmWizardControls> m_ui;
    std::vector<std::unique_ptr<DVIAction>> m_actions;
    Step m_current = Step::Welcome;
    bool m_actionsFlag = false;
    bool m_executing = false;
    bool m_executed = false;
    bool m_closeRequested = false;
};

}  // namespace setupwizard
