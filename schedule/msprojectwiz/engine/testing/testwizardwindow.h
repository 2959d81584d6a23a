/*
 * Plays the wizard window and its progress log in one object. Setters called by the engine store
 * their argument or count the call in members, which a test reads afterwards; getters return what
 * the test or an earlier setter put there. Message boxes and the login are answered from members
 * set before the engine runs. Nothing is drawn and no events are processed, so the recorded values
 * change only through these calls or the test itself.
 */
#pragma once

#include "tracerowtable.h"
#include "wizardwindow.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace msprojectwiz::enginetesting {

// A message box as the engine showed it.
struct ShownBox {
    QString text;
    // Stays 0 for a custom message box, which has no style.
    int32_t style = 0;
    QString caption;
};

// The wizard window of the engine's tests: the controls' values, the trace rows, the boxes
// shown (answered from a script, OK when it has run out) and the progress log's calls.
class TestWizardWindow final : public WizardWindow, public ProgressLog {
public:
    // Gives the path in upper case, while locationPath() keeps it as set: "/tmp/a.prj" comes back
    // as "/TMP/A.PRJ". Code that opens the file on a case-sensitive system needs the latter.
    QString txtLocation() const override { return m_location.toUpper(); }
    QString locationPath() const override { return m_location; }
    void setLocation(const QString& path) override { m_location = path; }
    QString txtProjectName() const override { return m_projectName; }
    void setProjectName(const QString& fullName) override { m_projectName = fullName; }
    void setProjectNameCaretAtEnd() override { projectNameCaretAtEnd = true; }
    void clearCatalog() override { catalog.clear(); }
    void addCatalogEntry(const QString& name, int32_t itemKey) override { catalog.append({name, itemKey}); }
    void selectCatalogEntry(const QString& name) override { selectedCatalogEntry = name; }

    void clearReqTypes() override { reqTypes.clear(); }
    void addReqType(const QString& text, int32_t typeKey) override { reqTypes.append({text, typeKey}); }
    void refreshReqTree() override { ++reqTreeRefreshes; }
    void useTreeImagesForReqNames() override { reqNamesUseTreeImages = true; }
    void updateReqTree() override { ++reqTreeUpdates; }
    QList<ReqTreeNode> reqTreeNodes() const override { return treeNodes; }
    QList<int32_t> selectedReqKeys() override { return selectedReqs; }
    QString queryString() const override { return query; }
    // For rootOnly this is the same text queryString() gives, otherwise the text for all levels,
    // so a test sets both members to tell the two fetches apart.
    QString constructQueryString(bool rootOnly) const override { return rootOnly ? query : fullQuery; }
    int32_t queryReqTypeKey() const override { return queryType; }
    int32_t queryAttrKey() const override { return queryAttr; }
    void setControlVisible(TaskStepControl control, bool visible) override { visibleControls[control] = visible; }
    void setControlEnabled(TaskStepControl control, bool enabled) override { enabledControls[control] = enabled; }
    void setTaskListColours(uint32_t back, uint32_t text) override { taskListColours = {back, text}; }
    void setStepCaption(int32_t index, const QString& caption) override { stepCaptions[index] = caption; }

    QString cmbOutlineLevelText() const override { return outlineLevelText; }
    int32_t selectedTaskUid() const override { return m_selectedTaskUid; }
    void setSelectedTaskUid(int32_t uid) override { m_selectedTaskUid = uid; }
    int32_t currentStep() const override { return m_currentStep; }
    void setCurrentStep(int32_t step) override { m_currentStep = step; }

    void setReport(const QString& text) override { m_report = text; }
    QString report() const override { return m_report; }

