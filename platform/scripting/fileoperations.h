#pragma once

#include <QString>
#include <QStringList>

namespace scripting {

// The file system object's file and folder operations, shared with the File
// and Folder objects. Paths take "\" or "/". A source whose last component has
// "*" or "?" names every match in its folder (DeleteFile, DeleteFolder,
// CopyFile, CopyFolder); no match is 53 (files) or 76 (folders). A
// destination ending in a separator, or naming an existing folder for a file,
// is the folder to put the source in. Read-only files are refused (70) unless
// force is set, even for root.
namespace fileops {
// Whether a copied file is synced to disk before the copy returns, as a copy made through a
// temporary file is, or left to the system (many small files written together).
enum class CopySync { EachFile, LeftToTheSystem };

void deleteFile(const QString& spec, bool force);
void deleteFolder(const QString& spec, bool force);
void copyFile(const QString& source, const QString& destination, bool overwrite, CopySync sync = CopySync::EachFile);
void copyFolder(const QString& source, const QString& destination, bool overwrite);
void moveFile(const QString& source, const QString& destination);
void moveFolder(const QString& source, const QString& destination);
// One level: 58 when it exists, 76 when its parent is missing.
QString createFolder(const QString& path);
bool isReadOnly(const QString& path);
}  // namespace fileops

}  // namespace scripting
