// VeltraMediator: a new requirement document for a use case, with its requirement and the links.
#include "veltramediator.h"

#include "action.h"
#include "addincontext.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator_p.h"

#include "callback.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

constexpr int32_t kTypeByName = 2;
constexpr int32_t kPackageElementKind = 5;
constexpr int32_t kPackageElementWeight = 8;

constexpr qint32 kNewDocumentTitle = 420;
constexpr qint32 kDocumentTitle = 425;
constexpr qint32 kLineBreakInNameText = 426;
constexpr qint32 kDocumentExistsText = 625;
constexpr qint32 kAssociateExistingText = 630;
constexpr qint32 kNewDocumentLostText = 640;
constexpr qint32 kNoDocTypeText = 645;
constexpr qint32 kDocumentBasedText = 1158;

// A COM error counts as "no such document" and gives an empty object, which tests false.
// CreateDocument relies on this twice: for the check for an existing name, and inside untilFound,
// where a document not yet visible must not throw.
com::LateBound documentByName(const com::LateBound& project, const QString& name) {
    try {
        return project.object("Document", name, kByName);
    } catch (const com::Error&) {
        return {};
    }
}

// The project's requirement of the GUID, read once; Nothing when it has none.
com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid) {
    try {
        return project.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0);
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace

// Settles the requirement and the user's rights first, then has the desktop application make the
// document, and last inserts the requirement and records links and properties. False does not mean
// that nothing was made: later steps can fail once the document exists, and nothing is rolled
// back. sDocName, sPath and sReqId are rewritten on the way, so the caller gets the cleaned name,
// the final path and the requirement's GUID.
bool VeltraMediator::CreateDocument(QString& sDocName, QString& sPath, const QString& sDescription,
                                    QString sProjectsFullPath, const QString& sProjectGUID,
                                    const mc::Ptr<mc::IMorvaneItem>& oMorvaneUseCase, const com::LateBound& oDocType,
                                    QString& sReqId) {
    const QString title = m_context.text(kNewDocumentTitle);
    try {
        if (!oMorvaneUseCase || !m_context.g_oMorvaneMediator)
            return false;
        MorvaneMediator& model = *m_context.g_oMorvaneMediator;
        // The flags carry the choice made below to the steps after creation. A requirement to be
        // created ends with insert and replace true. One found by name outside a document sets
        // replace and newAssociation. One found by name inside a document sets newAssociation and
        // clears insert. One given by id sets replace alone. Either replace or newAssociation
        // causes the properties and links to be written.
        bool insert = true, replace = false, newAssociation = false, createRequirement = false;
        // The line break is tested on the name as entered, before MakeValidFileName changes it and
        // before the project is opened.
        if (sDocName.contains(kLineBreak)) {
            ShowMessage(m_context.text(kLineBreakInNameText, sDocName), modAddinController::kExclamation,
                        m_context.text(kDocumentTitle));
            return false;
        }
        if (OpenVeltraProjectThruGUI(sProjectsFullPath, sProjectGUID) != kDone)
            return false;
        // The cleaned name serves the duplicate check, the creation request and the later look-up.
        // All three must use the same text, or the new document would not be found again.
        sDocName = modAddinController::MakeValidFileName(sDocName);
        if (!oDocType) {
            ShowMessage(m_context.text(kNoDocTypeText), modAddinController::kExclamation, title);
            return false;
        }
        const QString docTypeGuid = oDocType.get("GUID").toString();
        const QString typeName = useCaseReqType(oMorvaneUseCase, m_currentProject, oDocType).get("Name").toString();

        com::LateBound project;
        GetProject(sProjectsFullPath, sProjectGUID, project, false, true, false);
        if (!project)
            return false;
        // The refresh and the drop come before the duplicate check, so that it does not rest on
        // objects read earlier.
        project.call("Refresh", true);
        project.call("DropObjects", kDropAll);
        // When the name is taken, no document is created. With the user's consent the existing one
        // is associated, and its file name, GUID and name go to the use case only after
        // AssociateDocument has succeeded.
        if (const com::LateBound existing = documentByName(project, sDocName)) {
            if (ShowMessage(m_context.text(kDocumentExistsText, sDocName) + m_context.text(kAssociateExistingText),
                            modAddinController::kYesNoQuestion, title) != modAddinController::kAnswerYes)
                return false;
            if (!AssociateDocument(sDocName, sProjectsFullPath, sProjectGUID, oMorvaneUseCase, sReqId))
                return false;
            model.setElementPropValue(oMorvaneUseCase, number(mc::VELTRADOCUMENTNAME), existing.get("Filename").toString());
            model.setElementPropValue(oMorvaneUseCase, number(mc::VELTRADOCUMENTGUID), existing.get("GUID").toString());
            model.setElementPropValue(oMorvaneUseCase, number(mc::DOCUMENT_), existing.get("Name").toString());
            return true;
        }

        com::LateBound requirement;
        // Without an id, the requirement is searched by the use case's name and type. A match is
        // adopted and its GUID returned in sReqId; no match means one is created later.
        if (sReqId.isEmpty()) {
            const com::LateBound type = project.object("ReqType", typeName, kTypeByName);
            getVeltraRequirementByName(oMorvaneUseCase->Name(), project, requirement, type);
            if (!requirement) {
                createRequirement = true;
            } else {
                sReqId = requirement.get("GUID").toString();
                // The question appears only if the requirement already names a model, since the
                // second condition is not evaluated otherwise. Any answer but yes ends the method
                // before a document is made.
                if (!ModelNameFromReq(requirement).isEmpty() &&
                    ShowMessage(m_context.text(kLinkedElsewhereText, requirement.get("Tag", kTagForMessages).toString()) +
                                    kLineBreak + m_context.text(kLinkAnywayQuestion),
                                modAddinController::kYesNoQuestion, title) != modAddinController::kAnswerYes)
                    return false;
                // A requirement that already lives in a document stays there: it is linked to the
                // use case but not inserted into the new document.
                if (requirement.get("IsDocBased").toBool()) {
                    ShowMessage(m_context.text(kInDocumentText, requirement.object("Document").get("Name").toString()) +
                                    kLineBreak + m_context.text(kStaysText),
                                modAddinController::kInformation, title);
                    insert = false;
                } else {
                    replace = true;
                }
                newAssociation = true;
            }
        } else {
            // An id the project does not know leads to a new requirement. Unlike the search by
            // name, a document-based requirement is refused here, not linked.
            requirement = project.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
            if (!requirement) {
                createRequirement = true;
            } else if (requirement.get("IsDocBased").toBool()) {
                ShowMessage(m_context.text(kDocumentBasedText), modAddinController::kExclamation, title);
                return false;
            } else {
                replace = true;
            }
        }
        // The right to create is tested before the document is requested, so a user without it
        // does not end up with a new document lacking its requirement.
        if (createRequirement) {
            bool allowed = false;
            try {
                allowed = mayCreate(project, project.object("ReqType", typeName, kTypeByName));
            } catch (const com::Error&) {
                // A requirement type that cannot be read counts as a missing right.
                allowed = false;
            }
            if (!allowed) {
                ShowMessage(m_context.text(kNoCreateRightText) + kLineBreak + m_context.text(kNoRightText),
                            modAddinController::kExclamation, m_context.text(kDocumentTitle));
                return false;
            }
        }

        model.getCalderEnvVarExpanded(sPath);
        // Uniqueness is settled last, on the expanded and cleaned path, because the earlier steps
        // can still change the name.
        sPath = modAddinController::MakeUniqueFileName(modAddinController::MakeValidFileName(sPath));
        const com::Ptr<vlcallback::Callback> callback = newCallback();
        const bool started = m_desktop
                                 .call("CreateDocument", sDocName, sPath, docTypeGuid, sDescription,
                                       com::Ptr<com::Dispatchable>(callback))
                                 .toBool();
        // If the request did not start, this value stays and the check below ends the method
        // without a wait.
        WaitEnd end = WaitEnd::Stopped;
        if (started) {
            end = waitFor(*callback, false);
        } else {
            modAddinController::ShowMorvaneWindowProc(m_context, 0);
            ShowMessage(callback->getError(), modAddinController::kExclamation, title);
        }
        if (end != WaitEnd::Done || !callback->hasSuccess()) {
            modAddinController::ShowVeltraWindowProc(0);
            return false;
        }

        // The requirement is made only after the document was created, so a failed document
        // request leaves no stray requirement. Its name is cut to kRequirementNameLength, while
        // sDocName is not affected.
        if (createRequirement) {
            try {
                createVeltraRequirementForNewDoc(oMorvaneUseCase->Name().left(kRequirementNameLength),
                                                 oMorvaneUseCase->Documentation(), typeName, m_currentProject, requirement);
            } catch (const com::Error&) {
                requirement = {};
            }
            // A failed creation is reported here, and the empty requirement then ends the method
            // at the next check.
            if (!requirement) {
                ShowMessage(m_context.text(kNoRequirementText), modAddinController::kExclamation, title);
                insert = replace = false;
            } else {
                sReqId = requirement.get("GUID").toString();
                insert = replace = true;
            }
        } else if (requirement) {
            matchUseCase(requirement, oMorvaneUseCase);
        }
        if (!requirement) {
            // The document has no requirement to be looked up with.
            ShowMessage(m_context.text(kNewDocumentLostText), modAddinController::kExclamation, title);
            return false;
        }

        // Read again from the project the document is looked up in, which its package takes from.
        sReqId = requirement.get("GUID").toString();
        if (!project)
            GetProject(sProjectsFullPath, sProjectGUID, project, false, true, false);
        requirement = project ? requirementByGuid(project, sReqId) : com::LateBound();
        if (!requirement)
            return false;
        // The desktop application made the document; the object model may show it a little later.
        const com::LateBound document = project ? untilFound([&] {
            // Every look refreshes the project first; without that, the repeated look-up could
            // read the same state until its 30 s limit runs out.
            project.call("Refresh", true);
            return documentByName(project, sDocName);
        })
                                                : com::LateBound();
        const QString useCaseId = oMorvaneUseCase->GetUniqueID();
        // Links both sides: the back link goes to the requirement, the record to the use case. It
        // is called from two places below, but runs at most once, as the first of them returns.
        const auto linkRequirement = [&] {
            const QString guid = requirement.get("GUID").toString();
            com::LateBound linked = requirement;
            CreateReqBackLink(sProjectsFullPath, linked, useCaseId, kUseCaseKind, com::LateBound());
            recordLink(sProjectsFullPath, oMorvaneUseCase, guid, ElementRequirement, true);
        };
        if (replace || newAssociation)
            writeRequirementProps(oMorvaneUseCase, requirement, false);
        // If the document does not show up in time, the requirement is still linked, but no
        // document link or document property is written.
        if (!document) {
            if (replace || newAssociation)
                linkRequirement();
            ShowMessage(m_context.text(kNewDocumentLostText), modAddinController::kExclamation, title);
            return false;
        }
        // With insert false there is nothing to put in, and that counts as success. The
        // requirement is linked below even if the insert failed.
        const bool inserted = !insert || InsertReq(document, requirement, replace);
        if (replace || newAssociation)
            linkRequirement();
        // Only a newly created requirement is added to the document's package; one that existed
        // before is not moved by this step.
        if (createRequirement) {
            document.object("Package").call("AddElement", requirement.variant(), kPackageElementKind, kPackageElementWeight);
            requirement.call("Save");
        }
        // The save comes before the insert result is tested, so the document is saved after a
        // failed insert too.
        SaveDocument(document);
        if (!inserted)
            return false;
        // From here on the insert has succeeded or was not needed. Only then does the use case get
        // its document link and the five document properties, document type included.
        CreateDocBackLink(document, useCaseId);
        recordLink(sProjectsFullPath, oMorvaneUseCase, document.get("GUID").toString(), ElementDocument, true);
        const com::LateBound docType = document.object("DocType");
        model.setElementPropValue(oMorvaneUseCase, number(mc::VELTRADOCUMENTNAME), document.get("Filename").toString());
        model.setElementPropValue(oMorvaneUseCase, number(mc::VELTRADOCUMENTGUID), document.get("GUID").toString());
        model.setElementPropValue(oMorvaneUseCase, number(mc::VELTRADOCTYPE), docType.get("GUID").toString());
        model.setElementPropValue(oMorvaneUseCase, number(mc::DOCUMENT_), document.get("Name").toString());
        model.setElementPropValue(oMorvaneUseCase, number(mc::DOCUMENTYPE), docType.get("Name").toString());
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace morvaneaddin
