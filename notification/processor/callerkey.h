#pragma once

#include <QString>

#include <optional>

namespace notification::processor {

// The key that identifies the notification run to the repository as a trusted
// caller, from a settings file only its owner (the service account) may read:
// `<user configuration folder>/Sefton/VlReqEmailProcessor/callerkey.ini`
//   [Repository]   Key=<GUID text>
// Without the file or the value the deployment's default key applies. The
// key never appears in a message, a log or the command line.
class CallerKey {
public:
    static constexpr const char16_t* kDefaultKey = u"{7D3C5E21-0B4A-4F96-9E2D-61A8C4B7F035}";

    static QString defaultPath();
    // Nothing (the reason in `error`) when others may read or write the file or it cannot be read.
    static std::optional<QString> load(QString& error, const QString& path = defaultPath());
};

}  // namespace notification::processor
