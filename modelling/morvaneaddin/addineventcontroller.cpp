// AddinEventController: the counters of the add-in's own writes and the journal of repository
// links.
#include "addineventcontroller.h"

#include "addincontext.h"
#include "addinprojectmanager.h"
#include "frmresolvename.h"
#include "modaddincontroller.h"

#include "ui/textbox.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

constexpr int kRefreshAll = 30;
constexpr qint32 kDocumentTextLocked = 1139;
constexpr qint32 kResolveTitle = 970;

}  // namespace

bool AddinEventController::ProcessUseCaseNameConflict(const com::LateBound& oRequirement,
                                                      const mc::Ptr<mc::IMorvaneItem>& oUseCase, const QString&,
                                                      bool bDontUpdateReq, QString& sUpdatedName,
                                                      QString& sUpdatedText) {
    m_sUseCaseName.clear();
    m_sUseCaseText.clear();
    sUpdatedText.clear();
    try {
        oRequirement.call("Refresh", kRefreshAll);
        if (oRequirement.get("IsDocBased").toBool()) {
            const com::LateBound document = oRequirement.object("Document");
            document.call("Refresh");
            if (!oRequirement.object("Project").get("DocTextEditEnabled").toBool() ||
                document.get("IsOffline").toBool()) {
                modAddinController::ShowMessage(m_context.text(kDocumentTextLocked), modAddinController::kExclamation,
                                                m_context.text(kResolveTitle));
                return false;
            }
        }
        if (!oUseCase || !oUseCase->IsModfiable())
            return false;
        frmResolveName window(m_context);
        window.m_oUseCase = oUseCase;
        window.m_oRequirement = oRequirement;
        window.load();
        window.txtUseCaseName().setText(oUseCase->Name());
        window.txtUseCaseText().setText(oUseCase->Documentation());
        window.txtReqName().setText(oRequirement.get("Name").toString());
        window.txtReqText().setText(oRequirement.get("Text").toString());
        window.m_bDontUpdateReq = bDontUpdateReq;
        window.m_bDontAssociateReq = false;
        window.FillOtherRadioButton();
        window.EnableRadioButtons();
        modAddinController::SetWindowOnTop(window.hwnd());
        window.showModal();
        if (window.m_bDontAssociateReq) {
            sUpdatedName.clear();
            sUpdatedText.clear();
            return false;
        }
        sUpdatedName = m_sUseCaseName;
        sUpdatedText = m_sUseCaseText;
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinEventController::raise(int16_t& counter) {
    if (counter >= kCounterLimit)
        return false;
    ++counter;
    return true;
}

bool AddinEventController::absorb(int16_t& counter) {
    if (counter <= 0)
        return false;
    --counter;
    return true;
}

void AddinEventController::journal(const mc::Ptr<mc::IMorvaneModel>& model, const mc::Ptr<mc::IMorvaneItem>& element,
                                   const QString& projectPath, const QString& guid, int32_t elementType,
                                   int32_t actionCode, const QString& origValue, const QString& origPath,
                                   const QString& currentValue, const QString& currentPath) {
    if (!m_context.g_oAddinProjectManager || !model || !element)
        return;
    m_context.g_oAddinProjectManager->AddAction(model->GetUniqueID(), projectPath, element->GetUniqueID(), guid,
                                                elementType, actionCode, origValue, currentValue, origPath,
                                                currentPath, static_cast<int32_t>(element->IdentifyClass()));
}

void AddinEventController::journalRequirementLink(const mc::Ptr<mc::IMorvaneModel>& model,
                                                  const mc::Ptr<mc::IMorvaneItem>& element, const QString& projectPath,
                                                  const QString& requirementGuid, const QString& origValue,
                                                  const QString& origPath, const QString& currentValue,
                                                  const QString& currentPath) {
    journal(model, element, projectPath, requirementGuid, kRequirementElement, kRequirementLinkAction, origValue,
            origPath, currentValue, currentPath);
}

void AddinEventController::journalDocumentLink(const mc::Ptr<mc::IMorvaneModel>& model,
                                               const mc::Ptr<mc::IMorvaneItem>& element, const QString& projectPath,
                                               const QString& documentGuid, const QString& origValue,
                                               const QString& origPath, const QString& currentValue,
                                               const QString& currentPath) {
    journal(model, element, projectPath, documentGuid, kDocumentElement, kDocumentLinkAction, origValue, origPath,
            currentValue, currentPath);
}

}  // namespace morvaneaddin
