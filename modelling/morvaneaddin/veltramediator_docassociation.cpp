// VeltraMediator: a use case tied to a requirement document and its requirement, and untied.
#include "veltramediator.h"

#include "action.h"
#include "addincontext.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator_p.h"

#include "modelling/shared/selectucdiagform.h"
#include "modelling/shared/pickers.h"

#include "com/error.h"
#include "ui/label.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

constexpr int kQuestionOk = 32;
constexpr int32_t kItemByKey = 1;

constexpr qint32 kAssociateTitle = 330;
constexpr qint32 kCreateRightTitle = 340;
constexpr qint32 kVersionReason = 480;
constexpr qint32 kChooseCaption = 685;
constexpr qint32 kItemListLabel = 691;
constexpr qint32 kDocumentLabel = 695;
constexpr qint32 kOtherDocumentText = 1158;

}  // namespace

// Prefers the type recorded on the use case and falls back to the document type's default. The
// fallback lies outside the try block, so an error there goes to the caller.
com::LateBound VeltraMediator::useCaseReqType(const mc::Ptr<mc::IMorvaneItem>& useCase, const com::LateBound& project,
                                              const com::LateBound& docType) {
    com::LateBound type;
    try {
        type = project.object("ReqTypes").object("Item", useCase->GetPropertyValue(mc::VELTRAREQTYPE), kTypeByGuid);
    } catch (const com::Error&) {
        type = {};
    }
    // An object without a name counts as not found, just like a failed lookup, because callers go
    // on to use the type's name.
    if (!type || type.get("Name").toString().isEmpty())
        type = project.object("ReqTypes").object("Item", docType.get("DefReqTypeKey"), kByKey);
    return type;
}

// Queues the link or its removal with the project manager. It does nothing without a current model
// or a manager, and it dereferences the mediator, so callers check that first.
void VeltraMediator::recordLink(const QString& projectPath, const mc::Ptr<mc::IMorvaneItem>& element,
                                const QString& veltraGuid, int32_t elementType, bool added) {
    mc::Ptr<mc::IMorvaneApplication> application;
    m_context.g_oMorvaneMediator->getMorvaneApplication(application);
    const mc::Ptr<mc::IMorvaneModel> model = application ? application->CurrentModel() : nullptr;
    if (!model || !m_context.g_oAddinProjectManager)
        return;
    const QString id = element->GetUniqueID();
    const QString file = model->getFileName();
    // Anything other than ElementRequirement is recorded as a document link.
    const int32_t action = elementType == ElementRequirement ? ActionReqBackLink : ActionDocBackLink;
    // Id and file are passed as old and new pairs. Adding element "A" gives an empty old id and
    // new id "A"; removing it gives old id "A" and an empty new one, and the file follows the same
    // pattern.
    m_context.g_oAddinProjectManager->AddAction(model->GetUniqueID(), projectPath, id, veltraGuid, elementType, action,
                                                added ? QString() : id, added ? id : QString(),
                                                added ? QString() : file, added ? file : QString(),
                                                int32_t(element->IdentifyClass()));
}

// Tries a plain lookup first, which costs no refresh when the requirement is already visible. An
// error in that first try is treated like an empty answer, and the refreshing retries take over.
com::LateBound VeltraMediator::lookAgain(const com::LateBound& project, const QString& guid) {
    // A requirement just made may take a while to become visible in its project.
    try {
        if (const com::LateBound requirement =
                project.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0))
            return requirement;
    } catch (const com::Error&) {
    }
    return untilFound([&] {
        project.call("Refresh", true);
        return project.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0);
    });
}

// The user is refreshed before the question is put, so the answer rests on current rights for this
// requirement type.
bool VeltraMediator::mayCreate(const com::LateBound& project, const com::LateBound& reqType) {
    RefreshLoggedInUser(project);
    return modelling::permitted(project, "OKToCreate", "PermissionsForReqType", reqType.get("Key"));
}

