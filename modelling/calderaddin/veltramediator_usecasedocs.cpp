// VeltraMediator: a use case's own requirement document, new or existing, with its requirement
// and the links on both sides.
#include "veltramediator.h"

#include "action.h"
#include "addincontext.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "veltramediator_p.h"

#include "modelling/shared/documentfile.h"

#include "com/error.h"

namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

// These selectors tell a lookup how to read the value passed with them, so each must match its
// value: a key with kByKey, a GUID with kTypeByGuid or kRequirementByGuid. The two name selectors
// are not interchangeable: documents are looked up with kByName (3), requirement types with
// kTypeByName (2).
constexpr int32_t kByKey = 1;
constexpr int32_t kByName = 3;
constexpr int32_t kTypeByGuid = 5;
constexpr int32_t kTypeByName = 2;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kDropAll = 12;

// Numbers of the user-visible texts and titles. Those whose text takes a name or a title go
// through texts().text with a list of values, the plain ones through m_context.text.
constexpr qint32 kNewDocumentTitle = 420;
constexpr qint32 kDocumentTitle = 425;
constexpr qint32 kLineBreakInNameText = 426;
constexpr qint32 kNoFileNameText = 1201;
constexpr qint32 kAssociateTitle = 330;
constexpr qint32 kAssociateRightTitle = 340;
constexpr qint32 kVersionReason = 480;
constexpr qint32 kNotInsertedText = 610;
constexpr qint32 kNoRequirementText = 620;
constexpr qint32 kDocumentExistsText = 625;
constexpr qint32 kAssociateExistingText = 630;
constexpr qint32 kNewDocumentLostText = 640;
constexpr qint32 kNoDocTypeText = 645;
constexpr qint32 kMoveRequirementQuestion = 673;
constexpr qint32 kLinkedElsewhereText = 676;
constexpr qint32 kLinkAnywayQuestion = 677;
constexpr qint32 kInDocumentText = 678;
constexpr qint32 kMovedToText = 679;
constexpr qint32 kStaysText = 681;
constexpr qint32 kNoCreateRightText = 832;
constexpr qint32 kNoRightText = 835;

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

// Prefers the requirement type stored on the use case by GUID and falls back to the default of the
// document type. An error while reading the property or finding the type counts as no stored type,
// so a use case without a usable entry still gets the default.
com::LateBound VeltraMediator::defaultReqType(const CalderObject& useCase, const com::LateBound& project,
                                              const com::LateBound& docType) {
    QString guid;
    com::LateBound type;
    try {
        m_context.calderMediator->getUseCasePropValue(useCase, QLatin1String(toolproperty::kReqType), guid);
        type = project.object("ReqTypes").object("Item", guid, kTypeByGuid);
    } catch (const com::Error&) {
        type = {};
    }
    // A type object without a name is treated like none at all. This second lookup stands outside
    // the try block, so its com::Error goes to the caller, and both callers here turn it into
    // false.
    if (!type || type.get("Name").toString().isEmpty())
        type = project.object("ReqTypes").object("Item", docType.get("DefReqTypeKey"), kByKey);
    return type;
}

// Brings the requirement's text in line with the use case name. The refresh comes first so that
// the comparison sees the current text. Case is ignored: "login user" against "Login User" saves
// nothing and makes no new version, while "Log in" is overwritten. The version reason has to be
// set before Save to go with that change.
void VeltraMediator::matchText(const com::LateBound& requirement, const QString& useCaseName) {
    requirement.call("Refresh", kRefreshAll);
    if (requirement.get("Text").toString().toLower() != useCaseName.toLower()) {
        requirement.let("Text", useCaseName);
        requirement.let("VersionReason", m_context.text(kVersionReason));
        requirement.call("Save");
    }
}

