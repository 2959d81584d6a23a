// VeltraMediator: what requirements' back links say: mapped or not, the unmapped ones of a
// document, the element named, and the model the administration server records for a project.
#include "veltramediator.h"

#include "modelling/shared/adminmodel.h"
#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/documentrequirements.h"

#include "com/error.h"

namespace morvaneaddin {

namespace backlink = modelling::backlink;

namespace {

constexpr int32_t kRefreshAttributes = 4;

}  // namespace

bool VeltraMediator::IsReqMapped(const com::LateBound& oRequirement) {
    try {
        return backlink::isMapped(oRequirement);
    } catch (const com::Error&) {
        return false;
    }
}

bool VeltraMediator::UnMappedReqsInDoc(const com::LateBound& oDocument) {
    return backlink::anyUnmapped(oDocument);
}

bool VeltraMediator::LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ListBox& oListBox) {
    return backlink::listUnmapped(oDocument, oListBox);
}

QString VeltraMediator::UseCaseIdFromReq(const com::LateBound& oReq) {
    try {
        return backlink::read(oReq, backlink::kItemId, kRefreshAttributes);
    } catch (const com::Error&) {
        return {};
    }
}

QString VeltraMediator::getMorvaneModelFromRePo(const com::LateBound& oProject) {
    return modelling::modelOfProject(oProject);
}

}  // namespace morvaneaddin
