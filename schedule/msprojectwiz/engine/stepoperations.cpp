/*
 * Prepares the wizard's requirement-type, task and report steps and carries out the refresh,
 * working on the project, schedule application, window and action held in the shared wizard state.
 * The refresh takes two passes over one engine object: PrepForSyncReportStep loads its mapping and
 * proxies, runs SYNCHRONIZE as a report only and keeps the object in the state, and
 * ExecuteSyncAction later runs the same object for real. The report step therefore has to come
 * first. Both passes ask CheckActiveSchedule before they touch any task.
 */
#include "stepoperations.h"

#include "clswizardutil.h"
#include "modreqmsprj.h"
#include "projectwork.h"
#include "tasklinks.h"

#include "ui/msgboxstyle.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/latebound.h"

#include <optional>

namespace msprojectwiz::modReqMSPrj {

namespace {

// Second argument of the type list's Item: the number is a position counted from 1, not a key.
constexpr int32_t kByPosition = 3;
// A step number for setStepCaption, like kReportStepCaption below; the four-digit numbers are ids
// for resourceText.
constexpr int32_t kTaskStepCaption = 8;
constexpr int32_t kSameLevelText = 9960;
constexpr int32_t kBelowText = 9959;
constexpr int32_t kAboveText = 9958;
constexpr int32_t kCaptionTaskView = 9971;
constexpr int32_t kCaptionRemoveTraces = 9972;
constexpr int32_t kCaptionCreateTraces = 9973;
constexpr int32_t kCaptionAddTasks = 9974;
constexpr int32_t kCaptionAddToEmpty = 9975;
constexpr int32_t kReportStepCaption = 9;
constexpr int32_t kOtherProject = 8002;
constexpr int32_t kReportOtherProject = 9961;
constexpr int32_t kReportNoSchedule = 9962;
constexpr int32_t kReportNoTasks = 9963;
constexpr int32_t kCaptionNoSchedule = 9966;
constexpr int32_t kCaptionNoTasks = 9967;
constexpr int32_t kCaptionReport = 9968;
constexpr int32_t kCaptionOtherProject = 9969;
constexpr int32_t kStatusReport = 9970;
constexpr int32_t kFailedTasks = 9938;
constexpr int32_t kScheduleLeftUnsaved = 9937;

void show(WizardWindow& window, std::initializer_list<TaskStepControl> controls, bool visible) {
    for (TaskStepControl control : controls)
        window.setControlVisible(control, visible);
}

}  // namespace

void UpdateReqTypeList() {
    reportForm(QStringLiteral("UpdateReqTypeList"), [] {
        WizardWindow& window = wizardState().wizard();
        const com::LateBound types = wizardState().project.object("ReqTypes");
        if (types.isNothing())
            return;
        // Cleared only once the types are known to be there, so a project that gives none leaves
        // the old list standing.
        window.clearReqTypes();
        const int32_t count = types.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound type = types.object("Item", i, kByPosition);
            const QString prefix = type.get("ReqPrefix").toString();
            if (prefix == clsWizardUtil::kProxyTypePrefix)
                continue;
            window.addReqType(prefix + QStringLiteral(": ") + type.get("Name").toString(), type.get("Key").toLong());
        }
    });
}

void PrepForSelectReqTypeStep() {
    reportForm(QStringLiteral("PrepForSelectReqTypeStep"), [] { UpdateReqTypeList(); });
}

// Works in two passes: the switch arranges the controls by action, then the closing block sets the
// task list and its buttons by whether there are tasks. The second pass has to come last, as it
// hides again what TaskView shows when the schedule is empty.
void PrepForSelectTaskStep() {
    guard(QStringLiteral("PrepForSelectTaskStep"));
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    using C = TaskStepControl;
    int32_t taskCount = 0;
    checkStep([&] { taskCount = state.msProject.object("ActiveProject").object("Tasks").get("Count").toLong(); });
    // Count includes blank rows, which SYNCHRONIZE meets as Nothing items, so a schedule of blank
    // rows only is not empty here.
    const bool empty = taskCount <= 0;
    switch (state.action) {
    case WizardAction::AddTasks:
        if (empty) {
            show(window, {C::cmbOutlineLevel, C::lblOL1, C::lblOL2, C::Text1, C::lTaskList, C::cmdRefresh, C::Label6,
                          C::Command1}, false);
            window.setStepCaption(kTaskStepCaption, resourceText(kCaptionAddToEmpty));
            // Changes the shared state, so the steps after this one see a new schedule and not
            // added tasks.
            state.action = WizardAction::NewSchedule;
        } else {
            // The outline controls are hidden by the other actions and Label6 by the empty case;
            // the closing block restores neither, so they are shown here.
            show(window, {C::cmbOutlineLevel, C::lblOL1, C::lblOL2, C::Text1, C::lTaskList, C::cmdRefresh, C::Label6},
                 true);
            window.setStepCaption(kTaskStepCaption, resourceText(kCaptionAddTasks));
            window.setTaskListColours(kScrollBarColour, kBlack);
        }
        break;
    case WizardAction::CreateTraces:
        show(window, {C::lblOL1, C::lblOL2, C::cmbOutlineLevel}, false);
        window.setStepCaption(kTaskStepCaption, resourceText(kCaptionCreateTraces));
        window.setSelectedTaskUid(-1);
        break;
    case WizardAction::RemoveTraces:
        show(window, {C::lblOL1, C::lblOL2, C::cmbOutlineLevel}, false);
        window.setStepCaption(kTaskStepCaption, resourceText(kCaptionRemoveTraces));
        break;
    case WizardAction::TaskView:
        show(window, {C::lblOL1, C::lblOL2, C::cmbOutlineLevel}, false);
        window.setStepCaption(kTaskStepCaption, resourceText(kCaptionTaskView));
        show(window, {C::Text1, C::lTaskList, C::cmdRefresh, C::Command1}, true);
        window.setTaskListColours(kScrollBarColour, kBlack);
        break;
    default:
        break;
    }
    if (empty) {
        show(window, {C::Text1, C::lTaskList, C::Command1, C::cmdRefresh}, false);
    } else {
        show(window, {C::Text1, C::lTaskList, C::Command1, C::cmdRefresh}, true);
        window.setControlEnabled(C::Command1, true);
        window.setControlEnabled(C::cmdRefresh, true);
    }
    window.refreshReqTree();
}

