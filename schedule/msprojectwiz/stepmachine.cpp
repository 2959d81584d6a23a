// The wizard window's step machine: showing a step with its preparation, the buttons' states,
// the caption, the help topics and Back, Next and Cancel.

#include "frmwizard.h"

#include "clsregistry.h"
#include "clswizardutil.h"
#include "projectselection.h"
#include "stepoperations.h"
#include "tracelists.h"
#include "windowroutines.h"
#include "mdlmain.h"
#include "modreqmsprj.h"
#include "programend.h"
#include "projectselection.h"
#include "stepoperations.h"
#include "tasklinks.h"
#include "usersettings.h"
#include "vb/settings.h"
#include "wizardlayout.h"
#include "wizardstate.h"

#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/controlarray.h"
#include "ui/frame.h"
#include "ui/helpservice.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/waitcursor.h"

namespace msprojectwiz {
namespace {

using namespace layout;
namespace engine = modReqMSPrj;

// Numbers of the texts that resourceText looks up for this unit's message boxes. The text for a
// vanished requirement comes in two halves, and traceStepTarget puts the requirement's tag between
// them.
constexpr int32_t kScheduleNotProjects = 8002;
constexpr int32_t kNoScheduleTool = 8005;
constexpr int32_t kSelectedRowsDoNotFit = 8009;
constexpr int32_t kNoProject = 8030;
constexpr int32_t kNoSchedule = 8031;
constexpr int32_t kNoActionChosen = 8051;
constexpr int32_t kSeveralTasks = 8055;
constexpr int32_t kCancelQuestion = 8083;
constexpr int32_t kScheduleConnectionGone = 8093;
constexpr int32_t kRequirementGoneBefore = 8098;
constexpr int32_t kRequirementGoneAfter = 8099;
constexpr int32_t kScheduleNotSaved = 10001;
constexpr int32_t kNoRequirementType = 10002;
constexpr auto kNoEntry = "<NO ENTRY>";

const QString kHelpRoot = QStringLiteral("com.kordan.veltra.help/reference/wizards/ms_project/");
// Indexed by step number. The two null entries, 4 and 6, are never read, because GetHelpTopic
// picks those steps' pages from what the window shows. A new step needs its entry at the matching
// position.
const char* const kHelpTopics[] = {
    "c_msp_wiz_introduction.html", "t_msp_wiz_select_proj_files.html", "t_msp_wiz_select_action.html",
    "t_msp_wiz_requirement_type.html", nullptr, "t_msp_wiz_select_requirements.html", nullptr,
    "r_msp_wiz_refresh.html", "r_msp_wiz_mspt_info.html", "t_msp_wiz_finished.html"};
constexpr auto kHelpRequirementAction = "t_msp_wiz_requirements_action.html";
constexpr auto kHelpTaskAction = "t_msp_wiz_tasks_perform_an_action.html";
constexpr auto kHelpTaskViewTasks = "t_msp_wiz_tasks_select_tasks.html";
constexpr auto kHelpRequirementTasks = "t_msp_wiz_requirements_select_tasks.html";

constexpr auto kIntroApplication = "Wizards";
constexpr auto kIntroSection = "WizardTemplate";
constexpr auto kIntroKey = "IntroductionScreen";
constexpr auto kSkipIntroduction = "ShowIntro";

ScheduleWizardState& state() { return wizardState(); }
int32_t action() { return int32_t(state().action); }
void setAction(int32_t code) { state().action = WizardAction(code); }

bool isRefresh(int32_t code) { return code == 6 || code == 7; }

}  // namespace

// True only when the stored value is exactly "ShowIntro", in that letter case; any other text
// gives false.
bool frmWizard::IntroductionSkipped() {
    return vb::GetSetting(QLatin1String(kIntroApplication), QLatin1String(kIntroSection), QLatin1String(kIntroKey)) ==
           QLatin1String(kSkipIntroduction);
}

// Turns the checked option of step 2 or step 4 into an action code. At step 2, button 0 gives 6,
// button 2 gives 14 and button 3 gives 15; button 1 is not looked at. No checked option, or any
// other step, gives 0, which traceStepTarget takes as nothing chosen.
int32_t frmWizard::GetSelectedAction(int32_t step) const {
    if (step == 2) {
        if (m_optSelAction->at(0)->value())
            return 6;
        if (m_optSelAction->at(2)->value())
            return 14;
        if (m_optSelAction->at(3)->value())
            return 15;
    } else if (step == 4) {
        // In the order of the option buttons: with button 1 checked the answer is 4.
        const int32_t codes[] = {2, 4, 5};
        for (int i = 0; i < 3; ++i)
            if (m_optSelectAction->at(i)->value())
                return codes[i];
    }
    return 0;
}

void frmWizard::SetCaption(int32_t step) {
    setCaption(m_sTitle + QStringLiteral(" - ") + resourceText(kPanelTags[step]));
}

// Makes the step the current one, so code that still needs the step being left has to run before
// this. At steps 6 to 8 only the listed action codes touch the buttons; with any other code Back
// and Next keep the state they had on the step before.
void frmWizard::SetNavBtns(int32_t step) {
    m_ICurStep = step;
    ui::CommandButton* back = m_nav->at(kBack);
    ui::CommandButton* next = m_nav->at(kNext);
    const int32_t code = action();
    switch (step) {
    case 0:
        back->setEnabled(false);
        next->setEnabled(true);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        back->setEnabled(true);
        next->setEnabled(true);
        break;
    case 6:
        if (code == 1) {
            back->setEnabled(true);
            next->setEnabled(true);
        }
        break;
    case 7:
        if (code == 2 || code == 4 || code == 5) {
            back->setEnabled(true);
            next->setEnabled(false);
        }
        break;
    case 8:
        if (isRefresh(code)) {
            back->setEnabled(true);
            next->setEnabled(false);
        }
        break;
    default:
        break;
    }
    // More than a label: cmdNav_Click compares this text with the Next text to tell a Next press
    // from a Finish press. m_bFinishMode therefore has to be settled before this runs.
    next->setText(resourceText(m_bFinishMode ? kFinishText : kNextText));
}

// Steps 4 and 6 serve both views, so their page follows the window's content: the kind of the
// first trace row at step 4, the Next button's text and the outline chooser at step 6. A step
// outside the range gives an empty topic, and callHelp then does nothing.
QString frmWizard::GetHelpTopic() const {
    if (m_ICurStep < 0 || m_ICurStep >= kSteps)
        return {};
    if (m_ICurStep == 4) {
        const bool requirementView = m_traceRows.itemCount() > 0 && rowKind(0) == int32_t(TraceRowKind::RequirementRoot);
        return kHelpRoot + QLatin1String(requirementView ? kHelpRequirementAction : kHelpTaskAction);
    }
    if (m_ICurStep == 6) {
        const bool taskView = m_nav->at(kNext)->text() != resourceText(kFinishText) && m_cmbOutlineLevel->isHidden();
        return kHelpRoot + QLatin1String(taskView ? kHelpTaskViewTasks : kHelpRequirementTasks);
    }
    return kHelpRoot + QLatin1String(kHelpTopics[m_ICurStep]);
}

// The kind is the number before the first '|' of the row's data, so "1|57" gives 1. Data that does
// not start with a number gives 0, the same as a row holding "0|0". The position must be a valid
// row; GetHelpTopic checks the count first.
int32_t frmWizard::rowKind(int32_t position) const {
    const QString& data = m_traceRows.rowAt(position).Data;
    return data.section(QLatin1Char('|'), 0, 0).toInt();
}

void frmWizard::callHelp() {
    const QString topic = GetHelpTopic();
    if (topic.isEmpty())
        return;
    setNotTopMost();
    services().help().showTopic(topic, hwnd());
    m_bHelpShown = true;
}

// Sets up the action options and, after a project change, the attribute mapping. The step is
// passed by reference because this can send the wizard to step 8 instead of 2. A COM error may
// leave it at any point, and prepareStep may then call it again from the start, so each part has
// to stand being repeated.
void frmWizard::prepareActionStep(int32_t& step, int32_t direction) {
    const com::LateBound schedule = state().msProject.object("ActiveProject");
    const bool empty = schedule.isNothing() || schedule.object("Tasks").get("Count").toLong() == 0;
    // A schedule without tasks leaves only option 2 (action 14): the other two are disabled and
    // also unchecked, since GetSelectedAction reads the checked state and not whether a button is
    // enabled.
    for (const int i : {0, 3}) {
        m_optSelAction->at(i)->setEnabled(!empty);
        if (empty)
            m_optSelAction->at(i)->setValue(false);
    }
    if (empty)
        m_optSelAction->at(2)->setValue(true);
    if (direction == kForward) {
        if (m_bProjectChanged) {
            const auto util = std::make_shared<clsWizardUtil>();
            m_oAttrMapper = util->m_attrMapper;
            m_oAttrMapper.Load();
            // A newly created proxy type shows step 8 first and puts off SetupMapping. Next on
            // step 8 sets m_bProjectChanged again, and as proxyTypeCreated is cleared below, the
            // second pass does the mapping and stays on step 2.
            if (state().proxyTypeCreated)
                step = 8;
            else
                m_oAttrMapper.SetupMapping(state().project);
            m_oAttrMapper.RemoveOldVLSEntries();
            // Cleared only after the mapping calls have returned. A busy error from one of them
            // leaves both flags set, so the retry goes through the whole block again.
            m_bProjectChanged = false;
            state().proxyTypeCreated = false;
        }
        setAction(1);
    }
    modReqMSPrj::DisableWizardButtons(false);
}

// Does the work a step needs before it is shown. Most of it runs only on the way forward, so Back
// finds a step as it was left. False means the step cannot be shown, and SetStep then keeps the
// present one; the step number may come back changed.
bool frmWizard::prepareStep(int32_t& step, int32_t direction) {
    switch (step) {
    case 1:
        if (direction == kForward)
            modReqMSPrj::PrepForSelectProjectStep();
        m_cmdBrowseOrNew->at(0)->setEnabled(true);
        m_cmdBrowseOrNew->at(1)->setEnabled(true);
        break;
    case 2:
        // Goes round again only for a busy error while the scheduling tool is still loaded. Any
        // other error is reported once and ends the loop, and the step is shown all the same.
        for (;;) {
            try {
                prepareActionStep(step, direction);
                break;
            } catch (const com::Error& e) {
                if (e.number() == com::kErrRemoteServerUnavailable)
                    mdlMain::ShutDown();
                engine::CheckMSProjectConnection();
                if (!engine::IsMSProjectLoaded() || !engine::isBusyError(e)) {
                    engine::ReportError(QStringLiteral("SetStep"), e);
                    break;
                }
            }
        }
        break;
    case 3:
        if (direction == kForward) {
            engine::PrepForSelectReqTypeStep();
            if (m_listReqtype->listCount() == 0) {
                messageBox(resourceText(kNoRequirementType), ui::msgbox::Information, state().title);
                return false;
            }
            m_listReqtype->setListIndex(0);
            SortReqTypeList();
        }
        break;
    case 4:
        // The requirement view is rebuilt only on the way forward, the task view in both
        // directions. Back from step 6 with action 2, for example, usually arrives here as action
        // 14 and backward, so the list is kept as it was.
        if (action() == 14 && direction == kForward) {
            m_cmdJump->setVisible(false);
            m_optSelectAction->at(0)->setVisible(true);
            (*m_frames)[4]->setVisible(true);
            state().traceTreeBuilt = false;
            modReqMSPrj::PopulateTListForReqView();
        } else if (action() == 15) {
            m_cmdJump->setVisible(true);
            m_cmdJump->setEnabled(false);
            m_optSelectAction->at(0)->setVisible(false);
            state().traceTreeBuilt = false;
            modReqMSPrj::PopulateTlistForTaskView();
        } else {
            break;
        }
        state().traceTreeBuilt = true;
        // All three choices start disabled; while they stay so, traceStepTarget answers Next with
        // a message and keeps the step.
        for (int i = 0; i < 3; ++i)
            m_optSelectAction->at(i)->setEnabled(false);
        showTraceRows();
        break;
    case 5:
        if (direction == kForward) {
            if (action() == 4)
                m_bFinishMode = true;
            if (m_chkReqNoTask->value() != 0)
                m_chkReqNoTask->setValue(0);  // its click rebuilds the tree
            modReqMSPrj::PrepForSelectReqStep();
        }
        break;
    case 6:
        if (direction == kForward) {
            cmdRefresh_Click();
            const int32_t code = action();
            // Actions 2, 4 and 5 end at the task step, so its button must read Finish. Action 15
            // goes on to step 4 and needs Next. Other codes leave the mode alone.
            if (code == 2 || code == 4 || code == 5)
                m_bFinishMode = true;
            else if (code == 15)
                m_bFinishMode = false;
            engine::PrepForSelectTaskStep();
        }
        break;
    case 7:
        if (direction == kForward) {
            m_bFinishMode = true;
            m_oAttrMapper.LoadMappings();
            m_oAttrMapper.SetupMapping(state().project);
            engine::PrepForSyncReportStep();
        }
        break;
    case 9:
        if (direction == kForward) {
            m_bFinishMode = false;
            // SetNavBtns has no case for step 9, so Next stays disabled until backTarget enables
            // it again.
            m_nav->at(kNext)->setEnabled(false);
            state().skipAll = false;
        }
        break;
    default:
        break;
    }
    return true;
}

// Prepares the step, swaps the frames and then sets the caption and buttons. The order matters:
// m_ICurStep must name the old step until its frame has been put away, and SetNavBtns overwrites
// it. The preparation may replace the step, so everything after it uses the changed number.
void frmWizard::SetStep(int32_t step, int32_t direction) {
    if (!prepareStep(step, direction))
        return;
    m_nav->at(kCancel)->setText(resourceText(step == 9 ? kCloseText : kCancelText));
    ui::Frame* current = (*m_frames)[m_ICurStep];
    current->setEnabled(false);
    ui::Frame* shown = (*m_frames)[step];
    ui::Control::setLeft(shown, 0);
    shown->setVisible(true);
    // The step can be the one already shown, as when traceStepTarget returns 4 from step 4. Its
    // frame must then not be moved away, and the setEnabled below undoes the disabling above.
    if (step != m_ICurStep) {
        ui::Control::setLeft(current, kHiddenLeft);
        current->setVisible(false);
    }
    shown->setEnabled(true);
    SetCaption(step);
    SetNavBtns(step);
    if (step == 3) {
        // The list may hold the focus already (its click takes it while the step is prepared),
        // and the sort then cleared its choice: no focus event comes, so the handler runs here.
        m_listReqtype->setFocus();
        listReqtype_GotFocus();
    }
    // Covers the way back too, where prepareStep does not read the tool's selection.
    if (step == 6 && !m_lTaskList->isHidden())
        cmdRefresh_Click();
    update();
}

// Picks the step before the current one from the step and the action. It may also change the
// action, because the code chosen at step 4 replaced the view's own code (14 or 15) and the
// earlier step needs that one back. Pairs without a path lead to step 0.
int32_t frmWizard::backTarget() {
    const int32_t code = action();
    switch (m_ICurStep) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        if (code == 14)
            return 2;
        // Action 4 reaches step 3 from the task view's step 4. Setting 15 again makes prepareStep
        // rebuild that view and lets the next press read the option afresh.
        if (code == 4) {
            setAction(15);
            return 4;
        }
        return 0;
    case 4:
        if (code == 14) {
            // The placeholder is emptied in any letter case, so that it is not taken for a real
            // value when step 3 comes up again.
            if (m_txtAttrValue->text().toUpper() == QLatin1String(kNoEntry))
                m_txtAttrValue->setText(QString());
            return 3;
        }
        return code == 15 ? 6 : 2;
    case 5:
        return code == 4 ? 3 : 0;
    case 6: {
        int32_t target = 0;
        if (code == 2 || code == 1) {
            target = 4;
            if (m_nav->at(kCancel)->isEnabled()) {
                setAction(14);
                m_nav->at(kCancel)->setText(resourceText(kCancelText));
            }
        }
        // The action is read again here because the block above may just have set it to 14.
        // Traced: 2 goes to step 4, 4 goes to step 4 as action 14, 15 goes to step 2, and 5 keeps
        // target 0.
        if (action() == 4) {
            target = 4;
            setAction(14);
        }
        if (action() == 15)
            target = 2;
        return target;
    }
    case 7:
        return 2;
    case 8:
        return 1;
    case 9:
        setAction(m_IFinishAction);
        // cmdNav_Click cleared the mode before calling here, so it has to be set again for
        // SetNavBtns to write Finish on the button.
        m_bFinishMode = true;
        // Finish was pressed there, so it can be pressed again.
        m_nav->at(kNext)->setEnabled(true);
        return m_IFinishStep;
    default:
        return 0;
    }
}

