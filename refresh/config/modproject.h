#pragma once

#include "refresh/reader/application.h"

#include <QString>

#include <memory>

namespace refresh::config {

class FrmProject;
class LogonDialog;

// The refresh configuration's module: the settings library's objects (the
// database collection and the configured entry, which holds the tracker
// session) and the tracker logon of this run, with the window's procedures.
class ModProject {
public:
    explicit ModProject(QString configFolder) : m_configFolder(std::move(configFolder)) {}
    ~ModProject();

    bool initializeRefreshWindow(FrmProject& form);
    bool logonToDVDatabase(reader::DVDatabase& entry);
    bool checkDVPassword(reader::DVDatabase& entry) const;
    void storeDVLogon(reader::DVDatabase& entry) const;
    void loadYLProjectList(FrmProject& form, const com::Ptr<reader::DVDatabase>& entry);
    int addYLProjectItem(FrmProject& form, const reader::YLProject& project);
    void enableProjectButtons(FrmProject& form, bool enabled);
    void setProjectStatus(FrmProject& form, bool enabled);
    void showDatabaseSettings(FrmProject& form);
    void enableYLProject(FrmProject& form);
    bool veltraLogon(const QString& vlsPath, QString& userName, QString& password);
    void disableYLProject(FrmProject& form);
    bool selectYLProjectItem(FrmProject& form, int row);
    bool validateRefreshSettings(FrmProject& form);
    // With an empty list there is nothing to save.
    bool canSave(FrmProject& form) const;
    bool saveRefreshSettings(FrmProject& form);
    // Whether the window may close: unsaved changes are saved (Yes) or given
    // up (No); a save that fails keeps the window.
    bool exitRefreshWindow(FrmProject& form);

    const com::Ptr<reader::DVDatabase>& entry() const { return m_entry; }

private:
    // The settings library's entry object, kept for the process.
    reader::Application* application();
    void releaseApplication();
    // The dialog shown modally again until a result; one other than OK or Cancel is Cancel.
    static int32_t showLogonDialog(LogonDialog& dialog);

    QString m_configFolder;
    std::unique_ptr<reader::Application> m_application;
    com::Ptr<reader::DVDatabases> m_databases;
    com::Ptr<reader::DVDatabase> m_entry;
    QString m_dbName;
    QString m_connectionName;
    QString m_userName;
    QString m_password;
};

}  // namespace refresh::config
