// VeltraMediator: the requests on one requirement document and its back links.
#include "veltramediator.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "action.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "veltramediator_p.h"

#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/projectdocuments.h"

#include "com/activation.h"
#include "com/error.h"

namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

// Passed beside a document GUID in DocumentIsOpen, so that Item reads its argument as a GUID;
// requirement lookups by GUID use a value of their own, kRequirementByGuid, and the two must not
// be swapped.
constexpr int32_t kByGuid = 7;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kDropAll = 12;
constexpr int32_t kDocumentMode = 0;
// After a request that raised, InsertReq tries once more after this pause.
constexpr std::chrono::seconds kInsertRetryPause{5};

constexpr qint32 kNoDocumentText = 600;
constexpr qint32 kOpenDocumentTitle = 605;
constexpr qint32 kAssociateRequirementTitle = 606;
constexpr qint32 kNoReadRightText = 838;
constexpr qint32 kNoRightText = 835;
constexpr qint32 kNonTextDataText = 1050;
constexpr qint32 kNonTextDataHint = 1051;
constexpr qint32 kInsertFailedMarker = 650;
constexpr qint32 kInsertTitle = 655;
constexpr qint32 kPositionTitle = 660;
constexpr qint32 kSaveTitle = 665;

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

// Returns 0 when the document was opened, 1 when the project has no document with the GUID, and 2
// for everything else, a raised com::Error included. Since an error in the positioning after the
// open also ends as 2, that value does not prove that the document stayed closed.
int16_t VeltraMediator::openDocument(const QString& sProjectPath, const QString& sDocGuid, const QString& sReqId,
                                     bool bPositionDoc, bool bDisplayErrMsg, const CalderObject& oUseCase) {
    constexpr int16_t kOpened = 0, kNoSuchDocument = 1, kNotOpened = 2;
    try {
        if (sDocGuid.isEmpty()) {
            ShowMessage(m_context.text(kNoDocumentText), modAddinController::kExclamation, m_context.text(kOpenDocumentTitle));
            return kNotOpened;
        }
        // Must come before the first use of m_oCurrentProject below, which is expected to hold the
        // project of sProjectPath from here on.
        if (OpenVeltraProjectThruGUI(sProjectPath) != kAvailable)
            return kNotOpened;
        m_oCurrentProject.call("Refresh", true);
        com::LateBound document = modelling::documentByGuid(m_oCurrentProject, sDocGuid);
        if (!document)
            return kNoSuchDocument;
        // The read right is checked before the desktop is asked, so a user without it gets a
        // message naming the document and no request is sent.
        if (!modelling::mayReadDocument(m_oCurrentProject, document)) {
            ShowMessage(m_context.texts().text(kNoReadRightText, {document.get("Name").toString()}) + kLineBreak +
                            m_context.text(kNoRightText),
                        modAddinController::kExclamation, m_context.text(kOpenDocumentTitle));
            return kNotOpened;
        }
        DesktopRequest open = request();
        std::vector<com::Variant> arguments{document.variant(), com::Variant(int32_t(0)), com::Variant(true)};
        const RequestEnd end = open.send(m_oGUIApp, "openDocument", arguments);
        // The request works on the argument list, so the document is taken back from its slot;
        // positioning and window activation below use the object that came back, not the one that
        // was looked up.
        document = com::LateBound::of(arguments[0]);
        if (end == RequestEnd::Refused && bDisplayErrMsg) {
            showRequestError(open, kOpenDocumentTitle);
            return kNotOpened;
        }
        if (!open.hasSuccess()) {
            raiseCalderWindow();
            showRequestError(open, kOpenDocumentTitle);
            return kNotOpened;
        }
        com::LateBound requirement;
        // With an empty sReqId the requirement stays empty, which skips the positioning and the
        // name comparison; the document is still brought to the front and the result is 0.
        if (!sReqId.isEmpty())
            requirement = m_oCurrentProject.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
        if (requirement && bPositionDoc) {
            // A use case given by the caller wins; only when it is empty is the one selected in
            // the modeller used for the name comparison.
            CalderObject useCase = oUseCase;
            if (!useCase)
                m_context.calderMediator->getSelectedCalderUseCase(useCase);
            requirement.call("Refresh", kRefreshAll);
            // The result is not looked at: a document that opened but could not be positioned
            // still counts as opened. The call may also replace both objects, so the lines below
            // read the returned ones.
            positionDocAtReq(document, requirement, kDocumentMode);
            // Both sides are upper-cased, so a difference in case alone is no conflict: "Log in"
            // and "LOG IN" both become "LOG IN" and nothing is asked. "Log in" against "Log out"
            // goes on to the branches below.
            if (useCase.get(dispid::kElementName).toString().toUpper() != requirement.get("Text").toString().toUpper()) {
                // A requirement whose text holds non-text data gets only a notice; the name
                // conflict is not handed to the event controller in that case.
                if (requirement.get("TextContainsNonTextData").toBool()) {
                    ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataHint),
                                modAddinController::kExclamation, m_context.text(kAssociateRequirementTitle));
                } else {
                    QString agreed;
                    m_context.eventController->ProcessUseCaseNameConflict(requirement, useCase, sProjectPath, false, agreed);
                }
            }
        }
        modAddinController::ActivateWindowByTitle(document.get("Name").toString());
        return kOpened;
    } catch (const com::Error&) {
        return kNotOpened;
    }
}