// Row 0 is the root of the list and carries no item of its own to act on. Rows {0, 2, 3} become
// {2, 3}, while row 0 chosen alone stays chosen. The test relies on the selected rows coming in
// ascending order.
void frmWizard::deselectFirstOfSeveral() {
    const std::vector<int> rows = m_lTrace->selectedRows();
    if (rows.size() > 1 && rows.front() == 0)
        m_lTrace->setSelected(0, false);
}

// Checks the current step's entries and gives the step to show next. Since 0 is a real step, a
// refusal is told through the stay flag and not through the number; the user has had any message
// by then, and the caller leaves the window as it is.
int32_t frmWizard::nextTarget(bool& stay) {
    stay = false;
    const auto stayHere = [&stay] {
        stay = true;
        return 0;
    };
    switch (m_ICurStep) {
    case 0:
        mdlMain::LoadReqServer();
        mdlMain::LoadMSProjectServer();
        if (!engine::IsMSProjectLoaded()) {
            messageBox(resourceText(kNoScheduleTool), ui::msgbox::Information, m_sTitle);
            mdlMain::ShutDown();
        }
        // Keeps the major number only: "14.0" gives 14. taskAt compares it to choose how a task is
        // fetched.
        state().msProjectVersion = state().msProject.get("Version").toString().section(QLatin1Char('.'), 0, 0).toInt();
        clsRegistry::Init();
        // The later steps work on ActiveProject, so a tool without any project gets a new one. A
        // COM error here does not hold the user back from step 1.
        try {
            if (state().msProject.object("Projects").get("Count").toLong() == 0) {
                state().msProject.call("FileNew", false);
                state().msProject.call("AppMinimize");
            }
        } catch (const com::Error&) {
        }
        return 1;
    case 1: {
        if (m_txtLocation->text().isEmpty()) {
            messageBox(resourceText(kNoProject), ui::msgbox::Exclamation, state().title);
            return stayHere();
        }
        if (m_txtProjectName->text().isEmpty()) {
            messageBox(resourceText(kNoSchedule), ui::msgbox::Exclamation, state().title);
            return stayHere();
        }
        if (!engine::CheckScheduleProjectMatch()) {
            messageBox(resourceText(kScheduleNotProjects), ui::msgbox::Exclamation, state().title);
            modReqMSPrj::DisableWizardButtons(false);
            // Makes the next accepted press go through the save check and ProcessSelectProject
            // again.
            m_bProjectChanged = true;
            return stayHere();
        }
        if (m_bProjectChanged) {
            const com::LateBound schedule = state().msProject.object("ActiveProject");
            // The schedule must be on disk before it is processed. Saving can give it a new name,
            // so the field is filled again from FullName, and Saved is asked a second time because
            // the save may not have happened.
            if (!schedule.get("Saved").toBool()) {
                messageBox(resourceText(kScheduleNotSaved), ui::msgbox::Exclamation, state().title);
                modReqMSPrj::checkStep([] { modReqMSPrj::ActivateMSProject(); });
                state().msProject.call("FileSave");
                m_txtProjectName->setText(schedule.get("FullName").toString());
                activateWindow();
                if (!schedule.get("Saved").toBool())
                    return stayHere();
            }
            engine::ProcessSelectProject();
            if (!state().projectReady) {
                m_ICurStep = 1;
                return stayHere();
            }
        }
        engine::CheckMSProjectConnection();
        if (state().project)
            state().project.let("LogRelationshipRevisions", engine::GetTraceRevisionsPreference());
        return 2;
    }
    case 2: {
        setAction(GetSelectedAction(2));
        const int32_t code = action();
        engine::CheckMSProjectConnection();
        if (isRefresh(code))
            return 7;
        // The two views meet steps 4 and 6 in opposite order: action 14 goes 2, 3, 4 and then 6,
        // action 15 goes 2, 6, 4 and then 3.
        if (code == 14)
            return 3;
        if (code == 15)
            return 6;
        return 0;
    }
    case 3:
        if (m_listReqtype->selCount() == 0) {
            // With nothing chosen the first type is taken, and its click handler is called here so
            // that its work is done before ValidateEntry looks at the fields.
            if (m_listReqtype->listCount() == 0)
                return stayHere();
            m_listReqtype->setSelected(0, true);
            m_listReqtype->setListIndex(0);
            listReqtype_Click();
        }
        if (!ValidateEntry())
            return stayHere();
        UpdateFilter();
        return action() == 14 ? 4 : action() == 4 ? 5 : 0;
    case 4:
        return traceStepTarget(stay);
    case 6:
        engine::CheckMSProjectConnection();
        return action() == 15 ? 4 : 0;
    case 8:
        m_bProjectChanged = true;
        engine::CheckMSProjectConnection();
        return 2;
    default:
        return 0;
    }
}