// Asks the server whether the logged-in user may create requirements of this type; permissions are
// looked up by the type's key. The calls can throw: CreateDocument catches that as a refusal with
// a message, AssociateDocument lets it reach its outer catch.
bool VeltraMediator::mayCreate(const com::LateBound& project, const com::LateBound& type) {
    RefreshLoggedInUser(project);
    const com::LateBound server = project.object("Application").object("ServerInformation");
    return server.call("OKToCreate", project.call("PermissionsForReqType", type.get("Key"))).toBool();
}

// Ties use case and requirement together from both ends: the GUID goes into the use case's
// property, an action is recorded for the project, and the requirement gets a back link with the
// use case's id. foundByName decides whether the action reads associated or created. withType also
// stores the requirement's type, which defaultReqType reads on a later call.
void VeltraMediator::writeRequirementLink(const QString& projectPath, const CalderObject& useCase,
                                          com::LateBound requirement, bool foundByName, bool withType) {
    CalderMediator& model = *m_context.calderMediator;
    const QString guid = requirement.get("GUID").toString();
    const QString id = useCase.get(dispid::kElementGetUniqueID).toString();
    model.setUseCasePropValue(useCase, QLatin1String(toolproperty::kRequirementId), guid);
    if (withType)
        model.setUseCasePropValue(useCase, QLatin1String(toolproperty::kReqType), requirement.object("ReqType").get("GUID").toString());
    m_context.projectManager->AddAction(projectPath, guid, kActionTypeRequirement, foundByName ? kActionAssociated : kActionCreated, id);
    // A local copy is handed on, so the caller's path stays as it is whatever the call does with
    // its argument.
    QString path = projectPath;
    CreateReqBackLink(path, requirement, id, com::LateBound());
}

// A requirement with no model name linked to it passes without a question. Otherwise the user is
// asked, and an answer other than yes counts as no. The callers have to stop on false before they
// write a link.
bool VeltraMediator::mayLinkAgain(const com::LateBound& requirement, const QString& title) {
    return ModelNameFromReq(requirement).isEmpty() ||
           ShowMessage(m_context.texts().text(kLinkedElsewhereText, {requirement.get("Text").toString()}) + kLineBreak +
                           m_context.text(kLinkAnywayQuestion),
                       modAddinController::kYesNoQuestion, title) == modAddinController::kAnswerYes;
}

// Takes the use case's side away first, by emptying the property and recording the removal, then
// the requirement's back link. The result speaks for the back link alone; the first two steps are
// done by then even when it is false.
bool VeltraMediator::unlinkRequirement(const QString& projectPath, const CalderObject& useCase,
                                       const com::LateBound& requirement) {
    m_context.calderMediator->setUseCasePropValue(useCase, QLatin1String(toolproperty::kRequirementId), QString());
    m_context.projectManager->AddAction(projectPath, requirement.get("GUID").toString(), kActionTypeRequirement,
                                        kActionRemoved, useCase.get(dispid::kElementGetUniqueID).toString());
    return RemoveReqBackLink(requirement);
}

