// What the requirement-link commands of AddinMenuController share.
#include "addinmenucontroller_links_p.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/typerights.h"

#include "com/error.h"

namespace morvaneaddin::menulinks {

namespace mc = vlmorvaneconduit;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

constexpr qint32 kProjectNotOpenedText = 382;
constexpr qint32 kProjectNotOpenedLastText = 385;
constexpr qint32 kNoProjectPathText = 520;

}  // namespace

QString property(AddinContext& context, const Item& element, mc::PropertyName name) {
    QString value;
    context.g_oMorvaneMediator->getElementPropValue(element, name, value);
    return value;
}

void setProperty(AddinContext& context, const Item& element, mc::PropertyName name, const QString& value) {
    context.g_oMorvaneMediator->setElementPropValue(element, number(name), value);
}

QString projectNotOpenedText(AddinContext& context, const QString& path) {
    if (path.isEmpty())
        return context.text(kNoProjectPathText);
    QString text = context.text(kProjectNotOpenedText, path);
    for (qint32 id = kProjectNotOpenedText + 1; id <= kProjectNotOpenedLastText; ++id)
        text += kLineBreak + context.text(id);
    return text;
}

com::LateBound projectOrFound(AddinContext& context, QString& path, const QString& projectGuid,
                              const com::LateBound& given, qint32 title, bool silent, bool undoRedo) {
    if (given)
        return given;
    com::LateBound project;
    const int16_t status = context.g_oVeltraMediator->GetProject(path, projectGuid, project, undoRedo, true, false);
    if (!project && !silent && status != VeltraMediator::kReported)
        ShowMessage(projectNotOpenedText(context, path), modAddinController::kExclamation, context.text(title));
    return project;
}

bool reportLocked(AddinContext& context, const Item& element, bool asUseCase, qint32 title, bool silent) {
    MorvaneMediator& model = *context.g_oMorvaneMediator;
    QString unit;
    if (!model.PackageIsLocked(unit, asUseCase ? element : Item(), asUseCase ? Item() : element))
        return false;
    if (!silent) {
        QString modelName;
        model.getMorvaneModelName(modelName);
        ShowMessage(context.text(kLockedUnitText, unit) + context.text(kLockedModelText, modelName),
                    modAddinController::kExclamation, context.text(title));
    }
    return true;
}

bool mayWrite(AddinContext& context, const com::LateBound& project, const com::LateBound& requirement) {
    context.g_oVeltraMediator->RefreshLoggedInUser(project);
    return modelling::serverGrants(project, "OKToWrite", "PermissionsForReqType", requirement.get("ReqTypeKey"));
}

bool mayCreate(AddinContext& context, const com::LateBound& project, const com::LateBound& reqType) {
    context.g_oVeltraMediator->RefreshLoggedInUser(project);
    return modelling::serverGrants(project, "OKToCreate", "PermissionsForReqType", reqType.get("Key"));
}

com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid, int32_t depth) {
    try {
        return project.object("GetRequirement", guid, kRequirementByGuid, depth, int32_t(0));
    } catch (const com::Error&) {
        return {};
    }
}

QString linkedItemId(const com::LateBound& requirement) {
    const com::LateBound value =
        requirement.object("AttrValue", QString::fromLatin1(modelling::backlink::kItemId), kAttributeByLabel);
    return value ? value.get("Text").toString() : QString();
}

void alignNameAndText(AddinContext& context, const com::LateBound& requirement, const Item& element, qint32 title) {
    const QString name = element->Name();
    if (requirement.get("Name").toString() == name && requirement.get("Text").toString() == element->Documentation())
        return;
    if (requirement.get("Name").toString().isEmpty()) {
        requirement.let("Name", name);
        requirement.call("Save");
        ShowMessage(context.text(kEmptyNameText), modAddinController::kExclamation, context.text(title));
        return;
    }
    AddinEventController& events = *context.g_oAddinEventController;
    AddinEventController::raise(events.m_iDontProcessNameChanged);
    element->setName(requirement.get("Name").toString());
    AddinEventController::raise(events.m_iDontProcessTextChanged);
    element->setDocumentation(requirement.get("Text").toString());
}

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
    const mc::Ptr<mc::IMorvaneModel> model = element->model();
    if (!model)
        return;
    context.g_oAddinEventController->journalRequirementLink(model, element, projectPath, requirementGuid, QString(),
                                                            QString(), element->GetUniqueID(), model->getFileName());
}

}  // namespace morvaneaddin::menulinks
