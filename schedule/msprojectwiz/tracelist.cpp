// The trace list as the engine fills it from the row table, and its action options.

#include "frmwizard.h"

#include "wizardstate.h"

#include "ui/commandbutton.h"
#include "ui/controlarray.h"
#include "ui/frame.h"
#include "ui/listview.h"
#include "ui/optionbutton.h"

namespace msprojectwiz {
namespace {

constexpr double kFirstColumnWidth = 5000;

}  // namespace

void frmWizard::initTraceList() {
    m_lTrace->clearColumns();
    m_lTrace->addColumn(QString(), kFirstColumnWidth);
    m_lTrace->addColumn(QString());
}

void frmWizard::refreshTrace() { showTraceRows(); }

void frmWizard::selectTraceRow(int32_t position) {
    for (const int row : m_lTrace->selectedRows())
        m_lTrace->setSelected(row, false);
    if (position >= 0 && position < m_lTrace->itemCount())
        m_lTrace->setSelected(position, true);
}

void frmWizard::setActionOptionEnabled(int32_t index, bool enabled) { m_optSelectAction->at(index)->setEnabled(enabled); }

// Rows chosen: the options that fit the rows' kinds.
void frmWizard::optTraceRow_Changed() {
    const std::vector<int> rows = m_lTrace->selectedRows();
    if (rows.empty())
        return;
    wizardState().selectedTraceRow = int32_t(rows.back());
    bool requirements = false;
    bool links = false;
    bool tasks = false;
    for (const int row : rows) {
        switch (TraceRowKind(rowKind(row))) {
        case TraceRowKind::Requirement:
            requirements = true;
            break;
        case TraceRowKind::TaskOfRequirement:
        case TraceRowKind::RequirementOfTask:
            links = true;
            break;
        case TraceRowKind::Task:
            tasks = true;
            break;
        default:
            break;
        }
    }
    m_optSelectAction->at(0)->setEnabled(requirements);
    m_optSelectAction->at(1)->setEnabled(requirements || tasks);
    m_optSelectAction->at(2)->setEnabled(links);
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
    return nullptr;
}

bool frmWizard::isControlEnabled(WizardControl control) const { return wizardControl(control)->isEnabled(); }
void frmWizard::setControlEnabled(WizardControl control, bool enabled) { wizardControl(control)->setEnabled(enabled); }
void frmWizard::setStepFrameEnabled(int32_t index, bool enabled) { (*m_frames)[index]->setEnabled(enabled); }

}  // namespace msprojectwiz