// Brings an existing requirement into line with the use case. When both name and text already
// agree, nothing is saved and no new version reason is set.
void VeltraMediator::matchUseCase(const com::LateBound& requirement, const mc::Ptr<mc::IMorvaneItem>& useCase) {
    requirement.call("Refresh", kRefreshAll);
    const QString name = useCase->Name();
    const QString text = useCase->Documentation();
    // The comparison ignores case: "Log in" against "Log In" counts as equal and leaves the
    // requirement as it is. A difference in either field rewrites both.
    if (requirement.get("Name").toString().toLower() == name.toLower() &&
        requirement.get("Text").toString().toLower() == text.toLower())
        return;
    requirement.let("Name", name);
    requirement.let("Text", text);
    // Has to be set before Save so that the reason goes with the change being saved.
    requirement.let("VersionReason", m_context.text(kVersionReason));
    requirement.call("Save");
}

// With withType false, just the GUID and the tag are written and the two type properties keep
// their values. A requirement without a ReqType object has the same effect.
void VeltraMediator::writeRequirementProps(const mc::Ptr<mc::IMorvaneItem>& useCase, const com::LateBound& requirement,
                                           bool withType) {
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    model.setElementPropValue(useCase, number(mc::VELTRAREQUIREMENTID), requirement.get("GUID").toString());
    const com::LateBound type = withType ? requirement.object("ReqType") : com::LateBound();
    if (type)
        model.setElementPropValue(useCase, number(mc::VELTRAREQTYPE), type.get("GUID").toString());
    model.setElementPropValue(useCase, number(mc::REQUIREMENT), requirement.get("Tag", kTagWithPrefix).toString());
    // A prefix "UC" and a name "Use Case" are stored as "UC: Use Case".
    if (type)
        model.setElementPropValue(useCase, number(mc::REQUIREMENTTYPE),
                                  type.get("ReqPrefix").toString() + QStringLiteral(": ") + type.get("Name").toString());
}

