#pragma once

#include "clsattrmapper.h"
#include "clsquerycriteria.h"
#include "tracerowtable.h"
#include "wizardwindow.h"

#include "com/latebound.h"
#include "ui/form.h"

#include <QHash>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class ImageList;
class Label;
class ListBox;
class ListView;
class OptionButton;
class TextBox;
class TreeNode;
class TreeView;
template <class T>
class ControlArray;
}  // namespace ui

namespace msprojectwiz {

class clsLog;

// The schedule integration wizard's window: ten step panels stacked in one place, of which one
// is shown, over Help, Back, Next and Cancel. It implements the engine's window interface and
// runs the step machine; the engine prepares the steps and runs the actions.
class frmWizard final : public ui::Form, public WizardWindow {
    Q_OBJECT
public:
    enum NavButton { kHelp = 1, kBack = 2, kNext = 3, kCancel = 4 };
    enum Direction { kNone = 0, kBackward = 1, kForward = 2 };
    static constexpr int kSteps = 10;

    explicit frmWizard(QWidget* parent = nullptr);
    ~frmWizard() override;

    // Step machine.
    void SetStep(int32_t step, int32_t direction);
    void SetNavBtns(int32_t step);
    void SetCaption(int32_t step);
    QString GetHelpTopic() const;
    void cmdNav_Click(int index);
    int32_t GetSelectedAction(int32_t step) const;
    // The per-user setting that skips the introduction.
    static bool IntroductionSkipped();
    bool finishMode() const { return m_bFinishMode; }
    // Whether the program was ended from the window (Cancel, a lost server, closing it).
    bool ended() const { return m_ended; }

    // Requirement-type step.
    void listReqtype_Click();
    void listReqtype_GotFocus();
    void SortReqTypeList();
    bool ValidateEntry();
    void UpdateFilter();
    clsQueryCriteria& queryCriteria() { return m_queryCriteria; }
    clsAttrMapper& attrMapper() { return m_oAttrMapper; }

    // Project step.
    void cmbCatalog_Click();
    void cmdBrowseOrNew_Click(int index);

    // Task step.
    void cmdRefresh_Click();
    void cmbOutlineLevel_DropDown();

    // Requirement step: the tree built again from the query, rows completed by display position.
    void UpdatetlReqlist();
    void FillRowRange(int32_t first, int32_t last);
    void FillFirstRows();
    void chkReqNoTask_Click();
    void ShowRequirementView(const com::LateBound& req, const com::LateBound& all);
    void ShowRequirementView2(int32_t parentPosition, const com::LateBound& req, const com::LateBound& all, bool inKeyset);
    bool HasTaskTrace(const com::LateBound& req);
    const QList<int32_t>& reqRowKeys() const { return m_reqRowKeys; }
    // Requirement step: whether the requirement is gone from the repository.
    bool PerformDeleteReqCheck(int32_t requirementKey);

    // Finish step.
    void cmdAnotherAction_Click();

    // Trace step: the focus row's text and the action options by its kind.
    void lTrace_Click();
    void cmdJump_Click();
    void optSelectAction_Click(int index);
    // Trace step: rows opened (recorded while the list is built, shown again from the row table
    // afterwards) and closed, by the state image, a double click and the arrow keys.
    void AddChildItems(int32_t parentItem, int32_t parentIndent, const QString& text);
    void RemoveChildItems(int32_t parentItem, int32_t parentIndent);
    void lTrace_MouseDown(int button, double x, double y);
    void lTrace_DblClick();
    void lTrace_KeyDown(int keyCode);
    void lTrace_Collapse();

    // The trace list shown again from the row table.
    void showTraceRows();
    // The window's resize handling: lifted above all windows once.
    void Form_Resize();