// Runs in four stages: check the name and the project, settle which requirement to use, have the
// desktop create the document, then insert the requirement and write the links. sDocName, sPath
// and sReqId are also outputs: the name comes back cleaned, the path is the file asked for, and
// the id is that of the requirement used. They may already have changed when the result is false.
bool VeltraMediator::CreateDocument(QString& sDocName, QString& sPath, const QString& sDescription,
                                    const QString& sProjectsFullPath, const CalderObject& oCalderUseCase,
                                    const com::LateBound& oDocType, QString& sReqId) {
    const QString title = m_context.text(kNewDocumentTitle);
    try {
        // Tested on the raw name, before fileNameComponent can alter it, so that the user gets the
        // specific message about line breaks.
        if (sDocName.contains(QStringLiteral("\r\n"))) {
            ShowMessage(m_context.texts().text(kLineBreakInNameText, {sDocName}), modAddinController::kExclamation,
                        m_context.text(kDocumentTitle));
            return false;
        }
        // m_oCurrentProject is used below for types and requirements, so nothing may touch it
        // until the project is reported available here.
        if (OpenVeltraProjectThruGUI(sProjectsFullPath) != kAvailable)
            return false;
        // The name becomes one file-name component in the project's folder; nothing may lead out of it.
        const QString component = modelling::fileNameComponent(sDocName);
        if (component.isEmpty()) {
            ShowMessage(m_context.texts().text(kNoFileNameText, {sDocName}), modAddinController::kExclamation,
                        m_context.text(kDocumentTitle));
            return false;
        }
        // From here on the lookup, the request to the desktop and the file path share the cleaned
        // name. Using the raw one in any of them could make the later search by name miss the new
        // document.
        sDocName = component;
        if (!oDocType) {
            ShowMessage(m_context.text(kNoDocTypeText), modAddinController::kExclamation, title);
            return false;
        }
        const QString docTypeGuid = oDocType.get("GUID").toString();
        const com::LateBound type = defaultReqType(oCalderUseCase, m_oCurrentProject, oDocType);
        const QString typeName = type.get("Name").toString();
        const QString useCaseName = oCalderUseCase.get(dispid::kElementName).toString();
        const QString useCaseId = oCalderUseCase.get(dispid::kElementGetUniqueID).toString();

        com::LateBound comProject;
        // A second view of the same project, opened through COM beside the desktop's
        // m_oCurrentProject. Each has its own objects, which is why both are refreshed and why
        // requirements are fetched again by GUID when the work moves from one to the other.
        OpenVeltraProjectThruCOM(sProjectsFullPath, comProject);
        comProject.call("Refresh", true);
        bool exists = false;
        // A lookup that throws means the same as one that finds nothing: exists stays false and
        // the method goes on to create the document.
        try {
            comProject.call("DropObjects", kDropAll);
            exists = bool(comProject.object("Document", sDocName, kByName));
        } catch (const com::Error&) {
        }
        if (exists) {
            if (ShowMessage(m_context.texts().text(kDocumentExistsText, {sDocName}) + m_context.text(kAssociateExistingText),
                            modAddinController::kYesNoQuestion, title) != modAddinController::kAnswerYes)
                return false;
            // The existing document takes the whole AssociateDocument path, with its own questions
            // about the requirement. That method does not write the use case's document name and
            // GUID, so they are added here after it has succeeded.
            if (!AssociateDocument(sDocName, sProjectsFullPath, oCalderUseCase, sReqId))
                return false;
            const com::LateBound document = comProject.object("Document", sDocName, kByName);
            m_context.calderMediator->setUseCasePropValue(oCalderUseCase, QLatin1String(toolproperty::kDocumentName),
                                                          document.get("Filename").toString());
            m_context.calderMediator->setUseCasePropValue(oCalderUseCase, QLatin1String(toolproperty::kDocumentGuid),
                                                          document.get("GUID").toString());
            return true;
        }

        // insert says whether the requirement is put into the document, replace is passed on to
        // InsertReq and also causes the link to be written, and foundByName makes that link an
        // associated one. Example: a requirement found by name that already sits in another
        // document ends with insert false, replace false, foundByName true, so it is linked but
        // not inserted.
        bool insert = true, replace = false, foundByName = false, newRequirement = false;
        com::LateBound requirement;
        // Without an id the requirement is searched by the use case's name and the default type;
        // with one it is fetched by GUID. A miss in either case leads to a new requirement.
        if (sReqId.isEmpty()) {
            getVeltraRequirementByName(useCaseName, m_oCurrentProject, requirement, type);
            if (!requirement) {
                newRequirement = true;
            } else {
                sReqId = requirement.get("GUID").toString();
                if (!mayLinkAgain(requirement, title))
                    return false;
                // A requirement that is part of a document stays there: the user is told which
                // document it is, and the new document is created without it.
                if (requirement.get("IsDocBased").toBool()) {
                    ShowMessage(m_context.texts().text(kInDocumentText, {requirement.object("Document").get("Name").toString()}) +
                                    kLineBreak + m_context.text(kStaysText),
                                modAddinController::kInformation, title);
                    insert = false;
                } else {
                    insert = replace = true;
                }
                foundByName = true;
            }
        } else {
            requirement = comProject.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
            if (!requirement) {
                newRequirement = true;
            } else if (requirement.get("IsDocBased").toBool()) {
                // Yes does not carry the old requirement over. It is unlinked from the use case,
                // and a new one is created for the new document. Any other answer ends the method
                // before a document is created.
                if (ShowMessage(m_context.text(kMoveRequirementQuestion), modAddinController::kYesNoQuestion, title) !=
                    modAddinController::kAnswerYes) {
                    ShowMessage(m_context.text(kNotInsertedText), modAddinController::kExclamation, title);
                    return false;
                }
                if (!unlinkRequirement(sProjectsFullPath, oCalderUseCase, requirement))
                    return false;
                requirement = {};
                newRequirement = true;
            } else {
                insert = replace = true;
            }
        }
        // The right to create is checked before the desktop is asked for the document, so a
        // refusal here leaves no document without its requirement.
        if (newRequirement) {
            bool allowed = false;
            // A failure to read the type or the permissions leaves allowed false and so ends in
            // the same message as a refusal.
            try {
                allowed = mayCreate(comProject, comProject.object("ReqType", typeName, kTypeByName));
            } catch (const com::Error&) {
            }
            if (!allowed) {
                ShowMessage(m_context.text(kNoCreateRightText) + kLineBreak + m_context.text(kNoRightText),
                            modAddinController::kExclamation, m_context.text(kDocumentTitle));
                return false;
            }
        }

        // The project path may contain environment variables, so it is expanded before its
        // directory is taken as the folder for the new file.
        const QString folder = modAddinController::GetDirectoryPart(m_context.calderMediator->getCalderEnvVarExpanded(sProjectsFullPath));
        const QString extension = oDocType.get("Extension").toString();
        sPath = modelling::documentFilePath(folder, sDocName, extension);
        if (sPath.isEmpty())
            return false;
        // The file name may now differ from sDocName, so the document is found again by its name,
        // and the file name stored on the use case is read from the document.
        sPath = modAddinController::MakeUniqueFileName(sPath);

        DesktopRequest create = request();
        std::vector<com::Variant> arguments{com::Variant(sDocName), com::Variant(sPath), com::Variant(docTypeGuid),
                                            com::Variant(sDescription)};
        // Only a refused request is explained to the user here. Whatever way the request ended,
        // the hasSuccess test below decides whether the method goes on.
        if (create.send(m_oGUIApp, "CreateDocument", arguments) == RequestEnd::Refused) {
            raiseCalderWindow();
            showRequestError(create, kNewDocumentTitle);
        }
        if (!create.hasSuccess()) {
            raiseVeltraWindow();
            return false;
        }
        // The requirement is created only after the desktop has reported success, so a failed
        // document request leaves no stray requirement in the project.
        if (newRequirement) {
            try {
                createVeltraRequirementForNewDoc(useCaseName, typeName, m_oCurrentProject, requirement);
            } catch (const com::Error&) {
                requirement = {};
            }
            // An exception and an empty result are handled alike, because the catch above empties
            // requirement.
            if (!requirement) {
                ShowMessage(m_context.text(kNoRequirementText), modAddinController::kExclamation, title);
                insert = replace = false;
            } else {
                sReqId = requirement.get("GUID").toString();
                insert = replace = true;
            }
        } else if (requirement) {
            matchText(requirement, useCaseName);
        }
        if (!requirement)
            return false;

        // The requirement may come from comProject or from m_oCurrentProject, depending on the
        // branch above. Fetching it by GUID gives the steps below one from the desktop's project
        // in every case.
        sReqId = requirement.get("GUID").toString();
        requirement = m_oCurrentProject.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
        OpenVeltraProjectThruCOM(sProjectsFullPath, comProject);
        comProject.call("Refresh", true);
        // The desktop created the document, so the COM view has to be refreshed before it can find
        // it. lookAgain is given the lookup and the refresh to run between attempts, in case the
        // document is not there at once.
        com::LateBound document = lookAgain([&] { return comProject.object("Document", sDocName, kByName); },
                                            [&] { comProject.call("Refresh", true); }, LookAgain::OnError);
        if (!document) {
            ShowMessage(m_context.text(kNewDocumentLostText), modAddinController::kExclamation, title);
            return false;
        }
        if (insert && !InsertReq(document, requirement, replace))
            return false;
        // The outcome of the save is kept for the return value and does not hold back the links:
        // the document exists either way, and the use case must be able to find it.
        const bool saved = SaveDocument(document);
        m_context.projectManager->AddAction(sProjectsFullPath, document.get("GUID").toString(), kActionTypeDocument,
                                            kActionCreated, useCaseId);
        // withType is false here, so the use case's stored requirement type is left as it was;
        // AssociateDocument passes true.
        if (replace || foundByName)
            writeRequirementLink(sProjectsFullPath, oCalderUseCase, requirement, foundByName, false);
        CreateDocBackLink(document, useCaseId);
        CalderMediator& model = *m_context.calderMediator;
        model.setUseCasePropValue(oCalderUseCase, QLatin1String(toolproperty::kDocumentName), document.get("Filename").toString());
        model.setUseCasePropValue(oCalderUseCase, QLatin1String(toolproperty::kDocumentGuid), document.get("GUID").toString());
        // Stores the type the document really has, read back from the document and not taken from
        // oDocType.
        model.setUseCasePropValue(oCalderUseCase, QLatin1String(toolproperty::kDocType),
                                  document.object("DocType").get("GUID").toString());
        return saved;
    } catch (const com::Error&) {
        // An error at any step ends here without a message. Steps already finished, such as a
        // created document or a written property, are not taken back.
        return false;
    }
}

