#include "refresh/config/modproject.h"

#include "refresh/config/configtexts.h"
#include "refresh/config/frmproject.h"
#include "refresh/config/logondialog.h"

#include "notification/config/windowroutines.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/listview.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/commandbutton.h"
#include "vb/errobject.h"

namespace refresh::config {

namespace {

constexpr int kInformation = 64;
constexpr int kYesNo = 4;
constexpr int kYes = 6;

// The repository's answers to a refused logon, and its ended application.
constexpr int32_t kErrLogonRefused = int32_t(0x8004088B);
constexpr int32_t kErrNotLoggedOn = int32_t(0x8004042B);
constexpr int32_t kErrApplicationEnded = int32_t(0x80040800);

bool isLogonAnswer(const com::Error& error) {
    return error.number() == kErrLogonRefused || error.number() == kErrNotLoggedOn ||
           error.number() == kErrApplicationEnded;
}

void inform(int32_t messageId, int32_t titleId) {
    ui::Services::current().messageBoxes().show(text(messageId), kInformation, text(titleId));
}

[[noreturn]] void raiseOwn(const char* member, int32_t id) {
    throw com::Error(id | com::kObjectErrorBase, QStringLiteral("VlReqRefreshConfig.modProject.") + QLatin1String(member),
                     text(id));
}

}  // namespace

ModProject::~ModProject() = default;

reader::Application* ModProject::application() {
    if (!m_application)
        m_application = std::make_unique<reader::Application>(m_configFolder);
    return m_application.get();
}

void ModProject::releaseApplication() {
    m_databases = {};
    m_application.reset();
}

int32_t ModProject::showLogonDialog(LogonDialog& dialog) {
    dialog.showModal();
    const int32_t result = dialog.resultCode();
    return result == LogonDialog::kOk || result == LogonDialog::kCancel ? result : LogonDialog::kCancel;
}

bool ModProject::initializeRefreshWindow(FrmProject& form) {
    try {
        const auto entry = com::makeObject<reader::DVDatabase>();
        m_entry = entry;
        if (!logonToDVDatabase(*entry))
            return false;
        loadYLProjectList(form, entry);
        showDatabaseSettings(form);
        notification::window::prepareWindow(form, fontName());
        notification::window::localizeWindow(form, ConfigTextSource());
        // The logon of this run replaces the one DVIRefresh.xml held; the next save stores it.
        storeDVLogon(*entry);
        return true;
    } catch (const com::Error&) {
        vb::err().clear();
        return false;
    }
}

bool ModProject::logonToDVDatabase(reader::DVDatabase& entry) {
    try {
        if (!entry.logonToDB(m_dbName, m_connectionName, m_userName, m_password, false))
            return false;
    } catch (const com::Error& error) {
        if (!isLogonAnswer(error))
            throw;
        return false;
    }
    const auto dialog = LogonDialog::dvLogon();
    dialog->load();
    dialog->passwordBox().setText(QString());
    while (true) {
        if (showLogonDialog(*dialog) == LogonDialog::kCancel) {
            dialog->unload();
            return false;
        }
        m_password = dialog->passwordBox().text();
        bool checked = false;
        try {
            checked = checkDVPassword(entry);
        } catch (const com::Error& error) {
            if (!isLogonAnswer(error))
                throw;
        }
        if (checked)
            break;
        inform(kMsgDVPasswordFailed, kTextDVLogon);
    }
    dialog->unload();
    return true;
}

bool ModProject::checkDVPassword(reader::DVDatabase&) const {
    return reader::DVDatabase::checkDVLogon(m_dbName, m_connectionName, m_userName, m_password);
}

void ModProject::storeDVLogon(reader::DVDatabase& entry) const {
    entry.setDbName(m_dbName);
    entry.setConnectionName(m_connectionName);
    entry.setUserName(m_userName);
    entry.setPassword(m_password);
}

void ModProject::loadYLProjectList(FrmProject& form, const com::Ptr<reader::DVDatabase>& entry) {
    std::vector<com::Ptr<reader::YLProject>> invalid;
    form.run([&] {
        m_databases = application()->getDVDatabases();
        m_databases->buildDVDatabaseCopy(entry);
        m_entry = m_databases->current();
        for (const com::Ptr<reader::YLProject>& project : m_entry->projects()) {
            if (!project->isVlsFilePathValid()) {
                // Not listed: its stored logon is written back as it was read.
                invalid.push_back(project);
                continue;
            }
            project->setPassword(m_entry->decryptPassword(project->storedPassword()));
            addYLProjectItem(form, *project);
        }
        const QString missing = reader::DVDatabase::recordInvalidProjects(invalid);
        if (!missing.isEmpty())
            form.showMessage(missing);
    });
    if (form.projectList().itemCount() == 0)
        enableProjectButtons(form, false);
}

int ModProject::addYLProjectItem(FrmProject& form, const reader::YLProject& project) {
    int row = -1;
    form.run([&] {
        ui::ListView& list = form.projectList();
        row = list.addItem(project.vlsFilePath(), text(project.userName().isEmpty() ? kTextDisabled : kTextEnabled));
        list.setSubItem(row, 1, project.name());
        list.setSubItem(row, 2, project.vlsFilePath());
        if (list.itemCount() == 1) {
            list.setSelectedItem(row);
            enableProjectButtons(form, true);
        }
    });
    return row;
}

void ModProject::enableProjectButtons(FrmProject& form, bool enabled) {
    form.enableButton().setEnabled(enabled);
    form.disableButton().setEnabled(enabled);
}

void ModProject::setProjectStatus(FrmProject& form, bool enabled) {
    ui::ListView& list = form.projectList();
    if (list.selectedItem() >= 0)
        list.setItemText(list.selectedItem(), text(enabled ? kTextEnabled : kTextDisabled));
}

void ModProject::showDatabaseSettings(FrmProject& form) {
    form.logFileBox().setText(m_entry->schedule().logFile());
    form.connectionNameBox().setText(m_entry->connectionName());
    form.databaseNameBox().setText(m_entry->dbName());
    form.setIsDirty(false);
}

void ModProject::enableYLProject(FrmProject& form) {
    form.run([&] {
        const int row = form.projectList().selectedItem();
        if (row < 0)
            return;
        const com::Ptr<reader::YLProject> project = m_entry->getProject(form.projectList().itemKey(row));
        QString userName = project->userName();
        QString password = project->password();
        if (veltraLogon(project->vlsFilePath(), userName, password)) {
            setProjectStatus(form, true);
            project->setUserName(userName);
            project->setPassword(password);
            form.setIsDirty(true);
        }
    });
}

bool ModProject::veltraLogon(const QString& vlsPath, QString& userName, QString& password) {
    // The repository's refusals go on with the next step; an ended application is renewed first.
    const auto answered = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const com::Error& error) {
            if (!isLogonAnswer(error))
                throw;
            if (error.number() == kErrApplicationEnded) {
                const com::Ptr<com::Dispatchable> connector = com::createObject(u"Veltra40.connector");
                m_entry->veltraApplication = com::callMethod(*connector, "Application", true).toObject();
            } else {
                m_entry->veltraProject = {};
            }
        }
    };
    if (!m_entry->veltraApplication)
        m_entry->veltraApplication = com::createObject(u"Veltra40.Application");
    if (!m_entry->veltraApplication)
        raiseOwn("Veltra_Logon", kMsgNoRepository);
    answered([&] {
        const com::Ptr<com::Dispatchable> properties =
            com::callMethod(*m_entry->veltraApplication, "OpenProjectProperties", vlsPath, int32_t(1)).toObject();
        if (properties)
            com::getProperty(*properties, "Item", QStringLiteral("SecurityEnabled"));
    });
    const auto dialog = LogonDialog::ylLogon();
    dialog->load();
    dialog->userNameBox()->setText(userName);
    dialog->passwordBox().setText(QString());
    while (true) {
        if (showLogonDialog(*dialog) == LogonDialog::kCancel) {
            dialog->unload();
            return false;
        }
        const QString typedUser = dialog->userNameBox()->text();
        const QString typedPassword = dialog->passwordBox().text();
        m_entry->veltraProject = {};
        answered([&] {
            m_entry->veltraProject = com::callMethod(*m_entry->veltraApplication, "OpenProject", vlsPath, int32_t(1),
                                                     typedUser, typedPassword, int32_t(0), int32_t(3))
                                         .toObject();
        });
        if (m_entry->veltraProject) {
            userName = typedUser;
            password = typedPassword;
            break;
        }
        inform(kMsgProjectLogonFailed, kTextYLLogon);
    }
    dialog->unload();
    return true;
}

