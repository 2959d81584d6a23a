#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/desktopscript.h"
#include "repository/model/project.h"

#include <QObject>

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace repository {

class Application;
class Project;

// Veltra40.GUIApp: the stand-in of the running desktop application, bound to one project (its
// current project). While the project's fault switch does not make it absent it is in the
// running-object table under "Veltra40.GUIApp" and its main window, titled
// kMainWindowTitle, is in the window directory (where callers look for it by title). Its members record what a person would see
// (the requirement refreshed, the discussion printed) in calls(); once the project closes the
// members raise RPC_E_DISCONNECTED. While it runs, each document an openDocument request opened
// has a window titled with the document's name (class kDocumentWindowClass), until the project
// closes.
class DesktopApplication final : public ModelObject<DesktopApplication> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.GUIApp";
    static constexpr int32_t kClassId = 24;
    static constexpr const char16_t* kMainWindowTitle = u"Sefton Veltra Views";
    static constexpr const char16_t* kDocumentWindowClass = u"VeltraDocumentFrame";

    explicit DesktopApplication(com::Observer<Project> project);  // the project outlives the link
    // A desktop application of its own (a program of its own): no project is current until a
    // request opens one through `application`; it answers until detach().
    explicit DesktopApplication(com::Ptr<Application> application);
    ~DesktopApplication() override;

    QString name() const;
    void showToolPalette();
    QString currentProjectPath() const;
    com::Ptr<Project> currentProject() const;
    void refreshRequirement(int32_t requirementKey);
    void refreshRequirements();
    void refreshExplorer();
    void displayRequirement(int32_t requirementKey, int32_t hwnd);
    void refreshDiscussionIndicators();
    void printDiscussion(const com::Variant& keys, int32_t hwnd);

    // "RefreshRequirement(12)", "PrintDiscussion(3,4)", ... in call order.
    const QStringList& calls() const { return m_calls; }

    // Asynchronous requests (desktoprequests.cpp). Each takes a completion callback (the
    // VlCallback.Callback protocol, called by name) as its last argument and answers whether it
    // was accepted; an accepted one completes on the callback after the passes of the thread's
    // event loop its script gives: SetReturnInformation(True, result, ""), for OpenProject
    // SetProjectOpened(True), then SetDone(True); a failure SetErrorInformation(text). A
    // refusal sets the callback's error text and answers False. Recorded in calls() with
    // passwords masked.
    // Opens the project as the program's start-up asks (no request, no callback); it becomes the
    // desktop's current project as an OpenProject request's does. Failures reach the caller.
    void openProjectAtStart(const QString& file, const QString& login, const QString& password);
    bool openProjectRequest(com::Variant& path, com::Variant& kind, com::Variant& user, com::Variant& password,
                            com::Variant& flags, com::Variant& callback);
    bool closeProjectRequest(com::Variant& project, com::Variant& prompt, com::Variant& callback);
    bool openDocument(com::Variant& document, com::Variant& mode, com::Variant& show, com::Variant& callback);
    // The target is a bookmark name (mode 1) or a requirement whose bookmark is used (mode 0).
    bool positionDocument(com::Variant& document, com::Variant& target, com::Variant& mode, com::Variant& callback);
    bool insertRequirementInDocument(com::Variant& requirement, com::Variant& document, com::Variant& replace,
                                     com::Variant& flag, com::Variant& callback);
    bool saveDocumentNoWait(com::Variant& document, com::Variant& callback);
    // Creates the document in the current project; the callback's object is the new Document.
    bool createDocument(com::Variant& name, com::Variant& filePath, com::Variant& docTypeGuid, com::Variant& description,
                        com::Variant& callback);
    // Answered at once (the callback is not used): whether an openDocument of it completed.
    bool isOpen(com::Variant& document, com::Variant& callback);
    DesktopScript& script() { return m_script; }
    int pendingRequests() const { return int(m_pending.size()); }

    // Calls from the desktop application into the add-ins: the controller registered in the
    // running-object table under its programmatic identifier (a table of this user's
    // processes only), called by name; 429 when none runs. Of several modelling environments'
    // controllers, the one whose environment holds an element tied to the subject (the first
    // argument's GUID) is called, else the first registered.
    static constexpr const char16_t* kModellingController = u"VlMorvaneAddin.AddinController";
    static constexpr const char16_t* kVisualModellerController = u"VlCalderAddin.AddinController";
    com::Variant callAddin(QStringView controller, const char* member, std::vector<com::Variant> arguments);

    void registerRunning();
    void revokeRunning();
    // The project is closing: revoke and answer no more calls.
    void detach();

    static const com::DispatchTable& dispatchTable();

private:
    void record(const QString& call);
    static com::Ptr<com::Dispatchable> runningAddin(QStringView controller, const std::vector<com::Variant>& arguments);
    // A window titled with the document's name while the desktop runs.
    void showDocumentWindow(int32_t key, const QString& name);
    void closeDocumentWindows();
    void requireAttached(const char* member) const;

    struct PendingRequest {
        uint64_t id = 0;
        QString name;
        com::Ptr<com::Dispatchable> callback;
        int remaining = 0;
        bool projectOpened = false;
        QString errorText;
        std::function<com::Variant()> complete;
    };
    // Records the call (the `secret` argument masked), applies the script's replacements and
    // either refuses or queues the completion.
    bool request(const char* name, std::vector<com::Variant*> arguments, com::Variant& callback,
                 std::function<com::Variant()> complete, bool projectOpened = false, int secret = -1);
    void step(uint64_t id);
    void finish(PendingRequest request);
    com::Ptr<Project> current() const;

    DesktopScript m_script;
    std::vector<PendingRequest> m_pending;
    uint64_t m_nextRequest = 1;
    std::unique_ptr<QObject> m_pump = std::make_unique<QObject>();  // the receiver of the completion passes
    com::Ptr<Project> m_opened;  // a project the desktop opened itself
    bool m_closed = false;       // the bound project was closed through a request
    std::set<int32_t> m_openDocuments;
    std::map<int32_t, int32_t> m_documentWindows;  // document key -> its window while running
    com::Observer<Project> m_project = nullptr;
    com::Ptr<Application> m_application;  // of a desktop application of its own
    QStringList m_calls;
    uint32_t m_cookie = 0;
    int32_t m_window = 0;
    bool m_registered = false;
};

}  // namespace repository
