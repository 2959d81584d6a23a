/*
 * Helpers the menu commands run before their own work: they read and write a use case's
 * properties, stop a command on a locked package, fetch the selected use case and open its
 * project. They reach model and project through the mediators in AddinContext and tell the user
 * themselves when something stands in the way. A caller therefore tests the returned object or
 * flag and stops without a second message.
 */
#include "addinmenucontroller_commands_p.h"

#include "addincontext.h"
#include "addinmenucontroller.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "modelling/shared/addinresources.h"

namespace calderaddin::menucommand {

namespace {

constexpr qint32 kTextPackageLocked = 1015;
constexpr qint32 kTextPackageLockedModel = 1020;
// These four texts become the lines of one message in openProjectOf; the first takes the project's
// path.
constexpr qint32 kTextProjectNotOpened = 382;
constexpr qint32 kTextProjectNotOpened2 = 383;
constexpr qint32 kTextProjectNotOpened3 = 384;
constexpr qint32 kTextProjectNotOpened4 = 385;
// Passed with a GUID to the DocType and ReqType lookups.
constexpr int32_t kTypeByGuid = 5;
constexpr qint32 kTextNoUseCase = 335;

}  // namespace

// The value starts empty, so a property the mediator does not fill in reads as an empty string.
QString property(AddinContext& context, const CalderObject& useCase, const char* name) {
    QString value;
    context.calderMediator->getUseCasePropValue(useCase, QString::fromLatin1(name), value);
    return value;
}

void setProperty(AddinContext& context, const CalderObject& useCase, const char* name, const QString& value) {
    context.calderMediator->setUseCasePropValue(useCase, QString::fromLatin1(name), value);
}

QString textWith(AddinContext& context, qint32 id, const QString& value) {
    return modelling::addinText(context.texts(), id, {value});
}

// PackageIsLocked also fills in unitName, so it has to run before the message is put together.
bool packageLocked(AddinContext& context, const CalderObject& useCase, qint32 title) {
    CalderMediator& model = *context.calderMediator;
    QString unitName;
    if (!model.PackageIsLocked(unitName, useCase))
        return false;
    QString modelName;
    model.getCalderModelName(modelName);
    modAddinController::ShowMessage(textWith(context, kTextPackageLocked, unitName) +
                                        textWith(context, kTextPackageLockedModel, modelName),
                                    modAddinController::kExclamation, context.text(title));
    return true;
}

CalderObject selectedUseCase(AddinContext& context, qint32 title) {
    CalderObject useCase;
    context.calderMediator->getSelectedCalderUseCase(useCase);
    if (!useCase)
        modAddinController::ShowMessage(context.text(kTextNoUseCase), modAddinController::kExclamation,
                                        context.text(title));
    return useCase;
}

// An empty guid gives Nothing at once; the package's default is tried only when a GUID was given
// and the project has no such type.
com::LateBound defaultType(AddinContext& context, const com::LateBound& project, TypeKind kind, QString guid,
                           const CalderObject& useCase) {
    if (guid.isEmpty())
        return {};
    const char* const member = kind == TypeKind::Document ? "DocType" : "ReqType";
    try {
        const com::LateBound type = project.object(member, guid, kTypeByGuid);
        if (type)
            return type;
        // The mediator hands out all four values together; only the type that matches kind is
        // used.
        QString path, projectGuid, docType, reqType;
        context.calderMediator->getPackageProjectPath(path, projectGuid, docType, reqType, useCase, QString());
        guid = kind == TypeKind::Document ? docType : reqType;
        return project.object(member, guid, kTypeByGuid);
    } catch (const com::Error&) {
        return {};
    }
}

OpenedProject openProjectOf(AddinContext& context, AddinMenuController& menu, const CalderObject& useCase,
                            qint32 title) {
    OpenedProject opened;
    // The status is not needed: an empty path already means that no project was found or chosen.
    menu.AssociateUseCaseToProject(useCase, opened.path, opened.guid, opened.docTypeGuid, opened.reqTypeGuid);
    if (opened.path.isEmpty())
        return opened;
    const int16_t status = context.veltraMediator->GetProject(opened.path, opened.guid, opened.project);
    // kUserTold means that a message has been shown, so a second one is held back.
    if (!opened.project && status != VeltraMediator::kUserTold)
        modAddinController::ShowMessage(textWith(context, kTextProjectNotOpened, opened.path) + kLineBreak +
                                            context.text(kTextProjectNotOpened2) + kLineBreak +
                                            context.text(kTextProjectNotOpened3) + kLineBreak +
                                            context.text(kTextProjectNotOpened4),
                                        modAddinController::kExclamation, context.text(title));
    return opened;
}

}  // namespace calderaddin::menucommand