// Links an existing document, found by name, to the use case and puts the requirement into it if
// it is not part of a document yet. sReqId is read only: an empty or unknown id falls back to a
// search by the use case's name, and if that fails too a new requirement is created.
bool VeltraMediator::AssociateDocument(const QString& sDocName, const QString& sProjectsFullPath,
                                       const CalderObject& oCalderUseCase, const QString& sReqId) {
    const QString title = m_context.text(kAssociateTitle);
    try {
        // replace starts true and means that a new requirement must be created; each branch that
        // keeps an existing one clears it. insert is cleared when the requirement is already in a
        // document.
        bool replace = true, insert = true, foundByName = false;
        if (OpenVeltraProjectThruGUI(sProjectsFullPath) != kAvailable)
            return false;
        m_oCurrentProject.object("Project").call("Refresh", true);
        com::LateBound document = m_oCurrentProject.object("Documents").object("Item", sDocName, kByName);
        const QString documentGuid = document.get("GUID").toString();
        // The document has to be open in the desktop before a requirement can be inserted or shown
        // in it; a result other than 0 ends the method with nothing linked.
        if (openDocument(sProjectsFullPath, documentGuid, sReqId, false, false, oCalderUseCase) != 0)
            return false;
        const com::LateBound type = defaultReqType(oCalderUseCase, m_oCurrentProject, document.object("DocType"));
        const QString typeName = type.get("Name").toString();
        const QString useCaseName = oCalderUseCase.get(dispid::kElementName).toString();
        const QString useCaseId = oCalderUseCase.get(dispid::kElementGetUniqueID).toString();

        com::LateBound requirement;
        if (!sReqId.isEmpty()) {
            com::LateBound comProject;
            OpenVeltraProjectThruCOM(sProjectsFullPath, comProject);
            comProject.call("Refresh", true);
            requirement = comProject.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
        }
        if (!requirement) {
            getVeltraRequirementByName(useCaseName, m_oCurrentProject, requirement, type);
            if (requirement) {
                if (!mayLinkAgain(requirement, title))
                    return false;
                // A requirement found by name in a document is not inserted again. The message
                // appears only if that is a different document, and names are compared without
                // case: "Spec" and "SPEC" count as the same.
                if (requirement.get("IsDocBased").toBool()) {
                    insert = false;
                    const QString its = requirement.object("Document").get("Name").toString();
                    if (its.toUpper() != sDocName.toUpper())
                        ShowMessage(m_context.texts().text(kInDocumentText, {its}) + kLineBreak +
                                        m_context.texts().text(kMovedToText, {sDocName}),
                                    modAddinController::kInformation, title);
                }
                foundByName = true;
                replace = false;
            }
        } else {
            // Three cases follow for a requirement found by its id. In another document, it is
            // unlinked after a yes and replaced by a new one; in this document, it is kept and not
            // inserted; in no document, it is kept and inserted.
            const bool docBased = requirement.get("IsDocBased").toBool();
            const bool here = docBased && requirement.object("Document").get("GUID").toString() == documentGuid;
            if (docBased && !here) {
                if (ShowMessage(m_context.text(kMoveRequirementQuestion), modAddinController::kYesNoQuestion, title) !=
                    modAddinController::kAnswerYes)
                    return false;
                if (!unlinkRequirement(sProjectsFullPath, oCalderUseCase, requirement))
                    return false;
                // replace is still true at this point, so emptying the requirement sends the
                // method into the creation branch below.
                requirement = {};
            } else {
                if (here)
                    insert = false;
                replace = false;
                // The first fetch came from the COM project; the insertion and positioning below
                // use the desktop's object for the same GUID.
                requirement = m_oCurrentProject.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
            }
        }
        m_oCurrentProject.call("Refresh", true);
        if (replace) {
            if (!mayCreate(document.object("Project"), type)) {
                ShowMessage(m_context.text(kNoCreateRightText) + kLineBreak + m_context.text(kNoRightText),
                            modAddinController::kExclamation, m_context.text(kAssociateRightTitle));
                return false;
            }
            createVeltraRequirementForNewDoc(useCaseName, typeName, m_oCurrentProject, requirement);
            if (!requirement) {
                ShowMessage(m_context.text(kNoRequirementText), modAddinController::kExclamation, title);
                insert = false;
            } else {
                insert = true;
                const QString guid = requirement.get("GUID").toString();
                // The freshly created requirement is fetched again by its GUID before use, with a
                // refresh of the project available between attempts.
                requirement = lookAgain(
                    [&] { return m_oCurrentProject.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0); },
                    [&] { m_oCurrentProject.call("Refresh", true); }, LookAgain::OnError);
            }
        } else if (requirement) {
            matchText(requirement, useCaseName);
        }
        if (!requirement || !document)
            return false;
        bool result = true;
        if (insert) {
            result = InsertReq(document, requirement, replace);
            if (result)
                SaveDocument(document);
        } else {
            // Reached when the requirement already belongs to a document, so there is nothing to
            // insert or save.
            positionDocAtReq(document, requirement, 0);
        }
        if (result) {
            m_context.projectManager->AddAction(sProjectsFullPath, documentGuid, kActionTypeDocument, kActionAssociated, useCaseId);
            m_context.projectManager->RemoveActionItem(documentGuid, kActionTypeDocument);
            // A requirement kept through sReqId has neither flag set, and its link is left
            // untouched. New ones and those found by name get theirs here, including the type.
            if (replace || foundByName)
                writeRequirementLink(sProjectsFullPath, oCalderUseCase, requirement, foundByName, true);
            CreateDocBackLink(document, useCaseId);
        }
        return result;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
