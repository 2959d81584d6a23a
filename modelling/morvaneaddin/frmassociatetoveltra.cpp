/*
 * Checks and accepts the Veltra project that a model or package is to be associated with. A path
 * that was browsed for, or edited and then left, is tried out through the driver given to
 * setParent; cmdOk_Click opens it again through the Veltra mediator and checks rights, document
 * type and requirement type. m_bFieldChanged marks an edited path that still has to be checked.
 * The projects are copied on loading so that Cancel can restore them.
 */
#include "frmassociatetoveltra.h"

#include "addincontext.h"
#include "addinprojectmanager.h"
#include "agentassoctoveltradlg.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "com/error.h"
#include "com/latebound.h"
#include "ui/combobox.h"
#include "ui/mousepointer.h"
#include "ui/textbox.h"


namespace morvaneaddin {

using modAddinController::ShowMessage;

namespace {

// Lowest "Permissions" value that OK accepts: 2 is refused, 3 passes.
constexpr int32_t kStructureRights = 3;

constexpr qint32 kOpenTitle = 255;
constexpr qint32 kProjectText = 382;
constexpr qint32 kNoReqTypeText = 388;
constexpr qint32 kNoDocTypeText = 389;
constexpr qint32 kNoProjectRightsText = 391;

const QString kModelHelpTopic = QStringLiteral("tembu_dialog_associate_model_to_project_dialog_box.htm");
const QString kPackageHelpTopic = QStringLiteral("tembu_dialog_associate_package_to_project_dialog_box.htm");
const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

frmAssociateToVeltra::frmAssociateToVeltra(AddinContext& context)
    : modelling::AssociationForm(context.utilities), m_context(context) {}

void frmAssociateToVeltra::loaded() {
    if (m_context.g_oAddinProjectManager)
        m_context.g_oAddinProjectManager->MakeCopyOfProjects();
}

// Gives 0 when a driver was passed and 1 for null. Null is stored too, so it also detaches the
// form from an earlier driver.
int frmAssociateToVeltra::setParent(AgentAssocToVeltraDlg* parent) {
    m_oAgent = parent;
    return parent ? 0 : 1;
}

QString frmAssociateToVeltra::getFullPath() const {
    const QString path = m_fullPath->text();
    if (path.isEmpty() || path.contains(u'$'))
        return path;
    return translatedToUnc(path);
}

// Only the result 0 counts as connected. The driver gets a copy of the path, and the other strings
// are dropped, so the caller learns nothing but success. m_oAgent must be set; both callers test
// it first.
bool frmAssociateToVeltra::connectProject(const QString& path) {
    QString typed = path;
    QString guid, docType, reqType, requirement;
    return m_oAgent->OpenProjectAndConnect(typed, kind(), guid, docType, reqType, requirement) == 0;
}

void frmAssociateToVeltra::clearProject() {
    m_fullPath->setText(QString());
    m_docType->clear();
    m_reqType->clear();
    m_envVar->clear();
    setCalderEnvVarPath(QString());
    activateWindow();
    // Comes last, so that a change noted while the boxes are being emptied does not count as an
    // edit by the user.
    m_bFieldChanged = false;
}

void frmAssociateToVeltra::txtFullPath_LostFocus() {
    if (!m_bFieldChanged || m_bOverCancel)
        return;
    m_bFieldChanged = false;
    if (m_fullPath->text().isEmpty())
        return;
    bool passed = false;
    try {
        const QString unc = translatedToUnc(m_fullPath->text());
        m_fullPath->setText(unc);
        // Cleared again because writing the UNC form back into the box is not an edit that needs
        // another check.
        m_bFieldChanged = false;
        // The tests run from left to right: a path without ".vls", in upper or lower case, never
        // reaches the driver. A missing driver counts as a failure, so the boxes are cleared then
        // as well.
        passed = unc.toLower().contains(QStringLiteral(".vls")) && m_oAgent && connectProject(m_fullPath->text());
    } catch (const com::Error&) {
        passed = false;
    }
    if (!passed)
        clearProject();
}

void frmAssociateToVeltra::cmdBrowse_Click() {
    const QString chosen = chooseProjectFile();
    if (chosen.isEmpty())
        return;
    setFullPath(chosen, true);
    m_bFieldChanged = false;
    if (!m_oAgent)
        return;
    setMousePointer(ui::MousePointer::Hourglass);
    try {
        m_oAgent->setCalderEnvVarList();
        m_fullPath->setText(translatedToUnc(chosen));
        if (!connectProject(m_fullPath->text())) {
            // Only the path is emptied here, whereas a failed check on leaving the field also
            // clears the type and variable boxes through clearProject.
            m_fullPath->setText(QString());
            m_bFieldChanged = false;
            activateWindow();
        }
    } catch (const com::Error&) {
        // The handler ends; the pointer is put back.
    }
    setMousePointer(ui::MousePointer::Default);
}

// Uses the driver without a test, so it may be called only while hasDriver() is true. The folder
// stays empty when the driver fills in nothing.
QString frmAssociateToVeltra::variableFolder(const QString& variable) {
    QString folder;
    m_oAgent->getCalderEnvVarPath(variable, folder);
    return folder;
}

QString frmAssociateToVeltra::substitution(const QString& path, const QString& variable, const QString& folder) {
    return m_context.g_oMorvaneMediator ? m_context.g_oMorvaneMediator->getCalderEnvVarSubstitution(path, variable, folder)
                                        : path;
}

void frmAssociateToVeltra::cmdCancel_Click() {
    m_bOKState = false;
    if (m_context.g_oAddinProjectManager)
        m_context.g_oAddinProjectManager->RestoreProjects();
    // Hidden, not unloaded, so the form's state can still be read afterwards; CloseThis does the
    // unloading.
    hide();
}

void frmAssociateToVeltra::cmdHelp_Click() {
    const int16_t shown = kind();
    // Kinds 1 and 3 share the model topic and 2 has the package topic; for another kind the topic
    // stays empty and no help opens.
    const QString topic = shown == 1 || shown == 3 ? kModelHelpTopic : shown == 2 ? kPackageHelpTopic : QString();
    if (!topic.isEmpty())
        modAddinController::CallHelp(m_context, hwnd(), modAddinController::TembuHelpDir(m_context), topic);
}

void frmAssociateToVeltra::cmdOk_Click() {
    setMousePointer(ui::MousePointer::Hourglass);
    QString path = m_fullPath->text();
    // Kept apart from `path`, which is handed to the open call; the messages and look-ups below
    // use the text as it was entered.
    const QString typed = path;
    const auto refuse = [&](qint32 id, QWidget* focus) {
        ShowMessage(m_context.text(kProjectText, typed) + kLineBreak + m_context.text(id), modAddinController::kExclamation,
                    m_context.text(kOpenTitle));
        if (focus)
            focus->setFocus();
    };
    try {
        VeltraMediator& mediator = *m_context.g_oVeltraMediator;
        com::LateBound project;
        // With nothing to open, or with the controls disabled, OK closes the form but reports it
        // as not accepted.
        if (path.isEmpty() || m_bControlsDisabled) {
            m_bOKState = false;
            hide();
        } else if (mediator.OpenVeltraProjectThruCOM(path, project, false); !project) {
            (m_fullPath->isEnabled() && !m_fullPath->isLocked() ? static_cast<QWidget*>(m_fullPath) : m_docType)->setFocus();
        } else {
            // Has to precede the reading of "Permissions", so that the rights are judged after the
            // refresh.
            mediator.RefreshLoggedInUser(project);
            if (project.get("Permissions").toLong() < kStructureRights) {
                refuse(kNoProjectRightsText, nullptr);
            } else if (m_docType->text().isEmpty()) {
                refuse(kNoDocTypeText, m_docType);
            } else if (const com::LateBound type = mediator.getReqTypeByName(m_reqType->text(), typed, QString()); !type) {
                refuse(kNoReqTypeText, m_reqType);
            } else {
                // The rights check and the creation of the attributes are passed as functions, so
                // they run only if acceptWhenLinkable calls them. They capture local variables by
                // reference and must not be kept beyond this call.
                acceptWhenLinkable(
                    mediator.CalderAttrsExist(type),
                    [&] { return mediator.ProjectStructureRights(typed, QString(), com::LateBound()); },
                    [&] { mediator.CreateCalderAttrs(type); });
            }
        }
    } catch (const com::Error&) {
        // The form stays open.
    }
    setMousePointer(ui::MousePointer::Default);
}

void frmAssociateToVeltra::CloseThis() {
    // Dropped before unloading, so that handlers running during the unload find no driver to call.
    m_oAgent = nullptr;
    unload();
}

}  // namespace morvaneaddin
