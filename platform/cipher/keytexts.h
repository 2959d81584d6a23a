#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cipher {

// The key texts of the legacy password scheme and the built-in key of one installation, kept
// in the secured service's owner-only settings file, section [Component Security]:
//   KeyTextA, KeyTextB  Base64 of the texts' Latin-1 bytes
//   BuiltInKey          Base64 of the 26-byte key
// No value is built in: `vlkeydb keytexts` writes them once per installation. Nothing of
// them is ever logged.
struct KeyTexts {
    static constexpr int kBuiltInKeyBytes = 26;
    static inline const QString kSection = QStringLiteral("Component Security");

    QString a;  // the wide-range variant's
    QString b;  // the legacy scheme's
    QByteArray builtInKey;

    // `<user configuration folder>/Sefton/Veltra/restricted.ini`, the secured service's file.
    static QString defaultPath();

    // Reads them; nothing (the reason, naming the file and setting, in `error`) when the file
    // is missing, can be read or written by others, or lacks or breaks a setting.
    static std::optional<KeyTexts> load(QString& error, const QString& path = defaultPath());

    // New random texts: B of 93 distinct printable characters, A of 188 distinct characters of
    // codes 33-126 and 161-254, the built-in key taken from B at positions 3, 5, ..., 53.
    static KeyTexts generate();

    // Adds the three settings to the file (made readable by its owner only; its other
    // settings kept). Refuses a file that holds key texts already, since texts encrypted
    // under them could no longer be read.
    bool write(const QString& path, QString& error) const;

    // What breaks the schemes' rules, "" when nothing: B at least 82 characters, A at least 98,
    // no character at positions 1-81 of B (1-97 of A) met earlier in the same text, no "~"
    // or code 127 in those positions of B, no code 255 in A's, a key of 26 bytes.
    QString problem() const;
};

}  // namespace cipher
