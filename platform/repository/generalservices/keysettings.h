#pragma once

#include "win/profilefile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace repository {

// The owner-only settings file of the secured service:
// `<user configuration folder>/Sefton/Veltra/restricted.ini`
//   [Secured Files]  Key=<Base64 of the 32-byte AES-256 key of secured files>
//   [Key Database]   FileName, Password, Label, StashFileName
// A file that other users may read or write is refused (its texts are secrets). Nothing of
// it is ever logged.
class KeySettings {
public:
    static QString defaultPath();

    // Reads the file; a missing one gives empty settings. Fails (nothing, the reason in
    // `error`) when the file can be read or written by others or cannot be read.
    static std::optional<KeySettings> load(QString& error, const QString& path = defaultPath());

    QString text(const QString& section, const QString& key) const;
    // The key of secured files; when `create` and none is set, a new random key is written to
    // the file (created readable by its owner only). Nothing (the reason in `error`) when
    // missing, malformed or not writable.
    std::optional<QByteArray> securedFileKey(bool create, QString& error);

private:
    QString m_path;
    win::ProfileFile m_file;
};

}  // namespace repository
