#pragma once

#include "identity.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace plexorintegration {

// "PlexorIntegration.YLLogonDlg": asks for a repository project's credentials in the YLLogon
// window and tests them by opening the project (closed again at once; the caller opens it for
// its own use). The repository checks the credentials. ReturnCode: 0 before any dialog, 1
// cancelled, 2 logged on.
class YLLogonDlg final : public com::AutomationObject<YLLogonDlg>, public common::IdentityProperties {
public:
    static constexpr int32_t kErrNotOpened = int32_t(0x8004088B);
    static constexpr int32_t kErrNoProject = int32_t(0x8004042B);
    static constexpr int32_t kErrApplicationGone = int32_t(0x80040800);

    YLLogonDlg();
    ~YLLogonDlg() override;

    QString username() const { return m_username; }
    QString password() const { return m_password; }
    int32_t returnCode() const { return m_returnCode; }
    // Library-internal writers.
    void setUsername(const QString& value) { m_username = value; }
    void setPassword(const QString& value) { m_password = value; }
    void setReturnCode(int32_t value) { m_returnCode = value; }
    // The repository application the logons go through.
    const com::Ptr<com::Dispatchable>& application() const { return m_application; }

    // The modal logon window for the project, the boxes filled with the optional texts.
    com::Variant showDialog(QString& projectPath, com::Variant& userId, com::Variant& password);
    // Opens the stored project with the credentials (OK of the window): True when it opened;
    // a refusal or failure is shown in a message box.
    bool openProject(QString& userName, QString& password);
    // The same test without any window: False with the reason in `error`.
    bool testYLLogonSilent(const QString& projectPath, const QString& userName, const QString& password, com::Variant& error);

    static const com::DispatchTable& dispatchTable();

private:
    struct CloseFailure;
    // Whether the project has security enabled ("SecurityEnabled"; none counts as secured).
    bool isSecured(const QString& projectPath) const;
    // Opens and closes the project with the credentials: whether it opened. A close that
    // raises throws CloseFailure (the project did open).
    bool openAndClose(const QString& projectPath, bool secured, const QString& userName, const QString& password);
    void renewApplication();

    QString m_username;
    QString m_password;
    int32_t m_returnCode = 0;
    bool m_secured = false;
    QString m_projectPath;
    bool m_opened = false;
    com::Ptr<com::Dispatchable> m_application;
};

}  // namespace plexorintegration
