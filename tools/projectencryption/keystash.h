#pragma once

#include "componentsecurity.h"

#include "com/object.h"

#include <QString>

namespace projectencryption {

// What the key-database password dialog does: tests a password against a key database and
// stores it, enciphered with the installation's built-in key, in the stash file the secured
// service names. Failures raise com::Error.
class KeyStash {
public:
    static constexpr const char16_t* kDeliverable = u"VlProjectEncryption";
    static constexpr int32_t kRefused = 1;
    static constexpr const char16_t* kCipherSource = u"SeftCipherCOM.dll";

    KeyStash();

    QString keyDatabaseFileName() const;
    QString stashFileName() const;

    // Tests `password` against `keyDatabase` (raises kRefused from kCipherSource with the
    // component's explanation when it does not open it; nothing is written), then writes the
    // stash file.
    void store(const QString& keyDatabase, const QString& password);

    // Replaces the file at `path` with `text` in the ANSI code page, no line end, readable by
    // its owner only; the old file stays whole until the new one is complete. A failure raises
    // its number and source with the path, "\r\n" and the reason as description.
    static void writeStashFile(const QString& path, const QString& text);

private:
    com::Ptr<com::Dispatchable> m_securedService;
    common::ComponentSecurity m_security;
};

}  // namespace projectencryption
