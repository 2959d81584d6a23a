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

// A file opened once, with the checks of appendToFile, for a writer of many lines: each append is
// one write to the same open file, so a long run pays the checks once.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens `path` (made with `mode` when missing); false with the reason in `error`.
    bool open(const QString& path, QString& error, mode_t mode = kPublicFileMode);
    void close();
    // Appends `bytes` in one write; false with the reason in `error`.
    bool append(const QByteArray& bytes, QString& error);
    // As appendToLog: an entry the file does not take (or that no open file could take, for the
    // reason the open gave) goes to standard error, so it is not lost. False then.
    bool appendEntry(const QByteArray& bytes, const QString& entry);

private:
    int m_fd = -1;
    QString m_path;
    QString m_openError;
};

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
