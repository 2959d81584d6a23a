/*
 * Takes the modelling tool's events and the desktop application's requests and passes them to the
 * shared event or menu controller. Around that work it stops the window drawing, sets a busy mark
 * and refreshes the desktop, as far as each member asks for it. Initialize has to run first,
 * because it puts the mediators and controllers into the context; without them members throw,
 * report failure or do nothing. A save that arrives during other work is queued and runs once the
 * busy mark falls. Controllers share one context per process, and the last one to let go empties
 * it.
 */
#include "addincontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "modelling/shared/addinhelpers.h"

#include "com/activation.h"
#include "com/latebound.h"
#include "ui/helpservice.h"
#include "ui/services.h"
#include "ui/windowfunctions.h"

#include <optional>
#include <utility>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace modAddinController;

namespace {

constexpr char kObjectFactoryProgId[] = "VlObjectFactory.ObjectFactory";
constexpr char kHelpIndex[] = "tembu_index.htm";
constexpr char kDisplayInterval[] = "DisplayMorvaneUseCase";
constexpr char kUseCaseInterval[] = "UseCaseFromReq";
constexpr int32_t kRequirementRefresh = 30;
constexpr int32_t kEnumerationEnded = 1;

constexpr qint32 kTextBusy = 1144;
constexpr qint32 kTextBusyTitle = 1142;
constexpr qint32 kTextNonTextRequirement = 1055;
constexpr qint32 kTextNoProfile = 1146;
constexpr qint32 kTextTitle = 255;

// Built on the first call and kept until the process ends. Controllers made by the default
// constructor all get this one object, so a second controller finds the mediators the first has
// set up.
AddinContext& processContext() {
    static AddinContext context;
    return context;
}

// The address passed belongs to a function of this library, so the folder asked for is the
// add-in's own and not that of the program that loaded it.
QString pluginFolder() {
    return modelling::helpers::libraryFolder(reinterpret_cast<const void*>(&processContext));
}

bool isPackageOrModel(mc::ItemKind kind) { return kind == mc::ItemKind::UML_PACKAGE || kind == mc::ItemKind::UML_MODEL; }

// UseCaseFromReq answers with a string, so its outcome travels as one of these two words.
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Closes the undo interval it opened, also when the work fails.
class UndoInterval {
public:
    // If the opening throws, the object was never constructed and its destructor does not run, so
    // no interval is closed that was not opened.
    UndoInterval(const AddinController::Application& application, const char* name) : m_application(application) {
        m_application->OpenUndoInterval(QString::fromLatin1(name));
    }
    ~UndoInterval() {
        // A destructor must not let an exception out: during the unwinding of another failure that
        // would end the process. A failed close is therefore dropped.
        try {
            m_application->CloseUndoInterval();
        } catch (const com::Error&) {
        }
    }
    UndoInterval(const UndoInterval&) = delete;
    UndoInterval& operator=(const UndoInterval&) = delete;

private:
    // A reference, not a copy: the application variable has to outlive the interval. The users
    // below keep the interval in an inner block for this.
    const AddinController::Application& m_application;
};

}  // namespace

// The end of a member's work, also when it fails: the window drawing resumed, the busy mark it
// set cleared, then the waiting members that arrived meanwhile run.
class AddinController::WorkEnd {
public:
    // With setsBusy false the mark is left as found, so a member that runs inside another one's
    // work does not end that one's busy state.
    WorkEnd(AddinController& controller, bool setsBusy) : m_controller(controller), m_clearsBusy(setsBusy) {
        if (setsBusy)
            m_controller.m_bBusy = true;
    }
    // The mark has to fall before runWaiting is called, as its loop does nothing while the
    // controller is busy. The drawing is resumed in either case, even when this object set no
    // mark.
    ~WorkEnd() {
        m_controller.enableShell();
        if (m_clearsBusy) {
            m_controller.m_bBusy = false;
            m_controller.runWaiting();
        }
    }
    WorkEnd(const WorkEnd&) = delete;
    WorkEnd& operator=(const WorkEnd&) = delete;

private:
    AddinController& m_controller;
    bool m_clearsBusy;
};

