/*
 * Implements the shell as a graph of small service objects that share one record, where they log
 * calls and keep state such as the selection and the window captions. ShellObject builds the
 * services up front and hands them out by identifier from queryService; deeper objects are reached
 * from there, as from package manager to packages to package services to file opener. Many members
 * first enter the session's fault plan, which can make them give Nothing or raise. Until
 * loadAddIns has run, the calls meant for add-ins reach nobody; afterwards a com::Error from one
 * add-in is logged and the loop goes on to the next.
 */
#include "morvane/tessik/shellobjects.h"

#include "morvane/tessik/elementobjects.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/variant.h"
#include "win/registry.h"

#include <algorithm>

namespace tessik {

namespace {

using Record = std::shared_ptr<ShellRecord>;

// Gives the text under which the record lists an element. One that offers no
// TessikElementReference is listed as "Nothing", so logging does not fail for lack of an id.
QString idOf(const Ptr<TessikElement>& element) {
    const Ptr<TessikElementReference> reference = element.query<TessikElementReference>();
    return reference ? reference->uniqueID() : QStringLiteral("Nothing");
}

// A service object: reachable late-bound so that it can be handed to an add-in.
template <class T, class... Interfaces>
class ServiceObject : public com::AutomationObject<T>, public Interfaces... {
public:
    explicit ServiceObject(Record record) : m_record(std::move(record)) {}
    // T is the derived class, so each service class has its own table. The local static is built
    // on first use and lives on, which is why a reference can be returned.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<T>();
        return table;
    }

protected:
    // The list is shared with the shell and the other services, so calls on different objects stay
    // in the order they were made.
    void log(const QString& call) const { m_record->calls.append(call); }
    // The plan's answer as a member begins: true when it is to give Nothing.
    bool faulted(const char* member) const {
        // Without a plan nothing is faulted. With one, enter must run once per call, since a fault
        // can be set for a later call such as the second, and it may raise instead of returning.
        return m_record->faults != nullptr && m_record->faults->enter(QString::fromLatin1(member));
    }
    const Record& shared() const { return m_record; }
    ShellRecord& state() const { return *m_record; }

private:
    // Shared ownership keeps the record valid for a service that a caller still holds after the
    // shell is gone.
    Record m_record;
};

class ShellWindowObject final : public ServiceObject<ShellWindowObject, TessikShellWindow> {
public:
    // The handle is copied here, so a later setMainWindow shows only in window objects fetched
    // after it.
    ShellWindowObject(Record record, int32_t handle) : ServiceObject(std::move(record)), m_handle(handle) {}
    int32_t handle() override { return m_handle; }

private:
    int32_t m_handle;
};

class ModelExplorerObject final : public ServiceObject<ModelExplorerObject, TessikModelExplorer> {
public:
    using ServiceObject::ServiceObject;

    void select(const Ptr<TessikElementCollection>& elements) override {
        // The answer is dropped because a member without a result has no Nothing to give. The call
        // still matters: the plan can raise here, before the selection or the record changes.
        faulted("TessikModelExplorer.Select");
        QStringList ids;
        // Collection positions start at 1 and run up to count() inclusive. The null test comes
        // first in the condition, so a null collection counts as an empty selection.
        for (int32_t i = 1; elements && i <= elements->count(); ++i) {
            ids.append(idOf(elements->item(i)));
        }
        // Replaces the former selection; selecting an empty collection therefore clears it.
        state().selection = ids;
        log(QStringLiteral("Select ") + ids.join(QLatin1Char(' ')));
    }
    void reveal(const Ptr<TessikElement>& element, int32_t) override {
        faulted("TessikModelExplorer.Reveal");
        log(QStringLiteral("Reveal ") + idOf(element));
    }
};

class DiagramPresenterObject final : public ServiceObject<DiagramPresenterObject, TessikDiagramPresenter> {
public:
    using ServiceObject::ServiceObject;

    void openDiagram(const Ptr<TessikElement>& diagram) override {
        faulted("TessikDiagramPresenter.OpenDiagram");
        // The check comes before the log, so a refused element raises a type mismatch and leaves
        // no OpenDiagram entry.
        if (!diagram.query<TessikDiagram>()) {
            throw com::Error(com::kErrTypeMismatch);
        }
        log(QStringLiteral("OpenDiagram ") + idOf(diagram));
    }
    void scrollToView(const Ptr<TessikElement>& diagram, const Ptr<TessikElement>& view) override {
        faulted("TessikDiagramPresenter.ScrollToView");
        // A view is logged by the id of the element it shows, found through its subject; anything
        // else is logged by its own id. A view V of class C thus appears in the record as C's id.
        const Ptr<TessikView> shown = view.query<TessikView>();
        log(QStringLiteral("ScrollToView %1 %2")
                .arg(idOf(diagram), shown ? shown->subject()->target()->uniqueID() : idOf(view)));
    }
};

class ModelingServiceObject final : public ServiceObject<ModelingServiceObject, TessikModelingService> {
public:
    // The record is copied into the base, not moved, because the explorer and presenter built
    // after it need the same record.
    ModelingServiceObject(Record record, Ptr<SessionObject> session)
        : ServiceObject(record), m_root(com::makeObject<ServicesRootObject>(std::move(session))),
          m_explorer(com::makeObject<ModelExplorerObject>(record)),
          m_presenter(com::makeObject<DiagramPresenterObject>(record)) {}

