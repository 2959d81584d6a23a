#include "frmassociatetoveltra.h"

#include "addincontext.h"
#include "addinprojectmanager.h"
#include "agentassoctoveltradlg.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "com/error.h"
#include "com/latebound.h"
#include "ui/combobox.h"
#include "ui/textbox.h"

namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

constexpr qint32 kOpenTitle = 255;
constexpr qint32 kProjectText = 382;
constexpr qint32 kNoReqTypeText = 388;
constexpr qint32 kNoDocTypeText = 389;

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

frmAssociateToVeltra::frmAssociateToVeltra(AddinContext& context)
    : modelling::AssociationForm(context.utilities), m_context(context) {}

void frmAssociateToVeltra::loaded() {
    m_context.projectManager->MakeCopyOfProjects();
}

int frmAssociateToVeltra::setParent(AgentAssocToVeltraDlg* parent) {
    m_oAgent = parent;
    return parent ? 0 : 1;
}

void frmAssociateToVeltra::validateThroughDriver(const QString& path) {
    QString typed = path;
    QString guid, docType, reqType, requirement;
    if (m_oAgent->OpenProjectAndConnect(typed, kind(), guid, docType, reqType, requirement) != 0) {
        m_fullPath->setText(QString());
        activateWindow();
        m_bFieldChanged = false;
    }
}

void frmAssociateToVeltra::txtFullPath_LostFocus() {
    if (!m_bFieldChanged || m_bOverCancel)
        return;
    m_bFieldChanged = false;
    if (m_fullPath->text().isEmpty())
        return;
    m_fullPath->setText(translatedToUnc(m_fullPath->text()));
    m_bFieldChanged = false;
    if (m_oAgent)
        validateThroughDriver(m_fullPath->text());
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
    m_oAgent->setCalderEnvVarList();
    m_fullPath->setText(translatedToUnc(chosen));
    m_bFieldChanged = false;
    validateThroughDriver(m_fullPath->text());
    setMousePointer(ui::MousePointer::Default);
}

QString frmAssociateToVeltra::variableFolder(const QString& variable) {
    QString value;
    m_oAgent->getCalderEnvVarPath(variable, value);
    return value;
}

QString frmAssociateToVeltra::substitution(const QString& path, const QString& variable, const QString& folder) {
    return m_context.calderMediator->getCalderEnvVarSubstitution(path, variable, folder);
}

void frmAssociateToVeltra::cmdCancel_Click() {
    m_bOKState = false;
    m_context.projectManager->RestoreProjects();
    hide();
}

void frmAssociateToVeltra::cmdHelp_Click() {
    static constexpr int32_t kHelpByKind[] = {0, kModelHelp, kPackageHelp, kUseCaseHelp};
    const int32_t context = kHelpByKind[kind()];
    if (context != 0)
        modAddinController::CallHelp(m_context.texts(), hwnd(), context, false);
}

void frmAssociateToVeltra::cmdOk_Click() {
    setMousePointer(ui::MousePointer::Hourglass);
    const QString path = m_fullPath->text();
    const auto fail = [&](qint32 id, QWidget* focus) {
        ShowMessage(m_context.texts().text(kProjectText, {path}) + kLineBreak + m_context.text(id),
                    modAddinController::kExclamation, m_context.text(kOpenTitle));
        focus->setFocus();
    };
    try {
        if (path.isEmpty() || m_bControlsDisabled) {
            m_bOKState = false;
            hide();
        } else {
            VeltraMediator& mediator = *m_context.veltraMediator;
            com::LateBound project;
            mediator.OpenVeltraProjectThruCOM(path, project);
            if (!project) {
                (m_fullPath->isEnabled() && !m_fullPath->isLocked() ? static_cast<QWidget*>(m_fullPath) : m_docType)
                    ->setFocus();
            } else {
                mediator.RefreshLoggedInUser(project);
                if (m_docType->text().isEmpty()) {
                    fail(kNoDocTypeText, m_docType);
                } else if (const com::LateBound type = mediator.getReqTypeByName(m_reqType->text(), path); !type) {
                    fail(kNoReqTypeText, m_reqType);
                } else {
                    acceptWhenLinkable(
                        mediator.CalderAttrsExist(type), [&] { return mediator.ProjectStructureRights(path, {}); },
                        [&] { mediator.CreateCalderAttrs(type); });
                }
            }
        }
    } catch (const com::Error&) {
    }
    setMousePointer(ui::MousePointer::Default);
}

void frmAssociateToVeltra::CloseThis() {
    m_oAgent = nullptr;
    unload();
}

}  // namespace calderaddin
