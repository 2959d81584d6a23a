#pragma once

// The owner file the word processor keeps beside an open document: "~$" and
// the base name (up to 6 characters whole, 7: without its first character,
// 8 or more: without its first two), then "." and the extension. Byte 0 holds
// the length N of the user name, then N bytes of the name in the ANSI code
// page.

#include <QString>

namespace office {

QString ownerFilePath(const QString& documentPath);
// Writes the owner file of `documentPath` naming `user`; false when it
// cannot be written (the document opens all the same).
bool writeOwnerFile(const QString& documentPath, const QString& user);
// The owner file of `fromDocument` becomes that of `toDocument` (a document
// saved under another name): renamed when both lie in one folder, else
// written anew and the old one removed; false when the new one is missing.
bool moveOwnerFile(const QString& fromDocument, const QString& toDocument, const QString& user);

}  // namespace office