// Replaces the view's code (14 or 15) with the option's code (2, 4 or 5) once the selected rows
// fit it. A refusal over the rows puts the view's code back; without that, the next press would
// match neither branch below.
int32_t frmWizard::traceStepTarget(bool& stay) {
    deselectFirstOfSeveral();
    const bool anyEnabled = m_optSelectAction->at(0)->isEnabled() || m_optSelectAction->at(1)->isEnabled() ||
                            m_optSelectAction->at(2)->isEnabled();
    if (!anyEnabled || GetSelectedAction(4) == 0) {
        messageBox(resourceText(kNoActionChosen), ui::msgbox::OKOnly, m_sTitle);
        if (!anyEnabled)
            state().selectedTraceRow = 0;
        stay = true;
        return 0;
    }
    int32_t target = 0;
    const std::vector<int> rows = m_lTrace->selectedRows();
    if (action() == 14) {
        setAction(GetSelectedAction(4));
        for (const int row : rows) {
            if (rowKind(row) == int32_t(TraceRowKind::TaskOfRequirement)) {
                messageBox(resourceText(kSelectedRowsDoNotFit), ui::msgbox::Information, caption());
                setAction(14);
                stay = true;
                return 0;
            }
            // A requirement that no longer exists sets the action back to 14 with target 4, so
            // SetStep rebuilds the list without leaving the step. The check after the loop then
            // sees 14 and does not replace the target with 6. The message names the part of the
            // row's text before the first colon.
            if (PerformDeleteReqCheck(m_traceRows.rowAt(row).RequirementKey)) {
                const QString text = m_traceRows.rowAt(row).Text;
                messageBox(resourceText(kRequirementGoneBefore) + QLatin1Char(' ') + text.section(QLatin1Char(':'), 0, 0) +
                               QLatin1Char(' ') + resourceText(kRequirementGoneAfter),
                           ui::msgbox::OKOnly, QString());
                setAction(14);
                target = 4;
            }
        }
        if (action() == 2 || action() == 4)
            target = 6;
    } else if (action() == 15) {
        setAction(GetSelectedAction(4));
        // In the task view only action 4 demands that each selected row is a task. Several tasks
        // bring up a message but do not stop the step.
        if (action() == 4) {
            for (const int row : rows) {
                if (rowKind(row) != int32_t(TraceRowKind::Task)) {
                    messageBox(resourceText(kSelectedRowsDoNotFit), ui::msgbox::Information, caption());
                    setAction(15);
                    stay = true;
                    return 0;
                }
            }
            if (rows.size() > 1)
                messageBox(resourceText(kSeveralTasks), ui::msgbox::Information, m_sTitle);
        }
        target = 3;
    }
    engine::CheckMSProjectConnection();
    return target;
}

