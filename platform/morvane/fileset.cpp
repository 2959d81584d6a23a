/*
 * Saves several files so that either all of them change or none does, even if the program stops
 * midway. The new contents first go to files beside their targets, while a journal lists the
 * targets and says whether all are written. settle() then moves the new files into place or
 * deletes them, depending on that state. It also finishes an interrupted save, for which the
 * journal and the model path are enough.
 */
#include "morvane/fileset.h"

#include "morvane/morvaneerrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace morvane {
namespace {

// The journal: its first line says whether every new file is whole, then one target a line.
const QByteArray kWriting = QByteArrayLiteral("writing");
const QByteArray kComplete = QByteArrayLiteral("complete");
constexpr qint64 kMaxJournalBytes = 1024 * 1024;

// QSaveFile replaces the target only on commit, so a failed write leaves the earlier content,
// which matters most for the journal.
void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw modelFileError(path, file.errorString());
}

QByteArray journalText(const QByteArray& state, const QStringList& targets) {
    return state + '\n' + targets.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// std::rename rather than QFile::rename, which refuses to replace an existing file.
bool replace(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

FileSet::FileSet(QString modelPath) : m_modelPath(std::move(modelPath)) {}

// The journal stores these paths, so they are absolute and still hold when a later run starts in
// another folder.
void FileSet::add(const QString& path, QByteArray bytes) { m_files.emplace_back(QFileInfo(path).absoluteFilePath(), std::move(bytes)); }

QString FileSet::journalPath(const QString& modelPath) { return QFileInfo(modelPath).absoluteFilePath() + QStringLiteral(".saving-journal"); }

QString FileSet::newFilePath(const QString& path) { return path + QStringLiteral(".saving"); }

void FileSet::commit() {
    QStringList targets;
    for (const auto& file : m_files)
        targets.append(file.first);
    const QString journal = journalPath(m_modelPath);
    // Written before any new file, so that after a stop there is a record of what to delete.
    writeWhole(journal, journalText(kWriting, targets));
    try {
        for (const auto& [path, bytes] : m_files)
            writeWhole(newFilePath(path), bytes);
        // The turning point: before this line a stop leads back to the old files, after it forward
        // to the new ones.
        writeWhole(journal, journalText(kComplete, targets));
    } catch (const com::Error&) {
        settle(m_modelPath);  // drops the new files: the old ones stay
        throw;
    }
    settle(m_modelPath);
}

void FileSet::settle(const QString& modelPath) {
    const QString journal = journalPath(modelPath);
    QFile file(journal);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxJournalBytes)
        throw modelFileError(journal, QStringLiteral("the journal of an unfinished save cannot be read: %1").arg(file.errorString()));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // Anything but "complete" on the first line, even an empty journal, means the new files are
    // dropped.
    const bool complete = lines.value(0) == kComplete;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString target = QString::fromUtf8(lines[i]);
        // The text ends in a line break, so the split gives an empty last entry.
        if (target.isEmpty())
            continue;
        const QString written = newFilePath(target);
        // Already moved or deleted by an earlier run, or never written. This makes it possible to
        // repeat settle() after a stop halfway.
        if (!QFileInfo::exists(written))
            continue;
        const bool settled = complete ? replace(written, target) : QFile::remove(written);
        if (!settled)
            throw modelFileError(journal, QStringLiteral("the save it records cannot be %1 (%2); move %3 into place or remove it, "
                                                         "then remove the journal.")
                                              .arg(complete ? QStringLiteral("finished") : QStringLiteral("dropped"), target, written));
    }
    // Goes last: as long as a target is unsettled, the journal must remain for the next try.
    QFile::remove(journal);
}

}  // namespace morvane
