/*
 * Links the environment's shell to the add-in controller. Initialize puts the shell's services
 * into ModProxy, creates the controller and, in the first shell of the process, subscribes the
 * listener and hands the controller the application. Queries then wrap their element in a
 * MorvaneItem and ask the controller, while menu commands save the element in ModProxy and run
 * inside an undo interval. The current model, the saved element and the services are kept in
 * ModProxy, not in the instance. Steps the conduit can do without swallow their failures one by
 * one.
 */
#include "conduitshell.h"

#include "addincontroller.h"
#include "morvaneapplication.h"
#include "morvaneitem.h"
#include "transaction.h"

#include "com/activation.h"
#include "com/runningobjects.h"
#include "ui/helpservice.h"
#include "ui/services.h"
#include "ui/windowfunctions.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

constexpr char kHelpIndex[] = "tembu_index.htm";
// Describes the interval around a menu command, and so the single undo step the command leaves.
constexpr char kMenuEvent[] = "menu event";

// Swallows whatever the step throws, so the steps after it still run. What the step did before it
// failed stays done.
template <class F>
void skippingFailure(F&& step) {
    try {
        step();
    } catch (...) {
    }
}

// A variant of any other type gives null, so callers treat a wrong argument like a missing one.
Ptr<com::Unknown> objectOf(const com::Variant& value) {
    const com::Variant& held = value.value();
    return held.type() == com::VarType::Object ? Ptr<com::Unknown>(held.toObject()) : Ptr<com::Unknown>();
}

// The element's model, read in a transaction of the member's name, made the current model;
// cleared when it cannot be had.
void makeModelOfElementCurrent(const Ptr<com::Unknown>& element, const char* member) {
    Ptr<TessikModel> model;
    try {
        const Ptr<TessikElementReference> reference = as<TessikElementReference>(element);
        // Lives to the end of the try block, so the model is read while the transaction is open.
        const Transaction transaction(Tx::Read, sourceOf("ConduitShell", member));
        model = reference->model();
    } catch (...) {
    }
    // Stands outside the try block: after a failure the model is still null, and the previous
    // current model is replaced rather than kept.
    ModProxy::SetCurrentModel(model);
}

}  // namespace

ConduitShell::~ConduitShell() {
    if (m_controller) {
        // An exception must not leave a destructor, so a failing controller is passed over.
        skippingFailure([&] { com::callMethod(*m_controller, "OnDeActivate"); });
        m_controller.reset();
    }
}

// Returns true for the shell that did the registration and false for later ones in the same
// process. The first three steps are not guarded: if one throws, start-up fails and no controller
// has been created yet.
bool ConduitShell::Initialize(const com::Variant& shell, const com::Variant& winMgrService,
                              const com::Variant& packageManager) {
    loadResourceTexts(true);
    ModProxy::SetApplication(com::makeObject<MorvaneApplication>());
    ModProxy::SaveShellServices(as<TessikShell>(objectOf(shell)));

    skippingFailure([&] {
        if (!ModProxy::GetWindowManager()) {
            const Ptr<com::Unknown> given = objectOf(winMgrService);
            // The newer interface is tried first, and the older service is stored only when the
            // object lacks it. A manager set earlier is kept.
            if (const Ptr<TessikWindowManager> manager = given.query<TessikWindowManager>()) {
                ModProxy::SetWindowManager(manager);
            } else {
                ModProxy::SetWindowManagerService(given.query<TessikWindowManagerService>());
            }
        }
    });
    skippingFailure([&] {
        if (!ModProxy::GetPackageManager()) {
            ModProxy::SetPackageManager(objectOf(packageManager).query<TessikPackageManager>());
        }
    });
    skippingFailure([&] {
        // If creation throws, m_controller stays empty and start-up goes on without an add-in.
        m_controller = com::createObject(QString::fromLatin1(kProgIdAddinController));
        ModProxy::SetAddinController(m_controller);
    });

    bool running = false;
    skippingFailure([&] { running = IsAddinRunning(); });
    // A second listener would pass each event to the controller twice, so only the first shell
    // subscribes.
    if (!running) {
        skippingFailure([] { RegisterListeners(); });
        skippingFailure([] {
            com::Variant application = objectValue(ModProxy::GetApplication());
            callController("Initialize", com::Variant::byRef(application));
        });
        skippingFailure([] { ModProxy::SaveShellLastStarted(); });
    }
    // Comes last, after the controller's Initialize, and for later shells as well.
    ModProxy::SetForwardingEvents(true);
    return !running;
}

bool ConduitShell::IsAddinRunning() {
    try {
        // Another environment's controller (another process of the user) is its own.
        return static_cast<bool>(com::runningObjectTable().findInProcess(QString::fromLatin1(kProgIdAddinController)));
    } catch (...) {
        return false;
    }
}