    TraceRowTable& traceRows() override { return m_rows; }
    QList<int32_t> selectedTraceRows() const override { return selectedRows; }
    // Appends and leaves what the caller's vector already holds.
    void GetSelectedTasks(std::vector<clsTaskRef>& tasks) override {
        tasks.insert(tasks.end(), selectedTasks.begin(), selectedTasks.end());
    }
    // Empties the rows only; selectedRows keeps its value.
    void clearTrace() override { m_rows.clear(); }
    // Counts the calls; no columns are built.
    void initTraceList() override { ++traceColumns; }
    void refreshTrace() override { ++traceRefreshes; }
    // Replaces the whole selection by one position, without looking whether such a row exists.
    void selectTraceRow(int32_t position) override { selectedRows = {position}; }
    void setActionOptionEnabled(int32_t index, bool enabled) override { actionOptionsEnabled[index] = enabled; }

    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }
    void showWindow() override { ++windowShown; }
    void setBusyPointer(bool busy) override { busyPointer = busy; }
    // A control nobody has set counts as enabled.
    bool isControlEnabled(WizardControl control) const override { return wizardControls.value(control, true); }
    void setControlEnabled(WizardControl control, bool enabled) override { wizardControls[control] = enabled; }
    int32_t stepFrameCount() const override { return int32_t(stepFrames.size()); }
    // The index has to be from 0 to stepFrameCount() - 1; it goes straight into the vector.
    void setStepFrameEnabled(int32_t index, bool enabled) override { stepFrames[size_t(index)] = enabled; }
    void processEvents() override {}

    int32_t messageBox(const QString& text, int32_t style, const QString& caption) override;
    int32_t customMessageBox(const QString& text, const QString& caption, bool& applyToAll) override;
    bool runLogin(QString& userName, QString& password) override;
    // The window is its own log, so status lines and progress end up beside the boxes in one
    // object.
    ProgressLog& log() override { return *this; }

    void status(const QString& text) override { statusLines.append(text); }
    void maxProgress(int32_t maximum) override;
    // Lifts a negative minimum to 0 in the caller's variable and leaves others alone: -1 becomes
    // 0, 5 stays 5.
    void minProgress(int32_t& minimum) override { minimum = std::max(minimum, 0); }
    void position(int32_t position) override;
    void showStatusWindow(bool show, WizardWindow&) override { statusShown = show; }
    // Jumps to the maximum, which stays 0 when no positive maximum was ever given.
    void complete() override { progress = progressMaximum; }

    QList<std::pair<QString, int32_t>> reqTypes;
    QList<std::pair<QString, int32_t>> catalog;
    QString selectedCatalogEntry;
    bool projectNameCaretAtEnd = false;
    bool reqNamesUseTreeImages = false;
    int32_t reqTreeUpdates = 0;
    QList<ReqTreeNode> treeNodes;
    QList<int32_t> selectedReqs;
    QString query;      // root-only
    QString fullQuery;  // every level
    int32_t queryType = 0;
    int32_t queryAttr = 0;
    int32_t traceColumns = 0;
    int32_t traceRefreshes = 0;
    QMap<int32_t, bool> actionOptionsEnabled;
    int32_t windowShown = 0;
    bool busyPointer = false;
    QMap<WizardControl, bool> wizardControls;
    // Ten step frames, all enabled at first; a test may resize this to change stepFrameCount().
    std::vector<bool> stepFrames = std::vector<bool>(10, true);
    int32_t reqTreeRefreshes = 0;
    QMap<TaskStepControl, bool> visibleControls;
    QMap<TaskStepControl, bool> enabledControls;
    std::pair<uint32_t, uint32_t> taskListColours{};
    QMap<int32_t, QString> stepCaptions;
    // The logon dialog's answer: OK with these boxes, or Cancel when unset.
    std::optional<std::pair<QString, QString>> login;
    int32_t loginsShown = 0;
    // The user name the last login was opened with, before the answer replaced it.
    QString loginPrefill;
    // Shared by messageBox() and customMessageBox(), so the values must be queued in the order the
    // boxes of both kinds appear.
    std::deque<int32_t> answers;  // the next boxes' answers
    std::deque<bool> applyToAllTicks;  // the Apply to All box as the next custom boxes leave it
    QList<ShownBox> boxes;
    QStringList statusLines;
    QString outlineLevelText;
    QList<int32_t> selectedRows;
    std::vector<clsTaskRef> selectedTasks;  // what GetSelectedTasks appends
    // Kept from the last positive maxProgress(); while it is 0, position() records no progress.
    int32_t progressMaximum = 0;
    // Last position from 1 to progressMaximum, or the maximum after complete().
    int32_t progress = 0;
    bool statusShown = false;
    // Called with every position the progress log is given (a test's fault at a chosen point).
    std::function<void(int32_t)> onPosition;
    // After this many boxes every further box answers Cancel, so that no test can loop for ever.
    int32_t boxLimit = 100;

private:
    QString m_location;
    QString m_projectName;
    QString m_report;
    // Stays -1 until a task is selected.
    int32_t m_selectedTaskUid = -1;
    int32_t m_currentStep = 0;
    bool m_enabled = true;
    TraceRowTable m_rows;
};

}  // namespace msprojectwiz::enginetesting
