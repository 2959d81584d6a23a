// VeltraMediator: requirements by GUID, name or type, new requirements, text write-back and the
// back link on a requirement.
#include "veltramediator.h"

#include "addincontext.h"
#include "addinprojectmanager.h"
#include "addinregistrycontroller.h"
#include "backlink.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "veltramediator_p.h"

#include "com/error.h"
#include "modelling/shared/requirementcriteria.h"

#include <QThread>

#include <functional>

namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

// Equal numbers here belong to different calls: kAllRequirements and kByPosition are both 3, but
// one selects what GetRequirements returns and the other tells Item how to read its index. Merging
// them by value would tie unrelated arguments together.
constexpr int32_t kByKey = 1;
constexpr int32_t kAllRequirements = 3;
constexpr int32_t kByCriteria = 4;
constexpr int32_t kByPosition = 3;
constexpr int32_t kAttrByPosition = 2;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kPageSize = 1000;
constexpr int32_t kResultMode = 2;
constexpr int32_t kTypeByName = 2;
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kLoginByName = 2;
constexpr int32_t kTextAttribute = -4;
constexpr auto kPauseBeforeRefresh = std::chrono::milliseconds(250);
constexpr auto kSettleBeforeSave = std::chrono::seconds(2);

constexpr qint32 kUpdateTitle = 461;
constexpr qint32 kVersionReason = 480;
constexpr qint32 kNoTypeWriteText = 834;
constexpr qint32 kNoRightText = 835;
constexpr qint32 kNoDocWriteText = 837;
constexpr qint32 kDocTextLockedText = 1075;

const QString kLineBreak = QStringLiteral("\r\n");

// Calls `visit` with every attribute value of the collection and its label.
void forEachAttrValue(const com::LateBound& values, const std::function<void(const com::LateBound&, const QString&)>& visit) {
    // Read once before the loop, with positions from 1 to the count, so visit may change values
    // but must not add or remove entries.
    const int32_t count = values.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const com::LateBound value = values.object("Item", i, kAttrByPosition);
        visit(value, value.get("Label").toString());
    }
}

}  // namespace

// Differs from getGUIVeltraRequirement in that it makes sure the COM application is there first.
// With no project, or when initCom fails, the out parameter is cleared; after that both share
// findRequirementByGuid.
int16_t VeltraMediator::getVeltraRequirement(const QString&, const QString& sReqId, const com::LateBound& oVeltraProj,
                                             com::LateBound& oVeltraReq) {
    // The order matters: initCom runs only when there is a project and no application object yet.
    if (!oVeltraProj || (!m_veltraApp && !initCom())) {
        oVeltraReq = {};
        return kNotFound;
    }
    return findRequirementByGuid(sReqId, oVeltraProj, oVeltraReq);
}

int16_t VeltraMediator::getGUIVeltraRequirement(const QString&, const QString& sReqId, const com::LateBound& veltraProj,
                                                com::LateBound& veltraReq) {
    if (!veltraProj) {
        veltraReq = {};
        return kNotFound;
    }
    return findRequirementByGuid(sReqId, veltraProj, veltraReq);
}

// Tries the direct lookup first and walks through the requirements only if that finds nothing. An
// empty GUID returns at once and leaves found as it was, and an error at any point counts as not
// found.
int16_t VeltraMediator::findRequirementByGuid(const QString& guid, const com::LateBound& project, com::LateBound& found) {
    try {
        if (guid.isEmpty())
            return kNotFound;
        found = project.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0);
        if (found)
            return kFound;
        const com::LateBound all = project.object("GetRequirements", QString(), kAllRequirements, kLookupWeight, 0,
                                                  kPageSize, kResultMode);
        const int32_t count = all.get("Count").toLong();
        // The walk ignores case, so a stored id "ab12" finds a requirement whose GUID reads "AB12"
        // even if the direct lookup did not.
        const QString wanted = guid.toLower();
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound requirement = all.object("Item", i, kByPosition);
            if (requirement && requirement.get("GUID").toString().toLower() == wanted) {
                found = requirement;
                return kFound;
            }
        }
        return kNotFound;
    } catch (const com::Error&) {
        return kNotFound;
    }
}