// Without an element the controller is still asked, with an item whose reference is empty. Errors
// go on to the caller, unlike in IsModelAssociated.
bool ConduitShell::askController(const char* member, const com::Variant& element) {
    const Ptr<com::Unknown> given = objectOf(element);
    const Ptr<MorvaneItem> item = com::makeObject<MorvaneItem>();
    item->setElementRef(given ? as<TessikElement>(given) : Ptr<TessikElement>());
    com::Variant argument = objectValue(item);
    return callController(member, com::Variant::byRef(argument)).toBool();
}

bool ConduitShell::IsAssociatedToDoc(const com::Variant& element) { return askController("IsAssociatedToDoc", element); }

bool ConduitShell::IsAssociatedToReq(const com::Variant& element) { return askController("IsAssociatedToReq", element); }

bool ConduitShell::IsPackageAssociated(const com::Variant& element) {
    return askController("IsPackageAssociated", element);
}

// Asks about the model's root element through the controller's IsPackageAssociated: for "Log on"
// in the model "Sample" the controller sees "IsPackageAssociated Sample". The element's model also
// becomes the current one. Nothing, or a failure, answers false.
bool ConduitShell::IsModelAssociated(const com::Variant& element) {
    try {
        const Ptr<com::Unknown> given = objectOf(element);
        if (!given) {
            return false;
        }
        makeModelOfElementCurrent(given, "IsModelAssociated");
        const Ptr<TessikModel> model = as<TessikElementReference>(given)->model();
        const Ptr<MorvaneItem> item = com::makeObject<MorvaneItem>();
        item->setElementRef(as<TessikElement>(model->rootElement()));
        com::Variant argument = objectValue(item);
        return callController("IsPackageAssociated", com::Variant::byRef(argument)).toBool();
    } catch (...) {
        return false;
    }
}

void ConduitShell::LaunchMorvaneHelp() {
    skippingFailure([] {
        const QString folder = ModProxy::HelpFolder();
        if (folder.isEmpty()) {
            return;
        }
        const QString file = folder + u'/' + QLatin1String(kHelpIndex);
        if (!ModProxy::FileExists(file)) {
            return;
        }
        const int32_t handle = ModProxy::GetShell()->mainWindow()->handle();
        // The flags make the zeros for place and size count for nothing; only the topmost state is
        // taken away, so the main window does not stay above the help.
        ui::winapi::SetWindowPos(handle, ui::winapi::HWND_NOTOPMOST, 0, 0, 0, 0,
                                 ui::winapi::SWP_NOMOVE | ui::winapi::SWP_NOSIZE);
        ui::Services::current().help().showTopic(file, handle);
    });
}

com::Variant ConduitShell::getSession() { return objectValue(ModProxy::GetSession()); }

com::Variant ConduitShell::getClient() { return objectValue(ModProxy::GetClient()); }

bool ConduitShell::setCurrentModel(const com::Variant& currentModel) {
    const Ptr<com::Unknown> given = objectOf(currentModel);
    return ModProxy::SetCurrentModel(given ? as<TessikModel>(given) : Ptr<TessikModel>());
}

// The current model and the saved element must be set before the controller is called, because the
// command reads both. Without an element the current model stays, but the saved element is
// cleared.
void ConduitShell::OnCommandExecute(const com::Variant& element, int32_t menu) {
    const Ptr<com::Unknown> given = objectOf(element);
    if (given) {
        makeModelOfElementCurrent(given, "OnCommandExecute");
    }
    ModProxy::SetSavedElement(given.query<TessikElementReference>());
    const Ptr<IMorvaneApplication> application = ModProxy::GetApplication();
    skippingFailure([&] { application->OpenUndoInterval(QString::fromLatin1(kMenuEvent)); });
    // Guarded apart from the closing below, so a command that throws still has its interval
    // closed.
    skippingFailure([&] {
        com::Variant command(menu);
        callController("OnSelectedMenuItem", com::Variant::byRef(command));
    });
    skippingFailure([&] { application->CloseUndoInterval(); });
}

const com::DispatchTable& ConduitShell::dispatchTable() {
    // Built once and shared by all instances. Callers find members by these strings, so renaming a
    // method must leave its string alone.
    static const auto table = com::DispatchTable::of<ConduitShell>(QStringLiteral("ConduitShell"))
                                  .method("Initialize", &ConduitShell::Initialize)
                                  .method("IsAssociatedToDoc", &ConduitShell::IsAssociatedToDoc)
                                  .method("IsAssociatedToReq", &ConduitShell::IsAssociatedToReq)
                                  .method("IsPackageAssociated", &ConduitShell::IsPackageAssociated)
                                  .method("IsModelAssociated", &ConduitShell::IsModelAssociated)
                                  .method("LaunchMorvaneHelp", &ConduitShell::LaunchMorvaneHelp)
                                  .method("getSession", &ConduitShell::getSession)
                                  .method("getClient", &ConduitShell::getClient)
                                  .method("setCurrentModel", &ConduitShell::setCurrentModel)
                                  .method("OnCommandExecute", &ConduitShell::OnCommandExecute);
    return table;
}

}  // namespace vlmorvaneconduit
