#pragma once

// The record, beside a repository document's file, of a bring-online that replaces the file
// (the web document service writes it): a backup of the file as it was, the document's version
// before and how far the replacement went. Its writer holds it exclusively while it runs, so a
// record nobody holds was left by a process that ended part-way. Every opener of the document
// (the model's document open, whoever calls it) settles such a record before reading: a
// committed one (the document's version moved on) keeps the new file, any other gets the backup
// back. The names do not grow with the file's (".bring-online-<SHA-1 of the file name>" and that
// with ".backup").

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace repository::bringonline {

// The steps, each written over the record's first line in place.
inline constexpr qsizetype kStepLength = 9;
inline constexpr char kPreparing[] = "preparing";  // the backup is being made, the file untouched
inline constexpr char kReplacing[] = "replacing";  // the backup is whole; the file may be replaced
inline constexpr char kFinishing[] = "finishing";  // the rows are being committed
inline constexpr char kCompleted[] = "completed";  // the file is settled, the record being removed

QString recordPathFor(const QString& file);
QString backupOf(const QString& record);

struct Entry {
    QByteArray step;
    QString version;
};
QByteArray entryText(const char* step, const QString& version);
std::optional<Entry> readEntry(int descriptor);
bool writeStepAt(int descriptor, const char* step);
// The file open as `descriptor` is the one `path` names.
bool sameFile(int descriptor, const QString& path);
// Removes a record and its backup once the file is settled: marked completed first, so a process
// ended between the two removals leaves a record the next open removes, never a backup without one.
void retire(int descriptor, const QString& record);
// Claims their makers never locked (a process killed at once) go after a while.
void removeStaleClaims(const QString& record);

enum class Outcome {
    None,         // nothing to settle
    NotReplaced,  // the file was never touched
    Restored,     // the backup was put back
    Committed,    // the rows were committed: the new file stays
    Unreadable,   // the record could not be read: the file stays
};

// Settles the record of `file` that no living process holds; `currentVersion` gives the
// document's version as its rows hold it now. The backup goes back through a copy renamed over
// the file, refused while another opener holds the file: then a com::Error is raised and the
// record stays. The outcome is also kept for takeSettled.
Outcome settle(const QString& file, const std::function<QString()>& currentVersion);
// The outcome this process last settled for `file` and no one took yet (None when none): the
// opener that reports settlements takes it.
Outcome takeSettled(const QString& file);

}  // namespace repository::bringonline
