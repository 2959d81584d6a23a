/*
 * Runs the configuration window over the project list and the settings panel. Loading fills the
 * list from projects.xml with the project file's path as row key, and later steps look their
 * project up again by that key. Moving to another row, adding, starting and leaving go through
 * confirmPendingChanges, whose answer tells the caller whether to go on. m_position holds the row
 * the panel shows, so that a refused move can put the highlight back. While the scheduler runs,
 * the controls are locked except for the list, Help and Start/Stop.
 */
#include "notification/config/frmproject.h"

#include "notification/config/configtexts.h"
#include "notification/config/pollinginterval.h"
#include "notification/config/settingspanel.h"
#include "notification/config/windowroutines.h"
#include "notification/shared/generalservices.h"
#include "notification/xmlreader/projects.h"

#include "ui/commandbutton.h"
#include "ui/controlerror.h"
#include "ui/fileopenservice.h"
#include "ui/frame.h"
#include "ui/image.h"
#include "ui/listview.h"
#include "ui/services.h"
#include "ui/textbox.h"

#include <QFileInfo>

namespace notification::config {

namespace {

constexpr int kYesNo = 4;
constexpr int kYes = 6;
constexpr int kKeyF1 = 112;
// The one dialog error chooseProjectFile passes over in silence.
constexpr int kDialogCancelled = 32755;


ServiceFailure generalServicesFailure() {
    return {text(kMsgNoComponent, {QStringLiteral("VlGeneralServices.General")})};
}

}  // namespace

// Members are built in the header's order, so m_environment must stay declared before the
// application and scheduler that read it; the parameter itself has been moved from by then. The
// scheduler's callback reaches m_application through this each time it is called.
FrmProject::FrmProject(ConfigEnvironment environment)
    : Form(QStringLiteral("frmProject")),
      m_environment(std::move(environment)),
      m_application(m_environment.configFolder),
      m_scheduler([this] { return m_application.get(true); },
                  SchedulerSettings{m_environment.processorPath, m_environment.programFolder}) {
    setDesignSize(6990, 8520);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    window::setTag(this, kTextTitle);
    addControls();
    connectEvents();
}

// Defined here because the header only declares SettingsPanel, and unique_ptr needs the complete
// type to delete it.
FrmProject::~FrmProject() = default;

void FrmProject::addControls() {
    auto* image = add<ui::Image>(QStringLiteral("Image1"), {240, 120, 6690, 990});
    ui::Frame* projects = addProjectsFrame();
    auto* settings = window::withTag(add<ui::Frame>(QStringLiteral("frmProjects"), {165, 5040, 6735, 2775}), 10025);
    m_panel = std::make_unique<SettingsPanel>(*this, *settings, static_cast<PanelHost&>(*this));
    m_startStop = window::withTag(add<ui::CommandButton>(QStringLiteral("cmdStartStop"), {2400, 8040, 1400, 375}), kTextStart);
    m_exit = window::withTag(add<ui::CommandButton>(QStringLiteral("cmdExit"), {3960, 8040, 1400, 375}), 10011);
    m_help = window::withTag(add<ui::CommandButton>(QStringLiteral("cmdHelp"), {5520, 8040, 1400, 375}), 10012);
    // Makes Esc act as Exit, pending-changes question included.
    setCancelButton(m_exit);
    image->setPicture(window::banner(image->size(), QStringLiteral("Change Notification"), QColor(0x1f, 0x3a, 0x68),
                                     QColor(0x5b, 0x86, 0xb8)));
    Q_UNUSED(projects);
}

ui::Frame* FrmProject::addProjectsFrame() {
    auto* frame = add<ui::Frame>(QStringLiteral("fmeProjects"), {165, 1200, 6735, 3735});
    m_list = add<ui::ListView>(QStringLiteral("lvwProjectList"), {120, 240, 6435, 2715}, frame);
    m_list->addColumn(QString(), 2200, 0, QString::number(10017));
    m_list->addColumn(QString(), 4100, 0, QString::number(10018));
    m_add = window::withTag(add<ui::CommandButton>(QStringLiteral("cmdAdd"), {240, 3120, 2200, 375}, frame), 10014);
    m_delete = window::withTag(add<ui::CommandButton>(QStringLiteral("cmdDelete"), {2520, 3120, 2200, 375}, frame), 10016);
    return frame;
}

void FrmProject::connectEvents() {
    connect(m_help, &ui::CommandButton::clicked, this, [this] { showHelp(); });
    connect(m_add, &ui::CommandButton::clicked, this, [this] { addProject(); });
    connect(m_delete, &ui::CommandButton::clicked, this, [this] { removeSelectedProject(); });
    connect(m_exit, &ui::CommandButton::clicked, this, [this] { exitWindow(); });
    connect(m_startStop, &ui::CommandButton::clicked, this, [this] { toggleScheduler(); });
    // The row becomes the current one only if the selection went through; after a refused save
    // m_position still names the old row.
    connect(m_list, &ui::ListView::itemClick, this, [this](int row) {
        if (selectProjectItem(row))
            m_position = row;
    });
}

// Errors of the step are shown under the window's title instead of leaving the handler. A return
// inside a step ends only that step, so results are handed out through captured variables.
bool FrmProject::run(const std::function<void()>& step) {
    return window::showingErrors(*this, text(kTextTitle), step);
}

void FrmProject::showMessage(const QString& message) {
    window::showMessage(*this, message, text(kTextTitle));
}

bool FrmProject::askYesNo(const QString& question) {
    return messageBox(question, kYesNo, text(kTextTitle)) == kYes;
}

// Row 0 counts as current from the start, so the first selectProjectItem(0) shows its settings
// without asking about changes.
void FrmProject::onLoad() {
    m_position = 0;
    initializeWindow();
}

// loadProjectList shows its own errors, so an unreadable list still lets the panel be initialised
// and the window open empty.
void FrmProject::initializeWindow() {
    run([&] {
        window::prepareWindow(*this, fontName());
        window::localizeWindow(*this, ConfigTextSource());
        loadProjectList();
        m_panel->initializeSettingsControls();
        if (m_list->itemCount() > 0) {
            m_list->setSelectedItem(0);
            selectProjectItem(0);
        }
    });
}

bool FrmProject::onKeyDown(int keyCode, int shift) {
    if (keyCode != kKeyF1)
        return Form::onKeyDown(keyCode, shift);
    showHelp();
    return true;
}

void FrmProject::showHelp() {
    run([&] { window::showHelp(*this, QString::fromLatin1(kHelpTopic)); });
}

// The list as projects.xml holds it. A project without email.xml is listed
// with default settings or dropped, as the user answers; one whose project
// file is missing stays listed as unavailable.
void FrmProject::loadProjectList() {
    run([&] {
        // Declined projects are collected and removed after the loop, so the collection does not
        // change while it is being walked.
        QStringList dropped;
        const auto projects = m_application.get()->getProjects();
        m_panel->logFileBox().setText(QString());  // the list names no log file
        for (const auto& [key, project] : projects->projects()) {
            // A project whose own file is missing is not asked about; it goes on to the list as
            // unavailable.
            if (project->isVlsFilePathValid() && !project->hasEmailXml()) {
                if (!askYesNo(text(kMsgNoSettingsFile, {project->vlsFilePath()}))) {
                    dropped.append(key);
                    continue;
                }
                project->setDefaults();
            }
            addListItem(*project);
        }
        for (const QString& key : dropped)
            projects->remove(key);
    });
    // Also when the list could not be read: nothing to edit or start.
    if (m_list->itemCount() == 0)
        enableSettings(false);
}

// Gives the new row, or -1 when the project could not be listed.
int FrmProject::addListItem(const reader::Project& project) {
    int row = -1;
    run([&] {
        const QString path = project.vlsFilePath();
        QString name = project.name();
        // An unavailable project without a name is shown by its file name: gone/Gone.vls reads as
        // Gone.vls within the message.
        if (!project.isVlsFilePathValid())
            name = text(kMsgProjectUnavailable, {name.isEmpty() ? QFileInfo(path).fileName() : name});
        row = m_list->addItem(path, name);
        m_list->setSubItem(row, 1, path);
        // Only the first row has to switch the controls on; the list was empty before it.
        if (m_list->itemCount() == 1)
            enableSettings(true);
    });
    return row;
}

// The Add button is left out, so that an emptied list can be filled again.
void FrmProject::enableSettings(bool enabled) {
    m_panel->setEnabled(enabled);
    m_delete->setEnabled(enabled);
    m_startStop->setEnabled(enabled);
}

void FrmProject::addProject() {
    run([&] {
        // With false, declining the save goes straight on, without the question whether to save or
        // remove a project that has no email.xml.
        if (confirmPendingChanges(false) != kGoOn)
            return;
        const QString path = chooseProjectFile();
        if (path.isEmpty())
            return;
        // The exact path is looked up before the folder check: a project already listed is simply
        // selected, whereas the folder check would find its own row and refuse it.
        int row = findListItem(path);
        if (row < 0) {
            if (isFolderListed(path)) {
                // Projects of one folder would share one email.xml.
                showMessage(text(kMsgFolderListed));
                return;
            }
            const auto project = m_application.get()->getProjects()->add(path);
            row = addListItem(*project);
            // The changes were settled above; a flag still set would make selectProjectItem ask
            // about them a second time.
            m_dirty = false;
        }
        if (row >= 0) {
            m_list->setSelectedItem(row);
            if (selectProjectItem(row))
                m_position = row;
        }
    });
}

// An empty path means there is nothing to add, after a cancelled dialog as well as after an error,
// which is shown here.
QString FrmProject::chooseProjectFile() {
    QString path;
    try {
        const ui::FileOpenRequest request{QStringLiteral("Configure project"),
                                          QStringLiteral("VLS Files (*.VLS)|*.VLS|All files (*.*)|*.*"), QString(), hwnd()};
        path = services().fileOpen().choose(request, true);
    } catch (const ui::ControlError& e) {
        if (e.number() != kDialogCancelled)
            showMessage(e.description());
    }
    return path;
}

int FrmProject::findListItem(const QString& path) const {
    return m_list->findKey(path);
}

bool FrmProject::isFolderListed(const QString& path) {
    bool listed = false;
    run([&] {
        const QString folder = dirPath(path, generalServicesFailure());
        // Compares folders without regard to case, so first/Sample.vls and FIRST/Sample.vls count
        // as one folder.
        for (int row = 0; row < m_list->itemCount() && !listed; ++row)
            listed = dirPath(m_list->itemKey(row), generalServicesFailure()).compare(folder, Qt::CaseInsensitive) == 0;
    });
    return listed;
}

void FrmProject::removeSelectedProject() {
    run([&] {
        const int row = m_list->selectedItem();
        if (row < 0)
            return;
        const QString key = m_list->itemKey(row);
        if (!askYesNo(text(kMsgRemoveProject, {key})))
            return;
        // The stored list goes first: if that fails, the row stays and the window still matches
        // the file.
        m_application.get()->getProjects()->remove(key);
        m_list->removeItem(m_list->findKey(key));
        // Unsaved edits belonged to the removed project, so nothing is left to ask about.
        m_dirty = false;
        if (m_list->itemCount() == 0) {
            enableSettings(false);
            m_panel->clearSettings();
            return;
        }
        int selected = m_list->selectedItem();
        if (selected < 0) {
            // Takes the row that moved up into the gap, or the new last one: removing row 2 of
            // three gives min(2, 1) = 1.
            selected = std::min(row, m_list->itemCount() - 1);
            m_list->setSelectedItem(selected);
        }
        // Set before the call, so that selectProjectItem takes the row as current and goes
        // straight to showing it.
        m_position = selected;
        selectProjectItem(selected);
    });
}

// Shows a row's settings, settling pending changes first if it is another row than the current
// one. False means the move was refused, was replaced by a removal or failed.
bool FrmProject::selectProjectItem(int row) {
    bool selected = false;
    run([&] {
        if (row != m_position) {
            // The highlight goes back to the old row while the question is open, because
            // confirmPendingChanges works on the selected project and must meet the one that was
            // edited.
            if (m_position >= 0 && m_position < m_list->itemCount())
                m_list->setSelectedItem(m_position);
            const int answer = confirmPendingChanges(true);
            if (answer == kSaveFailed && m_position < m_list->itemCount())
                m_list->setSelectedItem(m_position);
            // After kHandedToRemoval the removal has dealt with the selection itself, so the
            // clicked row, whose index may have shifted, is not used.
            if (answer != kGoOn)
                return;
            m_list->setSelectedItem(row);
            m_position = row;
        }
        const auto project = getItemProject(row);
        if (project) {
            if (!project->isVlsFilePathValid()) {
                m_panel->clearSettings();
            } else if (project->hasEmailXml()) {
                m_panel->showProjectSettings(*project);
            } else {
                m_panel->showDefaultSettings(*project);
            }
            // A running scheduler keeps the panel locked while the user browses; otherwise only a
            // project whose file exists can be edited.
            if (!isSchedulerRunning())
                m_panel->setEnabled(project->isVlsFilePathValid());
        }
        selected = true;
    });
    return selected;
}

// Gives null for a row outside the list, such as -1 for no selection, and for a project that
// cannot be looked up.
com::Ptr<reader::Project> FrmProject::getItemProject(int row) {
    if (row < 0 || row >= m_list->itemCount())
        return nullptr;
    try {
        return m_application.get()->getProjects()->projectByVlsPath(m_list->itemKey(row));
    } catch (const com::Error&) {
        return nullptr;
    }
}

com::Ptr<reader::Project> FrmProject::selectedProject() {
    return getItemProject(m_list->selectedItem());
}

// Yes saves and gives kGoOn or kSaveFailed. No gives kGoOn, unless the caller wants the second
// question and the project has a file but no email.xml. Declining that one too leads to the
// removal, which asks once more, and the result is kHandedToRemoval whatever is answered there. No
// by itself leaves m_dirty as it was.
int FrmProject::confirmPendingChanges(bool askAboutMissingSettings) {
    int result = kGoOn;
    run([&] {
        if (!m_dirty)
            return;
        const auto saveNow = [&] {
            const bool saved = m_panel->saveProjectSettings();
            // A refused save keeps the window dirty, so the next attempt to leave asks again.
            m_dirty = !saved;
            result = saved ? kGoOn : kSaveFailed;
        };
        if (askYesNo(text(kMsgSaveChanges))) {
            saveNow();
            return;
        }
        if (!askAboutMissingSettings)
            return;
        const auto project = selectedProject();
        if (!project || project->hasEmailXml() || !project->isVlsFilePathValid())
            return;
        if (askYesNo(text(kMsgSaveOrRemove))) {
            saveNow();
            return;
        }
        removeSelectedProject();
        result = kHandedToRemoval;
    });
    return result;
}

// Whether the window may go: a started scheduler stops, pending changes are
// settled first.
bool FrmProject::leave() {
    if (isSchedulerRunning())
        stopScheduler();
    if (confirmPendingChanges(true) != kGoOn)
        return false;
    // Released only once nothing can hold the window back, since saving and removing still need
    // the application.
    m_application.release();
    return true;
}

void FrmProject::exitWindow() {
    if (leave())
        unload(UnloadMode::Code);
}

// Exit has been through leave() before it unloads with UnloadMode::Code, so asking for that mode
// as well would repeat the questions.
bool FrmProject::onQueryUnload(UnloadMode mode) {
    // The close box asks as Exit does.
    return mode != UnloadMode::ControlMenu || leave();
}

// The timer's own state: without the resource texts the two captions read alike.
bool FrmProject::isSchedulerRunning() const {
    return m_scheduler.isActive();
}

void FrmProject::toggleScheduler() {
    if (isSchedulerRunning())
        stopScheduler();
    else
        startScheduler();
}

void FrmProject::startScheduler() {
    run([&] {
        if (confirmPendingChanges(true) != kGoOn)
            return;
        // Edits declined above leave the controls.
        if (const auto project = selectedProject(); project && project->hasEmailXml())
            m_panel->showProjectSettings(*project);
        // The interval is read at each start, so a changed value takes effect with the next one.
        if (!m_scheduler.start(readPollingIntervalMs(m_environment.configFolder))) {
            showMessage(text(kMsgTimerNotStarted));
            return;
        }
        m_startStop->setCaption(text(kTextStop));
        // Everything is locked first and the few exceptions are opened after it. The list's frame
        // is among them because a Qt widget stays disabled as long as its parent is.
        window::enableAll(*this, false);
        for (QWidget* widget : {static_cast<QWidget*>(m_list), m_list->parentWidget(), static_cast<QWidget*>(m_startStop),
                                static_cast<QWidget*>(m_help)})
            widget->setEnabled(true);
    });
}

void FrmProject::stopScheduler() {
    run([&] {
        // If the timer does not stop, the caption and the locked controls stay as they are, in
        // step with the scheduler still running.
        if (!m_scheduler.stop()) {
            showMessage(text(kMsgTimerNotStopped));
            return;
        }
        m_startStop->setCaption(text(kTextStart));
        window::enableAll(*this, true);
    });
}

}  // namespace notification::config