// Both objects are in and out parameters: after the request they are replaced by what the argument
// slots hold. Only a refusal is shown to the user here; any other failure is visible in the return
// value alone.
bool VeltraMediator::positionDocAtReq(com::LateBound& document, com::LateBound& requirement, int16_t mode) {
    DesktopRequest position = request();
    std::vector<com::Variant> arguments{document.variant(), requirement.variant(), com::Variant(mode)};
    if (position.send(m_oGUIApp, "positionDocument", arguments) == RequestEnd::Refused)
        showRequestError(position, kPositionTitle);
    document = com::LateBound::of(arguments[0]);
    requirement = com::LateBound::of(arguments[1]);
    return position.hasSuccess();
}

// Inserts the requirement through the desktop and then saves it. Both objects are replaced by what
// the request leaves in its arguments, so a caller should go on with them and not with copies
// taken before the call.
bool VeltraMediator::InsertReq(com::LateBound& oDocument, com::LateBound& oRequirement, bool bReplace) {
    try {
        oRequirement.call("Refresh", kRefreshAll);
        const QString failedMarker = m_context.text(kInsertFailedMarker);
        DesktopRequest insert = request();
        // Builds the argument list anew for each try. If the request raises, the two assignments
        // after it are not reached, so the second try starts from the same requirement and
        // document as the first.
        const auto send = [&] {
            std::vector<com::Variant> arguments{oRequirement.variant(), oDocument.variant(), com::Variant(bReplace),
                                                com::Variant(true)};
            const RequestEnd end = insert.send(m_oGUIApp, "InsertRequirementInDocument", arguments, failedMarker);
            oRequirement = com::LateBound::of(arguments[0]);
            oDocument = com::LateBound::of(arguments[1]);
            return end;
        };
        RequestEnd end;
        // Only a raised com::Error leads to the second try; a request that ends as refused,
        // stopped or timed out is not repeated. An error raised by the second try leaves through
        // the outer handler, which shows its number and description.
        try {
            end = send();
        } catch (const com::Error&) {
            // Waits by serving events instead of sleeping, so this thread keeps handling them
            // during the five seconds.
            serveEventsFor(kInsertRetryPause);
            end = send();
        }
        // These three ends are told to the user. Any other end without success falls through to
        // the next check and returns false with no message.
        if (end == RequestEnd::Stopped || end == RequestEnd::Refused || end == RequestEnd::TimedOut)
            showRequestError(insert, kInsertTitle);
        if (!insert.hasSuccess())
            return false;
        // The refresh and the save act on the requirement taken back from the argument slot, and
        // the refresh has to come first so that Save does not work on the state from before the
        // insertion.
        oRequirement.call("Refresh", kRefreshAll);
        oRequirement.call("Save");
        return true;
    } catch (const com::Error& e) {
        ShowMessage(QString::number(e.number()) + QStringLiteral(": ") + e.description(), modAddinController::kExclamation,
                    m_context.text(kInsertTitle));
        return false;
    }
}

