#pragma once

#include "progresslog.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace msprojectwiz {

class TraceRowTable;

// Controls of the task step the engine shows, hides or enables.
enum class TaskStepControl { cmbOutlineLevel, lblOL1, lblOL2, Text1, Label6, lTaskList, cmdRefresh, Command1 };

// System colours and plain colours as the window takes them.
constexpr uint32_t kScrollBarColour = 0x80000000;
constexpr uint32_t kBlack = 0x000000;

// The wizard window as the engine sees it: the one way from the engine to the window, its
// controls, its trace list with the row table, its progress log and its dialogs. The wizard's
// frmWizard implements it; the tests implement it with a small window of their own.
class WizardWindow {
public:
    virtual ~WizardWindow() = default;

    // Step of project and schedule.
    virtual QString txtLocation() const = 0;      // shown upper-cased
    virtual QString locationPath() const = 0;     // the chosen project file as it is spelt
    virtual void setLocation(const QString& path) = 0;
    virtual QString txtProjectName() const = 0;   // full file name of the schedule
    virtual void setProjectName(const QString& fullName) = 0;

    // Requirement-type step: the list box listReqtype.
    virtual void clearReqTypes() = 0;
    virtual void addReqType(const QString& text, int32_t typeKey) = 0;
    // Requirement step: the tree lReqlist repainted.
    virtual void refreshReqTree() = 0;

    // Task step.
    virtual void setControlVisible(TaskStepControl control, bool visible) = 0;
    virtual void setControlEnabled(TaskStepControl control, bool enabled) = 0;
    virtual void setTaskListColours(uint32_t back, uint32_t text) = 0;
    virtual QString cmbOutlineLevelText() const = 0;
    virtual int32_t selectedTaskUid() const = 0;  // m_ISelTaskUID, -1 when none
    virtual void setSelectedTaskUid(int32_t uid) = 0;
    virtual int32_t currentStep() const = 0;      // m_ICurStep
    virtual void setCurrentStep(int32_t step) = 0;

    // Report step.
    virtual void setReport(const QString& text) = 0;
    virtual QString report() const = 0;

    // Trace-tree step: the list's rows are those of the table, in the table's order.
    virtual TraceRowTable& traceRows() = 0;
    virtual QList<int32_t> selectedTraceRows() const = 0;  // zero-based positions
    virtual void clearTrace() = 0;

    // All steps: the caption label lblStep(index).
    virtual void setStepCaption(int32_t index, const QString& caption) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void processEvents() = 0;

    // A modal message box with a style of ui/msgboxstyle.h; the answer given.
    virtual int32_t messageBox(const QString& text, int32_t style, const QString& caption) = 0;
    // The Yes / Skip / Skip All box with Apply to All (mdlMain::CustomMsgBox): 200, 202 or 204.
    virtual int32_t customMessageBox(const QString& text, const QString& caption, bool& applyToAll) = 0;

    // The logon dialog frmLogin, modal, with its boxes prefilled; whether OK ended it
    // (m_bLoginSucceeded), and the boxes as they were left.
    virtual bool runLogin(QString& userName, QString& password) = 0;

    virtual ProgressLog& log() = 0;
};

}  // namespace msprojectwiz
