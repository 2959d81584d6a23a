// AddinMenuController: what the commands share, and the class's small services.
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_p.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "usecasedocumentprops.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using modAddinController::ShowMessage;

namespace {

constexpr qint32 kUnitLockedText = 1015;
constexpr qint32 kUnitLockedModelText = 1020;
constexpr qint32 kProjectNotOpenedText = 382;
constexpr qint32 kProjectNotOpenedTexts[] = {383, 384, 385};
constexpr qint32 kNoProjectPathText = 520;
constexpr qint32 kNameTakenText = 1125;

}  // namespace

namespace menucommand {

// Gives an empty string when the mediator puts nothing into `value`; the outcome of the call
// itself is not looked at.
QString property(AddinContext& context, const Item& element, mc::PropertyName name) {
    QString value;
    context.g_oMorvaneMediator->getElementPropValue(element, name, value);
    return value;
}

void setProperty(AddinContext& context, const Item& element, mc::PropertyName name, const QString& value) {
    context.g_oMorvaneMediator->setElementPropValue(element, lookup::number(name), value);
}

bool isUseCase(const Item& element) { return element && element->IdentifyClass() == mc::ItemKind::UML_USECASE; }

// True means the locked unit's message is already on screen under `title`, so a caller has only to
// stop. False shows nothing.
bool packageLocked(AddinContext& context, const Item& useCase, const Item& element, qint32 title) {
    MorvaneMediator& model = *context.g_oMorvaneMediator;
    QString unitName;
    if (!model.PackageIsLocked(unitName, useCase, element))
        return false;
    QString modelName;
    model.getMorvaneModelName(modelName);
    ShowMessage(context.text(kUnitLockedText, unitName) + context.text(kUnitLockedModelText, modelName),
                modAddinController::kExclamation, context.text(title));
    return true;
}

// The stored path goes into the first text; texts 383, 384 and 385 follow, each on a line of its
// own.
void showProjectNotOpened(AddinContext& context, const QString& path, qint32 title) {
    QString prompt = context.text(kProjectNotOpenedText, path);
    for (const qint32 id : kProjectNotOpenedTexts)
        prompt += lookup::kLineBreak + context.text(id);
    ShowMessage(prompt, modAddinController::kExclamation, context.text(title));
}

// The result and `status` are read together. A project not found (6) comes back empty and without
// a message, so telling the user is left to the caller; other failures are reported here, the one
// with an empty path only when `tellEmptyPath` is set.
com::LateBound openStoredProject(AddinContext& context, QString& path, const QString& guid, bool undoRedo,
                                 qint32 title, bool tellEmptyPath, int16_t& status) {
    com::LateBound project;
    status = context.g_oVeltraMediator->GetProject(path, guid, project, undoRedo, true, false);
    if (project || status == AddinMenuController::kProjectNotFound)
        return project;
    if (path.isEmpty()) {
        if (tellEmptyPath)
            ShowMessage(context.text(kNoProjectPathText), modAddinController::kExclamation, context.text(title));
    } else {
        showProjectNotOpened(context, path, title);
    }
    return project;
}

// Works in two steps: the association finds which project the element belongs to, and the stored
// path is then opened if that step opened nothing itself. For example, status 0 with a path and an
// empty project leads to the second step.
ElementProject projectOf(AddinContext& context, AddinMenuController& menu, const Item& element, qint32 title,
                         bool tellEmptyPath) {
    ElementProject opened;
    opened.status = menu.AssociateElementToProject(element, opened.path, opened.guid, opened.docTypeGuid,
                                                   opened.reqTypeGuid, opened.project);
    if (opened.status == AddinMenuController::kProjectNotFound) {
        opened.project = {};
        return opened;
    }
    // Without a path there is nothing to open, and a project the association already opened must
    // not be opened twice.
    if (opened.path.isEmpty() || opened.project)
        return opened;
    // The status of this opening stays local and `opened.status` keeps the association's result,
    // so test `opened.project` to learn whether a project is there.
    int16_t status = AddinMenuController::kDone;
    opened.project = openStoredProject(context, opened.path, opened.guid, false, title, tellEmptyPath, status);
    return opened;
}

bool tieToRequirementDocument(AddinContext& context, const com::LateBound& project, const Item& useCase,
                              const com::LateBound& requirement) {
    // The document's properties are written to the use case only after the association succeeds; a
    // refusal leaves them as they were.
    if (!context.g_oVeltraMediator->AssociateDocSilent(project.get("VLSFilepath").toString(), useCase, requirement))
        return false;
    writeDocumentProperties(*context.g_oMorvaneMediator, useCase, requirement.object("Document"));
    return true;
}

// Normally copies from the requirement to the element. A blank requirement name turns the
// direction round: the requirement takes the element's name and is saved, and the text is not
// carried at all.
void carryNameAndText(AddinContext& context, const com::LateBound& requirement, const Item& element, qint32 title) {
    const QString name = requirement.get("Name").toString();
    const QString text = requirement.get("Text").toString();
    if (name.trimmed().isEmpty()) {
        requirement.let("Name", element->Name());
        requirement.call("Save");
        ShowMessage(context.text(kNameTakenText), modAddinController::kExclamation, context.text(title));
        return;
    }
    // Only a value that changes causes an event, so only such a write is announced.
    AddinEventController& events = *context.g_oAddinEventController;
    // The comparison has to come first: `raise` is not reached for an equal name, so no
    // announcement is left waiting for an event that will not come. When `raise` gives false, the
    // name is not written.
    if (name != element->Name() && AddinEventController::raise(events.m_iDontProcessNameChanged))
        element->setName(name);
    if (text != element->Documentation() && AddinEventController::raise(events.m_iDontProcessTextChanged))
        element->setDocumentation(text);
}

}  // namespace menucommand

int16_t AddinMenuController::getPathMapping(const QString& mapName, QString& pathDisplay) {
    if (!m_context.g_oMorvaneMediator)
        return kNotFound;
    try {
        // The mediator's status is passed on unchanged, while a COM error ends here as
        // `kNotFound`.
        return m_context.g_oMorvaneMediator->getPathMapping(mapName, pathDisplay);
    } catch (const com::Error&) {
        return kNotFound;
    }
}

QString AddinMenuController::getFileName(const QString& fullPath) {
    return modAddinController::GetFileNamePart(fullPath, false);
}

}  // namespace morvaneaddin
