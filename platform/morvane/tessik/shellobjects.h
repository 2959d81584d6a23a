#pragma once

// The environment's shell as TessikLib objects: its services by identifier, main window,
// window list, model explorer, diagram presenter, packages and file opener, each recording
// the calls made on it; and the add-ins the shell loads and calls late-bound.

#include "morvane/tessik/sessionobjects.h"
#include "morvane/tessik/tessiklib.h"

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tessik {

struct ShellOptions {
    // The main window's handle (platform/ui's window handles).
    int32_t mainWindow = 0;
    QString identity = QStringLiteral("Sefton Morvane 7.0");
    // The window manager offers only its older interface.
    bool olderWindowManagerOnly = false;
};

// What the shell and its services were asked, and the state the window shows.
struct ShellRecord {
    // The session's fault plan, for the services' members.
    morvane::FaultPlan* faults = nullptr;
    QStringList calls;
    bool disabled = false;
    QStringList windowCaptions;
    QStringList selection;
};

class ShellObject final : public com::AutomationObject<ShellObject>, public TessikShell {
public:
    // The default add-in, used when the setting names none.
    static constexpr char kDefaultAddIn[] = "VlMorvaneConduit.ConduitShell";
    // HKEY_CURRENT_USER key and value that name the add-ins, ";" between them.
    static constexpr char kSettingsKey[] = "Software\\Sefton Software\\Morvane";
    static constexpr char kAddInsValue[] = "AddIns";

    explicit ShellObject(ShellOptions options, Ptr<SessionObject> session = {});
    ~ShellObject() override;
    static const com::DispatchTable& dispatchTable();

    com::Guid getServiceId(const QString& text) override;
    Ptr<com::Unknown> queryService(const com::Guid& id) override;
    Ptr<TessikShellWindow> mainWindow() override;
    QString identity() override { return m_options.identity; }
    // The main window's handle, once the window exists.
    void setMainWindow(int32_t handle) { m_options.mainWindow = handle; }
    void setDisabled(bool disabled) override;

    const Ptr<SessionObject>& session() const { return m_session; }
    ShellRecord& record() { return *m_record; }
    // A document window is listed by its caption ("[path]").
    void addDocumentWindow(const QString& caption);
    void removeDocumentWindow(const QString& caption);

    // The add-ins named in the settings, or the default one.
    static QStringList addInsFromSettings();
    // Creates each add-in and calls its Initialize(shell, window manager, package manager);
    // an add-in that cannot be created or fails is logged in the record and left out.
    void loadAddIns(const QStringList& progIds);
    int addInCount() const { return static_cast<int>(m_addIns.size()); }
    // Calls every add-in's OnCommandExecute(element, command).
    void executeCommand(const Ptr<TessikElement>& element, int32_t command);
    // An add-in's association query for element (IsAssociatedToDoc, ...): the first add-in's
    // answer, nullopt when none answers.
    std::optional<bool> association(const char* member, const Ptr<TessikElement>& element);
    void launchHelp();
    // Releases the add-ins, as the shell does when it closes.
    void releaseAddIns();

private:
    ShellOptions m_options;
    Ptr<SessionObject> m_session;
    std::shared_ptr<ShellRecord> m_record;
    Ptr<com::Unknown> m_modelingService;
    Ptr<com::Unknown> m_windowManager;
    Ptr<com::Unknown> m_packageManager;
    std::vector<Ptr<com::Dispatchable>> m_addIns;
};

}  // namespace tessik