QString VeltraMediator::requirementByNameCriteria(int32_t typeKey, const QString& name) {
    return modelling::requirementsByAttributeCriteria(typeKey, kTextAttribute, name);
}

// Clears oVeltraReq before anything else, so it is empty whenever the result is not kFound. The
// search covers one requirement type, given by the key of oReqType.
int16_t VeltraMediator::getVeltraRequirementByName(const QString& sReqName, const com::LateBound& oVeltraProj,
                                                   com::LateBound& oVeltraReq, const com::LateBound& oReqType) {
    oVeltraReq = {};
    if (!oVeltraProj || sReqName.isEmpty() || (!m_veltraApp && !initCom()))
        return kNotFound;
    try {
        const QString criteria = requirementByNameCriteria(oReqType.get("Key").toLong(), sReqName);
        const com::LateBound found = oVeltraProj.object("GetRequirements", criteria, kByCriteria, kLookupWeight, 0,
                                                        kPageSize, kResultMode);
        if (found.get("Count").toLong() <= 0)
            return kNotFound;
        // If several requirements of the type carry the same name, the first in the returned order
        // is taken and the others are not reported.
        oVeltraReq = found.object("Item", 1, kByPosition);
        return kFound;
    } catch (const com::Error&) {
        oVeltraReq = {};
        return kNotFound;
    }
}

// sReqtype is assigned only after the whole chain of lookups has worked, so on an error it keeps
// its earlier value.
int16_t VeltraMediator::getReqType(const com::LateBound& oProj, const com::LateBound& oReq, QString& sReqtype) {
    try {
        sReqtype = oProj.object("ReqTypes").object("Item", oReq.get("ReqTypeKey").toLong(), kByKey).get("Name").toString();
        return kFound;
    } catch (const com::Error&) {
        return kNotFound;
    }
}

// Does not call Save; that is left to the caller. createVeltraRequirement hands the requirement
// back as it is, while createVeltraRequirementForNewDoc saves it.
com::LateBound VeltraMediator::newRequirement(const QString& text, const QString& typeName, const com::LateBound& project) {
    return project.object("CreateRequirement", QString(), text, typeName, kTypeByName, QString(), QString(), int16_t(0),
                          0);
}

int16_t VeltraMediator::createVeltraRequirement(const QString& sReqName, const QString& sReqtype,
                                                const com::LateBound& oVeltraPrj, com::LateBound& oReq) {
    if (!oVeltraPrj || (!m_veltraApp && !initCom()))
        return kNotFound;
    try {
        oReq = newRequirement(sReqName, sReqtype, oVeltraPrj);
        return kFound;
    } catch (const com::Error&) {
        return kNotFound;
    }
}

// Unlike createVeltraRequirement it has no handler, so a com::Error from creating or saving
// reaches the caller; false means only that no project was given.
bool VeltraMediator::createVeltraRequirementForNewDoc(const QString& sReqName, const QString& sReqtype,
                                                      const com::LateBound& oVeltraPrj, com::LateBound& oReq) {
    if (!oVeltraPrj)
        return false;
    oReq = newRequirement(sReqName, sReqtype, oVeltraPrj);
    oReq.call("Save");
    return true;
}

// permissionsMember names the project member that returns the rights for a type key, which lets
// one method serve both requirement types and document types. The server object then turns those
// rights into yes or no.
bool VeltraMediator::mayWrite(const com::LateBound& project, const char* permissionsMember, const com::Variant& typeKey) {
    // Has to come first: the rights are those of the logged-in user, so an outdated user would
    // give the wrong answer.
    RefreshLoggedInUser(project);
    const com::LateBound server = project.object("Application").object("ServerInformation");
    return server.call("OKToWrite", project.call(permissionsMember, typeKey)).toBool();
}

