#pragma once

#include "notification/config/notificationapplication.h"
#include "notification/config/panelhost.h"
#include "notification/config/scheduler.h"

#include "ui/form.h"

#include <memory>

namespace ui {
class CommandButton;
class Frame;
class ListView;
}  // namespace ui

namespace notification::config {

class SettingsPanel;

// Where the tool finds its settings and its processor.
struct ConfigEnvironment {
    QString configFolder;   // holds projects.xml
    QString programFolder;  // the default log file's folder
    QString processorPath;  // the processor program
};

// The change notification's configuration window: the notified projects
// (projects.xml), the selected project's settings (SettingsPanel) and the
// scheduler's Start/Stop. Changes of the settings controls mark the window
// dirty; leaving a project, adding one, starting the scheduler and leaving
// the window (Exit, Esc or the close box) ask about them first. A project
// whose project file is missing stays listed as unavailable.
class FrmProject final : public ui::Form, private PanelHost {
public:
    static constexpr const char* kHelpTopic = "com.kordan.veltra.help/reference/r_email_setup_dialog_box.html";

    // Answers of the pending-changes question.
    enum Pending { kGoOn = 0, kSaveFailed = 1, kHandedToRemoval = 2 };

    explicit FrmProject(ConfigEnvironment environment);
    ~FrmProject() override;

    bool isDirty() const { return m_dirty; }
    void setIsDirty(bool dirty) override { m_dirty = dirty; }

    bool isSchedulerRunning() const;
    Scheduler& scheduler() { return m_scheduler; }
    SettingsPanel& panel() { return *m_panel; }

protected:
    void onLoad() override;
    bool onQueryUnload(UnloadMode mode) override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void addControls();
    ui::Frame* addProjectsFrame();
    void connectEvents();
    bool run(const std::function<void()>& step);
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& text);

    void initializeWindow();
    void loadProjectList();
    int addListItem(const reader::Project& project);
    void enableSettings(bool enabled);
    void addProject();
    QString chooseProjectFile();
    int findListItem(const QString& path) const;
    bool isFolderListed(const QString& path);
    void removeSelectedProject();
    bool selectProjectItem(int row);
    com::Ptr<reader::Project> getItemProject(int row);
    com::Ptr<reader::Project> selectedProject() override;
    int confirmPendingChanges(bool askAboutMissingSettings);
    void exitWindow();
    bool leave();
    void showHelp();

    void toggleScheduler();
    void startScheduler();
    void stopScheduler();

    ConfigEnvironment m_environment;
    NotificationApplication m_application;
    Scheduler m_scheduler;
    std::unique_ptr<SettingsPanel> m_panel;
    bool m_dirty = false;
    int m_position = 0;  // the row whose settings the panel shows
    ui::ListView* m_list;
    ui::CommandButton* m_add;
    ui::CommandButton* m_delete;
    ui::CommandButton* m_startStop;
    ui::CommandButton* m_exit;
    ui::CommandButton* m_help;
};

}  // namespace notification::config