    // WizardWindow.
    QString txtLocation() const override;
    QString locationPath() const override;
    void setLocation(const QString& path) override;
    QString txtProjectName() const override;
    void setProjectName(const QString& fullName) override;
    void setProjectNameCaretAtEnd() override;
    QString queryString() const override { return m_queryCriteria.QueryString; }
    QString constructQueryString(bool rootOnly) const override;
    int32_t queryReqTypeKey() const override { return m_queryCriteria.ReqKey; }
    int32_t queryAttrKey() const override { return m_queryCriteria.AttrKey; }
    void clearCatalog() override;
    void addCatalogEntry(const QString& name, int32_t itemKey) override;
    void selectCatalogEntry(const QString& name) override;
    void clearReqTypes() override;
    void addReqType(const QString& text, int32_t typeKey) override;
    void refreshReqTree() override;
    void useTreeImagesForReqNames() override;
    void updateReqTree() override;
    QList<ReqTreeNode> reqTreeNodes() const override;
    QList<int32_t> selectedReqKeys() override;
    void setControlVisible(TaskStepControl control, bool visible) override;
    void setControlEnabled(TaskStepControl control, bool enabled) override;
    void setTaskListColours(uint32_t back, uint32_t text) override;
    QString cmbOutlineLevelText() const override;
    int32_t selectedTaskUid() const override { return m_ISelTaskUID; }
    void setSelectedTaskUid(int32_t uid) override { m_ISelTaskUID = uid; }
    int32_t currentStep() const override { return m_ICurStep; }
    void setCurrentStep(int32_t step) override { m_ICurStep = step; }
    void setReport(const QString& text) override;
    QString report() const override;
    TraceRowTable& traceRows() override { return m_traceRows; }
    QList<int32_t> selectedTraceRows() const override;
    void GetSelectedTasks(std::vector<clsTaskRef>& selectedTasks) override;
    void clearTrace() override;
    void initTraceList() override;
    void refreshTrace() override;
    void selectTraceRow(int32_t position) override;
    void setActionOptionEnabled(int32_t index, bool enabled) override;
    void setStepCaption(int32_t index, const QString& caption) override;
    void setEnabled(bool enabled) override { QWidget::setEnabled(enabled); }
    bool isEnabled() const override { return QWidget::isEnabled(); }
    void showWindow() override;
    void setBusyPointer(bool busy) override;
    bool isControlEnabled(WizardControl control) const override;
    void setControlEnabled(WizardControl control, bool enabled) override;
    int32_t stepFrameCount() const override { return kSteps; }
    void setStepFrameEnabled(int32_t index, bool enabled) override;
    void processEvents() override;
    int32_t messageBox(const QString& text, int32_t style, const QString& caption) override;
    int32_t customMessageBox(const QString& text, const QString& caption, bool& applyToAll) override;
    bool runLogin(QString& userName, QString& password) override;
    ProgressLog& log() override;

protected:
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    bool onQueryUnload(ui::Form::UnloadMode mode) override;
    bool onKeyUp(int keyCode, int shift) override;

private:
    void build();
    void buildProjectStep(ui::Frame* frame);
    void buildActionStep(ui::Frame* frame);
    void buildFilterStep(ui::Frame* frame);
    void buildTraceStep(ui::Frame* frame);
    void buildRequirementStep(ui::Frame* frame);
    void buildTaskStep(ui::Frame* frame);
    void buildReportStep(ui::Frame* frame);
    void buildProxyInfoStep(ui::Frame* frame);
    void buildFinishStep(ui::Frame* frame);

    // Runs a handler; an end of the program decided inside it ends the window.
    void handler(const std::function<void()>& body);
    void endProgram();

    bool prepareStep(int32_t& step, int32_t direction);
    void prepareActionStep(int32_t& step, int32_t direction);
    int32_t nextTarget(bool& stay);
    int32_t traceStepTarget(bool& stay);
    int32_t backTarget();
    void finishPress();
    void ProcessFinish();
    bool selectedRowsAreLinks();
    void deselectFirstOfSeveral();
    int32_t rowKind(int32_t position) const;
    void traceRefresh(bool afterCollapse);
    int32_t focusedTraceRow() const;
    void focusTraceRow(int32_t row);
    void cancelPressed();
    void callHelp();
    void cmbAttributes_Click();
    void optAttrFilter_Click(int index);
    void LoadAttrList(int32_t typeKey);
    void DisableAttrFilter();
    void setComparisons(int32_t dataType);
    void fillListEditor(ui::ListBox* editor, const com::LateBound& attr);
    com::LateBound currentAttribute() const;
    void restoreScheduleName(const QString& previous);
    int32_t reqRowIndex(const ui::TreeNode& node) const;
    // Whether the tree's chosen row is a requirement's (not the root or a task row).
    bool requirementRowSelected() const;
    void growRowTables();
    ui::TreeNode nodeAtPosition(int32_t position) const;
    ui::TreeNode addChildRow(const ui::TreeNode& parent, const QString& text, const QString& image, int& index);
    void showChildRow(const ui::TreeNode& parent, const com::LateBound& req, const com::LateBound& all, bool inKeyset);
    void taskRow(const ui::TreeNode& row, const com::LateBound& req, const com::LateBound& proxy);
    // The children of req that the query's result holds, read with that result.
    QList<com::LateBound> childrenInResult(const com::LateBound& req, const com::LateBound& all) const;
    // The task proxies of the project at the other end of req's traces on one side.
    QList<com::LateBound> proxiesTracedBy(const com::LateBound& req, const char* side);
    QWidget* wizardControl(WizardControl control) const;
    // A task of the tool's task collection by position: the default member before version 8,
    // Item from then on.
    static com::LateBound taskAt(const com::LateBound& tasks, int32_t position);
    // A trace row's small image in the list: its index in ImgListTree, none for 0.
    static QVariant rowImage(const TraceRow& row);

