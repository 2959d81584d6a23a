/*
 * Runs the wizard actions that create tasks or change traces, each inside reportForm, so a
 * com::Error is reported and the action returns what outcome held by then. An action loads an
 * engine object, has scheduleRefusal check the active schedule where it works on an existing one,
 * copies the window's selection into the object and calls one of its operations. Window, selection
 * and clicked row come from the shared wizardState(). ActionWindow lives inside the body, so the
 * wizard is enabled and shown again before reportForm displays an error.
 */
#include "stepoperations.h"

#include "clswizardutil.h"
#include "modreqmsprj.h"
#include "tasklinks.h"
#include "traces.h"
#include "tracerowtable.h"

#include "ui/msgboxstyle.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include <memory>

namespace msprojectwiz::modReqMSPrj {

namespace {

constexpr int32_t kOtherProjectMessage = 8002;
constexpr int32_t kCollectingRequirements = 10018;
constexpr int32_t kTasksAfterRequirements = 6;
constexpr int32_t kRequirementsAfterTask = 5;

// The engine object of one action, its mapping loaded.
std::unique_ptr<clsWizardUtil> loadedUtil() {
    auto util = std::make_unique<clsWizardUtil>();
    util->m_attrMapper.Load();
    return util;
}

// CheckActiveSchedule for an action: 0 when it may go on, else the action's result (32), with
// 8002 shown for another project's schedule.
int32_t scheduleRefusal() {
    ScheduleWizardState& state = wizardState();
    switch (CheckActiveSchedule()) {
    case result::kOtherProject:
        state.wizard().messageBox(resourceText(kOtherProjectMessage), ui::msgbox::Exclamation, state.title);
        return result::kNotDone;
    case result::kNotDone:
        return result::kNotDone;
    // This value must stay 0: the callers test the result as a condition and go on only when it is
    // zero.
    default:
        return result::kNothingRan;
    }
}

void fillSelectedReqs(clsWizardUtil& util) {
    util.m_SelectedReq.clear();
    for (int32_t key : wizardState().wizard().selectedReqKeys())
        util.m_SelectedReq.push_back(key);
}

// Leaves exactly one entry, with only m_UID set from the window; an earlier selection is dropped.
void selectTheChosenTask(clsWizardUtil& util) {
    util.m_selectedTask.clear();
    clsTaskRef task;
    task.m_UID = wizardState().wizard().selectedTaskUid();
    util.m_selectedTask.push_back(task);
}

// The window around an action: the progress window shown over the wizard (the wizard window
// disabled unless told otherwise); hidden, enabled and shown again on every way out.
class ActionWindow {
public:
    explicit ActionWindow(bool disable) : m_window(wizardState().wizard()) {
        m_window.log().showStatusWindow(true, m_window);
        if (disable)
            m_window.setEnabled(false);
    }
    // Enables the window even when the constructor did not disable it, which changes nothing then,
    // so one destructor serves both cases.
    ~ActionWindow() {
        m_window.log().showStatusWindow(false, m_window);
        m_window.setEnabled(true);
        m_window.showWindow();
    }
    ActionWindow(const ActionWindow&) = delete;
    ActionWindow& operator=(const ActionWindow&) = delete;

private:
    WizardWindow& m_window;
};

}  // namespace

void PrepForSelectReqStep() {
    reportForm(QStringLiteral("PrepForSelectReqStep"), [] {
        WizardWindow& window = wizardState().wizard();
        window.useTreeImagesForReqNames();
        window.updateReqTree();
    });
}

// The one action here that does not call scheduleRefusal; an error before NewSchedule returns
// leaves the result at kNothingRan.
int32_t ExecuteNewScheduleAction(bool outline) {
    int32_t outcome = result::kNothingRan;
    reportForm(QStringLiteral("ExecuteNewScheduleAction"), [&] {
        const auto util = loadedUtil();
        ActionWindow shown(true);
        L_Message(resourceText(kCollectingRequirements));
        fillSelectedReqs(*util);
        outcome = util->NewSchedule(outline);
    });
    return outcome;
}

int32_t ExecuteAddTasksAction(bool outline) {
    int32_t outcome = result::kNothingRan;
    reportForm(QStringLiteral("ExecuteAddTasksAction"), [&] {
        const auto util = loadedUtil();
        // Checked before ActionWindow exists, so the refusal message appears without the progress
        // window and the early return has nothing to restore.
        if (const int32_t refused = scheduleRefusal()) {
            outcome = refused;
            return;
        }
        util->m_outlineLevel = OutlineLevelOf(wizardState().wizard().cmbOutlineLevelText());
        selectTheChosenTask(*util);
        util->m_SelectedReq.clear();
        // The wizard window stays enabled during this action, unlike in the others.
        ActionWindow shown(false);
        L_Message(resourceText(kCollectingRequirements));
        fillSelectedReqs(*util);
        L_Message(QString());
        outcome = util->AddTasks(outline);
    });
    return outcome;
}

int32_t ExecuteCreateTraceAction() {
    int32_t outcome = result::kNothingRan;
    reportForm(QStringLiteral("ExecuteCreateTraceAction"), [&] {
        const auto util = loadedUtil();
        if (const int32_t refused = scheduleRefusal()) {
            outcome = refused;
            return;
        }
        selectTheChosenTask(*util);
        fillSelectedReqs(*util);
        ActionWindow shown(true);
        // The step tells which side was chosen first: at step 6 the first selected requirement is
        // linked with tasks, at step 5 the selected requirements are linked with one task. At
        // another step nothing is linked and the result stays kNothingRan.
        switch (wizardState().wizard().currentStep()) {
        case kTasksAfterRequirements: outcome = util->CreateIthTraceForReqView(); break;
        case kRequirementsAfterTask: outcome = util->CreateIthTraceForTaskView(); break;
        default: break;
        }
    });
    return outcome;
}

int32_t ExecuteRemoveTraceAction() {
    int32_t outcome = result::kNothingRan;
    reportForm(QStringLiteral("ExecuteRemoveTraceAction"), [&] {
        WizardWindow& window = wizardState().wizard();
        window.setBusyPointer(true);
        // Declared before ActionWindow and so destroyed after it: the normal pointer comes back
        // last, and also on the early returns and after an error.
        struct PointerBack {
            WizardWindow& window;
            ~PointerBack() { window.setBusyPointer(false); }
        } pointerBack{window};
        const auto util = loadedUtil();
        if (const int32_t refused = scheduleRefusal()) {
            outcome = refused;
            return;
        }
        util->m_selectedTask.clear();
        window.GetSelectedTasks(util->m_selectedTask);
        ActionWindow shown(true);
        const TraceRowTable& rows = window.traceRows();
        const int32_t clicked = wizardState().selectedTraceRow;
        // No clicked row, or an index past the end of the table, ends the action with kNothingRan,
        // before rowAt is asked for it.
        if (clicked < 0 || clicked >= rows.itemCount())
            return;
        const QString data = rows.rowAt(clicked).Data;
        // The first character of Data is the row kind as a digit, so a kind numbered 2 is matched
        // by "2"; this holds only while the kinds are 0 to 9. For a requirement row outcome stays
        // kNothingRan.
        if (data.startsWith(QLatin1Char('0' + int(TraceRowKind::TaskOfRequirement))))
            outcome = util->RemoveTrace();
        else if (data.startsWith(QLatin1Char('0' + int(TraceRowKind::RequirementOfTask))))
            ExecuteRemoveIthTrace();
    });
    return outcome;
}

}  // namespace msprojectwiz::modReqMSPrj
