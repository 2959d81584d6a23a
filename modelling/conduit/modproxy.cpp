#include "modproxy.h"

#include "morvanemodel.h"

#include "morvane/tessik/sessionobjects.h"

#include "com/module.h"
#include "ui/windowfunctions.h"
#include "ui/windowmessages.h"
#include "win/registry.h"

#include <QRegularExpression>
#include <QFileInfo>

#include <array>
#include <utility>

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

struct ConduitState {
    Ptr<TessikShell> shell;
    int32_t mainWindow = 0;
    Ptr<TessikModelingService> modelingService;
    Ptr<TessikWindowManager> windowManager;
    Ptr<TessikWindowManagerService> windowManagerService;
    Ptr<TessikPackageManager> packageManager;
    Ptr<TessikFileOpener> fileOpener;
    Ptr<TessikServicesRoot> servicesRoot;
    Ptr<TessikModelExplorer> modelExplorer;
    Ptr<TessikMetamodelRegistry> registry;
    Ptr<TessikSession> session;
    Ptr<TessikClient> client;
    Ptr<IMorvaneApplication> application;
    Ptr<MorvaneModel> currentModel;
    Ptr<TessikElementReference> savedElement;
    Ptr<com::Dispatchable> controller;
    Ptr<com::Dispatchable> conduitTexts;
    Ptr<com::Dispatchable> sharedUiTexts;
    bool forwarding = false;
};

ConduitState& state() {
    thread_local ConduitState conduit;
    return conduit;
}

constexpr char kShellLastStartedKey[] = "Software\\Sefton Software\\Veltra\\4.0\\Preferences\\";
constexpr char kShellLastStartedValue[] = "MorvaneShellLastStarted";
constexpr char kHelpSettingKey[] = "Software\\Sefton Software\\Veltra\\4.0\\Preferences";
constexpr char kHelpSettingValue[] = "MorvaneHelpFolder";
constexpr char kDefaultHelpFolder[] = "C:\\Program Files\\Sefton\\Veltra\\HELP\\TEMBU";

Ptr<com::Unknown> lookUpService(const Ptr<TessikShell>& shell, const char* identifier) {
    return shell->queryService(shell->getServiceId(QString::fromLatin1(identifier)));
}

