#pragma once

#include "win/profilefile.h"

#include <QString>

#include <optional>

namespace repository {

// The callers that Application::Command opens projects for without a user's logon, from a
// settings file that only its owner, the service account, may read or write:
// `<user configuration folder>/Sefton/Veltra/trustedcallers.ini`
//   [<caller name>]   Key=<the caller's key, a GUID text>   User=<login name it acts as>
// A caller without an entry, without a user or with another key is not admitted. The keys are
// compared in constant time and never appear in a message or a log.
class TrustedCallers {
public:
    static QString defaultPath();

    // Nothing (the reason in `error`) when the file may be read or written by other users or
    // cannot be read; a missing file admits nobody.
    static std::optional<TrustedCallers> load(QString& error, const QString& path = defaultPath());

    // The login name the caller acts as, when its name and key are those of an entry.
    std::optional<QString> admit(const QString& callerName, const QString& key) const;

private:
    win::ProfileFile m_file;
};

}  // namespace repository