    Ptr<TessikServicesRoot> servicesRoot() override {
        if (faulted("TessikModelingService.ServicesRoot")) {
            return {};
        }
        return m_root;
    }
    Ptr<TessikModelExplorer> modelExplorer() override {
        if (faulted("TessikModelingService.ModelExplorer")) {
            return {};
        }
        return m_explorer;
    }
    Ptr<TessikDiagramPresenter> diagramPresenter() override {
        if (faulted("TessikModelingService.DiagramPresenter")) {
            return {};
        }
        return m_presenter;
    }

private:
    Ptr<TessikServicesRoot> m_root;
    Ptr<TessikModelExplorer> m_explorer;
    Ptr<TessikDiagramPresenter> m_presenter;
};

// A window is handed out as TessikDocumentWindow; its caption is read by querying the object for
// TessikWindowCaption.
class DocumentWindowObject final : public ServiceObject<DocumentWindowObject, TessikDocumentWindow, TessikWindowCaption> {
public:
    DocumentWindowObject(Record record, QString caption) : ServiceObject(std::move(record)), m_caption(std::move(caption)) {}
    QString caption() override { return m_caption; }

private:
    QString m_caption;
};

class WindowListObject final : public ServiceObject<WindowListObject, TessikWindowList> {
public:
    // Takes a copy of the captions, so windows added or removed later do not disturb a list that
    // is being walked.
    explicit WindowListObject(Record record) : ServiceObject(record), m_captions(record->windowCaptions) {}

    int32_t count() override { return static_cast<int32_t>(m_captions.size()); }
    Ptr<TessikDocumentWindow> nextWindow() override {
        // Asked before m_next moves, so a faulted call does not use up a window and the next call
        // returns the one that was due.
        if (faulted("TessikWindowList.NextWindow")) {
            return {};
        }
        // Walking past the end gives Nothing on this and every further call. With one caption, the
        // first call returns its window and moves m_next to 1, and the second call ends here.
        if (m_next >= m_captions.size()) {
            return {};
        }
        return com::makeObject<DocumentWindowObject>(shared(), m_captions[m_next++]);
    }

private:
    QStringList m_captions;
    qsizetype m_next = 0;
};

class WindowManagerObject final
    : public ServiceObject<WindowManagerObject, TessikWindowManager, TessikWindowManagerService> {
public:
    using ServiceObject::ServiceObject;
    // Each call makes a new list, which starts at the first window and has the captions of that
    // moment.
    Ptr<TessikWindowList> windows() override { return com::makeObject<WindowListObject>(shared()); }
};

// Leaves out TessikWindowManager, so a query for the newer interface on this object finds nothing,
// while the list it gives is of the same kind.
class OlderWindowManagerObject final : public ServiceObject<OlderWindowManagerObject, TessikWindowManagerService> {
public:
    using ServiceObject::ServiceObject;
    Ptr<TessikWindowList> windows() override { return com::makeObject<WindowListObject>(shared()); }
};

class FileOpenerObject final : public ServiceObject<FileOpenerObject, TessikFileOpener> {
public:
    using ServiceObject::ServiceObject;
    // The two numbers are ignored and only the path is recorded; no file is touched.
    void openFile(int32_t, int32_t, const QString& path, int32_t& state) override {
        faulted("TessikFileOpener.OpenFile");
        log(QStringLiteral("OpenFile ") + path);
        // Written last, so when the plan raises, the caller's variable keeps its former value.
        state = 0;
    }
};

class PackageServicesObject final : public ServiceObject<PackageServicesObject, TessikPackageServices> {
public:
    explicit PackageServicesObject(Record record) : ServiceObject(record), m_opener(com::makeObject<FileOpenerObject>(record)) {}
    Ptr<com::Unknown> item(const com::Guid& serviceId) override {
        // The file opener's interface id doubles as its service id; any other id gives Nothing.
        return serviceId == TessikFileOpener::kIid ? m_opener : Ptr<com::Unknown>();
    }

private:
    Ptr<com::Unknown> m_opener;
};

class ShellPackageObject final : public ServiceObject<ShellPackageObject, TessikShellPackage> {
public:
    explicit ShellPackageObject(Record record) : ServiceObject(record), m_services(com::makeObject<PackageServicesObject>(record)) {}
    Ptr<TessikPackageServices> services() override { return m_services; }

private:
    Ptr<TessikPackageServices> m_services;
};

class ShellPackagesObject final : public ServiceObject<ShellPackagesObject, TessikShellPackages> {
public:
    explicit ShellPackagesObject(Record record) : ServiceObject(record), m_package(com::makeObject<ShellPackageObject>(record)) {}
    Ptr<TessikShellPackage> itemByName(const QString& name) override {
        if (faulted("TessikShellPackages.ItemByName")) {
            return {};
        }
        // The name must match exactly, including case; any other name gives Nothing, not an error.
        return name == QLatin1String(kShellPackageName) ? m_package : Ptr<TessikShellPackage>();
    }
    Ptr<TessikShellPackage> itemById(const com::Guid& id) override {
        if (faulted("TessikShellPackages.ItemById")) {
            return {};
        }
        // Compared as parsed identifiers, not as text.
        return id == com::Guid::parse(QString::fromLatin1(kShellPackageId)) ? m_package : Ptr<TessikShellPackage>();
    }

private:
    Ptr<TessikShellPackage> m_package;
};

class PackageManagerObject final : public ServiceObject<PackageManagerObject, TessikPackageManager> {
public:
    explicit PackageManagerObject(Record record) : ServiceObject(record), m_packages(com::makeObject<ShellPackagesObject>(record)) {}
    Ptr<TessikShellPackages> packages() override { return m_packages; }

private:
    Ptr<TessikShellPackages> m_packages;
};

// Late-bound calls need the object's Dispatchable side, which Unknown does not offer, hence the
// cross cast. A null object, or one that is not Dispatchable, becomes a Nothing argument.
com::Variant asArgument(const Ptr<com::Unknown>& object) {
    return com::Variant(Ptr<com::Dispatchable>(dynamic_cast<com::Dispatchable*>(object.get())));
}

}  // namespace