// Checks the rights, writes and saves the text, and then saves the document if it is open in the
// desktop. False before the text is written means that nothing changed; false from the document
// part comes after the requirement was already saved.
bool VeltraMediator::UpdateReq(const com::LateBound& oRequirement, const QString& sNewText, const QString& sProjectPath,
                               bool& bDontUpdateReq) {
    const QString title = m_context.text(kUpdateTitle);
    try {
        const com::LateBound project = oRequirement.object("Project");
        if (!mayWrite(project, "PermissionsForReqType", oRequirement.get("ReqTypeKey"))) {
            ShowMessage(m_context.texts().text(kNoTypeWriteText, {oRequirement.get("Text").toString()}) + kLineBreak +
                            m_context.text(kNoRightText),
                        modAddinController::kExclamation, title);
            return false;
        }
        // Project and requirement are refreshed before their flags are read, so the document
        // checks below do not rest on old values.
        project.call("Refresh", true);
        oRequirement.call("Refresh", kRefreshAll);
        const bool docBased = oRequirement.get("IsDocBased").toBool();
        // The project's switch for editing document text matters only to requirements that live in
        // a document; others skip this check.
        if (docBased && !project.get("DocTextEditEnabled").toBool()) {
            ShowMessage(m_context.text(kDocTextLockedText), modAddinController::kExclamation, title);
            return false;
        }
        // A requirement in a document open in the desktop: the document's right is checked before
        // the text changes, so a refusal leaves the old text.
        com::LateBound document;
        // Remembers the decision made during the checks, because the document can be saved only
        // after the requirement has its new text.
        bool saveDocument = false;
        if (docBased) {
            document = oRequirement.object("Document");
            // Besides answering, this call attaches m_oGUIApp and opens the project in the
            // desktop, which the save at the end depends on.
            if (document && DocumentIsOpen(document.get("GUID").toString(), sProjectPath)) {
                // Despite its name the flag does not hold back the text: it skips the document's
                // right check and save for this call and is then reset. If the document is not
                // open, the flag is left as it was.
                if (bDontUpdateReq) {
                    bDontUpdateReq = false;
                } else {
                    if (!mayWrite(project, "PermissionsForDocType", document.get("DocTypeKey"))) {
                        ShowMessage(m_context.texts().text(kNoDocWriteText, {document.get("Name").toString()}) + kLineBreak +
                                        m_context.text(kNoRightText),
                                    modAddinController::kExclamation, title);
                        return false;
                    }
                    saveDocument = true;
                }
            }
        }
        // Text and reason are both set before the one Save, so they are stored together.
        oRequirement.let("Text", sNewText);
        oRequirement.let("VersionReason", m_context.text(kVersionReason));
        oRequirement.call("Save");
        if (!saveDocument)
            return true;
        // The desktop was running when the document was checked but may have closed since, so it
        // is started again if needed before the document is saved.
        if (!isGUIVeltraRunning() && !initGUI())
            return false;
        m_oCurrentProject.call("GetRequirement", oRequirement.get("Key"), kByKey, kLookupWeight, 0);
        // Gives the desktop two seconds before the document save is requested, and serves this
        // thread's events meanwhile instead of blocking them.
        serveEventsFor(kSettleBeforeSave);
        return SaveDocument(document);
    } catch (const com::Error& e) {
        ShowMessage(e.description(), modAddinController::kExclamation, title);
        return false;
    }
}

