// VeltraMediator: the desktop application's requests on one requirement document.
#include "veltramediator.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"

#include "modelling/shared/projectdocuments.h"

#include "callback.h"

#include "com/activation.h"
#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using modAddinController::ShowMessage;
using namespace std::chrono_literals;

namespace {

constexpr int32_t kDocumentByGuid = 7;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kDropAll = 12;
constexpr int32_t kAtBookmark = 1;
// This pause precedes the second and last insert attempt; InsertReq makes no third one.
constexpr auto kInsertRetryPause = 5s;

constexpr qint32 kNoDocumentText = 600;
constexpr qint32 kOpenDocumentTitle = 605;
constexpr qint32 kAssociateRequirementTitle = 606;
// This text is not shown to the user: InsertReq searches the callback's error for it while the
// insert request is pending.
constexpr qint32 kInsertFailedMarker = 650;
constexpr qint32 kInsertTitle = 655;
constexpr qint32 kPositionTitle = 660;
constexpr qint32 kNoRightText = 835;
constexpr qint32 kNoReadRightText = 838;
constexpr qint32 kNonTextDataText = 1050;
constexpr qint32 kNonTextDataHint = 1051;

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

// Opens the document in the desktop application and, when a requirement is given, moves to it and
// compares it with the use case. The result is 0 once opened, 1 when the project has no document
// of that GUID, and 2 for other failures, a COM error at any step included. Whether the
// positioning worked does not change the result.
int16_t VeltraMediator::openDocument(QString sProjectPath, const QString& sProjectGUID, const QString& sDocGuid,
                                     const QString& sReqId, bool bPositionDoc, bool bDisplayErrMsg,
                                     mc::Ptr<mc::IMorvaneItem> oUseCase) {
    constexpr int16_t kOpened = 0, kNoSuchDocument = 1, kNotOpened = 2;
    const QString title = m_context.text(kOpenDocumentTitle);
    // An empty GUID is turned away before the project is opened, so no request reaches the desktop
    // application for it.
    if (sDocGuid.isEmpty()) {
        ShowMessage(m_context.text(kNoDocumentText), modAddinController::kExclamation, title);
        return kNotOpened;
    }
    try {
        if (OpenVeltraProjectThruGUI(sProjectPath, sProjectGUID) != kDone)
            return kNotOpened;
        m_currentProject.call("Refresh", true);
        const com::LateBound document = modelling::documentByGuid(m_currentProject, sDocGuid);
        if (!document)
            return kNoSuchDocument;
        // The logged-in user is refreshed before the read right is tested, because the test is
        // made against this project's user.
        RefreshLoggedInUser(m_currentProject);
        if (!modelling::mayReadDocument(m_currentProject, document)) {
            ShowMessage(m_context.text(kNoReadRightText, document.get("Name").toString()) + kLineBreak +
                            m_context.text(kNoRightText),
                        modAddinController::kExclamation, title);
            return kNotOpened;
        }
        // Each request gets its own callback, so that the error text and the success flag read
        // later belong to this request alone.
        const com::Ptr<vlcallback::Callback> callback = newCallback();
        const bool started =
            m_desktop.call("openDocument", document.variant(), int32_t(0), true, com::Ptr<com::Dispatchable>(callback))
                .toBool();
        if (!started && bDisplayErrMsg) {
            ShowMessage(callback->getError(), modAddinController::kExclamation, title);
            return kNotOpened;
        }
        // A request that did not start has nothing to wait for. Stopped sends it into the failure
        // branch below without waitFor being called.
        const WaitEnd end = started ? waitFor(*callback, false) : WaitEnd::Stopped;
        if (end != WaitEnd::Done || !callback->hasSuccess()) {
            // A time-out or the desktop's end was reported by the wait.
            if (end != WaitEnd::Reported) {
                modAddinController::ShowMorvaneWindowProc(m_context, 0);
                ShowMessage(callback->getError(), modAddinController::kExclamation, title);
            }
            return kNotOpened;
        }
        // With no requirement id this stays empty, the positioning block is skipped and the result
        // is still kOpened.
        com::LateBound requirement;
        if (!sReqId.isEmpty())
            requirement = m_currentProject.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
        if (requirement && bPositionDoc) {
            // The caller's use case takes precedence over the one selected in the model. If
            // neither exists, the document is still positioned and only the comparison is left
            // out.
            if (!oUseCase && m_context.g_oMorvaneMediator)
                oUseCase = m_context.g_oMorvaneMediator->getSelectedMorvaneUseCase();
            requirement.call("Refresh", kRefreshAll);
            PositionDocumentAtReq(document, requirement);
            // Upper and lower case do not count as a difference: "Pay Invoice" and "pay invoice"
            // match. A difference in either the name or the text is enough to enter the block.
            if (oUseCase && (oUseCase->Name().toLower() != requirement.get("Name").toString().toLower() ||
                             oUseCase->Documentation().toLower() != requirement.get("Text").toString().toLower())) {
                // A requirement holding non-text data gets a message only; the name conflict
                // handling, which works with a chosen name and text, is not started for it.
                if (requirement.get("TextContainsNonTextData").toBool())
                    ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataHint),
                                modAddinController::kExclamation, m_context.text(kAssociateRequirementTitle));
                else if (m_context.g_oAddinEventController) {
                    QString chosenName, chosenText;
                    m_context.g_oAddinEventController->ProcessUseCaseNameConflict(requirement, oUseCase, sProjectPath,
                                                                                  false, chosenName, chosenText);
                }
            }
        }
        modAddinController::ActivateWindowByTitle(document.get("Name").toString());
        return kOpened;
    } catch (const com::Error&) {
        return kNotOpened;
    }
}

