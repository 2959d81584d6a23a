#pragma once

#include "win/safefile.h"

#include <QString>

namespace xml {
class Document;
}

namespace notification {

// Saves a settings document at once (win::replaceFile: no link followed, the old text or the
// new); settings that hold a logon pass win::kOwnerOnlyFileMode. A refusal or failure raises
// the DOM error "The file <path> could not be written: <reason>".
void saveSettingsFile(const xml::Document& document, const QString& path, mode_t mode = win::kPublicFileMode);

// The reason a settings file must not be obeyed (win::trustedSettingsFile: it, or its folder,
// can be written by an account other than root and the running user; it is a link), "" when it
// may. The reason also goes to standard error.
QString untrustedSettings(const QString& path);

}  // namespace notification
