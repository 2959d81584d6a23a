// AddinMenuController: an element untied from its requirement, a use case from its document.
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

// Title for the case where no element is given or selected; the other messages about the
// requirement use the next one.
constexpr qint32 kRequirementNoElementTitle = 455;
constexpr qint32 kRequirementTitle = 445;
constexpr qint32 kNoRequirementIdText = 450;
constexpr qint32 kOtherModelText = 1086;
constexpr qint32 kRequirementGoneText = 440;
constexpr qint32 kRequirementUntiedText = 1154;

constexpr qint32 kDocumentNoUseCaseTitle = 410;
constexpr qint32 kDocumentTitle = 395;
constexpr qint32 kDocumentOtherModelText = 1087;
constexpr qint32 kNoDocumentText = 405;
constexpr qint32 kDocumentUntiedText = 390;
constexpr qint32 kDocumentRefusedText = 400;

// The project values an element loses with its requirement, in this order.
constexpr mc::PropertyName kProjectValues[] = {mc::VeltraProjectPath,   mc::PROJECTNAME,   mc::VELTRAPROJECTGUID,
                                               mc::REQUIREMENTTYPE,     mc::VELTRAREQTYPE, mc::DOCUMENTYPE};
// Those a use case loses with its document when it has no requirement.
constexpr mc::PropertyName kDocumentProjectValues[] = {mc::VeltraProjectPath, mc::PROJECTNAME, mc::REQUIREMENTTYPE,
                                                       mc::DOCUMENTYPE};

// The element's mapping cleared when its requirement is gone or another model's: a use case with
// a document keeps that and its project.
void clearRequirementMapping(AddinContext& context, const Item& element) {
    // The project values are shared by the requirement and the document, so a use case that still
    // has a document GUID must not lose them here.
    const bool keepsDocument = element->IdentifyClass() == mc::ItemKind::UML_USECASE &&
                               !element->GetPropertyValue(mc::VELTRADOCUMENTGUID).isEmpty();
    context.g_oMorvaneMediator->clearElementMapping(element, keepsDocument);
}

// The text of the requirement's model-path value; "" without one.
QString linkedModelPath(const com::LateBound& requirement) {
    // Positions in the collection start at 1. The label is compared without regard to case and the
    // first match wins; an empty collection skips the loop and gives "".
    const com::LateBound values = requirement.object("AttrValues");
    const int32_t count = values.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const com::LateBound value = values.object("Item", i, kByPosition);
        if (value.get("Label").toString().compare(QLatin1String("CalderModelPath"), Qt::CaseInsensitive) == 0)
            return value.get("Text").toString();
    }
    return {};
}

}  // namespace

