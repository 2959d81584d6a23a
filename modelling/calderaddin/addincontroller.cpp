/*
 * Receives the modelling application's events and the calls of outside automation clients, and
 * passes them to the menu controller, event controller and mediators held in a shared
 * AddinContext. Calls arrive by name through the dispatch table. OnActivate must come first, since
 * it binds the texts, creates the shared objects, builds the context menus and registers the
 * controller as a running object; OnDeActivate undoes the registration and empties the context.
 * Most commands first pass the busy check, and those that change the model also the read-only
 * check. Many entry points turn a com::Error into a plain result, while others let it reach the
 * caller.
 */
#include "addincontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "veltramediator.h"

#include "modelling/shared/addinhelpers.h"
#include "modelling/shared/addinresources.h"

#include "com/latebound.h"
#include "ui/helpservice.h"
#include "ui/services.h"
#include "vb/collection.h"
#include "win/registry.h"

namespace calderaddin {

namespace id = dispid;
using namespace modAddinController;

namespace {

constexpr char kAddinsKey[] = "Software\\Sefton Software\\Calder\\AddIns";
constexpr char kSeparator[] = "Separator";
// The trailing space is part of the keyword: the submenu's caption is appended directly to it.
constexpr char kSubmenu[] = "Submenu ";
constexpr char kEndSubmenu[] = "EndSubmenu";
constexpr char kHelpFile[] = "ordal.HLP >(w95sec)";
constexpr int32_t kEnabled = 1;
constexpr int32_t kDisabled = 0;
constexpr int32_t kRequirementRefresh = 30;
constexpr int16_t kModifiedByRename = 1;

// Texts of the menus and of the controller's messages.
constexpr qint32 kTextPackageSubmenu = 266;
constexpr qint32 kTextAssocPackage = 267;
constexpr qint32 kTextDisassocPackage = 268;
constexpr qint32 kTextDocumentSubmenu = 270;
constexpr qint32 kTextRequirementSubmenu = 275;
// These four captions serve both the document and the requirement submenu; only the internal names
// passed with them tell the items apart.
constexpr qint32 kTextOpen = 280;
constexpr qint32 kTextNew = 285;
constexpr qint32 kTextAssociate = 290;
constexpr qint32 kTextDisassociate = 295;
constexpr qint32 kTextAssocProject = 265;
constexpr qint32 kTextModifyFailed = 300;
constexpr qint32 kTextRequirementGone = 302;
constexpr qint32 kTextRequirementGoneTitle = 304;
constexpr qint32 kTextUnknownPackageCommand = 305;
constexpr qint32 kTextRemoveLink = 710;
constexpr qint32 kTextOtherProject = 786;
constexpr qint32 kTextOtherProjectDropped = 787;
constexpr qint32 kTextOtherProjectTitle = 788;
constexpr qint32 kTextNonTextRequirement = 1055;
constexpr qint32 kTextNonTextRequirementTitle = 255;
constexpr qint32 kTextBusy = 1144;
constexpr qint32 kTextBusyTitle = 1142;
constexpr qint32 kTextReadOnlyTitle = 1203;
constexpr qint32 kTextReadOnlyRefused = 1204;

// Made on the first call and kept until the process ends, so controllers made with the default
// constructor work on the same mediators, texts and busy flag.
AddinContext& processContext() {
    static AddinContext context;
    return context;
}

// The address of a function compiled into this module tells the helper which library's folder is
// wanted.
QString pluginFolder() {
    return modelling::helpers::libraryFolder(reinterpret_cast<const void*>(&processContext));
}

CalderObject objectOf(const com::Variant& value) { return CalderObject::of(value); }

// The match is case-sensitive and starts at the first character, so "DisAssocDocument" does not
// match "AssocDocument". The spelling must agree exactly with the names given in SetupContextMenu:
// "DisassocPackage" has a small a, "DisAssocDocument" a capital one.
bool startsWith(const QString& internalName, const char* name) {
    return internalName.startsWith(QLatin1String(name), Qt::CaseSensitive);
}

}  // namespace

AddinController::AddinController() : AddinController(processContext(), pluginFolder()) {}

// Takes the context by reference and does not own it, so the context must outlive the controller.
AddinController::AddinController(AddinContext& context, QString resourceFolder)
    : m_context(context), m_resourceFolder(std::move(resourceFolder)) {
    loadResources();
}

AddinController::~AddinController() = default;

// A second controller on the same context finds the texts bound and leaves them alone. After a
// failed binding the next activation tries again.
void AddinController::loadResources() {
    if (!m_context.texts().isBound())
        m_context.loadResources(m_resourceFolder);
}

// Answers kNoAddin when there is no application, when the add-in is not found under kAddinName, or
// when a call raises a com::Error. kMenuBuilt is also the answer when the items were already
// there.
int16_t AddinController::SetupContextMenu(const com::Variant& calderApp) {
    const CalderObject application = objectOf(calderApp);
    if (!application)
        return kNoAddin;
    try {
        const CalderObject addin = application.object(id::kApplicationAddinManager)
                                       .object(id::kAddinManagerAddins)
                                       .object(id::kAddinsByName, QString::fromLatin1(kAddinName));
        if (!addin)
            return kNoAddin;
        // The handle of this one item stands for the whole set. OnActivate comes here at each
        // activation with an application, and without the test every further call would add all
        // the items again.
        if (!m_oMenuAssocReqAttrs) {
            // Adds one entry to the menu of the given kind and returns its handle. Handles are
            // kept only for commands; separators and submenu marks have an empty internal name and
            // their handles are dropped.
            const auto add = [&](int16_t kind, const QString& caption, const char* internalName) {
                return CalderObject::of(
                    addin.call(id::kAddinAddContextMenuItem, kind, caption, QString::fromLatin1(internalName)));
            };
            const auto text = [&](qint32 textId) { return m_context.text(textId); };
            const QString submenu = QString::fromLatin1(kSubmenu);
            const QString separator = QString::fromLatin1(kSeparator);
            const QString endSubmenu = QString::fromLatin1(kEndSubmenu);
            // The order of the calls is the layout of the menu: what is added between a "Submenu "
            // entry and the next "EndSubmenu" belongs to that submenu, so the lines cannot be
            // moved freely.
            add(kPackageMenu, separator, "");
            add(kPackageMenu, submenu + text(kTextPackageSubmenu), "");
            add(kPackageMenu, text(kTextAssocPackage), "AssocPackage");
            m_oMenuDisassocPackage = add(kPackageMenu, text(kTextDisassocPackage), "DisassocPackage");
            add(kPackageMenu, endSubmenu, "");
            add(kUseCaseMenu, separator, "");
            add(kUseCaseMenu, submenu + text(kTextDocumentSubmenu), "");
            m_oMenuOpenDocument = add(kUseCaseMenu, text(kTextOpen), "OpenDocument");
            m_oMenuNewDocument = add(kUseCaseMenu, text(kTextNew), "NewDocument");
            m_oMenuAssocDocument = add(kUseCaseMenu, text(kTextAssociate), "AssocDocument");
            m_oMenuDisAssocDocument = add(kUseCaseMenu, text(kTextDisassociate), "DisAssocDocument");
            add(kUseCaseMenu, endSubmenu, "");
            add(kUseCaseMenu, submenu + text(kTextRequirementSubmenu), "");
            m_oMenuOpenReqAttrs = add(kUseCaseMenu, text(kTextOpen), "OpenReqAttrs");
            m_oMenuNewReqAttrs = add(kUseCaseMenu, text(kTextNew), "NewReqAttrs");
            m_oMenuAssocReqAttrs = add(kUseCaseMenu, text(kTextAssociate), "AssocReqAttrs");
            m_oMenuDisAssocReqAttrs = add(kUseCaseMenu, text(kTextDisassociate), "DisAssocReqAttrs");
            add(kUseCaseMenu, endSubmenu, "");
            // Added after the last "EndSubmenu", so it stands in the use case menu itself and not
            // in the requirement submenu.
            m_oMenuAssocVeltraProject = add(kUseCaseMenu, text(kTextAssocProject), "AssocVeltraProject");
        }
        return kMenuBuilt;
    } catch (const com::Error&) {
        return kNoAddin;
    }
}

// A com::Error ends the activation quietly at the step that raised it; the steps already done
// stay. For example, a failure in activate leaves the menus unbuilt and the controller
// unregistered.
void AddinController::OnActivate(const com::Variant& calderApp) {
    try {
        // The resource texts go at deactivation; a later activation binds them again.
        loadResources();
        const CalderObject application = objectOf(calderApp);
        m_context.activate(application);
        // The menu captions come from the resource texts, so they must be bound before this call.
        // The result is not looked at: activation goes on to the registration even when the menu
        // could not be built.
        if (application && m_context.calderMediator)
            SetupContextMenu(calderApp);
        registerRunning();
    } catch (const com::Error&) {
    }
}

// The registration is revoked first, so that clients no longer find the controller through it
// while the shared objects are being released. The mediator's application reference is dropped
// while the mediator still exists, as deactivate destroys it.
void AddinController::OnDeActivate(const com::Variant&) {
    try {
        revokeRunning();
        m_oMenuAssocVeltraProject = {};
        if (m_context.veltraMediator)
            m_context.veltraMediator->m_veltraApp = {};
        m_context.deactivate();
    } catch (const com::Error&) {
    }
}

// True means the caller must stop, and the user has already been told. The flag is set while a
// BusyMark lives, that is during a wait that serves events, when a second command could otherwise
// start in the middle of the first.
bool AddinController::refusedWhileBusy() const {
    if (!m_context.busy)
        return false;
    ShowMessage(m_context.text(kTextBusy), kOkOnly, m_context.text(kTextBusyTitle));
    return true;
}

// Without a model mediator there is no model to ask about and the answer is false, so callers must
// still cope with missing shared objects themselves.
bool AddinController::refusedWhileReadOnly() const {
    if (!m_context.calderMediator || !m_context.calderMediator->CurrentModelIsReadOnly())
        return false;
    ShowMessage(m_context.text(kTextReadOnlyRefused), kExclamation, m_context.text(kTextReadOnlyTitle));
    return true;
}

// The cookie doubles as the mark that the controller is registered, so repeated activations
// register it only once.
void AddinController::registerRunning() {
    if (m_rotCookie)
        return;
    m_rotCookie = com::registerActiveObject(com::Ptr<com::Dispatchable>(this), QString::fromLatin1(kAddinControllerProgId));
}

void AddinController::revokeRunning() {
    if (!m_rotCookie)
        return;
    // The cookie is copied and cleared before the call. If the call fails, no stale cookie remains
    // to be revoked again, and no member is used after the call.
    const com::RotCookie cookie = *m_rotCookie;
    m_rotCookie.reset();
    com::revokeActiveObject(cookie);
}

// Sets the state of the items of the menu about to be shown. It activates the add-in itself when
// no mediator exists yet. OnActivate swallows errors, so required then raises 91 if there is still
// none; nothing is caught here. The result is false in every case.
bool AddinController::OnEnableContextMenuItems(const com::Variant& oCalderApp, int16_t MenuItem) {
    if (!m_context.calderMediator)
        OnActivate(oCalderApp);
    CalderMediator& mediator = required(m_context.calderMediator);
    QString path, guid, docType, reqType;
    mediator.getPackageProjectPath(path, guid, docType, reqType, CalderObject(), QString());
    const auto state = [](const CalderObject& item, bool enabled) {
        item.put(id::kMenuItemState, com::Variant(enabled ? kEnabled : kDisabled));
    };
    if (MenuItem == kPackageMenu) {
        const bool mapped = mediator.PackageHasMappedUseCase(CalderObject());
        // A package can be released from its project only if it has a project path and none of its
        // use cases is mapped; a path with one mapped use case leaves the item disabled.
        state(m_oMenuDisassocPackage, !path.isEmpty() && !mapped);
    } else if (MenuItem == kUseCaseMenu) {
        CalderObject useCase;
        mediator.getSelectedCalderUseCase(useCase);
        // Both stay empty when no use case is selected, which then counts as having neither a
        // document nor a requirement.
        QString document, requirement;
        if (useCase) {
            mediator.getUseCasePropValue(useCase, QString::fromLatin1(toolproperty::kDocumentName), document);
            mediator.getUseCasePropValue(useCase, QString::fromLatin1(toolproperty::kRequirementId), requirement);
        }
        // Open and Disassociate need an existing link, New and Associate need its absence, so the
        // two pairs are always in opposite states. A use case with a document but no requirement
        // gets Open and Disassociate in the document submenu, and New and Associate in the
        // requirement submenu.
        const bool hasDocument = !document.isEmpty();
        state(m_oMenuOpenDocument, hasDocument);
        state(m_oMenuNewDocument, !hasDocument);
        state(m_oMenuAssocDocument, !hasDocument);
        state(m_oMenuDisAssocDocument, hasDocument);
        const bool hasRequirement = !requirement.isEmpty();
        state(m_oMenuOpenReqAttrs, hasRequirement);
        state(m_oMenuNewReqAttrs, !hasRequirement);
        state(m_oMenuAssocReqAttrs, !hasRequirement);
        state(m_oMenuDisAssocReqAttrs, hasRequirement);
    }
    return false;
}

// Runs the command whose internal name was given in SetupContextMenu. kNothingDone is the answer
// for a refused command, for an unknown name on a use case and for a com::Error, since result is
// assigned only after a command has returned.
int16_t AddinController::OnSelectedContextMenuItem(const com::Variant& calderApp, const QString& internalName) {
    int16_t result = kNothingDone;
    try {
        if (!m_context.calderMediator || refusedWhileBusy())
            return result;
        CalderMediator& mediator = *m_context.calderMediator;
        // The menu controller is looked up only when a command needs it. If it is missing, the 91
        // raised here is caught below and gives kNothingDone.
        const auto menu = [this]() -> AddinMenuController& { return required(m_context.menuController); };
        // Opening a document or a requirement leaves the model as it is; every other command changes it.
        const bool opens = startsWith(internalName, "OpenDocument") || startsWith(internalName, "OpenReqAttrs");
        if (!opens && refusedWhileReadOnly())
            return result;
        // With no use case selected the command is taken to be meant for a package, so only the
        // two package commands are known here. Any other name, such as "OpenDocument", brings up a
        // message and kUnknownPackageCommand.
        if (!mediator.IsUseCaseSelected()) {
            if (startsWith(internalName, "AssocPackage"))
                return menu().AssociateProject(false, true);
            if (startsWith(internalName, "DisassocPackage"))
                return menu().DisassociatePackage();
            ShowMessage(m_context.text(kTextUnknownPackageCommand), kOkOnly, QString());
            return kUnknownPackageCommand;
        }
        const CalderObject application = objectOf(calderApp);
        if (!application)
            return result;
        CalderObject useCase;
        mediator.getSelectedCalderUseCase(useCase);
        // A use case linked to another project than its package's is not worked on: the user is
        // told, its mapping is cleared, and the chosen command is not run. The command has to be
        // chosen again afterwards.
        if (!mediator.UseCaseProjectSameAsPackage(useCase)) {
            ShowMessage(m_context.text(kTextOtherProject) + QStringLiteral("\r\n") + m_context.text(kTextOtherProjectDropped),
                        kExclamation, m_context.text(kTextOtherProjectTitle));
            required(m_context.veltraMediator).UseCaseMapClear(useCase, false);
            return result;
        }
        // No name in this chain is the beginning of another, so the order of the tests does not
        // matter. A new command whose name extends an existing one would have to be tested before
        // it.
        if (startsWith(internalName, "AssocVeltraProject"))
            result = menu().AssociateProject(false, false);
        else if (startsWith(internalName, "OpenDocument"))
            result = menu().ProcessOpenDocument(application, useCase);
        else if (startsWith(internalName, "NewDocument"))
            result = menu().NewDocument();
        else if (startsWith(internalName, "AssocDocument"))
            result = menu().AssociateDocument();
        else if (startsWith(internalName, "DisAssocDocument"))
            result = menu().disassociateDoc();
        else if (startsWith(internalName, "OpenReqAttrs"))
            result = menu().OpenRequirement();
        else if (startsWith(internalName, "NewReqAttrs"))
            result = menu().NewRequirement(false, CalderObject());
        else if (startsWith(internalName, "AssocReqAttrs"))
            result = menu().AssociateRequirement();
        else if (startsWith(internalName, "DisAssocReqAttrs"))
            result = menu().DisassociateReq();
        return result;
    } catch (const com::Error&) {
        return result;
    }
}

// Only use cases are passed on. The kind is lowered before the comparison, so "UseCase" and
// "usecase" both match. Errors are dropped and the answer is an empty variant either way.
com::Variant AddinController::OnDeletedModelElement(const com::Variant& calderApp, const com::Variant& pItem) {
    try {
        const CalderObject item = objectOf(pItem);
        if (item.get(id::kElementKindName).toString().toLower() == QLatin1String("usecase"))
            required(m_context.eventController).ProcessOnDeletedModelElement(objectOf(calderApp), item);
    } catch (const com::Error&) {
    }
    return {};
}

com::Variant AddinController::OnModifiedModelElement(const com::Variant& calderApp, const com::Variant& pItem,
                                                     int16_t reason) {
    try {
        const CalderObject item = objectOf(pItem);
        // The reason is tested first, so for other changes the element's kind is not even read.
        if (reason != kModifiedByRename ||
            item.get(id::kElementKindName).toString().toLower() != QLatin1String("usecase"))
            return {};
        const int16_t code = required(m_context.eventController).ProcessOnModifiedModElem(objectOf(calderApp), item);
        // Read after the processing, so the messages below show the name the use case has by then.
        const QString name = item.get(id::kElementName).toString();
        if (code == AddinEventController::kFailed) {
            ShowMessage(modelling::addinText(m_context.texts(), kTextModifyFailed, {name}), kCritical, QString());
        } else if (code == AddinEventController::kRequirementNotFound) {
            const QString prompt =
                modelling::addinText(m_context.texts(), kTextRequirementGone, {name}) + QStringLiteral("  ") + m_context.text(kTextRemoveLink);
            // Only a clear yes removes the link. An empty requirement id is what
            // OnEnableContextMenuItems reads as no requirement, so New and Associate are offered
            // again.
            if (ShowMessage(prompt, kYesNoQuestion, m_context.text(kTextRequirementGoneTitle)) == kAnswerYes)
                required(m_context.calderMediator)
                    .setUseCasePropValue(item, QString::fromLatin1(toolproperty::kRequirementId), QString());
        }
    } catch (const com::Error&) {
    }
    return {};
}

// Any code other than 0 counts as success, unlike OnCloseModel, which accepts only kDone. Both
// answer false when the event controller is missing or an error is raised.
bool AddinController::OnOpenModel(const com::Variant& calderApp) {
    try {
        return required(m_context.eventController).ProcessOnOpenModel(objectOf(calderApp)) != 0;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinController::OnCloseModel(const com::Variant& calderApp) {
    try {
        return required(m_context.eventController).ProcessOnCloseModel(objectOf(calderApp)) == AddinEventController::kDone;
    } catch (const com::Error&) {
        return false;
    }
}

// Hands the event controller's code to the caller as a variant. Unlike the open and close events,
// this one, OnCancelModel and OnModifiedExternalDoc catch nothing, so an error, including the 91
// for a missing event controller, reaches the caller.
com::Variant AddinController::OnSaveModel(const com::Variant& calderApp, const com::Variant& pUnit, bool ignoreSubUnits) {
    return com::Variant(
        required(m_context.eventController).ProcessOnSaveModel(objectOf(calderApp), objectOf(pUnit), ignoreSubUnits));
}

com::Variant AddinController::OnCancelModel(const com::Variant& calderApp, const com::Variant& pUnit) {
    return com::Variant(required(m_context.eventController).ProcessOnCancelModel(objectOf(calderApp), objectOf(pUnit)));
}

bool AddinController::OnModifiedExternalDoc(const com::Variant& calderApp, const com::Variant& extDoc, int16_t reason) {
    return required(m_context.eventController).ProcessOnModifiedExternalDoc(objectOf(calderApp), objectOf(extDoc), reason);
}

void AddinController::AssociateProjectMenu(bool isModel) {
    try {
        // The controller is tested before the refusals, so that before an activation with an
        // application the call does nothing and shows no message. OpenVeltra and
        // DisassociateProject raise 91 in that state instead.
        if (m_context.menuController && !refusedWhileBusy() && !refusedWhileReadOnly())
            m_context.menuController->AssociateProject(isModel, false);
    } catch (const com::Error&) {
    }
}

void AddinController::AssociateDocumentMenu() {
    try {
        if (m_context.menuController && !refusedWhileBusy() && !refusedWhileReadOnly())
            m_context.menuController->AssociateDocument();
    } catch (const com::Error&) {
    }
}

void AddinController::OpenVeltra() {
    // Only the busy check applies here; a read-only model does not stop this command.
    if (refusedWhileBusy())
        return;
    required(m_context.menuController).OpenVeltra();
}

void AddinController::DisassociateProject() {
    if (refusedWhileBusy() || refusedWhileReadOnly())
        return;
    required(m_context.menuController).DisassociateProject();
}

void AddinController::DisplayHelp() {
    ui::Services::current().help().winHelp(0, HelpDir(m_context.texts()) + u'/' + QLatin1String(kHelpFile),
                                           ui::HelpService::HelpContext, 0);
}

// The event controller fills the text and reports whether it succeeded; the text is passed on only
// on success. A refusal and a failed lookup both give an empty string, while errors are raised to
// the caller.
QString AddinController::DisplayCalderUseCase(const com::Variant& oRequirement) {
    if (refusedWhileBusy())
        return {};
    QString text;
    return required(m_context.eventController).ProcessDisplayCalderUseCase(com::LateBound{oRequirement.toObject()}, text)
               ? text
               : QString();
}

QString AddinController::DisplayCalderUseCaseByDoc(const com::Variant& oDocument) {
    if (refusedWhileBusy())
        return {};
    QString text;
    return required(m_context.eventController).ProcessDisplayCalderUseCaseByDoc(com::LateBound{oDocument.toObject()}, text)
               ? text
               : QString();
}

// Last step of a request for which the application was launched. The current model is saved only
// if there is one and its name is not empty; the closing call on the application is made in either
// case. Errors are left to the two callers, which catch them.
void AddinController::finishLaunchedRequest() {
    CalderObject application;
    required(m_context.calderMediator).getCalderApplication(application);
    const CalderObject model = application.object(id::kApplicationCurrentModel);
    if (model && !model.get(id::kElementName).toString().isEmpty())
        model.call(id::kModelSave);
    application.call(id::kApplicationLaunchedForRequest);
}

// Answers the string "False" for a refusal or an error, and otherwise what the processing left in
// m_sReqTextChanged, which may be empty.
QString AddinController::UseCaseFromReq(const com::Variant& oRequirement, bool bLaunchedCalder) {
    try {
        if (refusedWhileBusy() || refusedWhileReadOnly())
            return QStringLiteral("False");
        AddinProjectManager& projects = required(m_context.projectManager);
        // The field belongs to the shared project manager and outlives the request. Clearing it
        // here keeps an earlier request's value out of this answer.
        projects.m_sReqTextChanged.clear();
        const com::LateBound requirement{oRequirement.toObject()};
        // Comes before the flag and the text are read, so that both are taken from the requirement
        // after its refresh.
        requirement.call("Refresh", kRequirementRefresh);
        const bool nonText = requirement.get("TextContainsNonTextData").toBool();
        const QString text = requirement.get("Text").toString();
        // Either sign is enough to turn the text down: the requirement's own flag or a control
        // character found in the text. No use case is then processed, yet the code below still
        // runs, so a launched application gets its closing steps.
        if (nonText || HasControlChars(text))
            ShowMessage(m_context.text(kTextNonTextRequirement), kExclamation, m_context.text(kTextNonTextRequirementTitle));
        else
            required(m_context.eventController).ProcessUseCaseFromReq(requirement, bLaunchedCalder);
        // Copied before the field is cleared again, and before finishLaunchedRequest. An error in
        // that last step still turns the answer into "False".
        const QString result = projects.m_sReqTextChanged;
        projects.m_sReqTextChanged.clear();
        if (bLaunchedCalder)
            finishLaunchedRequest();
        return result;
    } catch (const com::Error&) {
        return QStringLiteral("False");
    }
}

// A null pointer means refused or failed; a collection without entries means that the request ran
// but left no requirement keys.
com::Ptr<com::Dispatchable> AddinController::UseCaseFromDoc(const com::Variant& oDocument, bool bLaunchedCalder) {
    try {
        if (refusedWhileBusy() || refusedWhileReadOnly())
            return {};
        AddinProjectManager& projects = required(m_context.projectManager);
        projects.m_colRequirements.clear();
        required(m_context.eventController).ProcessUseCaseFromDoc(com::LateBound{oDocument.toObject()}, bLaunchedCalder);
        // The keys are copied into a new collection, so the caller's result does not change when
        // the next request clears the shared list.
        const com::Ptr<vb::Collection> result = vb::Collection::create();
        for (const int32_t key : projects.m_colRequirements)
            result->add(com::Variant(key));
        if (bLaunchedCalder)
            finishLaunchedRequest();
        return result;
    } catch (const com::Error&) {
        return {};
    }
}

// Built once, on the first call, and shared by all controllers. Late-bound callers use these
// strings, so renaming a C++ member is harmless but changing a string breaks them. A member not
// entered here, such as refusedWhileBusy, cannot be reached by name.
const com::DispatchTable& AddinController::dispatchTable() {
    static const auto table = com::DispatchTable::of<AddinController>(QStringLiteral("AddinController"))
                                  .method("SetupContextMenu", &AddinController::SetupContextMenu)
                                  .method("OnDeletedModelElement", &AddinController::OnDeletedModelElement)
                                  .method("OnModifiedModelElement", &AddinController::OnModifiedModelElement)
                                  .method("OnUpdateCalder", &AddinController::OnUpdateCalder)
                                  .method("OnOpenModel", &AddinController::OnOpenModel)
                                  .method("OnCloseModel", &AddinController::OnCloseModel)
                                  .method("AssociateProjectMenu", &AddinController::AssociateProjectMenu)
                                  .method("AssociateDocumentMenu", &AddinController::AssociateDocumentMenu)
                                  .get("ClassDebugID", &AddinController::ClassDebugID)
                                  .method("OnSelectedContextMenuItem", &AddinController::OnSelectedContextMenuItem)
                                  .method("OnDeActivate", &AddinController::OnDeActivate)
                                  .method("OnActivate", &AddinController::OnActivate)
                                  .method("OnSaveModel", &AddinController::OnSaveModel)
                                  .method("OnCancelModel", &AddinController::OnCancelModel)
                                  .method("OnModifiedExternalDoc", &AddinController::OnModifiedExternalDoc)
                                  .method("OnEnableContextMenuItems", &AddinController::OnEnableContextMenuItems)
                                  .method("DisplayCalderUseCase", &AddinController::DisplayCalderUseCase)
                                  .method("DisplayCalderUseCaseByDoc", &AddinController::DisplayCalderUseCaseByDoc)
                                  .method("OpenVeltra", &AddinController::OpenVeltra)
                                  .method("DisplayHelp", &AddinController::DisplayHelp)
                                  .method("DisassociateProject", &AddinController::DisassociateProject)
                                  .method("UseCaseFromReq", &AddinController::UseCaseFromReq)
                                  .method("UseCaseFromDoc", &AddinController::UseCaseFromDoc);
    return table;
}

// Writes a value named after the add-in, holding the controller's ProgID, under the current user's
// key, so the entry applies to that user only. Running it again overwrites the same value.
void registerAddin() {
    const win::LSTATUS status = win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(kAddinsKey),
                                            QString::fromLatin1(kAddinName), QString::fromLatin1(kAddinControllerProgId));
    if (status != win::ERROR_SUCCESS)
        throw com::Error(com::E_FAIL, QString(), QStringLiteral("Cannot enter the add-in under %1").arg(QLatin1String(kAddinsKey)));
}

// Removes only the add-in's own value and leaves the key, which other add-ins may share. The
// status is not looked at, unlike in registerAddin.
void unregisterAddin() {
    win::deleteValue(win::HKEY_CURRENT_USER, QString::fromLatin1(kAddinsKey), QString::fromLatin1(kAddinName));
}

}  // namespace calderaddin
