#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace reqnameconv {

// The administrator login of a secured project, and the login a project is opened with when
// none was asked for.
class ProjectLogin {
public:
    struct Accepted {
        QString user;      // without surrounding blanks
        QString password;
    };

    // A user of a group named Administrators (any case) in the project whose login name equals
    // `typedUser` as typed (any case) and whose stored password verifies `typedPassword` as
    // typed. Nothing when the name is blank or no such user exists.
    static std::optional<Accepted> validAdminUser(const QString& connection, int32_t projectKey, const QString& typedUser,
                                                  const QString& typedPassword);

    // The login name of the first user of the project's groups; fallbackUser() when it has none.
    static QString anyProjectUser(const QString& connection, int32_t projectKey);

    // The setting HKCU "Software\Sefton Software\Veltra\4.0\Preferences" "NameConversionUser",
    // "temp" when it is missing or empty.
    static QString fallbackUser();
    static constexpr const char16_t* kDefaultFallbackUser = u"temp";
};

}  // namespace reqnameconv
