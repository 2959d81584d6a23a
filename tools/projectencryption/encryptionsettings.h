#pragma once

#include <QString>

#include <cstdint>

namespace projectencryption {

// The logon of the settings window: project file, user name and password, as typed.
struct ProjectLogon {
    QString projectPath;
    QString user;
    QString password;
};

// The two settings of the window, each on a project opened for the call and closed again on
// every path. Repository failures raise com::Error.
class EncryptionSettings {
public:
    static constexpr int32_t kLegacyMethod = 1;
    static constexpr int32_t kAes128Method = 2;

    // Sets the project's EncryptionMethod; the project file's path as the project gives it.
    static QString setMethod(const ProjectLogon& logon, int32_t method);
    // UpdateAES128Encryption with the two labels; false (nothing updated) when the project uses
    // the legacy method.
    static bool updateKeyLabel(const ProjectLogon& logon, QString currentLabel, QString newLabel);
};

}  // namespace projectencryption
