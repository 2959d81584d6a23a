// VeltraMediator: the back links on a requirement and a document, and the attributes of a type.
#include "veltramediator.h"

#include "addincontext.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"

#include "modelling/shared/backlinkattrs.h"

#include "com/error.h"

#include "vb/monotonicclock.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
namespace backlink = modelling::backlink;

namespace {

constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kTypeByName = 2;
constexpr int32_t kRefreshAttributes = 4;
constexpr int32_t kRefreshNothing = 0;
// Compared with >=, so a Permissions value of 2 is refused while 3 and anything above it pass.
constexpr int32_t kStructureRights = 3;
// A requirement just saved is looked up after this pause.
constexpr auto kPauseBeforeLookup = std::chrono::milliseconds(500);


}  // namespace

// Gives an empty string when there is no mediator, no application, no current model, or a model
// without a file name. CreateDocBackLink and CreateReqBackLink take an empty path as the sign that
// no link can be written.
QString VeltraMediator::modelPathUnc() {
    mc::Ptr<mc::IMorvaneApplication> application;
    if (!m_context.g_oMorvaneMediator || !m_context.g_oMorvaneMediator->getMorvaneApplication(application) ||
        !application)
        return {};
    const mc::Ptr<mc::IMorvaneModel> model = application->CurrentModel();
    const QString path = model ? model->getFileName() : QString();
    return path.isEmpty() ? QString() : uncOf(path);
}