// The order of the members matters: the session and the record must exist before the services that
// receive them. The options are stored first because they choose which window manager is built.
// Without a session passed in, the shell makes its own.
ShellObject::ShellObject(ShellOptions options, Ptr<SessionObject> session)
    : m_options(std::move(options)), m_session(session ? std::move(session) : com::makeObject<SessionObject>()),
      m_record(std::make_shared<ShellRecord>()),
      m_modelingService(com::makeObject<ModelingServiceObject>(m_record, m_session)),
      m_windowManager(m_options.olderWindowManagerOnly ? Ptr<com::Unknown>(com::makeObject<OlderWindowManagerObject>(m_record))
                                                       : Ptr<com::Unknown>(com::makeObject<WindowManagerObject>(m_record))),
      m_packageManager(com::makeObject<PackageManagerObject>(m_record)) {
    // The services were built before this line but see the plan too, since they share the record
    // and read the pointer at each call. The plan belongs to the session, so the pointer holds
    // only while the session lives.
    m_record->faults = &m_session->faults();
}

ShellObject::~ShellObject() = default;

const com::DispatchTable& ShellObject::dispatchTable() {
    static const auto table = com::DispatchTable::of<ShellObject>(QStringLiteral("TessikShell"));
    return table;
}

com::Guid ShellObject::getServiceId(const QString& text) {
    // The plan can raise here, but its Nothing answer has no meaning for an identifier and is not
    // used.
    m_session->faults().enter(QStringLiteral("TessikShell.GetServiceId"));
    // Text that is not an identifier raises com::Error, so the caller gets no made-up id.
    return com::Guid::parse(text);
}

Ptr<com::Unknown> ShellObject::queryService(const com::Guid& id) {
    if (m_session->faults().enter(QStringLiteral("TessikShell.QueryService"))) {
        return {};
    }
    if (id == TessikModelingService::kIid) {
        return m_modelingService;
    }
    // The older interface id is answered in both configurations, the newer one only when the newer
    // manager was built. Otherwise a caller would receive an object for an id whose interface it
    // does not have.
    if (id == TessikWindowManagerService::kIid || (id == TessikWindowManager::kIid && !m_options.olderWindowManagerOnly)) {
        return m_windowManager;
    }
    if (id == TessikPackageManager::kIid) {
        return m_packageManager;
    }
    // An unknown identifier is not an error; callers must test for Nothing.
    return {};
}

