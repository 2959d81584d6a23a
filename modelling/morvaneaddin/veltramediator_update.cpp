// VeltraMediator: a model element's changed name and documentation written into its requirement.
#include "veltramediator.h"

#include "addincontext.h"
#include "modaddincontroller.h"

#include "modelling/shared/pickers.h"

#include "com/error.h"

namespace morvaneaddin {

using modAddinController::ShowMessage;
using namespace std::chrono_literals;

namespace {

constexpr int32_t kRefreshAll = 30;
constexpr int32_t kTagWithoutPrefix = 256;
constexpr auto kSettleBeforeSave = 2s;

constexpr qint32 kUpdateTitle = 461;
constexpr qint32 kVersionReason = 480;
constexpr qint32 kNoTypeWriteText = 834;
constexpr qint32 kNoRightText = 835;
constexpr qint32 kNoDocWriteText = 837;
constexpr qint32 kDocTextLockedText = 1075;

}  // namespace

// Refreshes the logged-in user before testing "OKToWrite", so the order of the two calls matters.
// The permissions argument names the collection to look in and typeKey picks the entry, which lets
// UpdateReq use one check for requirement types and document types.
bool VeltraMediator::mayWrite(const com::LateBound& project, const char* permissions, const com::Variant& typeKey) {
    RefreshLoggedInUser(project);
    return modelling::permitted(project, "OKToWrite", permissions, typeKey);
}

// Returns true once the requirement is saved and no later check refuses. A refusal on the document
// type returns false although the requirement's Save has already run, so false does not prove that
// nothing was written.
bool VeltraMediator::UpdateReq(const com::LateBound& oRequirement, const QString& sNewName, const QString& sNewText,
                               QString sProjectPath, const QString& sProjectGUID, bool& bDontUpdateReq) {
    const QString title = m_context.text(kUpdateTitle);
    try {
        const com::LateBound project = oRequirement.object("Project");
        if (!mayWrite(project, "PermissionsForReqType", oRequirement.get("ReqTypeKey"))) {
            ShowMessage(m_context.text(kNoTypeWriteText, oRequirement.get("Tag", kTagWithoutPrefix).toString()) +
                            QStringLiteral("  ") + m_context.text(kNoRightText),
                        modAddinController::kExclamation, title);
            return false;
        }
        // Project and requirement are refreshed before the lock is read and before any field is
        // set, so the new values go onto refreshed objects.
        project.call("Refresh", true);
        oRequirement.call("Refresh", kRefreshAll);
        if (!project.get("DocTextEditEnabled").toBool()) {
            ShowMessage(m_context.text(kDocTextLockedText), modAddinController::kExclamation, title);
            return false;
        }
        oRequirement.let("Name", sNewName);
        oRequirement.let("Text", sNewText);
        oRequirement.let("VersionReason", m_context.text(kVersionReason));
        oRequirement.call("Save");
        // A requirement that lives only in the repository is finished here; the steps below
        // concern its document.
        if (!oRequirement.get("IsDocBased").toBool())
            return true;
        const com::LateBound document = oRequirement.object("Document");
        if (!DocumentIsOpen(document.get("GUID").toString(), sProjectPath, sProjectGUID))
            return true;
        // One-shot flag owned by the caller: it skips the document save once and is cleared here.
        // The earlier returns leave it set for a later call.
        if (bDontUpdateReq) {
            bDontUpdateReq = false;
            return true;
        }
        if (!mayWrite(project, "PermissionsForDocType", document.get("DocTypeKey"))) {
            ShowMessage(m_context.text(kNoDocWriteText, document.get("Name").toString()) + QStringLiteral("\r\n") +
                            m_context.text(kNoRightText),
                        modAddinController::kExclamation, title);
            return false;
        }
        if (!isGUIVeltraRunning())
            initGUI(true);
        // The two-second wait applies even when the application was already running.
        pause(kSettleBeforeSave);
        // A COM error in this save is swallowed, so the result stays true.
        try {
            SaveDocument(document);
        } catch (const com::Error&) {
            // Without the desktop application the repository holds the change.
        }
        return true;
    } catch (const com::Error& e) {
        // Only com::Error is turned into a message and false; other exceptions reach the caller.
        ShowMessage(e.description(), modAddinController::kExclamation, title);
        return false;
    }
}

}  // namespace morvaneaddin
