// AddinMenuController: a use case's new document, and its document opened.
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_links_p.h"
#include "addinmenucontroller_p.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "modelling/shared/documentfile.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace menucommand;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

// Lengths are counted in QString units and the limit itself is allowed: a name of 128 passes, one
// of 129 is refused.
constexpr qsizetype kNameLimit = 128;
constexpr qsizetype kDocumentationLimit = 16000;
// Shorter than the limit on the name, so a use case name of 100 is accepted and its document is
// named after the first 64.
constexpr qsizetype kDocumentNameLength = 64;
// Compared with what openDocument returns. ProcessOpenDocument uses the same number for its own
// failures, but those return before the comparison.
constexpr int16_t kDocumentNotFound = 1;

constexpr qint32 kNoUseCaseText = 335;
constexpr qint32 kNoNameOrTextText = 1112;
constexpr qint32 kNameTooLongText = 1147;
constexpr qint32 kTextTooLongText = 1161;
constexpr qint32 kNoFileNameText = 1201;
constexpr qint32 kNewTitle = 420;
constexpr qint32 kDocumentTitle = 425;
constexpr qint32 kDocumentDroppedText = 1155;
constexpr qint32 kRequirementMissingText = 1157;
constexpr qint32 kRetiedText = 1156;
constexpr qint32 kAlreadyTiedText = 415;
constexpr qint32 kNoDocTypeText = 435;
constexpr qint32 kNoDocumentRightText = 830;
constexpr qint32 kAskForRightsText = 835;
constexpr qint32 kNoDocumentText = 600;
constexpr qint32 kOpenTitle = 605;
constexpr qint32 kOpenProjectTitle = 606;
constexpr qint32 kNotInProjectText = 1005;

// The project's document of a stored GUID; Nothing when there is none.
com::LateBound documentOf(const com::LateBound& project, const QString& guid) {
    // A blank GUID is answered here without asking the project, so callers can pass a stored
    // property as it is.
    if (guid.trimmed().isEmpty())
        return {};
    try {
        // A failed look-up raises com::Error; it is turned into Nothing so that NewDocument can go
        // on to create a document instead of ending in its own catch.
        return project.object("Document", guid, kDocumentByGuid);
    } catch (const com::Error&) {
        return {};
    }
}