// Finds the requirement by id, then by name, and otherwise creates one; then it writes the use
// case's properties, places the requirement in the document, and writes the back links. An error
// anywhere ends in false, without undoing steps already taken.
bool VeltraMediator::AssociateDocument(const QString& sDocName, QString sProjectsFullPath, const QString& sProjectGUID,
                                       const mc::Ptr<mc::IMorvaneItem>& oMorvaneUseCase, const QString& sReqId) {
    const QString title = m_context.text(kAssociateTitle);
    try {
        if (!oMorvaneUseCase || !m_context.g_oMorvaneMediator)
            return false;
        // These flags carry the outcome of the search to the writing steps. A given id leaves
        // create and relinked false; a match by name sets relinked and clears create; a new
        // requirement keeps create true. insert ends up false when the requirement already sits in
        // a document.
        bool create = true, insert = true, relinked = false;
        // The steps below work on m_currentProject, so the project must have been opened
        // successfully before any of them runs.
        if (OpenVeltraProjectThruGUI(sProjectsFullPath, sProjectGUID) != kDone)
            return false;
        mc::Ptr<mc::IMorvaneApplication> application;
        m_context.g_oMorvaneMediator->getMorvaneApplication(application);
        m_currentProject.call("Refresh", true);
        const com::LateBound document = m_currentProject.object("Documents").object("Item", sDocName, kByName);
        const QString documentGuid = document.get("GUID").toString();
        // A positive result stops the association; zero and negative values let it go on.
        if (openDocument(sProjectsFullPath, sProjectGUID, documentGuid, sReqId, false, false, oMorvaneUseCase) > 0)
            return false;
        const com::LateBound type = useCaseReqType(oMorvaneUseCase, m_currentProject, document.object("DocType"));

        com::LateBound requirement;
        if (!sReqId.isEmpty()) {
            com::LateBound comProject;
            // A copy is handed to the opening call, so sProjectsFullPath keeps its value for the
            // back link and the recorded actions.
            QString path = sProjectsFullPath;
            OpenVeltraProjectThruCOM(path, comProject, false);
            if (comProject) {
                comProject.call("Refresh", true);
                requirement = comProject.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
            }
            if (requirement) {
                const bool docBased = requirement.get("IsDocBased").toBool();
                // A requirement belongs to one document here, so one already held by a different
                // document is refused. The test comes before any property or link is written.
                if (docBased && requirement.object("Document").get("GUID").toString() != documentGuid) {
                    ShowMessage(m_context.text(kOtherDocumentText), kQuestionOk, title);
                    return false;
                }
                create = false;
                // A requirement that already stands in this document must not be inserted again;
                // one that is in no document still has to be.
                insert = !docBased;
                // Swaps the object from the COM project for the one in m_currentProject, on which
                // the later steps work. If this lookup comes back empty, create is already false,
                // so no new requirement is made and the method returns false further down.
                requirement = m_currentProject.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
            }
        }
        // Also reached when an id was given but could not be found, since create is then still
        // true; the use case's name decides in that case.
        if (!requirement && create) {
            getVeltraRequirementByName(oMorvaneUseCase->Name(), m_currentProject, requirement, type);
            if (requirement) {
                // A stored model path means the requirement is linked already. Any answer but yes
                // ends the method before something is changed.
                if (!ModelNameFromReq(requirement).isEmpty() &&
                    ShowMessage(m_context.text(kLinkedElsewhereText, requirement.get("Tag", kTagForMessages).toString()) +
                                    kLineBreak + m_context.text(kLinkAnywayQuestion),
                                modAddinController::kYesNoQuestion, title) != modAddinController::kAnswerYes)
                    return false;
                // A match by name may live in another document, unlike a match by id: it stays
                // there and the user is told. The document names are compared without regard to
                // case.
                if (requirement.get("IsDocBased").toBool()) {
                    insert = false;
                    const QString its = requirement.object("Document").get("Name").toString();
                    if (its.toUpper() != sDocName.toUpper())
                        ShowMessage(m_context.text(kInDocumentText, its) + kLineBreak + m_context.text(kStaysText),
                                    modAddinController::kInformation, title);
                }
                // The id of the element that held the link until now. It is looked up in the
                // current model; if it is empty, unknown or raises an error, there is no element
                // to untie.
                const QString linked = ElementIDFromReq(requirement).trimmed();
                const mc::Ptr<mc::IMorvaneModel> model = application ? application->CurrentModel() : nullptr;
                mc::Ptr<mc::IMorvaneItem> other;
                if (!linked.isEmpty() && model) {
                    try {
                        other = model->FindItemWithID(linked);
                    } catch (const com::Error&) {
                        other = {};
                    }
                }
                // The former element is untied before the new link is written, so that the untying
                // cannot remove the new one.
                if (other && m_context.g_oAddinMenuController)
                    m_context.g_oAddinMenuController->DisassociateReq(other, true);
                // Causes the properties and the requirement's back link to be written further down
                // although nothing is created.
                relinked = true;
                create = false;
            }
        }
        m_currentProject.call("Refresh", true);
        if (create) {
            // Asked just before creation, so linking to an existing requirement does not need the
            // right to create.
            if (!mayCreate(document.object("Project"), type)) {
                ShowMessage(m_context.text(kNoCreateRightText) + kLineBreak + m_context.text(kNoRightText),
                            modAddinController::kExclamation, m_context.text(kCreateRightTitle));
                return false;
            }
            // The name is cut to kRequirementNameLength characters; the documentation is passed
            // whole.
            createVeltraRequirementForNewDoc(oMorvaneUseCase->Name().left(kRequirementNameLength),
                                             oMorvaneUseCase->Documentation(), type.get("Name").toString(),
                                             m_currentProject, requirement);
            if (!requirement) {
                ShowMessage(m_context.text(kNoRequirementText), modAddinController::kExclamation, title);
                return false;
            }
            insert = true;
            // The GUID is taken from the new object first, because the next line replaces that
            // object with one looked up in the project, which may come back empty.
            const QString guid = requirement.get("GUID").toString();
            requirement = lookAgain(m_currentProject, guid);
        } else if (requirement) {
            // Needed for existing requirements alone; a new one was just made from the same name
            // and documentation.
            matchUseCase(requirement, oMorvaneUseCase);
        }
        if (!requirement)
            return false;

        // Taken before CreateReqBackLink, which empties and refetches the requirement passed to
        // it; recordLink then has a GUID even if the refetch fails.
        const QString requirementGuid = requirement.get("GUID").toString();
        const QString useCaseId = oMorvaneUseCase->GetUniqueID();
        if (create || relinked)
            writeRequirementProps(oMorvaneUseCase, requirement, true);
        // With insert false, InsertReq is not called and inserted stays false, so the later test
        // has to look at both flags.
        const bool inserted = insert && InsertReq(document, requirement, create);
        if (create || relinked) {
            CreateReqBackLink(sProjectsFullPath, requirement, useCaseId, kUseCaseKind, com::LateBound());
            recordLink(sProjectsFullPath, oMorvaneUseCase, requirementGuid, ElementRequirement, true);
        }
        // Saved after the insertion and before the back link, whatever the insertion returned.
        SaveDocument(document);
        // requirement is tested again because writing its back link may have left it empty. The
        // document is positioned for requirements that were not inserted just now.
        if (!insert && requirement)
            PositionDocumentAtReq(document, requirement);
        // A failed insertion ends here, before the document's back link and its action are
        // written.
        if (insert && !inserted)
            return false;
        if (!CreateDocBackLink(document, useCaseId))
            return false;
        // Recorded only once the document's back link exists, so a failed link leaves no document
        // action behind.
        recordLink(sProjectsFullPath, oMorvaneUseCase, documentGuid, ElementDocument, true);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Ties the use case to the document that holds oReq, without showing messages. The first argument
// is not used: the project path comes from the document's own project.
bool VeltraMediator::AssociateDocSilent(const QString&, const mc::Ptr<mc::IMorvaneItem>& oMorvaneUseCase,
                                        const com::LateBound& oReq) {
    try {
        if (!oMorvaneUseCase || !oReq || !m_context.g_oMorvaneMediator)
            return false;
        const com::LateBound document = oReq.object("Document");
        if (!document)
            return false;
        MorvaneMediator& model = *m_context.g_oMorvaneMediator;
        const com::LateBound docType = document.object("DocType");
        model.setElementPropValue(oMorvaneUseCase, number(mc::VELTRADOCUMENTGUID), document.get("GUID").toString());
        model.setElementPropValue(oMorvaneUseCase, number(mc::VELTRADOCUMENTNAME), document.get("Filename").toString());
        model.setElementPropValue(oMorvaneUseCase, number(mc::VELTRADOCTYPE), docType.get("GUID").toString());
        model.setElementPropValue(oMorvaneUseCase, number(mc::DOCUMENT_), document.get("Name").toString());
        // A result other than 0 means the property was not set; the external document and the back
        // link are then not attempted.
        if (model.setElementPropValue(oMorvaneUseCase, number(mc::DOCUMENTYPE), docType.get("Name").toString()) != 0)
            return false;
        model.AddExternalDocument(uncOf(document.get("FullPath").toString()), oMorvaneUseCase);
        // Without a model file there is no back link to write; the association stands.
        CreateDocBackLink(document, oMorvaneUseCase->GetUniqueID());
        recordLink(document.object("Project").get("VLSFilepath").toString(), oMorvaneUseCase,
                   document.get("GUID").toString(), ElementDocument, true);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Clears the use case's side first and treats that as the result. A document that cannot be found
// still gives true, but then no back link is removed and no action recorded.
bool VeltraMediator::disassociateDoc(QString sProjPath, const QString& sProjGUID, const QString& sDocID,
                                     const mc::Ptr<mc::IMorvaneItem>& oUseCase, const com::LateBound& oProject) {
    try {
        if (!oUseCase || !m_context.g_oMorvaneMediator)
            return false;
        MorvaneMediator& model = *m_context.g_oMorvaneMediator;
        model.setElementPropValue(oUseCase, number(mc::VELTRADOCUMENTNAME), QString());
        model.setElementPropValue(oUseCase, number(mc::VELTRADOCUMENTGUID), QString());
        if (model.setElementPropValue(oUseCase, number(mc::DOCUMENT_), QString()) != 0)
            return false;
        com::LateBound document;
        // The returned 0 stands for found, so the comparison must not be shortened to a plain
        // truth test.
        if (getVeltraDocument(sProjPath, sProjGUID, sDocID, document, oProject) == 0 && document) {
            RemoveDocBackLink(oUseCase->GetUniqueID(), document);
            recordLink(sProjPath, oUseCase, sDocID, ElementDocument, false);
        }
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Returns 0 for found and 1 for everything else, including errors. oDoc is emptied when there is
// no project but left untouched for an empty sDocID, so callers should start with an empty object
// and test both.
int16_t VeltraMediator::getVeltraDocument(QString sProjPath, const QString& sProjGUID, const QString& sDocID,
                                          com::LateBound& oDoc, const com::LateBound& oProject) {
    constexpr int16_t kFound = 0, kNotFound = 1;
    try {
        com::LateBound project = oProject;
        if (!project)
            getVeltraProjectFromPath(sProjPath, sProjGUID, project);
        if (!project) {
            oDoc = {};
            return kNotFound;
        }
        if (sDocID.isEmpty())
            return kNotFound;
        oDoc = project.object("Document", sDocID, kDocumentByGuid);
        return oDoc ? kFound : kNotFound;
    } catch (const com::Error&) {
        return kNotFound;
    }
}

// Collects the document's items that belong to sModelPath and still name an element of that model,
// then returns the chosen one. Empty means none matched, the user cancelled, or an error occurred.
com::LateBound VeltraMediator::SelectDocItemForModel(const com::LateBound& oDoc, const QString& sModelPath) {
    try {
        MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
        const com::LateBound items = oDoc.object("CalderItems");
        const int32_t count = items.get("Count").toLong();
        modelling::SelectUCDiagForm form(m_context.utilities);
        ui::TreeView& tree = form.UCDiagTV();
        // The collection counts from 1, so the loop includes count itself.
        for (int32_t i = 1; i <= count; ++i) {
            // The inner handler keeps one unreadable entry from ending the search; the outer one
            // covers the rest of the method.
            try {
                const com::LateBound item = items.object("Item", i, kByPosition);
                // Paths are compared without regard to case, so "C:\M\a.mdx" and "c:\m\A.MDX" are
                // the same model.
                if (item.get("CtlUnitFile").toString().toUpper() != sModelPath.toUpper())
                    continue;
                const QString key = item.get("ItemKey").toString();
                const mc::Ptr<mc::IMorvaneModel> model = mediator.getMorvaneModelByPath(sModelPath);
                const mc::Ptr<mc::IMorvaneItem> element = model ? mediator.getMorvaneElementByID(key, model) : nullptr;
                // The node shows the element's name but carries the item's key as its tag, which
                // is what later finds the item again. Items whose element is gone from the model
                // are not offered.
                if (element)
                    tree.addNode(QString(), ui::TreeView::Relationship::Last, QString(), element->Name()).setTag(key);
            } catch (const com::Error&) {
                // This entry is passed over.
            }
        }
        if (tree.nodeCount() == 0)
            return {};
        // A single candidate is returned at once without showing the form; the user is asked from
        // two upwards.
        if (tree.nodeCount() < 2)
            return items.object("Item", tree.nodeAt(1).tag(), kItemByKey);
        form.setCaption(m_context.text(kChooseCaption));
        form.ReqNameText().setText(oDoc.get("Name").toString());
        form.lblType().setCaption(m_context.text(kDocumentLabel));
        form.lblList().setCaption(m_context.text(kItemListLabel));
        modAddinController::SetWindowOnTop(form.hwnd());
        form.showModal();
        // Both are required: pressing OK with nothing selected counts as cancelling.
        if (!form.OKBtnPressed || form.selectedKey().isEmpty())
            return {};
        return items.object("Item", form.selectedKey(), kItemByKey);
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace morvaneaddin