// Keeps the controller only when this object is the one that sets the mark. With two nested guards
// the inner one holds null, so its end neither clears the mark nor starts the queue; the outer one
// does both.
AddinController::BusyWhile::BusyWhile(AddinController* controller)
    : m_controller(controller && !controller->m_bBusy ? controller : nullptr) {
    if (m_controller)
        m_controller->m_bBusy = true;
}

AddinController::BusyWhile::~BusyWhile() {
    if (!m_controller)
        return;
    m_controller->m_bBusy = false;
    m_controller->runWaiting();
}

AddinController::AddinController() : AddinController(processContext(), pluginFolder()) {}

AddinController::AddinController(AddinContext& context, QString resourceFolder)
    : m_context(context), m_resourceFolder(std::move(resourceFolder)) {
    // Each controller counts once in the context, and m_holdsShared remembers that its share is
    // still to be given back. With two controllers the count is 2: the first letGo brings it to 1
    // and returns false, the second brings it to 0 and returns true, and only then is the context
    // emptied.
    m_context.hold();
    m_holdsShared = true;
    // One resource object for all controllers: a later one keeps the texts another bound.
    if (!m_context.texts().isBound())
        m_context.loadResources(m_resourceFolder);
}

// The context keeps a plain pointer to the controller, so it has to be cleared before the object
// goes. The share is given back here only if OnDeActivate has not done so already.
AddinController::~AddinController() {
    if (m_context.g_oAddinController == this)
        m_context.g_oAddinController = nullptr;
    if (m_holdsShared && m_context.letGo())
        m_context.deactivate();
}

// Gives null when there is no mediator, for callers that treat this as an ordinary case.
// sharedApplication throws instead.
AddinController::Application AddinController::application() const {
    Application app;
    if (m_context.g_oMorvaneMediator)
        m_context.g_oMorvaneMediator->getMorvaneApplication(app);
    return app;
}

// Tells two cases apart: no mediator is an error, while a mediator without an application gives
// null and the caller skips its work.
AddinController::Application AddinController::sharedApplication() const {
    if (!m_context.g_oMorvaneMediator)
        throw com::Error(com::kErrObjectNotSet);
    return application();
}

// Does nothing without a mediator, so WorkEnd can call it even when the shared objects were
// released during the work.
void AddinController::enableShell() {
    if (m_context.g_oMorvaneMediator)
        m_context.g_oMorvaneMediator->EnableShell();
}

void AddinController::disableShell() {
    if (m_context.g_oMorvaneMediator)
        m_context.g_oMorvaneMediator->DisableShell();
}

void AddinController::refreshDesktop() {
    if (m_context.g_oVeltraMediator)
        m_context.g_oVeltraMediator->RefreshVeltraGUI();
}

void AddinController::showBusy() const {
    ShowMessage(m_context.text(kTextBusy), kOkOnly, m_context.text(kTextBusyTitle));
}

// Throws instead of following a null pointer; several event members turn that error into their
// return value. The reference holds only as long as the context keeps the controller.
AddinEventController& AddinController::events() const {
    if (!m_context.g_oAddinEventController)
        throw com::Error(com::kErrObjectNotSet);
    return *m_context.g_oAddinEventController;
}

AddinMenuController& AddinController::menu() const {
    if (!m_context.g_oAddinMenuController)
        throw com::Error(com::kErrObjectNotSet);
    return *m_context.g_oAddinMenuController;
}

// The condition is tested again before each entry, because an entry may leave the controller busy;
// the rest then stays queued for the next end of work.
void AddinController::runWaiting() {
    while (!m_bBusy && !m_waiting.empty()) {
        // Taken out of the queue before it runs. A queued save ends with its own WorkEnd, which
        // calls runWaiting again, and that inner call must not find the same entry at the front.
        const std::function<void()> member = std::move(m_waiting.front());
        m_waiting.pop_front();
        try {
            member();
        } catch (const com::Error&) {
            // Its caller has had its answer; the failure has nobody to go to.
        }
    }
}

