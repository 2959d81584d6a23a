#pragma once

// File attributes as GetAttr / SetAttr and GetFileAttributes see them:
//   READONLY   the owner write bit is clear. Setting it clears the write bits
//              of owner, group and others; clearing it sets the owner's.
//   HIDDEN     the name begins with "." or the file carries the extended
//              attribute user.vl.hidden. Setting or clearing it writes that
//              attribute; where the file system has no user extended
//              attributes, setting fails with ERROR_NOT_SUPPORTED. A "." name
//              stays hidden (clearing cannot rename it).
//   ARCHIVE    always reported for files (there is no archive bit to keep);
//              requests to set or clear it are accepted and change nothing.
//   DIRECTORY  a folder; NORMAL when nothing else applies.
//   SYSTEM and the others are neither reported nor kept.
// Symbolic links are followed. The run time's constants (vbReadOnly 1,
// vbHidden 2, vbSystem 4, vbDirectory 16, vbArchive 32) are the same numbers;
// GetAttr is attributes() without NORMAL.

#include "win/errors.h"

#include <QString>

namespace win {

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

inline constexpr LSTATUS ERROR_NOT_SUPPORTED = 50;

// The attributes of `path` ("\" or "/"); INVALID_FILE_ATTRIBUTES and
// getLastError() when it cannot be read (a missing file 2, a missing folder 3, ...).
DWORD getFileAttributes(const QString& path);
// Sets READONLY and HIDDEN as asked (the rest see above); false and
// getLastError() on failure.
bool setFileAttributes(const QString& path, DWORD attributes);

// READONLY alone set or cleared, every other attribute as it is, looking at the
// file once (no extended attribute read or written).
enum class ReadOnlyChange { Done, NotFound, Refused };
// NotFound: the file could not be looked at; Refused: the change failed. Both
// set getLastError().
ReadOnlyChange setFileReadOnly(const QString& path, bool readOnly);

}  // namespace win
