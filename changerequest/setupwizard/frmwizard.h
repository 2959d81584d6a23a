#pragma once

#include "wizardflow.h"

#include "ui/form.h"

#include <map>
#include <memory>
#include <vector>

namespace setupwizard {

class AssocGrid;
class DVIAction;
class FrmLogin;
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
    FrmWizard(SeftonAdmInterface& admin, PlexorSetupInfo& info, FrmLogin& login, WizardClock& clock);
    ~FrmWizard() override;

    Step currentStep() const { return m_current; }
    // Adds an association row to the grid.
    void addAction(std::unique_ptr<DVIAction> action, bool atTop = false);
    // The association grid of step 4.
    AssocGrid& assocGrid() const { return *m_assocs; }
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
    FlowState flowState() const;
    bool urlsChanged() const;
    bool setupsExist() const;
    // The grid's actions from row 2 on, in grid order.
    std::vector<DVIAction*> gridActions() const;
    QString reviewList();
    void showIntegrationStatus();
    void executeActions();
    // Splits the modify rows; each remove row's create row.
    std::map<int, int> splitModifyActions();
    void runActions(const QString& logFile, const std::map<int, int>& createOf);
    void showLogFile(const QString& path);
    void appendResult(const QString& line);
    void closeWizard();

    SeftonAdmInterface& m_admin;
    PlexorSetupInfo& m_info;
    FrmLogin& m_login;
    WizardClock& m_clock;
    std::unique_ptr<FrmWizardControls> m_ui;
    std::unique_ptr<AssocGrid> m_assocs;
    Step m_current = Step::Welcome;
    bool m_actionsFlag = false;
    bool m_executing = false;
    bool m_executed = false;
    bool m_closeRequested = false;
};

}  // namespace setupwizard
