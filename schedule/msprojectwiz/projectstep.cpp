// The project and schedule step: the catalogue entry, Browse and New in the scheduling tool.

#include "frmwizard.h"

#include "projectselection.h"
#include "stepoperations.h"
#include "tracelists.h"
#include "windowroutines.h"
#include "mdlmain.h"
#include "modreqmsprj.h"
#include "wizardstate.h"

#include "com/error.h"
#include "com/remote/busycalls.h"
#include "ui/combobox.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"
#include "ui/services.h"
#include "ui/waitcursor.h"

#include <QCoreApplication>

#include <chrono>

namespace msprojectwiz {
namespace {

constexpr int32_t kReadOnlySchedule = 2043;
constexpr int32_t kScheduleToolGone = 8071;
constexpr int32_t kScheduleToolBusy = 8072;
constexpr int kByKey = 1;
constexpr auto kBusyTimeout = std::chrono::milliseconds(5000);
constexpr int32_t kDoNotSave = 0;

// Also takes an unavailable server and an invalid procedure call as signs that the tool has gone,
// beyond the errors isGoneError knows. The click handler then ends the program.
bool isGone(const com::Error& e) {
    return modReqMSPrj::isGoneError(e) || e.number() == com::kErrRemoteServerUnavailable ||
           e.number() == com::kErrInvalidProcedureCall;
}

}  // namespace

void frmWizard::clearCatalog() { m_cmbCatalog->clear(); }

// The item key travels as the entry's item data; cmbCatalog_Click uses it to find the entry in the
// personal catalogue.
void frmWizard::addCatalogEntry(const QString& name, int32_t itemKey) { m_cmbCatalog->addItem(name, itemKey); }

// The comparison is exact, case included, and the first match wins. The click handler is called
// directly so that the location follows the selection; without a match nothing changes.
void frmWizard::selectCatalogEntry(const QString& name) {
    for (int i = 0; i < m_cmbCatalog->listCount(); ++i) {
        if (m_cmbCatalog->list(i) == name) {
            m_cmbCatalog->setListIndex(i);
            cmbCatalog_Click();
            return;
        }
    }
}

void frmWizard::cmbCatalog_Click() {
    // Text without a chosen entry has list index -1, for which there is no item data to look up.
    if (m_cmbCatalog->text().isEmpty() || m_cmbCatalog->listIndex() < 0)
        return;
    try {
        const com::LateBound catalog = wizardState().repositoryApp.object("PersonalCatalog");
        if (catalog.isNothing())
            return;
        const com::LateBound entry = catalog.object("Item", m_cmbCatalog->itemData(m_cmbCatalog->listIndex()), kByKey);
        if (entry.isNothing())
            return;
        // The two parts are joined as they are, so the directory has to bring its own closing
        // separator.
        setLocation(entry.get("FileDirectory").toString() + entry.get("Filename").toString());
        m_bProjectChanged = true;
    } catch (const com::Error&) {
        // The page stays as it was.
    }
}

// Also used to show a new name, not only to put the old one back; the caret goes to the end so
// that a long path shows its file name.
void frmWizard::restoreScheduleName(const QString& previous) {
    m_txtProjectName->setText(previous);
    setProjectNameCaretAtEnd();
}

void frmWizard::setProjectNameCaretAtEnd() { m_txtProjectName->setSelStart(int(m_txtProjectName->text().size())); }

// Index 0 is Browse, any other index is New. Both go on with the tool's active schedule, whatever
// the open or save call itself answered.
void frmWizard::cmdBrowseOrNew_Click(int index) {
    handler([&] {
        ui::WaitCursor wait(services().cursor());
        com::setServerBusyTimeout(kBusyTimeout);
        const com::LateBound& app = wizardState().msProject;
        // Kept for the paths that give the new schedule up.
        const QString previous = m_txtProjectName->text();
        try {
            // A tool that is gone or busy throws here, before the buttons are disabled or a dialog
            // opens.
            const QString toolCaption = app.get("Caption").toString();  // the tool answers at all
            QCoreApplication::processEvents();
            modReqMSPrj::AppActivate(toolCaption);
            // Each path on which the wizard goes on has to enable the buttons again, the error
            // paths below included.
            modReqMSPrj::DisableWizardButtons(true);
            if (index == 0) {
                app.call("FileOpen");
                app.call("AppMinimize");
            } else {
                app.call("FileNew", true);
                app.call("FileSave");
                m_txtProjectName->setText(app.object("ActiveProject").get("FullName").toString());
                raise();
            }
            const com::LateBound schedule = app.object("ActiveProject");
            if (schedule.get("ReadOnly").toBool()) {
                messageBox(resourceText(kReadOnlySchedule), ui::msgbox::Information, caption());
                restoreScheduleName(previous);
                modReqMSPrj::DisableWizardButtons(false);
                QCoreApplication::processEvents();
                return;
            }
            modReqMSPrj::DisableWizardButtons(false);
            QCoreApplication::processEvents();
            const QString fullName = schedule.get("FullName").toString();
            // A saved schedule has a full name like C:\Plans\Site.mpp, one never saved just a name
            // like Project1. Either kind of slash counts, so a schedule stored under a web address
            // passes too.
            const bool hasFolder = fullName.contains(QLatin1Char('\\')) || fullName.contains(QLatin1Char('/'));
            if (!hasFolder) {
                // A schedule never saved (its save cancelled) is given up: it has no file to link.
                restoreScheduleName(previous);
                // If the box already held this name, the schedule was there before the click and
                // stays open.
                if (previous != fullName)
                    app.call("FileClose", kDoNotSave, false);
            } else if (!schedule.get("Saved").toBool()) {
                restoreScheduleName(fullName);
                // Saving can give the schedule another name or folder, so the full name is read
                // again afterwards.
                app.call("FileSave");
                restoreScheduleName(schedule.get("FullName").toString());
                raise();
            } else {
                restoreScheduleName(fullName);
            }
            activateWindow();
            raise();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        } catch (const com::Error& e) {
            if (isGone(e)) {
                messageBox(resourceText(kScheduleToolGone), ui::msgbox::Information, wizardState().title);
                // Throws ProgramEnd, so the tests below are not reached for a tool that has gone.
                mdlMain::ShutDown();
            }
            if (modReqMSPrj::isBusyError(e)) {
                messageBox(resourceText(kScheduleToolBusy), ui::msgbox::Information, wizardState().title);
                modReqMSPrj::DisableWizardButtons(false);
                return;
            }
            // Any other error gives no message: the former name comes back and the user can try
            // again.
            restoreScheduleName(previous);
            modReqMSPrj::DisableWizardButtons(false);
            QCoreApplication::processEvents();
        }
    });
}

}  // namespace msprojectwiz