// A non-empty path from modelPathUnc also proves that g_oMorvaneMediator is set, which is why the
// fallback to ElementUniqueID needs no check of its own. Keep the path test ahead of it.
bool VeltraMediator::CreateDocBackLink(const com::LateBound& oDoc, const QString& sUseCaseID) {
    try {
        const QString modelPath = modelPathUnc();
        if (modelPath.isEmpty())
            return false;
        const QString id = sUseCaseID.isEmpty() ? m_context.g_oMorvaneMediator->ElementUniqueID() : sUseCaseID;
        modelling::backlink::addDocumentLink(oDoc, modelPath, id);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Has no handler of its own, so a com::Error raised here reaches the caller; disassociateDoc
// catches it.
bool VeltraMediator::RemoveDocBackLink(const QString& sUseCaseID, const com::LateBound& oDoc) {
    return modelling::backlink::removeDocumentLink(oDoc, sUseCaseID);
}

// oReq is both input and output: the caller's reference is dropped and replaced by a freshly
// fetched requirement. If the project cannot be opened, the caller gets false and an empty oReq,
// so anything needed from the requirement must be read before the call.
bool VeltraMediator::CreateReqBackLink(QString& sProjPath, com::LateBound& oReq, const QString& sElementID,
                                       int32_t eElementType, const com::LateBound& oProject) {
    try {
        const QString modelPath = modelPathUnc();
        if (modelPath.isEmpty())
            return false;
        // An empty sElementID means the element the mediator currently reports. Unlike the
        // document link, an empty id after that fallback stops the write.
        const QString id = sElementID.isEmpty() ? m_context.g_oMorvaneMediator->ElementUniqueID() : sElementID;
        if (id.isEmpty())
            return false;
        const QString kind = ItemTypeToString(eElementType);
        const QString guid = oReq.get("GUID").toString();
        const QString projectGuid = oReq.object("Project").get("GUID").toString();
        // Both GUIDs have to be read before this line, since the reference they come from is
        // released here and the requirement is found again by guid.
        oReq = {};
        com::LateBound project = oProject;
        // A project passed in is used as it is; sProjPath and the requirement's own project GUID
        // serve only when none was given.
        if (!project)
            getVeltraProjectFromPath(sProjPath, projectGuid, project);
        if (!project)
            return false;
        vb::monotonicClock().sleep(kPauseBeforeLookup);
        // A requirement just made may take a while to become visible in its project.
        oReq = untilFound([&] {
            // The refresh belongs inside the retried step: without it a repeated lookup could keep
            // answering from the project's old state.
            project.call("Refresh", true);
            return project.object("GetRequirement", guid, kRequirementByGuid, kLookupWeight, 0);
        });
        // An empty oReq short-circuits to false, so write is not called without a requirement.
        return oReq && backlink::write(oReq, id, modelPath, kind);
    } catch (const com::Error& e) {
        // An error numbered 0 yields false without a report; other numbers are reported first.
        if (e.number() != 0)
            modAddinController::ReportError(m_context, QStringLiteral("VeltraMediator::CreateReqBackLink"), e.number());
        return false;
    }
}

bool VeltraMediator::RemoveReqBackLink(const com::LateBound& oReq) {
    try {
        return backlink::clear(oReq, kRefreshNothing);
    } catch (const com::Error&) {
        return false;
    }
}

// Returns the stored model path, not a bare name. AssociateDocument reads a non-empty result as
// "already linked"; a failed read looks the same as no link.
QString VeltraMediator::ModelNameFromReq(const com::LateBound& oReq) {
    try {
        return backlink::read(oReq, backlink::kModelPath, kRefreshAttributes);
    } catch (const com::Error&) {
        return {};
    }
}

QString VeltraMediator::ElementIDFromReq(const com::LateBound& oReq) {
    try {
        return backlink::read(oReq, backlink::kItemId, kRefreshAttributes);
    } catch (const com::Error&) {
        return {};
    }
}

// Works in two stages: the external document is detached while the element still holds the project
// path and document name, then the mapping is cleared. Reversing them would lose the values the
// first stage reads.
void VeltraMediator::ElementMapClear(const mc::Ptr<mc::IMorvaneItem>& oElement, bool bReqOnly) {
    if (!m_context.g_oMorvaneMediator || !oElement)
        return;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    try {
        QString path = oElement->GetPropertyValue(mc::VeltraProjectPath);
        const QString guid = oElement->GetPropertyValue(mc::VELTRAPROJECTGUID);
        if (!path.isEmpty()) {
            // Expands the variables in place, which is why path is not const although guid is.
            model.getCalderEnvVarExpanded(path);
            com::LateBound project;
            getVeltraProjectFromPath(path, guid, project);
            // The document is detached for use cases alone, and not when bReqOnly limits the
            // clearing to the requirement.
            if (!bReqOnly && oElement->IdentifyClass() == mc::ItemKind::UML_USECASE) {
                const QString document = oElement->GetPropertyValue(mc::VELTRADOCUMENTNAME);
                if (!document.isEmpty())
                    model.RemoveExternalDocument(oElement, document);
            }
        }
    } catch (const com::Error&) {
        // The properties are cleared all the same.
    }
    // Stands outside the try block so that a project that cannot be opened does not leave the
    // element mapped.
    model.clearElementMapping(oElement, bReqOnly);
}

// False covers both a type without the attributes and a type that could not be read.
bool VeltraMediator::CalderAttrsExist(const com::LateBound& oReqType) {
    try {
        return backlink::typeHasAttrs(oReqType);
    } catch (const com::Error&) {
        return false;
    }
}

bool VeltraMediator::CreateCalderAttrs(const com::LateBound& oReqType) {
    try {
        backlink::addAttrs(oReqType);
        // The attributes are added to the type, but the save goes through the project that owns
        // it. An error in either step is reported and gives false.
        oReqType.object("Project").call("Save");
        return true;
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context, QStringLiteral("VlMorvaneAddIn - CreateCalderAttrs"), e.number());
        return false;
    }
}

// The path is taken by value, so whatever the project lookup does to it stays local. An unopened
// project and an unknown type name both come back as an empty object.
com::LateBound VeltraMediator::getReqTypeByName(const QString& sReqTypeName, QString sProjectFile,
                                                const QString& sProjectGUID) {
    try {
        com::LateBound project;
        getVeltraProjectFromPath(sProjectFile, sProjectGUID, project);
        if (!project)
            return {};
        return project.object("ReqTypes").object("Item", sReqTypeName, kTypeByName);
    } catch (const com::Error&) {
        return {};
    }
}

bool VeltraMediator::ProjectStructureRights(QString sProjectFile, const QString& sProjectGUID, com::LateBound oProject) {
    try {
        if (!oProject)
            getVeltraProjectFromPath(sProjectFile, sProjectGUID, oProject);
        if (!oProject)
            return false;
        // Done before Permissions is read so that the level belongs to the user as now known to
        // the project; mayCreate keeps the same order.
        RefreshLoggedInUser(oProject);
        return oProject.get("Permissions").toLong() >= kStructureRights;
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context, QStringLiteral("VlMorvaneAddIn - ProjectStructureRights"), e.number());
        return false;
    }
}

}  // namespace morvaneaddin
