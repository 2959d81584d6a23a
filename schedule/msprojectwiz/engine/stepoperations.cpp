#include "stepoperations.h"

#include "clswizardutil.h"
#include "modreqmsprj.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/latebound.h"

namespace msprojectwiz::modReqMSPrj {

namespace {

constexpr int32_t kByPosition = 3;
constexpr int32_t kTaskStepCaption = 8;
constexpr int32_t kSameLevelText = 9960;
constexpr int32_t kBelowText = 9959;
constexpr int32_t kAboveText = 9958;
constexpr int32_t kCaptionTaskView = 9971;
constexpr int32_t kCaptionRemoveTraces = 9972;
constexpr int32_t kCaptionCreateTraces = 9973;
constexpr int32_t kCaptionAddTasks = 9974;
constexpr int32_t kCaptionAddToEmpty = 9975;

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

void PrepForSelectTaskStep() {
    guard(QStringLiteral("PrepForSelectTaskStep"));
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    using C = TaskStepControl;
    int32_t taskCount = 0;
    checkStep([&] { taskCount = state.msProject.object("ActiveProject").object("Tasks").get("Count").toLong(); });
    const bool empty = taskCount <= 0;
    switch (state.action) {
    case WizardAction::AddTasks:
        if (empty) {
            show(window, {C::cmbOutlineLevel, C::lblOL1, C::lblOL2, C::Text1, C::lTaskList, C::cmdRefresh, C::Label6,
                          C::Command1}, false);
            window.setStepCaption(kTaskStepCaption, resourceText(kCaptionAddToEmpty));
            state.action = WizardAction::NewSchedule;
        } else {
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

int32_t OutlineLevelOf(const QString& choice) {
    const QString upper = choice.toUpper();
    const std::pair<int32_t, int32_t> levels[] = {{kSameLevelText, kSameLevel}, {kBelowText, kBelow}, {kAboveText, kAbove}};
    for (const auto& [text, level] : levels)
        if (upper == resourceText(text).toUpper())
            return level;
    return kSameLevel;
}

}  // namespace msprojectwiz::modReqMSPrj