// Runs the work under the given rule and returns false only when it was refused for being busy;
// without an application the work is skipped and the answer is still true. An exception from the
// work passes through to the member, and the refresh is then left out.
template <class Work>
bool AddinController::bracketed(const Bracket& rule, Work&& work) {
    // Has to stand before the WorkEnd: a refused call must not clear the mark or resume the
    // drawing of the member that is at work.
    if (rule.refuseWhenBusy && m_bBusy) {
        showBusy();
        return false;
    }
    // Made before anything that can throw, so the mark and the drawing are restored on each way
    // out. It ends after the refresh, which therefore still runs under the busy mark.
    const WorkEnd end(*this, rule.setsBusy);
    const Application app = sharedApplication();
    if (app) {
        disableShell();
        work(app);
        if (rule.refresh == Refresh::AfterCall)
            refreshDesktop();
    }
    // Reached without an application too, which is what sets Always apart from AfterCall.
    if (rule.refresh == Refresh::Always)
        refreshDesktop();
    return true;
}

// Creation and deactivation.

int16_t AddinController::Initialize(const Application& oMorvaneApp) {
    try {
        // The first controller creates the mediator and later ones find it. The answer is 0 even
        // when a step fails, and what was set up before the failure stays.
        if (!m_context.g_oMorvaneMediator) {
            m_context.g_oMorvaneMediator = std::make_shared<MorvaneMediator>(m_context);
            m_context.g_oMorvaneMediator->setMorvaneApplication(oMorvaneApp);
            m_context.g_oMorvaneMediator->init();
        }
        m_context.activate();
        // The first controller keeps this place until it is destroyed; a later one does not
        // replace it.
        if (!m_context.g_oAddinController)
            m_context.g_oAddinController = this;
        // With a null application the mediators exist, but there is no menu or event controller
        // and nothing is registered. A later call with an application completes the setup.
        if (oMorvaneApp && m_context.g_oMorvaneMediator) {
            if (!m_context.g_oAddinMenuController)
                m_context.g_oAddinMenuController = std::make_shared<AddinMenuController>(m_context);
            if (!m_context.g_oAddinEventController)
                m_context.g_oAddinEventController = std::make_shared<AddinEventController>(m_context);
            // Also reached when an earlier controller made the mediator, which then takes over the
            // application passed in this call.
            m_context.g_oMorvaneMediator->setMorvaneApplication(oMorvaneApp);
            m_context.g_oMorvaneMediator->init();
            registerRunning();
        }
    } catch (const com::Error&) {
    }
    return 0;
}