void ModProject::disableYLProject(FrmProject& form) {
    form.run([&] {
        const int row = form.projectList().selectedItem();
        if (row < 0)
            return;
        setProjectStatus(form, false);
        m_entry->clearLoginInfo(form.projectList().itemKey(row));
        form.setIsDirty(true);
    });
}

bool ModProject::selectYLProjectItem(FrmProject& form, int row) {
    return form.run([&] {
        if (row != form.previousSelection())
            form.projectList().setSelectedItem(row);
    });
}

bool ModProject::validateRefreshSettings(FrmProject& form) {
    bool valid = false;
    form.run([&] {
        QString messages;
        QString logFile = form.logFileBox().text();
        QString error;
        if (!m_entry->schedule().validateLogFilePath(logFile, &error)) {
            messages += QStringLiteral("\r\n ") + error;
            form.logFileBox().setFocus();
        }
        valid = messages.isEmpty();
        if (!valid)
            form.showMessage(text(kMsgNotSaved, {messages}));
    });
    return valid;
}

bool ModProject::canSave(FrmProject& form) const {
    return form.projectList().selectedItem() >= 0 && m_entry && m_databases;
}

bool ModProject::saveRefreshSettings(FrmProject& form) {
    if (!canSave(form))
        return false;
    if (!validateRefreshSettings(form)) {
        form.setIsDirty(true);
        return false;
    }
    // The schedule stays as stored: the window has no schedule controls to fill.
    return form.run([&] {
        m_entry->schedule().setLogFile(form.logFileBox().text());
        m_databases->saveDVDatabase(*m_entry);
        form.setIsDirty(false);
    });
}

bool ModProject::exitRefreshWindow(FrmProject& form) {
    if (form.isDirty() && form.ask(text(kMsgSaveChanges), kYesNo, text(kTextTitle)) == kYes && canSave(form)) {
        form.setIsDirty(!saveRefreshSettings(form));
        if (form.isDirty())
            return false;
    }
    releaseApplication();
    return true;
}

}  // namespace refresh::config
