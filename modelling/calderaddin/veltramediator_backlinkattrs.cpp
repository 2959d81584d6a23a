// VeltraMediator: the back-link attributes of a requirement type, whether a requirement is
// mapped, and a document's requirements that are not.
#include "veltramediator.h"

#include "addincontext.h"
#include "backlink.h"
#include "modaddincontroller.h"

#include "modelling/shared/documentrequirements.h"
#include "ui/combobox.h"

#include "com/error.h"

namespace calderaddin {

namespace {

constexpr int32_t kRefreshAll = 30;
constexpr int32_t kTypeByName = 2;
constexpr int32_t kTextDataType = 1;
constexpr int32_t kStructureRights = 3;

}  // namespace

// False stands for missing attributes and for a COM error alike; AssociateReq answers either by
// checking rights and creating the attributes.
bool VeltraMediator::CalderAttrsExist(const com::LateBound& oReqType) {
    try {
        return backlink::typeHasAttrs(oReqType);
    } catch (const com::Error&) {
        return false;
    }
}

bool VeltraMediator::CreateCalderAttrs(const com::LateBound& oReqType) {
    try {
        const com::LateBound attrs = oReqType.object("Attrs");
        for (const char* label : backlink::kLabels) {
            // Each label has its own try block, so one that can't be added does not stop the
            // remaining ones. The project is saved once, after the loop.
            try {
                attrs.object("Add", QString::fromLatin1(label), true, false, kTextDataType, QString(), 0).let("Hidden", true);
            } catch (const com::Error&) {
            }
        }
        oReqType.object("Project").call("Save");
        return true;
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context.texts(), QStringLiteral("VlCalderAddIn - CreateCalderAttrs"), e.number());
        return false;
    }
}

// Both parameters are copies, so a project opened here does not reach the caller's variable. It is
// opened from the path only when none was passed in.
bool VeltraMediator::ProjectStructureRights(QString sProjectFile, com::LateBound oProject) {
    try {
        if (!oProject)
            getVeltraProjectFromPath(sProjectFile, oProject);
        if (!oProject)
            return false;
        RefreshLoggedInUser(oProject);
        // The level is a threshold: 2 is refused, while 3 and anything higher pass.
        return oProject.get("Permissions").toLong() >= kStructureRights;
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context.texts(), QStringLiteral("VlCalderAddIn - ProjectStructureRights"),
                                        e.number());
        return false;
    }
}

// An empty object comes back both when the project can't be opened and when the lookup raises a
// COM error, so callers must test the result before using it.
com::LateBound VeltraMediator::getReqTypeByName(const QString& sReqTypeName, QString sProjectFile) {
    try {
        com::LateBound project;
        getVeltraProjectFromPath(sProjectFile, project);
        if (!project)
            return {};
        return project.object("ReqTypes").object("Item", sReqTypeName, kTypeByName);
    } catch (const com::Error&) {
        return {};
    }
}

bool VeltraMediator::IsReqMapped(const com::LateBound& oRequirement) {
    try {
        return backlink::isMapped(oRequirement);
    } catch (const com::Error&) {
        return false;
    }
}

// An empty id also stands for a read error. AssociateReq then skips its search for the use case
// linked before.
QString VeltraMediator::UseCaseIdFromReq(const com::LateBound& oRequirement) {
    try {
        return backlink::read(oRequirement, backlink::kItemId, kRefreshAll);
    } catch (const com::Error&) {
        return {};
    }
}

// There is no try block here, so a COM error that backlink lets through reaches the caller, unlike
// in IsReqMapped.
bool VeltraMediator::UnMappedReqsInDoc(const com::LateBound& oDocument) {
    return backlink::anyUnmapped(oDocument);
}

bool VeltraMediator::LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ListBox& list) {
    return backlink::listUnmapped(oDocument, list);
}

// Fills the combo box through a callback that stores the requirement's key beside the entry text.
bool VeltraMediator::LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ComboBox& list) {
    return backlink::forEachUnmapped(oDocument, [&](const QString& entry, int32_t key) { list.addItem(entry, key); });
}

}  // namespace calderaddin
