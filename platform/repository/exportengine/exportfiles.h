#pragma once

#include <QString>

#include <cstdint>

namespace xml {
class Document;
}

namespace repository {

// The error an export raises: objectError(0x4E0) with the source "VlExportEngine.<where>".
inline constexpr int32_t kExportFailed = int32_t(0x800404E0);
[[noreturn]] void raiseExportError(const QString& where, const QString& description);

// A caller's path with "\" or "/" as the separator, in the form this system uses.
QString localPath(const QString& path);
// Whether the path names a folder (ends with a separator).
bool isFolderPath(const QString& path);
// "<GUID>.XML" for a GUID text of the 38-character form; anything else (a text that could
// name another folder) raises.
QString guidFileName(const QString& guid);
// Writes the document to the file, making its folder when missing, replacing the file whole; a
// read-only file (the owner may not write it) raises and stays as it is.
void saveExportFile(const xml::Document& document, const QString& path);

}  // namespace repository