void frmWizard::cancelPressed() {
    if (messageBox(resourceText(kCancelQuestion), ui::msgbox::YesNo | ui::msgbox::Question, m_sTitle) != ui::msgbox::AnswerYes)
        return;
    // The schedule window is always given back; a borrowed project stays open (the closing
    // steps release only this program's lock on it).
    if (!state().projectBorrowed)
        modReqMSPrj::DisableWizardButtons(true);
    modReqMSPrj::EnableMSProjectWindow(true);
    mdlMain::ShutDown();
}

void frmWizard::cmdNav_Click(int index) {
    handler([&] {
        // Left out on the first two steps; Next on step 0 is what loads the scheduling tool.
        if (m_ICurStep != 0 && m_ICurStep != 1)
            engine::guard(QStringLiteral("cmdNav_Click"));
        ui::WaitCursor wait(services().cursor());
        try {
            switch (index) {
            case kHelp:
                callHelp();
                break;
            case kBack: {
                // Has to come before backTarget, which turns the mode on again when leaving step
                // 9.
                m_bFinishMode = false;
                const int32_t target = backTarget();
                if (m_ICurStep != 1)
                    engine::CheckMSProjectConnection();
                SetStep(target, kBackward);
                break;
            }
            case kNext: {
                // Any text other than Next counts as Finish, so the press follows what the button
                // shows and not m_bFinishMode.
                if (m_nav->at(kNext)->text() != resourceText(kNextText)) {
                    finishPress();
                    break;
                }
                bool stay = false;
                const int32_t target = nextTarget(stay);
                if (!stay)
                    SetStep(target, kForward);
                break;
            }
            case kCancel:
                cancelPressed();
                break;
            default:
                break;
            }
        } catch (const com::Error& e) {
            if (e.number() == com::kErrRemoteServerUnavailable) {
                messageBox(resourceText(kScheduleConnectionGone), ui::msgbox::Information, state().title);
                mdlMain::ShutDown();
            }
        }
    });
}

}  // namespace msprojectwiz
