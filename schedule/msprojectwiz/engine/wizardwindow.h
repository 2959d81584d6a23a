#pragma once

#include "clstaskref.h"
#include "progresslog.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace msprojectwiz {

class TraceRowTable;

// Controls of the task step the engine shows, hides or enables.
enum class TaskStepControl { cmbOutlineLevel, lblOL1, lblOL2, Text1, Label6, lTaskList, cmdRefresh, Command1 };

// The controls DisableWizardButtons locks and restores, in the order it saves their states:
// the navigation buttons cmdNav 1 to 4, cmdBrowseOrNew 0 and 1, cmdRefresh and Command1.
enum class WizardControl { cmdNavHelp, cmdNavBack, cmdNavNext, cmdNavCancel, cmdBrowse, cmdNew, cmdRefresh, Command1 };

// A node of the requirement tree lReqlist in display order: its node index (into the program
// state's reqNodeData) and whether it is selected.
struct ReqTreeNode {
    int32_t index = 0;
    bool selected = false;
};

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
    virtual void setProjectNameCaretAtEnd() = 0;
    // The catalogue box cmbCatalog (sorted): emptied, an entry added with its item data, an
    // entry selected by the name it was added with (the window's selection handler runs).
    virtual void clearCatalog() = 0;
    virtual void addCatalogEntry(const QString& name, int32_t itemKey) = 0;
    virtual void selectCatalogEntry(const QString& name) = 0;

    // Requirement-type step: the list box listReqtype.
    virtual void clearReqTypes() = 0;
    virtual void addReqType(const QString& text, int32_t typeKey) = 0;
    // Requirement step: the tree lReqlist repainted.
    virtual void refreshReqTree() = 0;
    // listReqName takes the tree's images as its large and small icons.
    virtual void useTreeImagesForReqNames() = 0;
    // UpdatetlReqlist: the tree refilled from the current query; it fills reqNodeData and
    // allMatches of the program state.
    virtual void updateReqTree() = 0;
    // The tree's nodes in display order.
    virtual QList<ReqTreeNode> reqTreeNodes() const = 0;
    // The requirement query the type and filter steps built (clsQueryCriteria): its text, the
    // text built with or without the root-only criterion, the type's key, the filter
    // attribute's key (0 when no attribute filter is set).
    virtual QString queryString() const = 0;
    virtual QString constructQueryString(bool rootOnly) const = 0;
    virtual int32_t queryReqTypeKey() const = 0;
    virtual int32_t queryAttrKey() const = 0;
    // GetSelectedReqs: the keys of the chosen requirements, in selection order (on the
    // requirement step the tree's selected nodes, elsewhere the selected trace rows).
    virtual QList<int32_t> selectedReqKeys() = 0;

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
    // Appends, for each selected trace row in list order, the first task of the active schedule
    // whose field 63 reads the row's key; a row whose key names no task adds nothing.
    virtual void GetSelectedTasks(std::vector<clsTaskRef>& selectedTasks) = 0;
    virtual void clearTrace() = 0;
    // InitTraceListView's window part: pixel scale, one more column with an empty caption, the
    // first column 5000 wide, manual label editing, the icon and state image lists, report view.
    virtual void initTraceList() = 0;
    // The list shows the table's rows again (texts and icons as recorded).
    virtual void refreshTrace() = 0;
    virtual void selectTraceRow(int32_t position) = 0;  // zero-based
    // The trace step's action option optSelectAction(index).
    virtual void setActionOptionEnabled(int32_t index, bool enabled) = 0;

    // All steps: the caption label lblStep(index).
    virtual void setStepCaption(int32_t index, const QString& caption) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void showWindow() = 0;
    virtual void setBusyPointer(bool busy) = 0;  // the hourglass, or the default pointer
    virtual bool isControlEnabled(WizardControl control) const = 0;
    virtual void setControlEnabled(WizardControl control, bool enabled) = 0;
    // The frames of the steps, fraStep(0 ... count - 1).
    virtual int32_t stepFrameCount() const = 0;
    virtual void setStepFrameEnabled(int32_t index, bool enabled) = 0;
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