    int32_t m_ICurStep = 0;
    int32_t m_ISelTaskUID = -1;
    QString m_sTitle;
    bool m_bHelpShown = false;
    bool m_bFinishMode = false;
    int32_t m_IFinishStep = 0;
    int32_t m_IFinishAction = 0;
    bool m_bReqSelected = false;
    bool m_bHasSubtasks = false;
    bool m_bProjectChanged = true;
    bool m_ended = false;
    clsAttrMapper m_oAttrMapper;
    clsQueryCriteria m_queryCriteria;
    TraceRowTable m_traceRows;
    QList<int32_t> m_reqRowKeys;  // by the tree's row index
    QPointF m_traceLastPress;  // twips, where the trace list was last pressed
    bool m_traceLeftDown = false;
    QHash<QString, int32_t> m_topRowKeys;   // top-level row key -> requirement key
    QHash<int32_t, QString> m_topRowOfReq;  // requirement key -> top-level row key
    // What one fill of rows reads once: the project's task proxies, fetched together (none
    // when the project has no proxy type), and the full path of the active schedule, read when
    // a proxy first needs it.
    struct RowFill {
        bool proxiesRead = false;
        com::LateBound proxies;
        std::optional<QString> schedulePath;
    };
    RowFill m_rowFill;
    std::unique_ptr<clsLog> m_log;

    ui::ControlArray<ui::Frame>* m_frames = nullptr;
    ui::ControlArray<ui::Label>* m_steps = nullptr;
    ui::ControlArray<ui::CommandButton>* m_nav = nullptr;
    ui::ControlArray<ui::OptionButton>* m_optSelAction = nullptr;
    ui::ControlArray<ui::OptionButton>* m_optSelectAction = nullptr;
    ui::ControlArray<ui::OptionButton>* m_optAttrFilter = nullptr;
    ui::ControlArray<ui::OptionButton>* m_optValueCmp = nullptr;
    ui::ControlArray<ui::CommandButton>* m_cmdBrowseOrNew = nullptr;
    ui::ComboBox* m_cmbCatalog = nullptr;
    ui::TextBox* m_txtLocation = nullptr;
    ui::TextBox* m_txtProjectName = nullptr;
    ui::ListBox* m_listReqtype = nullptr;
    ui::TextBox* m_txtReqSearch = nullptr;
    ui::ComboBox* m_cmbAttributes = nullptr;
    ui::Frame* m_frameValue = nullptr;
    ui::TextBox* m_txtAttrValue = nullptr;
    ui::ListBox* m_cmbListItems = nullptr;
    ui::ListBox* m_cmbMultiSelect = nullptr;
    ui::Label* m_lbl1 = nullptr;
    ui::ListView* m_lTrace = nullptr;
    ui::ImageList* m_ilStateIcons = nullptr;  // 1 collapsed, 2 expanded
    ui::ImageList* m_ImgListTree = nullptr;   // the rows' images "I1" to "I7"
    ui::CommandButton* m_cmdJump = nullptr;
    ui::TextBox* m_lblListText = nullptr;
    ui::TreeView* m_lReqlist = nullptr;
    ui::CheckBox* m_chkReqNoTask = nullptr;
    ui::ListBox* m_lTaskList = nullptr;
    ui::ComboBox* m_cmbOutlineLevel = nullptr;
    ui::CommandButton* m_cmdRefresh = nullptr;
    ui::CommandButton* m_Command1 = nullptr;
    ui::Label* m_lblOL1 = nullptr;
    ui::Label* m_lblOL2 = nullptr;
    ui::Label* m_Label6 = nullptr;
    ui::TextBox* m_Text1 = nullptr;
    ui::TextBox* m_txtReport = nullptr;
    ui::CommandButton* m_cmdAnotherAction = nullptr;
};

}  // namespace msprojectwiz