// The checks come first, then the link on both sides, then a use case's document, and the project
// values last. `disassociateDoc` reads the project path and GUID from the element, so clearing
// them earlier would take away what it needs.
int16_t AddinMenuController::DisassociateReq(const Item& pItem, bool bSilent) {
    int16_t result = kFalse;
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kFalse;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    try {
        Item element = pItem;
        if (!element)
            element = model.getSelectedElement();
        mc::Ptr<mc::IMorvaneApplication> application;
        if (!model.getMorvaneApplication(application) || !application)
            return kFalse;
        // The current model is required before a value is touched, because the journal entry
        // further down records it together with its file name.
        const mc::Ptr<mc::IMorvaneModel> current = application->CurrentModel();
        if (!current)
            return kFalse;
        if (!element) {
            ShowMessage(m_context.text(kNoElementText), modAddinController::kExclamation,
                        m_context.text(kRequirementNoElementTitle));
            return kFalse;
        }
        if (reportLocked(m_context, element, false, kRequirementTitle))
            return kFalse;

        // Stays empty when the element has no requirement id; `disassociateDoc` then opens the use
        // case's own project from its stored path.
        com::LateBound project;
        const QString guid = element->GetPropertyValue(mc::VELTRAREQUIREMENTID);
        if (guid.isEmpty()) {
            ShowMessage(m_context.text(kNoRequirementIdText), modAddinController::kExclamation,
                        m_context.text(kRequirementTitle));
        } else {
            const QString storedPath = element->GetPropertyValue(mc::VeltraProjectPath);
            // The mediator is handed this copy, while `storedPath` keeps the value as read from
            // the element for the journal.
            QString path = storedPath;
            const QString projectGuid = element->GetPropertyValue(mc::VELTRAPROJECTGUID);
            repository.getVeltraProjectFromPath(path, projectGuid, project);
            // Without the project the requirement cannot be looked up, so the element keeps its
            // link unchanged.
            if (!project)
                return kFalse;
            const com::LateBound requirement = requirementByGuid(project, guid, kAllAttributes);
            // The project is open but the requirement is no longer in it. Only the element's side
            // is left to clear, which counts as untied, and nothing is journaled.
            if (!requirement) {
                clearRequirementMapping(m_context, element);
                if (!bSilent)
                    ShowMessage(m_context.text(kRequirementGoneText), modAddinController::kInformation,
                                m_context.text(kRequirementTitle));
                return kTrue;
            }
            if (model.IsSameModel(element, requirement, {}) == MorvaneMediator::kOtherModel) {
                // Another model's link: only this element lets go of it.
                try {
                    // Reading the path serves only the message, so it has its own handler: an
                    // error here must not prevent the clearing that follows.
                    const QString other = linkedModelPath(requirement);
                    if (!other.isEmpty())
                        ShowMessage(m_context.text(kOtherModelText) + other, modAddinController::kOkOnly, QString());
                } catch (const com::Error&) {
                }
                try {
                    clearRequirementMapping(m_context, element);
                } catch (const com::Error&) {
                }
                // False although the element has let go: the requirement keeps its back link,
                // which belongs to the other model.
                return kFalse;
            }
            // Emptying the id here matters later too: `disassociateDoc` clears the project values
            // it handles only when the use case has no requirement id.
            setProperty(m_context, element, mc::VELTRAREQUIREMENTID, QString());
            setProperty(m_context, element, mc::REQUIREMENT, QString());
            repository.RemoveReqBackLink(requirement);
            requirement.call("Refresh", int32_t(0));
            // For a document-based requirement the document is saved as well, after the back link
            // has been removed.
            if (requirement.get("IsDocBased").toBool()) {
                const com::LateBound document = requirement.object("Document");
                if (document)
                    repository.SaveDocument(document);
            }
            const QString id = element->GetUniqueID();
            // The GUID comes from the variable read at the start, since the element's own value
            // has been emptied by now.
            m_context.g_oAddinEventController->journalRequirementLink(current, element, storedPath, guid, id,
                                                                      current->getFileName(), QString(), QString());
            result = kTrue;
        }
        // A document name of blanks counts as none. The call's result is not used, so the returned
        // value speaks for the requirement alone, and the call is silent to leave one closing
        // message.
        if (element->IdentifyClass() == mc::ItemKind::UML_USECASE &&
            !element->GetPropertyValue(mc::VELTRADOCUMENTNAME).trimmed().isEmpty())
            disassociateDoc(element, true, project);
        // Must follow the document step, which still reads the path and GUID from the element.
        for (const mc::PropertyName value : kProjectValues)
            setProperty(m_context, element, value, QString());
        if (!bSilent)
            ShowMessage(m_context.text(kRequirementUntiedText), modAddinController::kInformation,
                        m_context.text(kRequirementTitle));
        return result;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// The project's document is examined first, to find out whether its link belongs to another model.
// Otherwise the repository unties its side, and only after that succeeds does the model's side
// follow.
int16_t AddinMenuController::disassociateDoc(const Item& pGivenItem, bool bSilent,
                                             const com::LateBound& oGivenProject) {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kFalse;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    try {
        Item pItem = pGivenItem;
        com::LateBound oProject = oGivenProject;
        if (!pItem)
            pItem = model.getSelectedMorvaneUseCase();
        // The item can still be empty when nothing is selected; that is reported further down, so
        // the reads up to there have to allow for it.
        QString path = pItem ? property(m_context, pItem, mc::VeltraProjectPath) : QString();
        const QString projectGuid = pItem ? property(m_context, pItem, mc::VELTRAPROJECTGUID) : QString();
        // A project passed in takes precedence over the stored path. With neither, the project
        // stays empty and the check for another model is skipped.
        if (!oProject && !path.trimmed().isEmpty()) {
            repository.getVeltraProjectFromPath(path, projectGuid, oProject);
            if (!oProject)
                return kFalse;
        }
        if (pItem && oProject) {
            com::LateBound document;
            try {
                document = oProject.object("Document", property(m_context, pItem, mc::VELTRADOCUMENTGUID),
                                           kDocumentByGuid);
            } catch (const com::Error&) {
                // A document that cannot be fetched is treated as absent: the count below becomes
                // 0, the loop does not run, and the untying goes on with the stored GUID.
                document = {};
            }
            const QString id = pItem->GetUniqueID();
            const com::LateBound items = document ? document.object("CalderItems") : com::LateBound();
            const int32_t count = items ? items.get("Count").toLong() : 0;
            for (int32_t i = 1; i <= count; ++i) {
                const com::LateBound entry = items.object("Item", i, kByPosition);
                // An entry matters only when it carries this element's id and the model comparison
                // says it is another model's. With two entries, the first for a different id and
                // the second for this one, the loop passes over the first and decides at the
                // second; a link within the same model runs through to the normal untying.
                if (entry.get("ItemKey").toString() != id ||
                    model.IsSameModel(pItem, {}, document) != MorvaneMediator::kOtherModel)
                    continue;
                // The document is linked to this element id of another model: only the local side goes.
                ShowMessage(m_context.text(kDocumentOtherModelText, QString()) + entry.get("CtlUnitFile").toString(),
                            modAddinController::kOkOnly, QString());
                // The document's name is read from the item for this call, so it has to come
                // before the mapping is cleared.
                model.RemoveExternalDocument(pItem, property(m_context, pItem, mc::VELTRADOCUMENTNAME));
                model.clearElementMapping(pItem, false);
                return kFalse;
            }
        }
        if (!pItem) {
            ShowMessage(m_context.text(kNoElementText), modAddinController::kExclamation,
                        m_context.text(kDocumentNoUseCaseTitle));
            return kFalse;
        }
        if (reportLocked(m_context, pItem, true, kDocumentTitle))
            return kFalse;
        // Name and GUID are read before the repository unties the two, because the name is needed
        // again afterwards to remove the external document.
        const QString documentName = property(m_context, pItem, mc::VELTRADOCUMENTNAME);
        const QString documentGuid = property(m_context, pItem, mc::VELTRADOCUMENTGUID);
        if (documentName.isEmpty()) {
            ShowMessage(m_context.text(kNoDocumentText), modAddinController::kExclamation, m_context.text(kDocumentTitle));
            return kFalse;
        }
        // A refusal stops here, before the external document and the project values are touched,
        // so the model's side still matches the repository's.
        if (!repository.disassociateDoc(path, projectGuid, documentGuid, pItem, oProject)) {
            ShowMessage(m_context.text(kDocumentRefusedText), modAddinController::kInformation,
                        m_context.text(kDocumentTitle));
            return kFalse;
        }
        model.RemoveExternalDocument(pItem, documentName);
        // While a requirement id remains, the requirement still relies on the project values, so
        // they are kept. When the call comes from untying a requirement, the id has already been
        // emptied and they are cleared.
        if (property(m_context, pItem, mc::VELTRAREQUIREMENTID).isEmpty())
            for (const mc::PropertyName value : kDocumentProjectValues)
                setProperty(m_context, pItem, value, QString());
        if (!bSilent)
            ShowMessage(m_context.text(kDocumentUntiedText), modAddinController::kInformation,
                        m_context.text(kDocumentTitle));
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

}  // namespace morvaneaddin
