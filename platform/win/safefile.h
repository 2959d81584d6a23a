#pragma once

// Writing and trusting files in folders other accounts may reach. No call follows a symbolic
// link at the file's own name or writes anything but a regular file; in a folder an account
// other than root and the running user can write, an append into a file another account owns,
// or one with several names (hard links), is refused too (a replacement leaves such a file
// untouched). A refusal answers false with the reason, naming the file, in `error`.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace win {

inline constexpr mode_t kPublicFileMode = 0644;
inline constexpr mode_t kOwnerOnlyFileMode = 0600;

// Whether an account other than root and the running user can write a file or folder of this
// owner and mode: another owner, or write permission for its group or for others.
bool writableByOthers(uid_t owner, mode_t mode);

// Appends `bytes` in one write to `path`, made with `mode` when missing.
bool appendToFile(const QString& path, const QByteArray& bytes, QString& error, mode_t mode = kPublicFileMode);

// A log entry by appendToFile: one the file does not take goes to standard error, after
// "<program>: the log entry was not written: <reason>", so it is not lost. False then.
bool appendToLog(const QString& path, const QByteArray& bytes, const QString& entry, mode_t mode = kPublicFileMode);

// Replaces `path` by a file of `mode` holding `bytes`, at once: a new file beside it, written
// through and renamed over it, so a reader sees the old text or the new.
bool replaceFile(const QString& path, const QByteArray& bytes, QString& error, mode_t mode = kPublicFileMode);

// Whether `path` may be obeyed as settings: a regular file, no link, that neither it nor its
// folder can be written by an account other than root and the running user. A missing file is
// trusted when its folder is.
bool trustedSettingsFile(const QString& path, QString& error);

}  // namespace win