bool AddinController::OnDeActivate() {
    try {
        // Created before anything is released: if the factory cannot be had, the share and the
        // registration are kept and the answer is false.
        const com::LateBound factory(com::createObject(QString::fromLatin1(kObjectFactoryProgId)));
        if (m_holdsShared) {
            // Lowered before letting go, so that neither a second call nor the destructor counts
            // this controller down again.
            m_holdsShared = false;
            if (m_context.letGo())
                m_context.deactivate();
        }
        if (m_vRotRegistration) {
            // Empties the member before the call, so a Revoke that fails is not repeated later
            // with the same number.
            const int32_t registration = *std::exchange(m_vRotRegistration, std::nullopt);
            factory.call("Revoke", registration);
        }
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Runs at each successful Initialize, but a number already held means this object is registered,
// so it is not entered twice. The number is what OnDeActivate hands back to Revoke.
void AddinController::registerRunning() {
    if (m_vRotRegistration)
        return;
    const com::LateBound factory(com::createObject(QString::fromLatin1(kObjectFactoryProgId)));
    m_vRotRegistration = factory
                             .call("Register", com::Variant(com::Ptr<com::Dispatchable>(this)),
                                   QString::fromLatin1(kAddinControllerProgId))
                             .toLong();
}

// Model and element events.

bool AddinController::OnDeletedModelElement(const Item& oItem) {
    // The answer is false only when the call was refused for being busy; a deletion whose
    // processing failed still counts as handled.
    static constexpr Bracket kRule{true, true, Refresh::AfterCall};
    try {
        return bracketed(kRule, [&](const Application& app) {
            try {
                events().ProcessOnDeletedModelElement(app, oItem);
            } catch (const com::Error&) {
                // A failing step is passed over; the refresh still comes.
            }
        });
    } catch (const com::Error&) {
        // No shared objects (after OnDeActivate): every step is passed over.
        return true;
    }
}

bool AddinController::OnUndoDeletedModelElement(const Item& oItem) {
    // Unlike the deletion, this asks for no desktop refresh, and a failure in the processing is
    // reported as false.
    static constexpr Bracket kRule{true, true, Refresh::No};
    try {
        return bracketed(kRule, [&](const Application& app) { events().ProcessOnUndoDeletedModelElement(app, oItem); });
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinController::OnPasteElement(const Item& oItem, com::Optional<bool> bRedo) {
    // The desktop is refreshed even without an application, though not when the processing throws.
    // An omitted bRedo counts as false.
    static constexpr Bracket kRule{true, true, Refresh::Always};
    try {
        return bracketed(kRule,
                         [&](const Application& app) { events().ProcessOnPasteElement(app, oItem, bRedo.value_or(false)); });
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinController::OnModifiedModelElement(int32_t eReason) {
    try {
        // The busy mark is not looked at, so changes are processed during another member's work as
        // well. The event brings only a reason; the element is taken from the current selection.
        const Application app = application();
        Item element;
        if (app) {
            if (const mc::Ptr<mc::IMorvaneModel> model = app->CurrentModel())
                element = model->GetSelectedItem();
        }
        if (!element)
            return false;
        if (!isPackageOrModel(element->IdentifyClass())) {
            events().ProcessOnModifiedModElem(app, element, eReason);
            refreshDesktop();
        } else {
            // Not processed; an own write's event still lowers the flag.
            events().skipsOwnPropertiesEvent(eReason);
        }
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinController::OnOpenModel() {
    // No shared objects (after OnDeActivate): the first step fails.
    if (!m_context.g_oMorvaneMediator)
        return false;
    const Application app = application();
    if (!app) {
        showBusy();
        return false;
    }
    // While busy only an opening of the add-in's own is processed; it leaves the busy mark and the
    // window drawing to the opener.
    if (m_bBusy && !mInternalEvent)
        return false;
    // Remembered now, because the mark changes as soon as the WorkEnd is made.
    const bool setsBusy = !m_bBusy;
    if (setsBusy)
        disableShell();
    // Optional because a WorkEnd resumes the drawing even when it was told not to set the mark.
    // For an opening inside other work there must be none at all, or the opener's windows would
    // start drawing too early.
    std::optional<WorkEnd> end;
    if (setsBusy)
        end.emplace(*this, true);
    try {
        return events().ProcessOnOpenModel(app) != 0;
    } catch (const com::Error&) {
        return false;
    }
}

bool AddinController::OnCloseModel() {
    // A close cannot wait for a command below it on this thread: once the event returns, the
    // model is gone. It is processed at once, also while busy.
    static constexpr Bracket kRule{false, false, Refresh::AfterCall};
    // Set only by the processing itself: bracketed also returns true when there is no application,
    // and that must not be reported as a processed close.
    bool done = false;
    try {
        bracketed(kRule, [&](const Application& app) {
            done = events().ProcessOnCloseModel(app) == AddinEventController::kDone;
        });
    } catch (const com::Error&) {
        return false;
    }
    return done;
}

// Empty when there is no application or no open model, so it can be asked at any time.
QString AddinController::currentModelId() const {
    const Application app = application();
    const mc::Ptr<mc::IMorvaneModel> model = app ? app->CurrentModel() : nullptr;
    return model ? model->GetUniqueID() : QString();
}

// Returns true when the save was queued, and the caller then leaves at once. The queued function
// calls the same member again, which by then finds the controller idle and does the work.
bool AddinController::saveWhenIdle(std::function<void()> save) {
    if (!m_bBusy)
        return false;
    // Kept for the model saved: the current model may be another one by the time it runs.
    m_waiting.push_back([this, model = currentModelId(), save = std::move(save)] {
        // If model A was saved while busy and model B is current when the queue runs, the two ids
        // differ and the save is dropped, so A's save is not carried out on B.
        if (currentModelId() == model)
            save();
    });
    return true;
}

int16_t AddinController::OnSaveModel() {
    static constexpr Bracket kRule{false, true, Refresh::AfterCall};
    // A queued save answers 0 before it has run, so its later status reaches nobody.
    if (saveWhenIdle([this] { OnSaveModel(); }))
        return 0;
    int16_t status = 0;
    // No error is caught here: it goes to the caller, or to the handler in runWaiting when the
    // save came from the queue. Without an application or a current model the status stays 0.
    bracketed(kRule, [&](const Application& app) {
        if (app->CurrentModel())
            status = events().ProcessOnSaveModel(app);
    });
    return status;
}

int16_t AddinController::OnSaveSubUnit(const Item& oPack) {
    static constexpr Bracket kRule{false, true, Refresh::AfterCall};
    // The package is captured by value, because the caller's reference may be gone when the queue
    // runs.
    if (saveWhenIdle([this, oPack] { OnSaveSubUnit(oPack); }))
        return 0;
    int16_t status = 0;
    bracketed(kRule, [&](const Application& app) {
        if (app->CurrentModel())
            status = events().ProcessOnPackSave(app, oPack);
    });
    return status;
}

int16_t AddinController::OnModelSaveAs() {
    // This save is refused while busy, not queued like the other two. A refusal also answers 0, so
    // the status alone does not show whether anything was done.
    static constexpr Bracket kRule{true, true, Refresh::AfterCall};
    int16_t status = 0;
    bracketed(kRule, [&](const Application& app) {
        if (app->CurrentModel())
            status = events().ProcessOnModelSaveAs(app);
    });
    return status;
}

bool AddinController::OnModifiedExternalDoc(const ExternalDocument& extDoc, int32_t reason,
                                            com::Optional<Item> oParentItem) {
    // Processed during other work too, without touching the busy mark. An omitted parent is passed
    // on as a null item.
    static constexpr Bracket kRule{false, false, Refresh::AfterCall};
    bool result = false;
    bracketed(kRule, [&](const Application& app) {
        result = events().ProcessOnModifiedExternalDoc(app, extDoc, reason, oParentItem.value_or(Item()));
    });
    return result;
}

// The desktop application's requests.

QString AddinController::DisplayMorvaneUseCase(const com::Ptr<com::Dispatchable>& oRequirement) {
    if (m_bBusy) {
        showBusy();
        return {};
    }
    QString result;
    // Stands before sharedApplication, which may throw, so that the mark is cleared in that case
    // as well.
    const WorkEnd end(*this, true);
    if (const Application app = sharedApplication()) {
        disableShell();
        const com::LateBound requirement{oRequirement};
        {
            // The inner block closes the undo interval before the desktop is refreshed.
            const UndoInterval interval(app, kDisplayInterval);
            // Brings the requirement up to date before the event controller works with it.
            requirement.call("Refresh", kRequirementRefresh);
            QString changedName;
            QString changedText;
            // Both conditions count: the processing must succeed and at least one text must have
            // come back. With a changed name and an empty text the answer is kSomethingChanged;
            // with both empty it is an empty string.
            if (events().ProcessdisplayMorvaneUseCase(requirement, changedName, changedText) &&
                (!changedName.isEmpty() || !changedText.isEmpty()))
                result = QString::fromLatin1(kSomethingChanged);
        }
        refreshDesktop();
    }
    return result;
}

QString AddinController::UseCaseFromReq(const com::Ptr<com::Dispatchable>& oRequirement, bool) {
    // The answer starts as "False", so each early return below reports that nothing was done. The
    // second parameter has no name and does not affect the result.
    QString result = boolText(false);
    AddinProjectManager* projects = m_context.g_oAddinProjectManager.get();
    // Both changed texts start empty: an earlier request's must not answer for this one.
    if (projects) {
        projects->m_sReqTextChanged.clear();
        projects->m_sReqNameChanged.clear();
    }
    bool setsBusy = false;
    try {
        const com::LateBound requirement{oRequirement};
        // The requirement is refreshed and its texts are checked before the busy test, so
        // unsuitable content is reported even while other work is going on.
        requirement.call("Refresh", kRequirementRefresh);
        const QString text = requirement.get("Text").toString();
        const QString name = requirement.get("Name").toString();
        const bool nonText = requirement.get("TextContainsNonTextData").toBool();
        if (HasControlChars(text, true) || HasControlChars(name, false) || nonText) {
            ShowMessage(m_context.text(kTextNonTextRequirement), kExclamation, m_context.text(kTextTitle));
        } else {
            if (m_bBusy) {
                showBusy();
                // Leaves past the enableShell at the end, so the drawing that the busy member
                // stopped stays stopped.
                return result;
            }
            // Tells the end of the function that the WorkEnd below takes care of the drawing, so
            // it is not resumed a second time.
            setsBusy = true;
            const WorkEnd end(*this, true);
            const Application app = application();
            if (app) {
                const mc::Ptr<mc::IMorvaneModel> model = app->CurrentModel();
                // Tested before the drawing is stopped and the undo interval opened. Without a
                // current model this test is passed over and the event controller still gets the
                // request.
                if (model && !model->IsProfileApplied()) {
                    ShowMessage(m_context.text(kTextNoProfile), kInformation, m_context.text(kTextTitle));
                    return result;
                }
                disableShell();
                {
                    const UndoInterval interval(app, kUseCaseInterval);
                    // The model side is always told that the environment was started for it.
                    bool launched = true;
                    result = boolText(events().ProcessUseCaseFromReq(requirement, launched));
                }
                refreshDesktop();
            }
        }
        // A changed text outweighs the answer of the processing: if that was "False" but a new
        // name was noted in the project manager, the caller gets "True". A text of blanks alone
        // does not count.
        if (projects && (!projects->m_sReqTextChanged.trimmed().isEmpty() ||
                         !projects->m_sReqNameChanged.trimmed().isEmpty()))
            result = boolText(true);
        if (projects) {
            projects->m_sReqTextChanged.clear();
            projects->m_sReqNameChanged.clear();
        }
    } catch (const com::Error&) {
        // Replaces a "True" that was set before the failing step. Texts left behind by the failure
        // are cleared when the next request starts.
        result = boolText(false);
    }
    if (!setsBusy)
        enableShell();
    return result;
}

// Throws when no menu controller exists, that is before Initialize has run with an application or
// after the shared objects were released.
void AddinController::OpenVeltra() { menu().OpenVeltra(); }

void AddinController::DisplayHelp() {
    ui::Services::current().help().winHelp(0, TembuHelpDir(m_context) + u'/' + QLatin1String(kHelpIndex),
                                           ui::HelpService::HelpContext, 0);
}

int32_t AddinController::MorvaneOnTop() {
    // Throws without a mediator; with a mediator but no application only the resuming of the
    // drawing is skipped.
    if (sharedApplication())
        enableShell();
    // The callback gets the top-level windows one after another, and its answer decides whether
    // the enumeration goes on. The value returned below is the same whatever was found.
    ui::winapi::EnumWindows([this](qint32 window) { return ShowMorvaneWindowProc(m_context, window); });
    return kEnumerationEnded;
}

// May be null when the mediator has no application, so a caller has to test the result.
AddinController::Application AddinController::getMorvaneApplication() { return sharedApplication(); }

// Association queries.

bool AddinController::propertyNotBlank(const Item& oItem, int32_t property) {
    if (!m_context.g_oMorvaneMediator)
        throw com::Error(com::kErrObjectNotSet);
    QString value;
    m_context.g_oMorvaneMediator->getElementPropValue(oItem, property, value);
    // A value of blanks counts as no association, the same as an empty one.
    return !value.trimmed().isEmpty();
}

bool AddinController::IsAssociatedToReq(const Item& oItem) {
    // Packages and models are turned away here because their link is a project path, which
    // IsPackageAssociated looks up. A null item gives false before the mediator is needed, so it
    // does not throw.
    if (!oItem || isPackageOrModel(oItem->IdentifyClass()))
        return false;
    return propertyNotBlank(oItem, mc::VELTRAREQUIREMENTID);
}

bool AddinController::IsAssociatedToDoc(const Item& oItem) {
    // Only use cases can be linked to a document; other kinds give false without their property
    // being read.
    if (!oItem || oItem->IdentifyClass() != mc::ItemKind::UML_USECASE)
        return false;
    return propertyNotBlank(oItem, mc::VELTRADOCUMENTGUID);
}

bool AddinController::IsPackageAssociated(const Item& oItem) {
    if (!oItem || !isPackageOrModel(oItem->IdentifyClass()))
        return false;
    return propertyNotBlank(oItem, mc::VeltraProjectPath);
}

const com::DispatchTable& AddinController::dispatchTable() {
    // Built once, on the first call. Late-bound callers name members by these strings, so a string
    // has to stay as it is even when the C++ method behind it is renamed, and a new member needs
    // an entry to be reached this way.
    static const auto table = com::DispatchTable::of<AddinController>(QStringLiteral("AddinController"))
                                  .get("mInternalEvent", &AddinController::internalEvent)
                                  .let("mInternalEvent", &AddinController::setInternalEvent)
                                  .method("OnDeletedModelElement", &AddinController::OnDeletedModelElement)
                                  .method("OnUndoDeletedModelElement", &AddinController::OnUndoDeletedModelElement)
                                  .method("OnModifiedModelElement", &AddinController::OnModifiedModelElement)
                                  .method("OnOpenModel", &AddinController::OnOpenModel)
                                  .method("OnCloseModel", &AddinController::OnCloseModel)
                                  .get("ClassDebugID", &AddinController::ClassDebugID)
                                  .method("OnSelectedMenuItem", &AddinController::OnSelectedMenuItem)
                                  .method("OnDeActivate", &AddinController::OnDeActivate)
                                  .method("Initialize", &AddinController::Initialize)
                                  .method("OnSaveModel", &AddinController::OnSaveModel)
                                  .method("OnModelSaveAs", &AddinController::OnModelSaveAs)
                                  .method("OnModifiedExternalDoc", &AddinController::OnModifiedExternalDoc)
                                  .method("DisplayMorvaneUseCase", &AddinController::DisplayMorvaneUseCase)
                                  .method("OpenVeltra", &AddinController::OpenVeltra)
                                  .method("DisplayHelp", &AddinController::DisplayHelp)
                                  .method("UseCaseFromReq", &AddinController::UseCaseFromReq)
                                  .method("IsAssociatedToReq", &AddinController::IsAssociatedToReq)
                                  .method("IsAssociatedToDoc", &AddinController::IsAssociatedToDoc)
                                  .method("IsPackageAssociated", &AddinController::IsPackageAssociated)
                                  .method("OnUndoModelSave", &AddinController::OnUndoModelSave)
                                  .method("OnSaveSubUnit", &AddinController::OnSaveSubUnit)
                                  .method("OnUndoSubUnitSave", &AddinController::OnUndoSubUnitSave)
                                  .method("OnPasteElement", &AddinController::OnPasteElement)
                                  .method("OnUndoPasteElement", &AddinController::OnUndoPasteElement)
                                  .method("MorvaneOnTop", &AddinController::MorvaneOnTop)
                                  .method("getMorvaneApplication", &AddinController::getMorvaneApplication);
    return table;
}

}  // namespace morvaneaddin
