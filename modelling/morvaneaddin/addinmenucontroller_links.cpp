// What the requirement-link commands of AddinMenuController share.
#include "addinmenucontroller_links_p.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/pickers.h"

#include "com/error.h"

namespace morvaneaddin::menulinks {

namespace mc = vlmorvaneconduit;
using namespace lookup;
using modAddinController::ShowMessage;

// An already opened project is handed back at once and path stays untouched. Otherwise GetProject
// receives path by reference, and the message names it as it stands after that call.
com::LateBound projectOrFound(AddinContext& context, QString& path, const QString& projectGuid,
                              const com::LateBound& given, qint32 title, bool silent, bool undoRedo) {
    if (given)
        return given;
    com::LateBound project;
    const int16_t status = context.g_oVeltraMediator->GetProject(path, projectGuid, project, undoRedo, true, false);
    // kReported means the user has already been told, so a second box is held back. Silent callers
    // learn of the failure from the empty result alone.
    if (!project && !silent && status != VeltraMediator::kReported)
        menucommand::showProjectNotOpened(context, path, title);
    return project;
}

// Exactly one of the two items is filled, chosen by asUseCase, because both lock checks take a use
// case and another element in separate places.
bool reportLocked(AddinContext& context, const Item& element, bool asUseCase, qint32 title, bool silent) {
    const Item useCase = asUseCase ? element : Item();
    const Item other = asUseCase ? Item() : element;
    if (!silent)
        return menucommand::packageLocked(context, useCase, other, title);
    // The silent way asks the same question without a box; the unit's name is required by the call
    // but not passed on.
    QString unit;
    return context.g_oMorvaneMediator->PackageIsLocked(unit, useCase, other);
}

// The refresh must come before the question, otherwise rights changed since the last look would
// not count.
bool mayWrite(AddinContext& context, const com::LateBound& project, const com::LateBound& requirement) {
    context.g_oVeltraMediator->RefreshLoggedInUser(project);
    return modelling::permitted(project, "OKToWrite", "PermissionsForReqType", requirement.get("ReqTypeKey"));
}

// Works as mayWrite does, but starts from the type itself, since no requirement exists yet to take
// the type's key from.
bool mayCreate(AddinContext& context, const com::LateBound& project, const com::LateBound& reqType) {
    context.g_oVeltraMediator->RefreshLoggedInUser(project);
    return modelling::permitted(project, "OKToCreate", "PermissionsForReqType", reqType.get("Key"));
}

// A failed look-up becomes Nothing, so callers test the result and need no catch of their own for
// it.
com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid, int32_t depth) {
    try {
        return project.object("GetRequirement", guid, kRequirementByGuid, depth, int32_t(0));
    } catch (const com::Error&) {
        return {};
    }
}

// A missing attribute and a blank one both give an empty string, meaning that no element is
// linked. Errors are not caught here and reach the caller.
QString linkedItemId(const com::LateBound& requirement) {
    const com::LateBound value =
        requirement.object("AttrValue", QString::fromLatin1(modelling::backlink::kItemId), kAttributeByLabel);
    return value ? value.get("Text").toString() : QString();
}

// Copies what the element shows of its requirement. A type prefix UC and a type named Use Case,
// for example, give "UC: Use Case". The project's own properties are not written here.
void writeLinkProperties(AddinContext& context, const Item& element, const com::LateBound& requirement) {
    const com::LateBound type = requirement.object("ReqType");
    setProperty(context, element, mc::VELTRAREQUIREMENTID, requirement.get("GUID").toString());
    setProperty(context, element, mc::VELTRAREQTYPE, type.get("GUID").toString());
    setProperty(context, element, mc::REQUIREMENTTYPE,
                requirement.get("Tag", kTagTypePrefix).toString() + QStringLiteral(": ") + type.get("Name").toString());
    setProperty(context, element, mc::REQUIREMENT, requirement.get("Tag", kTagWithPrefix).toString());
}

void journalNewLink(AddinContext& context, const Item& element, const QString& projectPath,
                    const QString& requirementGuid) {
    // An element that belongs to no model has no file name to record, so nothing is journalled.
    const mc::Ptr<mc::IMorvaneModel> model = element->model();
    if (!model)
        return;
    // The two empty strings are the link before, the id and file name the link after: the entry
    // reads as a link made where there was none.
    context.g_oAddinEventController->journalRequirementLink(model, element, projectPath, requirementGuid, QString(),
                                                            QString(), element->GetUniqueID(), model->getFileName());
}

}  // namespace morvaneaddin::menulinks