// Moves the open document to the requirement's bookmark. The return value comes from the callback,
// not from how the wait ended. COM errors are not caught here, so the caller needs a handler, as
// openDocument has.
bool VeltraMediator::PositionDocumentAtReq(const com::LateBound& oDocument, const com::LateBound& oRequirement) {
    const com::Ptr<vlcallback::Callback> callback = newCallback();
    const bool started = m_desktop
                             .call("positionDocument", oDocument.variant(), oRequirement.get("Bookmark"), kAtBookmark,
                                   com::Ptr<com::Dispatchable>(callback))
                             .toBool();
    if (started)
        waitFor(*callback, false);
    else
        ShowMessage(callback->getError(), modAddinController::kExclamation, m_context.text(kPositionTitle));
    return callback->hasSuccess();
}

// Puts the requirement into the document and then saves the requirement, but not the document:
// CreateDocument calls SaveDocument for that. True means the request completed, the callback
// reported success and the requirement was saved. COM errors end here as a message and false.
bool VeltraMediator::InsertReq(const com::LateBound& oDocument, const com::LateBound& oRequirement, bool bReplace) {
    const QString title = m_context.text(kInsertTitle);
    try {
        oRequirement.call("Refresh", kRefreshAll);
        com::Ptr<vlcallback::Callback> callback = newCallback();
        // The callback is captured by reference, so the second attempt passes the new callback and
        // not the one from the failed attempt.
        const auto insert = [&] {
            return m_desktop
                .call("InsertRequirementInDocument", oRequirement.variant(), oDocument.variant(), bReplace, true,
                      com::Ptr<com::Dispatchable>(callback))
                .toBool();
        };
        bool started = false;
        try {
            started = insert();
        } catch (const com::Error&) {
            // Only a thrown COM error leads to a second attempt. A plain false goes straight to
            // the message below, and a second throw reaches the outer handler.
            pause(kInsertRetryPause);
            // A new callback keeps anything the first attempt left behind from being read as the
            // outcome of the second.
            callback = newCallback();
            started = insert();
        }
        if (!started) {
            ShowMessage(callback->getError(), modAddinController::kExclamation, title);
            return false;
        }
        // The desktop reports an insert error on the callback while the request stays open.
        const QString marker = m_context.text(kInsertFailedMarker);
        const WaitEnd end = waitFor(*callback, false, [&] {
            // The check for an empty marker is needed because QString::contains is true for an
            // empty search text, which would make the very first check count as an insert error.
            if (marker.isEmpty() || !callback->getError().contains(marker))
                return false;
            ShowMessage(callback->getError(), modAddinController::kExclamation, title);
            return true;
        });
        if (end != WaitEnd::Done || !callback->hasSuccess())
            return false;
        // The insert ran in the desktop application after the first refresh, so the requirement is
        // read again before Save; otherwise the save would start from the state before the insert.
        oRequirement.call("Refresh", kRefreshAll);
        oRequirement.call("Save");
        return true;
    } catch (const com::Error& e) {
        // The message joins number and description, so error 5 with the text "Access denied" reads
        // "5: Access denied".
        ShowMessage(QString::number(e.number()) + QStringLiteral(": ") + e.description(), modAddinController::kExclamation,
                    title);
        return false;
    }
}

// Saves through the desktop application and waits for the end of the request. COM errors pass to
// the caller, so call it inside a try block, as CreateDocument does.
bool VeltraMediator::SaveDocument(const com::LateBound& oDocument) {
    const com::Ptr<vlcallback::Callback> callback = newCallback();
    // The order of the two conditions matters: m_desktop is called only once the application is
    // known to be running.
    if (isGUIVeltraRunning() &&
        m_desktop.call("SaveDocumentNoWait", oDocument.variant(), com::Ptr<com::Dispatchable>(callback)).toBool())
        waitFor(*callback, false);
    return callback->hasSuccess();
}

// Tells whether the desktop application has the document open. False also stands for an empty
// GUID, no running application, a project that could not be opened and COM errors, so it does not
// prove that the document is closed.
bool VeltraMediator::DocumentIsOpen(const QString& sDocumentGuid, QString sProjectPath, const QString& sProjectGUID) {
    if (sDocumentGuid.isEmpty())
        return false;
    try {
        // A running application is looked for first, so that without one the method returns before
        // it tries to open the project.
        const com::LateBound factory(com::createObject(u"VlObjectFactory.ObjectFactory"));
        if (!com::LateBound::of(factory.call("GetRunningObject", QStringLiteral("Veltra40.GUIApp"))))
            return false;
    } catch (const com::Error&) {
        return false;
    }
    try {
        if (OpenVeltraProjectThruGUI(sProjectPath, sProjectGUID) != kDone)
            return false;
        m_currentProject.call("DropObjects", kDropAll);
        const com::LateBound document = m_currentProject.object("Documents").object("Item", sDocumentGuid, kDocumentByGuid);
        const com::Ptr<vlcallback::Callback> callback = newCallback();
        // The answer is the call's own return value. The callback only fills the parameter, so
        // there is no wait here.
        return m_desktop.call("IsOpen", document.variant(), com::Ptr<com::Dispatchable>(callback)).toBool();
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace morvaneaddin
