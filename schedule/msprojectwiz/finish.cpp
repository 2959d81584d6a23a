// Finishing an action: the last checks, the engine's run, the schedule saved, the finish step
// and the desktop client asked to refresh.

#include "frmwizard.h"

#include "projectselection.h"
#include "stepoperations.h"
#include "tracelists.h"
#include "windowroutines.h"
#include "mdlmain.h"
#include "modreqmsprj.h"
#include "stepoperations.h"
#include "wizardstate.h"

#include "com/activation.h"
#include "com/error.h"
#include "repository/model/classids.h"
#include "ui/controlarray.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"
#include "ui/treeview.h"

namespace msprojectwiz {
namespace {

// These four are ids of texts for resourceText; the two below are result codes that ProcessFinish
// compares with what an action returned.
constexpr int32_t kSelectedRowsDoNotFit = 8009;
constexpr int32_t kNoActionChosen = 8051;
constexpr int32_t kScheduleNotSaved = 8069;
constexpr int32_t kNoRequirementChosen = 8080;
constexpr int32_t kNoUsableSchedule = 30;
constexpr int32_t kFailed = 32;

ScheduleWizardState& state() { return wizardState(); }
int32_t action() { return int32_t(state().action); }
void setAction(int32_t code) { state().action = WizardAction(code); }

}  // namespace

// Turns a trace view (14 or 15) into the action chosen beside the list, checks the selection that
// action needs, and then runs it through ProcessFinish. A check that fails shows a message and
// returns before the connection to Project is tested.
void frmWizard::finishPress() {
    // Recorded before the action code is replaced below, so they keep the step and the view the
    // press came from.
    m_IFinishStep = m_ICurStep;
    m_IFinishAction = action();
    if (action() == 14 || action() == 15) {
        const int32_t view = action();
        setAction(GetSelectedAction(4));
        const bool anyEnabled = m_optSelectAction->at(0)->isEnabled() || m_optSelectAction->at(1)->isEnabled() ||
                                m_optSelectAction->at(2)->isEnabled();
        if (!anyEnabled) {
            messageBox(resourceText(kNoActionChosen), ui::msgbox::OKOnly, m_sTitle);
            state().selectedTraceRow = 0;
            return;
        }
        if (action() == 4 || action() == 5) {
            deselectFirstOfSeveral();
            // One selected row of another kind refuses the whole selection. The view code is put
            // back so that the next press comes through this branch again.
            for (const int row : m_lTrace->selectedRows()) {
                const int32_t kind = rowKind(row);
                if (kind != int32_t(TraceRowKind::TaskOfRequirement) && kind != int32_t(TraceRowKind::RequirementOfTask)) {
                    messageBox(resourceText(kSelectedRowsDoNotFit), ui::msgbox::Information, caption());
                    setAction(view);
                    return;
                }
            }
        }
    }
    if (action() == 4 && m_ICurStep == 5) {
        m_bReqSelected = requirementRowSelected();
        if (!m_bReqSelected) {
            messageBox(resourceText(kNoRequirementChosen), ui::msgbox::Information, m_sTitle);
            return;
        }
    }
    modReqMSPrj::CheckMSProjectConnection();
    ProcessFinish();
    // Reached after ProcessFinish whether or not the action went through, since it returns
    // nothing.
    if (mdlMain::DesktopClientRunning()) {
        const com::LateBound client(com::getObject(QString(), repository::kProgIdDesktopApplication));
        if (!client.isNothing())
            client.call("RefreshRequirements");
    }
}

void frmWizard::ProcessFinish() {
    const auto reenable = [] { modReqMSPrj::EnableMSProjectWindow(true); };
    try {
        modReqMSPrj::CheckMSProjectConnection();
        int32_t result = 0;
        if (!state().msProject.isNothing()) {
            modReqMSPrj::EnableMSProjectWindow(false);
            switch (action()) {
            case 1:
                result = modReqMSPrj::ExecuteNewScheduleAction(false);
                break;
            case 2:
                result = modReqMSPrj::ExecuteAddTasksAction(false);
                break;
            case 4:
                result = modReqMSPrj::ExecuteCreateTraceAction();
                break;
            case 5:
                result = modReqMSPrj::ExecuteRemoveTraceAction();
                break;
            case 6:
                result = modReqMSPrj::ExecuteSyncAction(true);
                break;
            // Other codes run no action, leave the result at 0 and go on to the saving below.
            default:
                break;
            }
            // Comes before the result is tested, so that an early return leaves Project's window
            // enabled.
            reenable();
        }
        // Code 30 ends the finish here in either case, and 32 does so while skipAll is off; with
        // skipAll on, a 32 goes on and the work done is saved.
        if (result == kNoUsableSchedule || (result == kFailed && !state().skipAll))
            return;
        // From here on a failed statement runs the connection check and the next one follows:
        // the action's work is saved if it can be, and the window always comes back.
        using modReqMSPrj::checkStep;
        checkStep([] { modReqMSPrj::ActivateMSProject(); });
        modReqMSPrj::DisableWizardButtons(true);
        checkStep([] { state().msProject.call("FileSave"); });
        // Declared outside the steps because each runs in its own lambda and the later ones use
        // it.
        com::LateBound schedule;
        checkStep([&] { schedule = state().msProject.object("ActiveProject"); });
        checkStep([&] { m_txtProjectName->setText(schedule.get("FullName").toString()); });
        activateWindow();
        raise();
        // Cleared for the next action, after the result test above has used it.
        state().skipAll = false;
        // Starts as false, so the message about the unsaved schedule also appears when the Saved
        // property cannot be read.
        bool saved = false;
        checkStep([&] { saved = schedule.get("Saved").toBool(); });
        if (!saved)
            messageBox(resourceText(kScheduleNotSaved), ui::msgbox::Information, state().title);
        modReqMSPrj::DisableWizardButtons(false);
        SetStep(9, kForward);
        reenable();
    } catch (const com::Error& e) {
        modReqMSPrj::ReportError(QStringLiteral("ProcessFinish"), e);
        reenable();
    }
}

void frmWizard::cmdAnotherAction_Click() {
    modReqMSPrj::guard(QStringLiteral("cmdAnotherAction_Click"));
    // Set before SetStep, so that it is already in place when step 2 is entered again.
    m_bProjectChanged = true;
    SetStep(2, kForward);
}

}  // namespace msprojectwiz