// Fetches the requirement anew and writes the back link into its attribute values. oReq is
// replaced by the fresh object; if the method fails after clearing it, the caller may get it back
// empty.
bool VeltraMediator::CreateReqBackLink(QString& sProjPath, com::LateBound& oReq, const QString& sUseCaseID,
                                       const com::LateBound& oProject) {
    try {
        QString modelName;
        m_context.calderMediator->getCalderModelName(modelName);
        if (modelName.isEmpty())
            return false;
        const QString id = sUseCaseID.isEmpty() ? m_context.calderMediator->UseCaseUniqueID() : sUseCaseID;
        // Read before oReq is cleared on the next line, because the GUID is all that is left to
        // find the requirement again.
        const QString guid = oReq.get("GUID").toString();
        oReq = {};
        com::LateBound project = oProject;
        // Without a project from the caller, the one at sProjPath is used.
        if (!project)
            getVeltraProjectFromPath(sProjPath, project);
        project.call("Refresh", true);
        // The second function refreshes the project between tries, so a requirement the project
        // does not yet know gets another chance. Both a raised error and an empty result lead to
        // that new look.
        oReq = lookAgain([&] { return project.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0); },
                         [&] { project.call("Refresh", true); }, LookAgain::OnErrorOrNothing);
        oReq.call("Refresh", kRefreshAll);
        const com::LateBound values = oReq.object("AttrValues");
        if (!values)
            return false;
        forEachAttrValue(values, [&](const com::LateBound& value, const QString& label) {
            if (backlink::isLabel(label, backlink::kItemId)) {
                // An empty id leaves the stored one in place instead of wiping it. The model name
                // needs no such check, as an empty one has already ended the method.
                if (!id.isEmpty())
                    value.let("Text", id);
            } else if (backlink::isLabel(label, backlink::kModelPath)) {
                value.let("Text", modelName);
            } else if (backlink::isLabel(label, backlink::kType)) {
                value.let("Text", QString::fromLatin1(kUseCaseType));
            }
        });
        // Saves through the requirement that the edited collection itself reports, so the values
        // changed above are the ones stored.
        values.object("Requirement").call("Save");
        // Only a desktop already held is told of the change; none is started for it. The link is
        // saved by now, so an error in this part is swallowed and the result stays true.
        if (m_oGUIApp) {
            try {
                // Blocks the thread for 250 ms without serving events, unlike serveEventsFor.
                QThread::msleep(kPauseBeforeRefresh.count());
                m_oGUIApp.call("RefreshRequirement", oReq.get("Key"));
            } catch (const com::Error&) {
            }
        }
        return true;
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context.texts(), QStringLiteral("VeltraMediator::CreateReqBackLink"), e.number());
        return false;
    }
}

// Blanks the back link attributes and keeps the attributes themselves, so CreateReqBackLink can
// fill them again. The requirement is saved even if no label matched.
bool VeltraMediator::RemoveReqBackLink(const com::LateBound& oReq) {
    try {
        oReq.call("Refresh", kRefreshAll);
        const com::LateBound values = oReq.object("AttrValues");
        if (!values)
            return false;
        forEachAttrValue(values, [](const com::LateBound& value, const QString& label) {
            if (backlink::isBackLinkLabel(label))
                value.let("Text", QString());
        });
        values.object("Requirement").call("Save");
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// An error also gives an empty string, so an empty result does not prove that the requirement has
// no back link.
QString VeltraMediator::ModelNameFromReq(const com::LateBound& oRequirement) {
    try {
        return backlink::read(oRequirement, backlink::kModelPath, kRefreshAll);
    } catch (const com::Error&) {
        return {};
    }
}

// Picks the user in three steps: the entry of the open project with the same GUID, else m_sUserID,
// else the stored user profile. Errors are not caught here; in UpdateReq they end in its own
// handler.
void VeltraMediator::RefreshLoggedInUser(const com::LateBound& oProject) {
    // The user is the one the add-in opened the project as; the stored last log-on name is no identity.
    QString user = m_sUserID;
    const QString guid = oProject.get("GUID").toString();
    // Entries without an open project are skipped, and GUIDs are compared without regard to case.
    // A matching entry replaces m_sUserID even when its own user is empty, in which case the
    // profile is asked below.
    for (const modelling::AddInProject& entry : m_context.projectManager->projects())
        if (entry.VeltraProject() && entry.VeltraProject().get("GUID").toString().compare(guid, Qt::CaseInsensitive) == 0) {
            user = entry.UserID();
            break;
        }
    if (user.isEmpty()) {
        // getUserProfile fills in both values, but only the user name is used here.
        QString password;
        AddinRegistryController(m_context).getUserProfile(user, password, false);
    }
    const com::LateBound server = oProject.object("Application").object("ServerInformation");
    oProject.call("ChangeLoggedInUser", user, kLoginByName, server.get("Instance"));
}

}  // namespace calderaddin