Ptr<TessikShellWindow> ShellObject::mainWindow() {
    if (m_session->faults().enter(QStringLiteral("TessikShell.MainWindow"))) {
        return {};
    }
    return com::makeObject<ShellWindowObject>(m_record, m_options.mainWindow);
}

void ShellObject::setDisabled(bool disabled) {
    // The flag is the state and the log is the history: setting the same value twice leaves the
    // flag alone but adds two entries.
    m_record->disabled = disabled;
    m_record->calls.append(disabled ? QStringLiteral("SetDisabled True") : QStringLiteral("SetDisabled False"));
}

void ShellObject::addDocumentWindow(const QString& caption) { m_record->windowCaptions.append(caption); }

// Removes every window with this caption, so two windows of the same caption cannot be closed one
// at a time.
void ShellObject::removeDocumentWindow(const QString& caption) { m_record->windowCaptions.removeAll(caption); }

QStringList ShellObject::addInsFromSettings() {
    const std::optional<QString> named = win::readString(win::HKEY_CURRENT_USER, QString::fromLatin1(kSettingsKey),
                                                         QString::fromLatin1(kAddInsValue));
    // A missing value gives an empty list here and so ends in the default add-in below.
    QStringList progIds = named ? named->split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
    for (QString& progId : progIds) {
        progId = progId.trimmed();
    }
    // Skipping empty parts in split is not enough, because a part of blanks becomes empty only
    // after trimming. " ; " splits into two blank parts, both dropped here, and the default add-in
    // is used.
    progIds.removeAll(QString());
    return progIds.isEmpty() ? QStringList{QString::fromLatin1(kDefaultAddIn)} : progIds;
}

void ShellObject::loadAddIns(const QStringList& progIds) {
    for (const QString& progId : progIds) {
        // The try block stands inside the loop so that one add-in that cannot be created or raises
        // in Initialize does not stop those after it.
        try {
            const Ptr<com::Dispatchable> addIn = com::createObject(progId);
            // The shell passes itself as the first argument. An add-in that keeps it refers back
            // to the shell that holds the add-in, a cycle that releaseAddIns breaks from the
            // shell's side.
            const com::Variant result = com::callMethod(*addIn, "Initialize", com::Variant(Ptr<com::Dispatchable>(this)),
                                                        asArgument(m_windowManager), asArgument(m_packageManager));
            m_record->calls.append(QStringLiteral("Initialize %1 %2").arg(progId, result.toString()));
            // Reached only when Initialize has returned without raising, so later commands go to
            // initialized add-ins, in the order they were listed.
            m_addIns.push_back(addIn);
        } catch (const com::Error& error) {
            m_record->calls.append(QStringLiteral("AddInFailed %1 %2").arg(progId, error.description()));
        }
    }
}

void ShellObject::executeCommand(const Ptr<TessikElement>& element, int32_t command) {
    // A command without an element still passes an object argument, holding Nothing, so the add-in
    // gets the same number of arguments either way.
    const com::Variant argument = element ? asArgument(element) : com::Variant(Ptr<com::Dispatchable>());
    for (const Ptr<com::Dispatchable>& addIn : m_addIns) {
        try {
            com::callMethod(*addIn, "OnCommandExecute", argument, command);
        } catch (const com::Error& error) {
            m_record->calls.append(QStringLiteral("OnCommandExecuteFailed %1").arg(error.description()));
        }
    }
}

std::optional<bool> ShellObject::association(const char* member, const Ptr<TessikElement>& element) {
    for (const Ptr<com::Dispatchable>& addIn : m_addIns) {
        try {
            // Returns on the first answer, and false is an answer too: later add-ins are not
            // asked. An add-in that raises, for instance because it lacks the member, is logged as
            // member name plus "Failed" and the next one is tried.
            return com::callMethod(*addIn, member, element ? asArgument(element) : com::Variant(Ptr<com::Dispatchable>()))
                .toBool();
        } catch (const com::Error& error) {
            m_record->calls.append(QStringLiteral("%1Failed %2").arg(QLatin1String(member), error.description()));
        }
    }
    // Also reached with no add-ins loaded, so callers must tell "no answer" from false.
    return std::nullopt;
}

void ShellObject::launchHelp() {
    for (const Ptr<com::Dispatchable>& addIn : m_addIns) {
        try {
            com::callMethod(*addIn, "LaunchMorvaneHelp");
        } catch (const com::Error& error) {
            m_record->calls.append(QStringLiteral("LaunchMorvaneHelpFailed %1").arg(error.description()));
        }
    }
}

// Drops the shell's own references; an add-in someone else still holds lives on, but it gets no
// more calls from here.
void ShellObject::releaseAddIns() { m_addIns.clear(); }

}  // namespace tessik
