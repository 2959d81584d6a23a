// The task step: the tasks selected in the scheduling tool, the anchor task and the outline-level
// chooser.

#include "frmwizard.h"

#include "modreqmsprj.h"
#include "wizardstate.h"

#include "com/error.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/controlarray.h"
#include "ui/listbox.h"
#include "ui/textbox.h"
#include "ui/services.h"
#include "ui/waitcursor.h"

namespace msprojectwiz {
namespace {

constexpr int32_t kOldNoTasks = 2040;
constexpr int32_t kBelowChoice = 2041;
constexpr int32_t kNothingSelected = 9957;
constexpr int32_t kSameLevel = 9960;
constexpr int32_t kLevelBelow = 9959;
constexpr int32_t kLevelAbove = 9958;
constexpr int32_t kItemVersion = 8;
constexpr auto kNoTasks = "No tasks in project.";

}  // namespace

// Gives the task at a 1-based position. From version 8 on it asks for Item; below that it reads
// the collection's default property with the position as index. That path uses the object's
// pointer directly, hence the check for an empty collection first.
com::LateBound frmWizard::taskAt(const com::LateBound& tasks, int32_t position) {
    if (wizardState().msProjectVersion >= kItemVersion)
        return tasks.object("Item", position);
    if (tasks.isNothing())
        return {};
    com::Variant index[] = {com::Variant(position)};
    return com::LateBound::of(tasks.ptr()->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, index));
}

// Copies the tool's present selection into the list and the text box, remembers the anchor task,
// and works out whether a level above can be offered. With the list hidden only the outline part
// runs. Each call to the tool goes through checkStep with a preset value, so a call that fails
// leaves that value standing.
void frmWizard::cmdRefresh_Click() {
    ui::WaitCursor wait(services().cursor());
    m_bHasSubtasks = true;
    const com::LateBound& app = wizardState().msProject;
    const auto step = [](auto&& body) { return modReqMSPrj::checkStep(body); };
    if (!m_lTaskList->isHidden()) {
        QString names;
        m_lTaskList->clear();
        int32_t selected = 0;
        step([&] { selected = app.get("ActiveSelection").toLong(); });
        if (selected > 0) {
            // Each statement on its own: a blank row of the selection skips only what fails.
            com::LateBound tasks;
            int32_t count = 0;
            step([&] { tasks = app.object("ActiveSelection").object("Tasks"); });
            step([&] { count = tasks.get("Count").toLong(); });
            for (int32_t i = 1; i <= count; ++i) {
                com::LateBound task;
                step([&] { task = taskAt(tasks, i); });
                if (task.isNothing())
                    continue;
                step([&] {
                    const QString name = task.get("Name").toString();
                    names += name + QStringLiteral("\r\n");
                    m_lTaskList->addItem(name);
                });
                // The anchor is the first task of the selection, whichever row the loop has
                // reached.
                step([&] { m_ISelTaskUID = taskAt(tasks, 1).get("UniqueID").toLong(); });
            }
            m_nav->at(kNext)->setEnabled(true);
        } else {
            // Starts at -1 so that a count that could not be read is not taken for an empty
            // project; the line then says that nothing is selected.
            int32_t taskCount = -1;
            step([&] { taskCount = app.object("ActiveProject").object("Tasks").get("Count").toLong(); });
            const QString line = taskCount == 0 ? (wizardState().msProjectVersion >= kItemVersion
                                                       ? QLatin1String(kNoTasks)
                                                       : resourceText(kOldNoTasks))
                                                : resourceText(kNothingSelected);
            names = line;
            m_lTaskList->addItem(line);
            m_ISelTaskUID = -1;
            m_nav->at(kNext)->setEnabled(false);
        }
        m_Text1->setText(names);
    }
    step([&] {
        const com::LateBound tasks = app.object("ActiveSelection").object("Tasks");
        // Set to false only once the selection has been read, so a failure before this keeps the
        // true from the start. Outline levels 1 and 1 leave it false; 1 and 2 make it true, as a
        // task at level 2 has a level above it.
        m_bHasSubtasks = false;
        if (tasks.isNothing())
            return;
        const int32_t count = tasks.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound task = taskAt(tasks, i);
            if (!task.isNothing() && task.get("OutlineLevel").toLong() > 1)
                m_bHasSubtasks = true;
        }
    });
    if (!m_bHasSubtasks && m_cmbOutlineLevel->text().toUpper() == resourceText(kBelowChoice).toUpper()) {
        m_cmbOutlineLevel->setText(QString());
        m_cmbOutlineLevel->setListIndex(0);
    }
    // Still empty when the list was hidden and the first part skipped, or when every row of the
    // selection was blank.
    if (m_Text1->text().isEmpty())
        m_Text1->setText(resourceText(kNothingSelected));
    if (m_lTaskList->listCount() == 0)
        m_lTaskList->addItem(resourceText(kNothingSelected));
}

// Rebuilt each time it opens, from the m_bHasSubtasks that the last cmdRefresh_Click left. The
// level above comes last, so leaving it out does not move the others and index 0 is the same level
// in either case.
void frmWizard::cmbOutlineLevel_DropDown() {
    m_cmbOutlineLevel->clear();
    m_cmbOutlineLevel->addItem(resourceText(kSameLevel));
    m_cmbOutlineLevel->addItem(resourceText(kLevelBelow));
    if (m_bHasSubtasks)
        m_cmbOutlineLevel->addItem(resourceText(kLevelAbove));
    m_cmbOutlineLevel->setListIndex(0);
}

}  // namespace msprojectwiz