// Needs m_oGUIApp to be set already; the method does not start or attach to the desktop itself. A
// refusal is shown to the user, while a time-out only gives false. The document is replaced by the
// object left in the argument slot.
bool VeltraMediator::SaveDocument(com::LateBound& oDocument) {
    DesktopRequest save = request();
    std::vector<com::Variant> arguments{oDocument.variant()};
    if (save.send(m_oGUIApp, "SaveDocumentNoWait", arguments) == RequestEnd::Refused)
        showRequestError(save, kSaveTitle);
    oDocument = com::LateBound::of(arguments[0]);
    return save.hasSuccess();
}

// Answers false for an empty GUID, a desktop that cannot be reached, a project that does not open
// and any com::Error, so false means "not known to be open". On the way it sets m_oGUIApp, which
// UpdateReq relies on when it saves the document afterwards.
bool VeltraMediator::DocumentIsOpen(const QString& sDocumentGuid, const QString& sProjectPath) {
    try {
        if (sDocumentGuid.isEmpty())
            return false;
        try {
            // Attaches to the desktop by its registered name. A failure is taken as the answer,
            // since without a reachable desktop the document cannot be shown as open, and
            // m_oGUIApp then keeps its earlier value.
            m_oGUIApp = com::LateBound(com::getObject(std::nullopt, u"Veltra40.GUIApp"));
        } catch (const com::Error&) {
            return false;
        }
        if (OpenVeltraProjectThruGUI(sProjectPath) != kAvailable)
            return false;
        m_oCurrentProject.call("DropObjects", kDropAll);
        com::LateBound document = m_oCurrentProject.object("Documents").object("Item", sDocumentGuid, kByGuid);
        DesktopRequest isOpen = request();
        std::vector<com::Variant> arguments{document.variant()};
        return isOpen.ask(m_oGUIApp, "IsOpen", arguments);
    } catch (const com::Error&) {
        return false;
    }
}

// The model name is checked before anything is written, so a model without a name leaves the
// document untouched. An empty sUseCaseID stands for the use case whose id the modeller's mediator
// supplies.
bool VeltraMediator::CreateDocBackLink(const com::LateBound& oDoc, const QString& sUseCaseID) {
    try {
        QString modelName;
        m_context.calderMediator->getCalderModelName(modelName);
        if (modelName.isEmpty())
            return false;
        const QString id = sUseCaseID.isEmpty() ? m_context.calderMediator->UseCaseUniqueID() : sUseCaseID;
        modelling::backlink::addDocumentLink(oDoc, modelName, id);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Takes its arguments in the reverse order of CreateDocBackLink and has no handler of its own, so
// a com::Error raised during the removal reaches the caller.
bool VeltraMediator::RemoveDocBackLink(const QString& sUseCaseID, const com::LateBound& oDoc) {
    return modelling::backlink::removeDocumentLink(oDoc, sUseCaseID);
}

// Ties the requirement's document to the use case without showing a message itself. The use case
// properties come first, then the action record, the external document and the back link; a
// requirement without a document changes nothing.
bool VeltraMediator::AssociateDocSilent(const QString& sProjectsFullPath, const CalderObject& oCalderUseCase,
                                        const com::LateBound& oReq) {
    try {
        const com::LateBound document = oReq.object("Document");
        if (!document)
            return false;
        CalderMediator& model = *m_context.calderMediator;
        const QString guid = document.get("GUID").toString();
        model.setUseCasePropValue(oCalderUseCase, QLatin1String(toolproperty::kDocumentGuid), guid);
        model.setUseCasePropValue(oCalderUseCase, QLatin1String(toolproperty::kDocumentName), document.get("Filename").toString());
        // A nonzero result ends the association before any action, external document or back link
        // is recorded; the GUID and file name set just above stay on the use case.
        if (model.setUseCasePropValue(oCalderUseCase, QLatin1String(toolproperty::kDocType),
                                      document.object("DocType").get("GUID").toString()) != 0)
            return false;
        const QString id = oCalderUseCase.get(dispid::kElementGetUniqueID).toString();
        m_context.projectManager->AddAction(sProjectsFullPath, guid, kActionTypeDocument, kActionAssociated, id);
        m_context.projectManager->RemoveActionItem(guid, kActionTypeDocument);
        model.AddExternalDocument(document.get("FullPath").toString(), oCalderUseCase);
        // The back link is an extra: if it cannot be written, the association still counts as made
        // and the method returns true.
        CreateDocBackLink(document, id);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
