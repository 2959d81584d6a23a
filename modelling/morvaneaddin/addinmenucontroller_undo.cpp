// AddinMenuController: the repository's back links put back after an undo or redo in the
// modelling environment restored an element's requirement or a use case's document.
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_links_p.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace menulinks;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

// Ids passed to the context's text lookup for message titles and bodies. The relink title is
// shared by both undo paths, while the locked and missing-document cases have their own.
constexpr qint32 kRelinkTitle = 525;
constexpr qint32 kLockedTitle = 340;
constexpr qint32 kNoWriteRightText = 839;
constexpr qint32 kDocumentGoneText = 540;
constexpr qint32 kDocumentGoneTitle = 550;

// The element's project, opened for the undo or redo, once the element is there and may be
// changed; Nothing (the user told) otherwise.
com::LateBound relinkProject(AddinContext& context, const Item& element, bool undoRedo, QString& path,
                             QString& projectGuid) {
    if (!element) {
        ShowMessage(context.text(kNoElementText), modAddinController::kExclamation, context.text(kRelinkTitle));
        return {};
    }
    // A refusal here ends the relink before path and projectGuid are filled, so callers may use
    // those two only when a project comes back.
    if (reportLocked(context, element, true, kLockedTitle))
        return {};
    path = property(context, element, mc::VeltraProjectPath);
    projectGuid = property(context, element, mc::VELTRAPROJECTGUID);
    // An element with no stored project path has nothing to relink, so this exit shows no message.
    if (path.isEmpty())
        return {};
    // The lookup works on a separate copy, so the caller's path stays exactly as the element
    // stores it; the back link and the journal entry use that stored value.
    QString opened = path;
    return projectOrFound(context, opened, projectGuid, {}, kRelinkTitle, false, undoRedo);
}

}  // namespace

// Runs as a chain of checks: project, requirement, type attributes, write right, existing link.
// Only when all have passed is the back link written, then journalled, then saved. An empty or
// unknown GUID gives kFalse without a message.
int16_t AddinMenuController::UndoRedoAssociateReq(const Item& pItem, const QString& sReqGuid,
                                                  int32_t /*eReason*/, bool bUndoRedo) {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kFalse;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    try {
        QString path, projectGuid;
        const com::LateBound project = relinkProject(m_context, pItem, bUndoRedo, path, projectGuid);
        // The GUID is tested after the project is opened, so a missing or locked element is
        // reported even when the GUID is empty.
        if (!project || sReqGuid.isEmpty())
            return kFalse;
        com::LateBound requirement = requirementByGuid(project, sReqGuid, kLookupWeight);
        if (!requirement)
            return kFalse;
        const com::LateBound type = requirement.object("ReqType");
        // The attributes belong to the requirement type, not to the single requirement, so
        // creating them changes the project structure and needs the structure right first.
        if (!repository.CalderAttrsExist(type)) {
            if (!repository.ProjectStructureRights(path, projectGuid, requirement.object("Project"))) {
                ShowMessage(m_context.text(kNoStructureRightText, requirement.get("Tag", kTagForMessages).toString()) +
                                kLineBreak + m_context.text(kNoRightText),
                            modAddinController::kExclamation, m_context.text(kRelinkTitle));
                return kFalse;
            }
            repository.CreateCalderAttrs(type);
        }
        if (!mayWrite(m_context, project, requirement)) {
            ShowMessage(m_context.text(kNoWriteRightText, requirement.get("Tag", kTagForMessages).toString()) +
                            kLineBreak + m_context.text(kNoRightText),
                        modAddinController::kExclamation, m_context.text(kRelinkTitle));
            return kFalse;
        }
        const QString id = pItem->GetUniqueID();
        const QString linked = repository.ElementIDFromReq(requirement);
        // The comparison is exact. A stored "A1" against id "A1" ends here with nothing written,
        // journalled or saved; a blank value or "B2" goes on to the write below.
        if (!linked.trimmed().isEmpty() && linked == id)
            return kTrue;  // the back link names the element already
        if (!repository.CreateReqBackLink(path, requirement, id, static_cast<int32_t>(pItem->IdentifyClass()),
                                          requirement.object("Project")))
            return kFalse;
        // Journalled only once the back link has been written, so a failed write leaves no entry.
        journalNewLink(m_context, pItem, path, sReqGuid);
        // A requirement held in a document is saved through that document; for other requirements
        // this step is skipped.
        if (requirement.get("IsDocBased").toBool()) {
            const com::LateBound document = requirement.object("Document");
            if (document)
                repository.SaveDocument(document);
        }
        return kTrue;
    } catch (const com::Error&) {
        // Any COM error ends as kFalse without a message, and steps completed before it are not
        // rolled back.
        return kFalse;
    }
}

// The use case counterpart of UndoRedoAssociateReq, sharing its project lookup. The link goes onto
// the document itself, so no requirement type attributes are involved.
int16_t AddinMenuController::UndoRedoAssociateDoc(const Item& pItem, const QString& sDocGuid,
                                                  int32_t /*eReason*/, bool bUndoRedo) {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kFalse;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    try {
        QString path, projectGuid;
        const com::LateBound project = relinkProject(m_context, pItem, bUndoRedo, path, projectGuid);
        if (!project || sDocGuid.isEmpty())
            return kFalse;
        const com::LateBound document = project.object("Document", sDocGuid, kDocumentByGuid);
        if (!document) {
            // Unlike a requirement that cannot be found, a missing document is reported to the
            // user.
            ShowMessage(m_context.text(kDocumentGoneText), modAddinController::kExclamation,
                        m_context.text(kDocumentGoneTitle));
            return kFalse;
        }
        const QString id = pItem->GetUniqueID();
        // The link is set before the save so that the save includes it.
        repository.CreateDocBackLink(document, id);
        repository.SaveDocument(document);
        const mc::Ptr<mc::IMorvaneModel> model = pItem->model();
        // Journalling needs the model for its file name. Without a model it is skipped and the
        // result is still kTrue, because the link is already in place.
        if (model)
            m_context.g_oAddinEventController->journalDocumentLink(model, pItem, path, document.get("GUID").toString(),
                                                                   QString(), QString(), id, model->getFileName());
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

}  // namespace morvaneaddin
