#pragma once

// The private-profile functions over ProfileFile (see profilefile.h for the
// reading and writing rules). Each call reads the file afresh; writes replace
// it as a whole. A "null" section, key or value of the Win32 calls is
// std::nullopt here. Sizes count characters (QChar), with the terminating
// NUL of the Win32 buffer included. A file name may use "\" or "/"; a
// relative one is relative to the current folder (there is no Windows folder).
// The write calls report failure by false and win::getLastError().

#include "win/errors.h"
#include "win/profilefile.h"

#include <QString>

#include <optional>

namespace win {

// The value (trimmed, one pair of quotes removed), or `defaultValue` (its
// trailing blanks removed) when the file, section or key is missing.
// A null section gives all section names, a null key all key names of the
// section, each followed by NUL (an empty list when there are none).
// `returned` receives the characters counted by the result: a value longer
// than size - 1 is cut to size - 1; a list that does not fit is cut to
// size - 2 characters (the buffer would end in two NULs).
DWORD getPrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                              const QString& defaultValue, QString* returned, DWORD size, const QString& fileName);
// The same without a size limit.
QString getPrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                                const QString& defaultValue, const QString& fileName);

// The value read as a decimal number (an optional sign and the leading
// digits; none → 0), `defaultValue` when the key is missing.
int getPrivateProfileInt(const QString& section, const QString& key, int defaultValue, const QString& fileName);

// Sets a value, creating the file and the section. A null value deletes the
// key, a null key the whole section; a null section writes nothing and
// succeeds.
bool writePrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& fileName);

// All entries of a section as "key=value" (names and values trimmed, quotes
// kept), each followed by NUL; cut as the lists above.
DWORD getPrivateProfileSection(const QString& section, QString* returned, DWORD size, const QString& fileName);
// Replaces the section's lines by the "key=value" strings of `data`
// (NUL-separated, ending with one or two NULs), creating file and section.
bool writePrivateProfileSection(const QString& section, const QString& data, const QString& fileName);

}  // namespace win
