#pragma once

// Paths from the web tier: made canonical and confined to the configured
// roots (webdocsettings.h). "\" and "/" both separate; a path with a ".."
// component, a relative path, or one whose canonical form (symbolic links
// resolved as far as the path exists) leaves every root is refused. Names
// taken from repository or document data must be one path component.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <optional>

namespace vlwebdoc {

class PathGuard {
public:
    // The canonical form of `path` when it lies under one of `roots`.
    static std::optional<QString> confine(const QString& path, const QStringList& roots);
    // The same against WebDocSettings::roots().
    static std::optional<QString> confine(const QString& path);
    // confine(path), or raises resource error `id` of `source` naming the path.
    static QString confineOrRaise(const QString& path, const QString& source, int32_t id);
    // The text of a refusal, naming the path.
    static QString refusal(const QString& path);
    // Not empty, no separator, no NUL, not "." or "..".
    static bool isOneComponent(const QString& name);
    // "\" to "/".
    static QString separators(const QString& path);
};

}  // namespace vlwebdoc
