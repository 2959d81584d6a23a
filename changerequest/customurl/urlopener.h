#pragma once

#include <QString>

#include <optional>

namespace vlcustomurl {

// The text of a link the desktop may open: a URL of the schemes http, https, ftp (each with a
// host) or mailto (with an address), in its encoded form; nullopt for anything else (a file
// path, a program, a plain word, another scheme).
std::optional<QString> openableUrl(const QString& text);

// Hands the URL to the desktop opener ("xdg-open" on the search path) as its one argument,
// without a shell. False when the opener cannot be started.
bool openUrl(const QString& url);

}  // namespace vlcustomurl