template <class F>
void skippingFailure(F&& step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

Ptr<TessikShell> ModProxy::GetShell() { return state().shell; }
int32_t ModProxy::GetMainWindowHandle() { return state().mainWindow; }
Ptr<TessikModelingService> ModProxy::GetModelingService() { return state().modelingService; }
Ptr<TessikWindowManager> ModProxy::GetWindowManager() { return state().windowManager; }
void ModProxy::SetWindowManager(Ptr<TessikWindowManager> manager) { state().windowManager = std::move(manager); }
Ptr<TessikWindowManagerService> ModProxy::GetWindowManagerService() { return state().windowManagerService; }
void ModProxy::SetWindowManagerService(Ptr<TessikWindowManagerService> service) {
    state().windowManagerService = std::move(service);
}
Ptr<TessikPackageManager> ModProxy::GetPackageManager() { return state().packageManager; }
void ModProxy::SetPackageManager(Ptr<TessikPackageManager> manager) { state().packageManager = std::move(manager); }
Ptr<TessikFileOpener> ModProxy::GetFileOpener() { return state().fileOpener; }
Ptr<TessikModelExplorer> ModProxy::GetModelExplorer() { return state().modelExplorer; }
Ptr<IMorvaneApplication> ModProxy::GetApplication() { return state().application; }
void ModProxy::SetApplication(Ptr<IMorvaneApplication> application) { state().application = std::move(application); }
Ptr<TessikElementReference> ModProxy::GetSavedElement() { return state().savedElement; }
void ModProxy::SetSavedElement(Ptr<TessikElementReference> element) { state().savedElement = std::move(element); }
Ptr<com::Dispatchable> ModProxy::GetAddinController() { return state().controller; }
void ModProxy::SetAddinController(Ptr<com::Dispatchable> controller) { state().controller = std::move(controller); }
Ptr<com::Dispatchable> ModProxy::GetConduitTexts() { return state().conduitTexts; }
void ModProxy::SetConduitTexts(Ptr<com::Dispatchable> texts) { state().conduitTexts = std::move(texts); }
Ptr<com::Dispatchable> ModProxy::GetSharedUiTexts() { return state().sharedUiTexts; }
void ModProxy::SetSharedUiTexts(Ptr<com::Dispatchable> texts) { state().sharedUiTexts = std::move(texts); }
bool ModProxy::IsForwardingEvents() { return state().forwarding; }
void ModProxy::SetForwardingEvents(bool on) { state().forwarding = on; }

Ptr<TessikMetamodelRegistry> ModProxy::GetMetamodelRegistry() {
    ConduitState& s = state();
    if (!s.registry) {
        s.registry = com::makeObject<ServicesRootObject>();
    }
    return s.registry;
}

Ptr<TessikSession> ModProxy::GetSession() {
    ConduitState& s = state();
    if (!s.session) {
        s.session = GetMetamodelRegistry()->session();
    }
    return s.session;
}

Ptr<TessikClient> ModProxy::GetClient() {
    ConduitState& s = state();
    if (!s.client) {
        const QString name = QString::fromLatin1(kClientName);
        s.client = GetSession()->registerClient(name, name, QString(), 0);
    }
    return s.client;
}

Ptr<IMorvaneModel> ModProxy::GetCurrentModel() {
    const Ptr<MorvaneModel>& holder = state().currentModel;
    if (holder && holder->modelRef() && holder->rootRef()) {
        return holder;
    }
    return {};
}

bool ModProxy::SetCurrentModel(const Ptr<TessikModel>& model) {
    try {
        Ptr<MorvaneModel>& holder = state().currentModel;
        if (!holder) {
            holder = com::makeObject<MorvaneModel>();
        }
        if (!model) {
            holder->setRefs({}, {});
            return true;
        }
        const Ptr<TessikUmlModel> root = model->rootElement();
        if (!root) {
            return false;
        }
        holder->setRefs(model, root);
        return true;
    } catch (...) {
        return false;
    }
}

void ModProxy::SaveShellServices(const Ptr<TessikShell>& shell) {
    ConduitState& s = state();
    s.shell = shell;
    s.mainWindow = as<TessikShell>(shell)->mainWindow()->handle();
    s.modelingService = as<TessikModelingService>(lookUpService(shell, kModelingServiceId));

    skippingFailure([&] {
        s.windowManager = lookUpService(shell, kWindowManagerServiceId).query<TessikWindowManager>();
        if (!s.windowManager) {
            s.windowManager = lookUpService(shell, kWindowManagerId).query<TessikWindowManager>();
        }
    });
    skippingFailure([&] { s.packageManager = lookUpService(shell, kPackageManagerId).query<TessikPackageManager>(); });
    Ptr<TessikShellPackage> package;
    skippingFailure([&] {
        const Ptr<TessikShellPackages> packages = s.packageManager->packages();
        package = packages->itemByName(QString::fromLatin1(kShellPackageName));
        if (!package) {
            package = packages->itemById(shell->getServiceId(QString::fromLatin1(kShellPackageId)));
        }
    });
    skippingFailure([&] {
        s.fileOpener = package->services()->item(shell->getServiceId(QString::fromLatin1(kFileOpenerId))).query<TessikFileOpener>();
    });
    skippingFailure([&] { s.servicesRoot = s.modelingService->servicesRoot(); });
    if (!s.servicesRoot) {
        return;
    }
    skippingFailure([&] { s.modelExplorer = s.modelingService->modelExplorer(); });
    skippingFailure([&] { s.registry = s.servicesRoot->metamodelRegistry(); });
    skippingFailure([&] { s.session = s.servicesRoot->session(); });
}

void ModProxy::CloseWindow(int32_t handle) {
    ui::winapi::SendMessage(handle, ui::winapi::WM_SYSCOMMAND, ui::winapi::SC_CLOSE, 0);
}

void ModProxy::HideWindow(int32_t handle) { ui::winapi::ShowWindow(handle, ui::winapi::SW_HIDE); }

void ModProxy::ShowWindow(int32_t handle) { ui::winapi::ShowWindow(handle, ui::winapi::SW_SHOW); }

QString ModProxy::ProgramFolder() {
    static const int anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath();
}

QString ModProxy::HelpFolderOf(const QString& programFolder) {
    const QStringList parts = programFolder.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0) {
            QStringList help = parts.mid(0, i);
            help << QStringLiteral("HELP") << QStringLiteral("TEMBU");
            return help.join(u'/');
        }
    }
    const std::optional<QString> setting =
        win::readString(win::HKEY_CURRENT_USER, QString::fromLatin1(kHelpSettingKey), QString::fromLatin1(kHelpSettingValue));
    return setting && !setting->isEmpty() ? *setting : QString::fromLatin1(kDefaultHelpFolder);
}

