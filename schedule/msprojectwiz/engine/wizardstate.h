#pragma once

#include "com/latebound.h"
#include "com/variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace msprojectwiz {

class WizardWindow;
class clsWizardUtil;
class clsRegistry;

// Actions of the wizard (g_IAction).
enum class WizardAction : int32_t {
    None = 0,
    NewSchedule = 1,
    AddTasks = 2,
    CreateTraces = 4,
    RemoveTraces = 5,
    Refresh = 6,
    RequirementView = 14,
    TaskView = 15,
};

// The program-wide state of the schedule wizard, shared by the wizard and its engine. The two
// halves of the program knew these under different names:
//
// | field                | engine                 | wizard                          |
// |----------------------|------------------------|---------------------------------|
// | repositoryApp        | g_oApplication         | g_oRepositoryApp                |
// | project              | g_oProject             | g_oProject                      |
// | lockId               | g_sLockID              | g_sLockKey                      |
// | projectReady         | g_bProjectReady        | g_bProjectOpened                |
// | projectBorrowed      | g_bLeaveProjectOpen    | g_bProjectBorrowed              |
// | msProject            | g_oMSProject           | g_oMSProject                    |
// | msProjectVersion     | g_IMSPVersion          | g_IMSProjectVersion             |
// | title                | g_sTitle               | g_sTitle                        |
// | buttonsDisabled      | g_bButtonsDisabled     | g_bButtonsDisabled              |
// | action               | g_IAction              | g_IAction                       |
// | keptWizardUtil       | g_oWizardUtil          | g_oWizardUtil                   |
// | proxyTypeCreated     | g_bMSPTTypeCreated     | g_bNewMSPTType                  |
// | skipAll              | g_bSkipAll             | g_bStopAll                      |
// | selectedTraceRow     | g_ISelRow              | g_iCurTraceItem                 |
// | reqNodeData          | g_reqNodeData          | g_sReqRowData + g_IReqRowKeys   |
// | traceTreeBuilt       | g_bTraceTreeBuilt      | g_bTraceListFilled              |
// | allMatches           | g_vAllMatches          | g_vQueryResult                  |
// | window               | frmWizard (g_traceRows, g_oLog through it)               |
//
// projectBorrowed is set for as long as the project is one taken over from the desktop client:
// such a project is never closed, only the lock this program took on it is released.
struct ScheduleWizardState {
    com::LateBound repositoryApp;
    com::LateBound project;
    QString lockId;
    bool projectReady = false;
    bool projectBorrowed = false;
    com::LateBound msProject;
    int32_t msProjectVersion = 0;
    QString title;
    bool buttonsDisabled = false;
    WizardAction action = WizardAction::None;
    std::shared_ptr<clsWizardUtil> keptWizardUtil;
    std::shared_ptr<clsRegistry> registry;  // made by clsRegistry::Init
    bool proxyTypeCreated = false;
    bool skipAll = false;
    int32_t selectedTraceRow = 0;
    QStringList reqNodeData;
    bool traceTreeBuilt = false;
    com::Variant allMatches;
    WizardWindow* window = nullptr;  // the wizard window, owned by the program

    WizardWindow& wizard() const;
};

// The one state of the process.
ScheduleWizardState& wizardState();

// A resource text of the program ("VlMSProjectRes.dll", set "VlMSProjectWiz").
QString resourceText(int32_t id);
// The font the resource library names for the program's windows; empty when it names none.
QString resourceFontName();

}  // namespace msprojectwiz
