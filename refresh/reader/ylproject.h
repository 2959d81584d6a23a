#pragma once

#include "com/dispatch.h"
#include "com/guid.h"

#include <QString>

#include <optional>

namespace refresh::reader {

// One repository project linked to a tracker database: its project file, the
// names of the project and of its KAProject record and the repository logon
// kept for batch refresh. The password is held in two forms: the stored one
// (legacy cipher text, as read from the record) and, once a caller sets it,
// the clear one; Password answers the clear form when there is one.
class YLProject final : public com::AutomationObject<YLProject> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{5B0D7C9E-3E43-4C1B-9F64-2A4E71B1D0A5}");

    void setYLProject(const QString& vlsPath, const QString& name, const QString& kaName, const QString& userName,
                      const QString& storedPassword);

    const QString& vlsFilePath() const { return m_vlsPath; }
    void setVlsFilePath(const QString& path) { m_vlsPath = path; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& kaName() const { return m_kaName; }
    void setKaName(const QString& name) { m_kaName = name; }
    const QString& userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }

    QString password() const { return m_clearPassword.value_or(m_storedPassword); }
    // A clear password, enciphered once when the entry saves.
    void setPassword(const QString& clear) { m_clearPassword = clear; }
    const QString& storedPassword() const { return m_storedPassword; }
    const std::optional<QString>& clearPassword() const { return m_clearPassword; }

    static bool isVlsFilePathValid(const QString& path);
    bool isVlsFilePathValid() const { return isVlsFilePathValid(m_vlsPath); }
    // False for a missing file, with `valid` cleared and CR LF and message 10011 added to `status`.
    bool validateVlsFilePath(const QString& path, bool* valid = nullptr, QString* status = nullptr) const;

    static const com::DispatchTable& dispatchTable();

private:
    QString m_vlsPath;
    QString m_name;
    QString m_kaName;
    QString m_userName;
    QString m_storedPassword;
    std::optional<QString> m_clearPassword;
};

}  // namespace refresh::reader
