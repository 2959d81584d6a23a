// AddinEventController: an element deleted, its deletion undone, or pasted; the element's
// requirement and document back links follow, each change journalled.
#include "addineventcontroller.h"
#include "addineventcontroller_p.h"

#include "addincontext.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/projectdocuments.h"

#include "com/error.h"

namespace morvaneaddin {

using namespace events;

namespace {

// Ids of texts that m_context.text turns into the words shown. The missing-project prompt is one
// message built from ids 382 to 385: 382 takes the project path, then 383, 384 and 385 are each
// added on a new line. The loop counts through the range, so the ids must stay consecutive.
constexpr qint32 kNoElementText = 335;
constexpr qint32 kEventTitle = 525;
constexpr qint32 kProjectMissingFirst = 382;
constexpr qint32 kProjectMissingLast = 385;
constexpr int32_t kRefreshAttributes = 4;

}  // namespace

// The element's links and its open project; nothing when it has no association or the project
// cannot be opened (told unless the search was given up).
std::optional<AddinEventController::LinkedElement> AddinEventController::linkedElement(
    const mc::Ptr<mc::IMorvaneItem>& element, bool undoRedo) {
    // Without this mediator the event is dropped quietly, before the element is even checked. Only
    // a null element and a project that won't open can bring up a message here.
    if (!m_context.g_oMorvaneMediator)
        return std::nullopt;
    if (!element) {
        modAddinController::ShowMessage(m_context.text(kNoElementText), modAddinController::kExclamation,
                                        m_context.text(kEventTitle));
        return std::nullopt;
    }
    const ElementLinks links = ElementLinks::of(element);
    // The last three fields, the project, the model and its file name, start empty and are filled
    // only once the project has opened. A caller that gets a value back can therefore use them
    // without testing each one.
    LinkedElement linked{links.projectPath, links.projectGuid, links.requirementId, links.documentGuid, {}, {}, {}};
    if (linked.projectPath.isEmpty() || !m_context.g_oVeltraMediator)
        return std::nullopt;
    // GetProject gets a copy, so linked.projectPath stays as the element records it. The prompt
    // below and the journal entries both use the recorded path.
    QString path = linked.projectPath;
    const int16_t status = m_context.g_oVeltraMediator->GetProject(path, linked.projectGuid, linked.project,
                                                                   undoRedo, true, false);
    if (!linked.project) {
        // The project object decides success, not the status. The status only says whether the
        // prompt is still owed: on kReported the function ends without a message of its own.
        if (status != VeltraMediator::kReported) {
            QString prompt = m_context.text(kProjectMissingFirst, linked.projectPath);
            for (qint32 id = kProjectMissingFirst + 1; id <= kProjectMissingLast; ++id)
                prompt += kLineBreak + m_context.text(id);
            modAddinController::ShowMessage(prompt, modAddinController::kExclamation, m_context.text(kEventTitle));
        }
        return std::nullopt;
    }
    linked.model = element->model();
    linked.modelFile = linked.model->getFileName();
    return linked;
}

// An entry holds the link as it was and as it is now. Deleting element A1 of model file M journals
// original (A1, M) and current (empty, empty); restoring it journals the reverse. When the model
// closes, revertLink reads a filled OrigPath as "the link existed, put it back" and an empty one
// as "the link is new, take it off", so the two sides must not be swapped.
void AddinEventController::journalLinks(const LinkedElement& linked, const mc::Ptr<mc::IMorvaneItem>& element,
                                        const QString& guid, bool requirement, bool restored) {
    const QString id = element->GetUniqueID();
    const QString origValue = restored ? QString() : id;
    const QString origPath = restored ? QString() : linked.modelFile;
    const QString currentValue = restored ? id : QString();
    const QString currentPath = restored ? linked.modelFile : QString();
    if (requirement)
        journalRequirementLink(linked.model, element, linked.projectPath, guid, origValue, origPath,
                               currentValue, currentPath);
    else
        journalDocumentLink(linked.model, element, linked.projectPath, guid, origValue, origPath, currentValue,
                            currentPath);
}

// Puts the requirement's back link on the element and then journals it as restored. The order
// matters: if CreateReqBackLink throws, no entry is written for a link that was not made.
void AddinEventController::relink(const LinkedElement& linked, const mc::Ptr<mc::IMorvaneItem>& element,
                                  com::LateBound requirement) {
    QString path = linked.projectPath;
    m_context.g_oVeltraMediator->CreateReqBackLink(path, requirement, element->GetUniqueID(),
                                                   static_cast<int32_t>(element->IdentifyClass()), linked.project);
    journalLinks(linked, element, linked.requirementId, true, true);
}

// Takes the back links off the requirement and the document of a deleted element. The two are
// looked up separately, so an element with only one of them is handled. A com::Error in the
// requirement part goes straight to the catch, and the document part is then not reached.
int16_t AddinEventController::ProcessOnDeletedModelElement(const mc::Ptr<mc::IMorvaneApplication>&,
                                                           const mc::Ptr<mc::IMorvaneItem>& element) {
    try {
        const std::optional<LinkedElement> linked = linkedElement(element, true);
        if (!linked)
            return kDone;
        VeltraMediator& veltra = *m_context.g_oVeltraMediator;
        if (!linked->requirementId.isEmpty()) {
            // A requirement that is no longer in the project gives an empty object: nothing is
            // removed and nothing journalled, and the document is still dealt with.
            if (const com::LateBound requirement =
                    modelling::requirementByGuid(linked->project, linked->requirementId)) {
                veltra.RemoveReqBackLink(requirement);
                // Journalled after the removal, so that a removal that throws leaves no entry for
                // closing the model to undo.
                journalLinks(*linked, element, linked->requirementId, true, false);
            }
        }
        if (!linked->documentGuid.isEmpty()) {
            if (const com::LateBound document = modelling::documentByGuid(linked->project, linked->documentGuid)) {
                veltra.RemoveDocBackLink(element->GetUniqueID(), document);
                // The GUID comes from the document found rather than from the element's property,
                // so the journal carries the project's own spelling of it. revertLink later finds
                // the document by this value.
                journalLinks(*linked, element, document.get("GUID").toString(), false, false);
            }
        }
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Mirrors the deletion: each link whose target is still found in the project is made again and
// journalled as restored. An element without links, or whose project does not open, counts as
// done.
int16_t AddinEventController::ProcessOnUndoDeletedModelElement(const mc::Ptr<mc::IMorvaneApplication>&,
                                                               const mc::Ptr<mc::IMorvaneItem>& element) {
    try {
        const std::optional<LinkedElement> linked = linkedElement(element, false);
        if (!linked)
            return kDone;
        if (!linked->requirementId.isEmpty()) {
            if (const com::LateBound requirement =
                    modelling::requirementByGuid(linked->project, linked->requirementId))
                relink(*linked, element, requirement);
        }
        if (!linked->documentGuid.isEmpty()) {
            if (const com::LateBound document = modelling::documentByGuid(linked->project, linked->documentGuid)) {
                m_context.g_oVeltraMediator->CreateDocBackLink(document, element->GetUniqueID());
                journalLinks(*linked, element, document.get("GUID").toString(), false, true);
            }
        }
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Tells a moved element from a copied one by the element id recorded on the requirement. Say the
// requirement records A1: pasting A1 finds its link in place and ends, while pasting B7 is a copy
// and must not take the link over. If the requirement records no id, the pasted element gets the
// link, as after a cut.
int16_t AddinEventController::ProcessOnPasteElement(const mc::Ptr<mc::IMorvaneApplication>&,
                                                    const mc::Ptr<mc::IMorvaneItem>& element, bool redo) {
    try {
        const std::optional<LinkedElement> linked = linkedElement(element, redo);
        if (!linked)
            return kDone;
        bool copy = false;
        if (!linked->requirementId.isEmpty()) {
            if (const com::LateBound requirement =
                    modelling::requirementByGuid(linked->project, linked->requirementId)) {
                const QString owner =
                    modelling::backlink::read(requirement, modelling::backlink::kItemId, kRefreshAttributes);
                if (owner.isEmpty()) {
                    relink(*linked, element, requirement);
                } else if (owner == element->GetUniqueID()) {
                    // Ends the whole handler, so the document link is not touched either when the
                    // requirement already points to this element.
                    return kDone;
                } else {
                    copy = true;
                    // A copy loses its own association, so two elements do not claim one
                    // requirement. On a redo the mapping is left as it stands, but copy is still
                    // set and keeps the document link from being made.
                    if (!redo)
                        m_context.g_oMorvaneMediator->clearElementMapping(element, false);
                }
            }
        }
        // Read from the element again, not taken from linked, so it reflects what the steps above
        // left there. With no requirement id, or a requirement that is not found, copy stays false
        // and the document link is still made.
        const QString documentGuid = element->GetPropertyValue(mc::VELTRADOCUMENTGUID);
        if (!documentGuid.isEmpty() && !copy) {
            if (const com::LateBound document = modelling::documentByGuid(linked->project, documentGuid)) {
                m_context.g_oVeltraMediator->CreateDocBackLink(document, element->GetUniqueID());
                journalLinks(*linked, element, document.get("GUID").toString(), false, true);
            }
        }
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

}  // namespace morvaneaddin
