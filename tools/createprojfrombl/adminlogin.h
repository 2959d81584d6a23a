#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace createprojfrombl {

class BLProjInfo;

// A login the dialog gave; nothing when it was cancelled.
struct TypedLogin {
    QString user;
    QString password;
};
using LoginAsker = std::function<std::optional<TypedLogin>()>;

// The administrator check of a secured baseline: "SecurityEnabled" of "Project.xml", then, until
// the dialog is cancelled or a login passes, the first "User" of "ProjectUserGroups.XML" with
// the typed login name (exact) must be an active member of "Administrators" whose stored
// password the typed one matches. The typed password is compared against the stored form
// (a verifier, or a 4.0 form through its plain text) in constant time; an empty stored
// password matches nothing.
class AdminLoginCheck {
public:
    AdminLoginCheck(BLProjInfo& info, LoginAsker ask) : m_info(info), m_ask(std::move(ask)) {}

    // True lets the wizard go on; the accepted login is kept for the run.
    bool CheckAdminLogin();

    bool secured() const { return m_secured; }
    const QString& adminUser() const { return m_user; }
    const QString& adminPassword() const { return m_password; }

    // Whether `typed` matches the Password attribute text of a baseline user.
    bool passwordMatches(const QString& encodedStored, const QString& typed) const;

private:
    BLProjInfo& m_info;
    LoginAsker m_ask;
    bool m_secured = false;
    QString m_user;
    QString m_password;
};

}  // namespace createprojfrombl