com::LateBound docTypeOf(const com::LateBound& project, const QString& guid) {
    // Lets NewDocument try one source of the type after the other: no GUID and an unknown GUID
    // both come back as Nothing.
    if (guid.isEmpty())
        return {};
    try {
        return project.object("DocType", guid, kTypeByGuid);
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace

// Returns kTrue only when a document was created. An existing link is settled first, and when that
// changes or explains something the command stops with kFalse, leaving the user to start it again.
// A com::Error from any step also ends in kFalse, without a message here.
int16_t AddinMenuController::NewDocument() {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oMorvaneMediator->IsUseCaseSelected())
        return kFalse;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    try {
        const Item useCase = model.getSelectedMorvaneUseCase();
        if (!useCase) {
            ShowMessage(m_context.text(kNoUseCaseText), modAddinController::kExclamation, m_context.text(kDocumentTitle));
            return kFalse;
        }
        const QString name = useCase->Name();
        const QString documentation = useCase->Documentation();
        // Shared by the checks on name and text: each shows its message under the same title and
        // gives back the value to return.
        const auto refuse = [&](qint32 text) {
            ShowMessage(m_context.text(text), modAddinController::kOkOnly, m_context.text(kNewTitle));
            return kFalse;
        };
        if (name.trimmed().isEmpty() || documentation.trimmed().isEmpty())
            return refuse(kNoNameOrTextText);
        if (name.size() > kNameLimit)
            return refuse(kNameTooLongText);
        if (documentation.size() > kDocumentationLimit)
            return refuse(kTextTooLongText);
        // Asked before the project is opened, because several of the later steps change the use
        // case's properties, the failing ones included.
        if (packageLocked(m_context, useCase, Item(), kDocumentTitle))
            return kFalse;

        ElementProject opened = projectOf(m_context, *this, useCase, kDocumentTitle, true);
        // Only a project that was not found costs the use case its mapping. After any other
        // failure to open, the mapping stays for the next attempt.
        if (opened.status == kProjectNotFound)
            model.clearElementMapping(useCase, false);
        if (!opened.project)
            return kFalse;
        const com::LateBound& project = opened.project;
        const QString storedDocument = property(m_context, useCase, mc::VELTRADOCUMENTGUID);
        QString requirementId = property(m_context, useCase, mc::VELTRAREQUIREMENTID);
        // A document GUID without a requirement id is half a link. It is dropped and the user
        // told; no new document is made in the same run.
        if (requirementId.trimmed().isEmpty() && !storedDocument.trimmed().isEmpty()) {
            disassociateDoc(useCase, true, project);
            ShowMessage(m_context.text(kDocumentDroppedText), modAddinController::kExclamation,
                        m_context.text(kDocumentTitle));
            return kFalse;
        }
        if (!requirementId.trimmed().isEmpty()) {
            const com::LateBound requirement = menulinks::requirementByGuid(project, requirementId, kLookupWeight);
            if (!requirement) {
                ShowMessage(m_context.text(kRequirementMissingText), modAddinController::kOkOnly,
                            m_context.text(kDocumentTitle));
                return kFalse;
            }
            // The requirement may have been moved into or out of a document since it was loaded,
            // and the branches below are chosen by IsDocBased and Document.
            requirement.call("Refresh", kRefreshAll);
            if (!requirement.get("IsDocBased").toBool()) {
                // A requirement outside documents gets one; only a document the use case holds
                // is dropped.
                if (!storedDocument.trimmed().isEmpty()) {
                    // Reached when the use case holds a document but its requirement is in none:
                    // the stored document no longer fits the requirement.
                    disassociateDoc(useCase, true, project);
                    ShowMessage(m_context.text(kDocumentDroppedText), modAddinController::kOkOnly,
                                m_context.text(kDocumentTitle));
                    return kFalse;
                }
            } else if (requirement.object("Document").get("GUID").toString() != storedDocument) {
                // The requirement's document, also for a use case that names none (which has
                // no link to untie first).
                if (!storedDocument.trimmed().isEmpty())
                    disassociateDoc(useCase, true, project);
                // Success still returns kFalse, because the use case now has the requirement's
                // document and none was created. If tying fails, control falls through to the
                // checks below.
                if (tieToRequirementDocument(m_context, project, useCase, requirement)) {
                    ShowMessage(m_context.text(kRetiedText), modAddinController::kOkOnly,
                                m_context.text(kDocumentTitle));
                    return kFalse;
                }
            }
        }
        // The GUID is read again instead of using storedDocument, since the steps above may have
        // cleared or replaced it. A blank GUID, or one the project has no document for, does not
        // stop the creation.
        if (const com::LateBound document = documentOf(project, property(m_context, useCase, mc::VELTRADOCUMENTGUID))) {
            ShowMessage(m_context.text(kAlreadyTiedText, document.get("Name").toString()),
                        modAddinController::kExclamation, m_context.text(kNewTitle));
            return kFalse;
        }

        QString documentName = name.left(kDocumentNameLength);
        // The type that came with the opened project is tried first; the one set for the use
        // case's package is the fallback.
        com::LateBound docType = docTypeOf(project, opened.docTypeGuid);
        if (!docType) {
            // The call fills all four, but only docTypeGuid is wanted here; the project is already
            // open.
            QString path, guid, docTypeGuid, reqTypeGuid;
            model.getPackageProjectPath(path, guid, docTypeGuid, reqTypeGuid, useCase, QString());
            docType = docTypeOf(project, docTypeGuid);
        }
        if (!docType) {
            ShowMessage(m_context.text(kNoDocTypeText), modAddinController::kExclamation, m_context.text(kDocumentTitle));
            model.clearElementMapping(useCase, false);
            return kFalse;
        }
        // The user's rights are refreshed first, so that the permission question below is not
        // answered from an older state. mayWrite and mayCreate keep the same order.
        m_context.g_oVeltraMediator->RefreshLoggedInUser(project);
        const com::LateBound server = project.object("Application").object("ServerInformation");
        // The project gives the permissions for this document type and the server's information
        // object judges whether they allow creating.
        if (!server.call("OKToCreate", project.call("PermissionsForDocType", docType.get("Key"))).toBool()) {
            ShowMessage(m_context.text(kNoDocumentRightText) + kLineBreak + m_context.text(kAskForRightsText),
                        modAddinController::kExclamation, m_context.text(kDocumentTitle));
            model.clearElementMapping(useCase, false);
            return kFalse;
        }
        // The use case's name becomes one file of the project's folder, whatever it holds.
        const QString projectFile = project.get("VLSFilepath").toString();
        // The file goes into the folder of the project file, with the extension of the document
        // type. An empty result means that no file name could be made from the use case's name.
        QString filePath = modelling::documentFilePath(modAddinController::GetDirectoryPart(projectFile), documentName,
                                                       docType.get("Extension").toString());
        if (filePath.isEmpty()) {
            ShowMessage(m_context.text(kNoFileNameText, documentName), modAddinController::kExclamation,
                        m_context.text(kDocumentTitle));
            return kFalse;
        }
        // Done after the message above, which should quote the name as the user knows it. From
        // here on the document carries the form that is fit for a file name.
        documentName = modelling::fileNameComponent(documentName);
        // requirementId is blank for a use case without a requirement and otherwise names the one
        // checked above.
        if (m_context.g_oVeltraMediator->CreateDocument(documentName, filePath, QString(), projectFile, opened.guid,
                                                        useCase, docType, requirementId)) {
            // The model is given the file only after CreateDocument has succeeded, so a failed
            // attempt adds no external document to the use case.
            model.AddExternalDocument(filePath, useCase);
            DisplayNameTextInfoDialog();
            return kTrue;
        }
        // After a failed creation the mapping is cleared only if the use case holds neither link.
        // With a requirement still tied, the project path is needed to reach it.
        if (useCase->GetPropertyValue(mc::VELTRADOCUMENTGUID).isEmpty() &&
            useCase->GetPropertyValue(mc::VELTRAREQUIREMENTID).isEmpty())
            model.clearElementMapping(useCase, false);
        return kFalse;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// The result is kDone when a message has settled the matter, 1 when nothing could be opened, and
// otherwise whatever openDocument returned. The exits in the middle that return kDone skip the
// refresh of the name and text dialog at the end.
int16_t AddinMenuController::ProcessOpenDocument(const Application&, const Item& oMorvaneUseCase) {
    constexpr int16_t kNotOpened = 1;
    int16_t result = kNotOpened;
    if (!m_context.g_oMorvaneMediator || !oMorvaneUseCase) {
        DisplayNameTextInfoDialog();
        return result;
    }
    try {
        // Kept only for the message at the end, which has to name the document even though the
        // project does not have it.
        const QString documentName = property(m_context, oMorvaneUseCase, mc::VELTRADOCUMENTNAME);
        QString documentGuid = property(m_context, oMorvaneUseCase, mc::VELTRADOCUMENTGUID);
        QString requirementId = property(m_context, oMorvaneUseCase, mc::VELTRAREQUIREMENTID);
        if (documentGuid.isEmpty()) {
            ShowMessage(m_context.text(kNoDocumentText), modAddinController::kOkOnly, m_context.text(kOpenTitle));
            return kDone;
        }
        if (!documentGuid.trimmed().isEmpty() && requirementId.trimmed().isEmpty()) {
            // The project is not open yet at this point, so disassociateDoc gets an empty one.
            disassociateDoc(oMorvaneUseCase, true, com::LateBound());
            ShowMessage(m_context.text(kDocumentDroppedText), modAddinController::kExclamation,
                        m_context.text(kOpenTitle));
            return kDone;
        }
        if (!m_context.g_oVeltraMediator) {
            DisplayNameTextInfoDialog();
            return result;
        }
        // Unlike NewDocument, this does not look at the status: a project that is not found leaves
        // the use case's mapping alone.
        const ElementProject opened = projectOf(m_context, *this, oMorvaneUseCase, kOpenProjectTitle, true);
        if (!opened.project)
            return kNotOpened;
        const com::LateBound& project = opened.project;
        if (!requirementId.trimmed().isEmpty()) {
            const com::LateBound requirement = menulinks::requirementByGuid(project, requirementId, kLookupWeight);
            if (!requirement) {
                ShowMessage(m_context.text(kRequirementMissingText), modAddinController::kOkOnly,
                            m_context.text(kOpenTitle));
                return kDone;
            }
            // As in NewDocument, the choice below must rest on the requirement's present state and
            // not on the one it was loaded with.
            requirement.call("Refresh", kRefreshAll);
            if (!requirement.get("IsDocBased").toBool()) {
                disassociateDoc(oMorvaneUseCase, true, com::LateBound());
                ShowMessage(m_context.text(kDocumentDroppedText), modAddinController::kOkOnly,
                            m_context.text(kOpenProjectTitle));
                return kDone;
            }
            const QString requirementDocument = requirement.object("Document").get("GUID").toString();
            // The requirement decides. If the use case names document A and its requirement lies
            // in B, A is untied, B is tied and B is opened.
            if (requirementDocument != documentGuid) {
                disassociateDoc(oMorvaneUseCase, true, com::LateBound());
                // Only the message depends on the tying. The requirement's document is opened
                // below even if the use case could not be tied to it.
                if (tieToRequirementDocument(m_context, project, oMorvaneUseCase, requirement))
                    ShowMessage(m_context.text(kRetiedText), modAddinController::kOkOnly,
                                m_context.text(kOpenProjectTitle));
                documentGuid = requirementDocument;
                requirementId = requirement.get("GUID").toString();
            }
        }
        result = m_context.g_oVeltraMediator->openDocument(project.get("VLSFilepath").toString(), opened.guid,
                                                          documentGuid, requirementId, true, true, oMorvaneUseCase);
        // Tells the user only about a missing document; any other result is passed to the caller
        // without a message here.
        if (result == kDocumentNotFound)
            ShowMessage(m_context.text(kNotInProjectText, documentName), modAddinController::kExclamation,
                        m_context.text(kOpenTitle));
    } catch (const com::Error&) {
        return kNotOpened;
    }
    DisplayNameTextInfoDialog();
    return result;
}

}  // namespace morvaneaddin
