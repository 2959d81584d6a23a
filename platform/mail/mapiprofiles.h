#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mail {

// There is no MAPI here: a profile of the current user's profile key maps to
// SMTP settings kept beside it (values "SmtpServer", "SmtpAddress",
// "SmtpRealName" of the profile's key).
struct ProfileMapping {
    QString server;
    QString address;
    QString realName;
};

QString mapiProfilesKey();
QStringList mapiProfileNames();
// The mapping of a profile, or nothing when the profile is not listed or names no server.
std::optional<ProfileMapping> profileMapping(const QString& profile);

}  // namespace mail