QString ModProxy::HelpFolder() { return HelpFolderOf(ProgramFolder()); }

bool ModProxy::FileExists(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && !file.isHidden();
}

QString ModProxy::PropertyNameText(int32_t property) {
    static const std::array<const char*, 13> names = {
        "VeltraProjectPath", "VeltraProjectGuid",   "ProjectName", "VeltraDocType",       "DocumentType",
        "VeltraDocumentName", "VeltraDocumentGuid", "Document",    "VeltraReqType",       "RequirementType",
        "VeltraRequirementId", "Requirement",       "ForeignPath"};
    if (property < 1 || property > static_cast<int32_t>(names.size())) {
        return QString();
    }
    return QString::fromLatin1(names[static_cast<size_t>(property - 1)]);
}

ItemKind ModProxy::ItemKindOfMetaclass(int32_t metaclassId) {
    switch (metaclassId) {
    case 7: return ItemKind::UML_ACTOR;
    case 9: return ItemKind::UML_ARTIFACT;
    case 16: return ItemKind::UML_ATTRIBUTE;
    case 29: return ItemKind::UML_CLASS;
    case 35: return ItemKind::UML_COMPONENT;
    case 46: return ItemKind::UML_DATATYPE;
    case 52: return ItemKind::UML_DIAGRAM;
    case 60: return ItemKind::UML_ENUMERATION;
    case 90: return ItemKind::UML_INTERFACE;
    case 102: return ItemKind::UML_MODEL;
    case 106: return ItemKind::UML_NODE;
    case 113: return ItemKind::UML_OPERATION;
    case 114: return ItemKind::UML_PACKAGE;
    case 135: return ItemKind::UML_SIGNAL;
    case 154: return ItemKind::UML_SUBSYSTEM;
    case 175: return ItemKind::UML_USECASE;
    default: return ItemKind::UNKNOWN;
    }
}

bool ModProxy::IsProfileInList(const QString& profile, const Ptr<TessikUmlModel>& root) {
    try {
        return root && root->appliedProfiles().toUpper().contains(profile.toUpper());
    } catch (...) {
        return false;
    }
}

void ModProxy::SaveShellLastStarted() {
    win::HKEY key = win::HKEY::Null;
    if (win::regCreateKeyEx(win::HKEY_CURRENT_USER, QString::fromLatin1(kShellLastStartedKey), 0, win::KEY_ALL_ACCESS,
                            &key) != win::ERROR_SUCCESS) {
        return;
    }
    const win::RegKey opened(key);
    try {
        win::regPutValue(key, QString::fromLatin1(kShellLastStartedValue), win::RegValue::string(state().shell->identity()));
    } catch (...) {
    }
}

void ModProxy::ResetState() { state() = ConduitState(); }

}  // namespace vlmorvaneconduit
