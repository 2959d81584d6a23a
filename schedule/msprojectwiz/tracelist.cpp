// The trace list as the engine fills it from the row table, and its action options.

#include "frmwizard.h"

#include "modreqmsprj.h"
#include "tasklinks.h"
#include "traces.h"
#include "windowroutines.h"
#include "wizardstate.h"

#include "ui/commandbutton.h"
#include "ui/controlarray.h"
#include "ui/frame.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

#include <QSet>

#include <optional>

namespace msprojectwiz {
namespace {

constexpr double kFirstColumnWidth = 5000;
constexpr int kKeyTextLength = 100;
constexpr int32_t kSeveralTasks = 8055;

}  // namespace

void frmWizard::initTraceList() {
    // Labels are edited by code only: a click on a chosen row chooses that row alone.
    m_lTrace->setLabelEdit(ui::ListView::LabelEdit::Manual);
    m_lTrace->setSmallIcons(m_ImgListTree);
    // Cleared first, so that a second call does not add the two columns again.
    m_lTrace->clearColumns();
    m_lTrace->addColumn(QString(), kFirstColumnWidth);
    m_lTrace->addColumn(QString());
}

// The selection is remembered by key because rows may stand at other positions once the list is
// shown again. Keys that are no longer shown drop out of the selection.
void frmWizard::refreshTrace() {
    // Shown again, the rows keep their selection.
    QSet<QString> selected;
    for (const int row : m_lTrace->selectedRows())
        selected.insert(m_lTrace->itemKey(row));
    showTraceRows();
    for (int row = 0; row < m_lTrace->itemCount(); ++row)
        if (selected.contains(m_lTrace->itemKey(row)))
            m_lTrace->setSelected(row, true);
}

// Leaves at most one row selected. A position outside the list, such as -1, just clears the
// selection.
void frmWizard::selectTraceRow(int32_t position) {
    for (const int row : m_lTrace->selectedRows())
        m_lTrace->setSelected(row, false);
    if (position >= 0 && position < m_lTrace->itemCount())
        m_lTrace->setSelected(position, true);
}

void frmWizard::setActionOptionEnabled(int32_t index, bool enabled) { m_optSelectAction->at(index)->setEnabled(enabled); }

namespace {

constexpr int32_t kSeveralRows = 8087;
constexpr int32_t kNextText = 1006;
constexpr int32_t kFinishText = 9964;

// The options' states for the focus row: Enabled of options 1, 2, 0, the option chosen (-1 none),
// whether Next shows Finish, and the jump button (-1 untouched, 0 off, 1 on).
struct OptionRule {
    // The order of the three flags is that of options 1, 2 and 0, not of the indexes, while chosen
    // holds the option's index itself.
    bool create, remove, add;
    int chosen;
    bool finish;
    int jump;
};

// The options for a focus row of the kind and depth in the view (14 requirements, 15 tasks);
// none in another view.
std::optional<OptionRule> focusRule(TraceRowKind kind, int32_t depth, int32_t view) {
    // A task count that cannot be read counts as tasks.
    bool tasks = true;
    modReqMSPrj::checkStep([&] { tasks = wizardState().msProject.object("ActiveProject").object("Tasks").get("Count").toLong() > 0; });
    if (view == 14) {
        if (depth == 0)
            return OptionRule{false, false, false, -1, false, -1};
        // The second rule reads: option 1 on if the project has tasks, option 2 off, option 0 on
        // and chosen, Next keeps its usual text, jump button untouched. A task row under a
        // requirement allows option 2 alone, and Next turns into Finish.
        return kind == TraceRowKind::TaskOfRequirement ? OptionRule{false, true, false, 2, true, -1}
                                                       : OptionRule{tasks, false, true, 0, false, -1};
    }
    if (view == 15) {
        if (kind == TraceRowKind::ScheduleRoot)
            return OptionRule{false, false, false, -1, false, 0};
        if (kind == TraceRowKind::Task)
            return OptionRule{tasks, false, false, 1, false, 1};
        // Reached by any kind other than the schedule root and a task, so a new row kind would get
        // the remove rule in this view unless it is tested above.
        return OptionRule{false, true, false, 2, true, 0};
    }
    // No rule is different from a rule with everything off: traceRefresh then leaves the options,
    // the Next text and the jump button as they are.
    return std::nullopt;
}

}  // namespace

void frmWizard::lTrace_Click() { traceRefresh(false); }

// The collapse refresh keeps the click row, counts a single other selected row as the second
// one, stops once the first row is deselected and always shows the focus row's text.
void frmWizard::lTrace_Collapse() { traceRefresh(true); }

// Works in two stages: find the focus row from the click row and the selection, then apply the
// rule for that row. The focus is a local copy, while current refers to the shared state and is
// written in one place, when a click finds the root deselected.
void frmWizard::traceRefresh(bool afterCollapse) {
    const auto selected = [this] { return m_lTrace->selectedRows(); };
    const auto secondSelected = [&] {
        // With selected rows {2, 4} this gives 4; with one row or none it gives -1, which the code
        // below treats as no focus row.
        const std::vector<int> rows = selected();
        return rows.size() > 1 ? rows[1] : -1;
    };
    int32_t& current = wizardState().selectedTraceRow;
    int focus = current;
    const size_t others = afterCollapse ? 0 : 1;
    // A click row no longer in the list (rows closed under it) fails the test, which counts as passed.
    const bool inList = current >= 0 && current < m_lTrace->itemCount();
    // inList is tested first so that isSelected is not asked about a position outside the list.
    if (!inList || (!m_lTrace->isSelected(current) && selected().size() > others))
        focus = secondSelected();
    if (selected().size() > 1 && current == 0 && !m_lTrace->isSelected(0)) {
        focus = secondSelected();
        if (!afterCollapse)
            current = 1;
    }
    // Two rows in the list and more than one selected means both are, so the focus goes to the
    // single row below the root.
    if (selected().size() > 1 && m_lTrace->itemCount() == 2 && current == 0)
        focus = 1;
    // The root does not stay in a multiple selection. This has to follow the focus steps above:
    // with rows {0, 3} secondSelected() gives 3 before the root is dropped and -1 after.
    if (selected().size() > 1 && m_lTrace->isSelected(0)) {
        m_lTrace->setSelected(0, false);
        if (afterCollapse)
            return;
    }
    // On a click, pending events are handled before and after the second attempt. They can change
    // the selection and the rows, so the range test below has to come after them.
    if (focus < 0) {
        if (!afterCollapse)
            processEvents();
        focus = secondSelected();
        if (!afterCollapse)
            processEvents();
    }
    const int32_t view = int32_t(wizardState().action);
    std::optional<OptionRule> rule;
    if (focus < 0 || focus >= m_traceRows.itemCount()) {
        // No focus row: the text stays; nothing is enabled or chosen, as for the root row.
        if (view == 14 || view == 15)
            rule = OptionRule{false, false, false, -1, false, view == 15 ? 0 : -1};
    } else {
        // Counted anew because the root may have been dropped: rows {0, 3} now count as one and
        // show row 3's own text. On a click with nothing selected the text is left alone.
        const size_t count = selected().size();
        if (count == 1 || afterCollapse)
            m_lblListText->setText(m_lTrace->itemText(focus));
        else if (count > 1)
            m_lblListText->setText(resourceText(kSeveralRows));
        rule = focusRule(TraceRowKind(rowKind(focus)), m_traceRows.indentLevel(focus), view);
    }
    if (rule) {
        m_optSelectAction->at(1)->setEnabled(rule->create);
        m_optSelectAction->at(2)->setEnabled(rule->remove);
        m_optSelectAction->at(0)->setEnabled(rule->add);
        // All three values are set, so chosen = -1 leaves no option chosen.
        for (const int i : {1, 2, 0})
            m_optSelectAction->at(i)->setValue(i == rule->chosen);
        m_nav->at(kNext)->setText(resourceText(rule->finish ? kFinishText : kNextText));
        if (rule->jump >= 0)
            m_cmdJump->setEnabled(rule->jump == 1);
    }
    if (afterCollapse)
        return;
    setMousePointer(ui::MousePointer::Default);
    processEvents();
}

void frmWizard::cmdJump_Click() {
    const std::vector<int> rows = m_lTrace->selectedRows();
    if (rows.empty())
        return;
    const com::LateBound& app = wizardState().msProject;
    for (const int row : rows) {
        const QString data = m_traceRows.rowAt(row).Data;
        // Takes what follows the first bar: "4|17" gives "17". Without a bar indexOf returns -1
        // and the text is taken from its start.
        const QString key = data.mid(data.indexOf(QLatin1Char('|')) + 1, kKeyTextLength);
        modReqMSPrj::checkStep([&] {
            const com::LateBound task = app.object("ActiveProject").object("Tasks").object("UniqueID", key.toInt());
            // Leaves this step only; the loop goes on with the next selected row.
            if (task.isNothing())
                return;
            // Has to precede the selection: a task hidden under a collapsed summary task has no
            // visible row to select.
            app.call("OutlineShowAllTasks");
            app.call("SelectRow", task.get("ID"), false);
        });
    }
    modReqMSPrj::ShowMSProject();
}

// Appends to the caller's vector without clearing it, in the order of the selected rows. A row
// whose key matches no task adds nothing.
void frmWizard::GetSelectedTasks(std::vector<clsTaskRef>& selectedTasks) {
    modReqMSPrj::guard(QStringLiteral("GetSelectedTasks"));
    const com::LateBound& app = wizardState().msProject;
    for (const int row : m_lTrace->selectedRows()) {
        const QString key = modReqMSPrj::GetRowDataKey(row);
        com::LateBound tasks;
        // Stays 0 if the count cannot be read, and the search for this row is then skipped.
        int32_t count = 0;
        modReqMSPrj::checkStep([&] { tasks = app.object("ActiveProject").object("Tasks"); });
        modReqMSPrj::checkStep([&] { count = tasks.get("Count").toLong(); });
        for (int32_t position = 1; position <= count; ++position) {
            bool found = false;
            modReqMSPrj::checkStep([&] {
                const com::LateBound task = taskAt(tasks, position);
                // A position can be Nothing, as an empty line in the project is, and is passed
                // over. The match is on the proxy key stored in the task's field, while the result
                // carries the task's UniqueID.
                if (task.isNothing() || task.get("GetField", taskfield::kProxyKey).toString() != key)
                    return;
                clsTaskRef ref;
                ref.m_UID = task.get("UniqueID").toLong();
                selectedTasks.push_back(ref);
                found = true;
            });
            // The flag is needed because a return inside the step leaves only the lambda. The
            // first matching task ends the search for this row.
            if (found)
                break;
        }
    }
}

void frmWizard::optSelectAction_Click(int index) {
    // Just informs the user: neither the selection nor the chosen option is changed here.
    if (index == 1 && m_lTrace->selectedRows().size() > 1)
        messageBox(resourceText(kSeveralTasks), ui::msgbox::Information, m_sTitle);
}

void frmWizard::showWindow() {
    show();
    raise();
}

void frmWizard::setBusyPointer(bool busy) { setMousePointer(busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default); }

QWidget* frmWizard::wizardControl(WizardControl control) const {
    switch (control) {
    case WizardControl::cmdNavHelp:
        return m_nav->at(kHelp);
    case WizardControl::cmdNavBack:
        return m_nav->at(kBack);
    case WizardControl::cmdNavNext:
        return m_nav->at(kNext);
    case WizardControl::cmdNavCancel:
        return m_nav->at(kCancel);
    case WizardControl::cmdBrowse:
        return m_cmdBrowseOrNew->at(0);
    case WizardControl::cmdNew:
        return m_cmdBrowseOrNew->at(1);
    case WizardControl::cmdRefresh:
        return m_cmdRefresh;
    case WizardControl::Command1:
        return m_Command1;
    }
    // Reached only by a value outside the cases above. The two functions below use the result
    // directly, so they need one of the listed controls.
    return nullptr;
}

bool frmWizard::isControlEnabled(WizardControl control) const { return wizardControl(control)->isEnabled(); }
void frmWizard::setControlEnabled(WizardControl control, bool enabled) { wizardControl(control)->setEnabled(enabled); }
void frmWizard::setStepFrameEnabled(int32_t index, bool enabled) { (*m_frames)[index]->setEnabled(enabled); }

}  // namespace msprojectwiz