void PrepForSyncReportStep() {
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    const bool fromMSProject = state.action == WizardAction::Refresh;
    std::shared_ptr<clsWizardUtil> util;
    com::LateBound active;
    checkStep([&] { active = state.msProject.object("ActiveProject"); });
    if (active.isNothing()) {
        window.setReport(resourceText(kReportNoSchedule));
        window.setStepCaption(kReportStepCaption, resourceText(kCaptionNoSchedule));
    } else {
        switch (CheckActiveSchedule()) {
        // CheckActiveSchedule shows no box for another project, so it is shown here; for an empty
        // schedule it has already shown its own, and the next case adds none.
        case result::kOtherProject:
            window.messageBox(resourceText(kOtherProject), ui::msgbox::Exclamation, state.title);
            window.setReport(resourceText(kReportOtherProject));
            window.setStepCaption(kReportStepCaption, resourceText(kCaptionOtherProject));
            break;
        case result::kNotDone:
            window.setReport(resourceText(kReportNoTasks));
            window.setStepCaption(kReportStepCaption, resourceText(kCaptionNoTasks));
            break;
        default: {
            window.log().showStatusWindow(true, window);
            L_Message(resourceText(kStatusReport));
            util = std::make_shared<clsWizardUtil>();
            checkStep([&] { util->m_attrMapper.Load(); });
            util->m_changedTasks.clear();
            // Has to precede SYNCHRONIZE, which walks these proxies after the tasks to find those
            // whose task is gone.
            util->BuildTaskProxies(false);  // the report deletes nothing
            checkStep([&] { state.project.call("Refresh", 0); });
            QString report;
            checkStep([&] { report = util->SYNCHRONIZE(fromMSProject, true); });
            window.log().showStatusWindow(false, window);
            window.setStepCaption(kReportStepCaption, resourceText(kCaptionReport));
            window.setReport(report);
        }
        }
    }
    // Replaces what an earlier report kept. Where no report was built, a fresh object without
    // mapping or proxies is stored, so that an outdated one cannot reach ExecuteSyncAction.
    state.keptWizardUtil = util ? util : std::make_shared<clsWizardUtil>();
}

int32_t ExecuteSyncAction(bool fromMSProject) {
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    int32_t outcome = result::kNothingRan;
    reportForm(QStringLiteral("ExecuteSyncAction"), [&] {
        const std::shared_ptr<clsWizardUtil> util = state.keptWizardUtil;
        // Asked again because the user may have changed or switched the schedule since the report
        // was built.
        switch (CheckActiveSchedule()) {
        case result::kOtherProject:
            window.messageBox(resourceText(kOtherProject), ui::msgbox::Exclamation, state.title);
            outcome = result::kNotDone;
            return;
        case result::kNotDone:
            outcome = result::kNotDone;
            return;
        default:
            break;
        }
        if (!util)
            return;
        // A failed run is not done: it is reported and gives 32.
        outcome = result::kNotDone;
        window.log().showStatusWindow(true, window);
        {
            // The run's saves commit together. A project borrowed from the desktop client keeps
            // its per-save commits: its transaction would outlive this process if it ended.
            std::optional<ProjectWork> work;
            if (!state.projectBorrowed)
                work.emplace(state.project);
            util->DeleteUntracedProxies();
            util->SYNCHRONIZE(fromMSProject, false);
            // Committed explicitly so that a failing commit raises and the outcome stays 32; the
            // destructor swallows that error. If an earlier call raises, the destructor commits
            // what was saved until then.
            if (work)
                work->commit();
        }
        window.log().showStatusWindow(false, window);
        // Failures of single tasks do not raise: SYNCHRONIZE lists them and goes on. Row 3
        // labelled "Build" appears as "3 Build", a tab and the error text, and one such entry is
        // enough for 32.
        if (!util->failures().isEmpty()) {
            // The repository side is stored; the schedule's side waits in the open schedule.
            const QString lineBreak = QStringLiteral("\r\n");
            window.messageBox(resourceText(kFailedTasks) + lineBreak + util->failures().join(lineBreak) + lineBreak +
                                  lineBreak + resourceText(kScheduleLeftUnsaved),
                              ui::msgbox::Exclamation, state.title);
            return;
        }
        outcome = result::kDone;
    });
    // Closes the window also when a raised error skipped the close above.
    if (outcome != result::kDone)
        window.log().showStatusWindow(false, window);
    return outcome;
}

// Matches against the resource texts themselves, so the box has to offer exactly those. Text 9958
// in small letters gives -1, while "junk" or an empty choice falls through to 0.
int32_t OutlineLevelOf(const QString& choice) {
    const QString upper = choice.toUpper();
    const std::pair<int32_t, int32_t> levels[] = {{kSameLevelText, kSameLevel}, {kBelowText, kBelow}, {kAboveText, kAbove}};
    for (const auto& [text, level] : levels)
        if (upper == resourceText(text).toUpper())
            return level;
    return kSameLevel;
}

}  // namespace msprojectwiz::modReqMSPrj
