/*
 * Creates work folders whose use is shown by a held lock, and clears away those left behind. The
 * constructor and removeStale() meet only on disk, through the ".owner" file, so the two can run
 * in different processes.
 */
#include "workfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vlwebdoc {

namespace {

const QString kOwnerFile = QStringLiteral(".owner");
const QStringList kPatterns{QStringLiteral(".publishing-??????"), QStringLiteral(".work-??????")};
constexpr int kUnmarkedGraceSeconds = 60;

}  // namespace

WorkFolder::WorkFolder(const QString& parent, const QString& kind)
    : m_dir(QDir(parent).filePath(u'.' + kind + QStringLiteral("-XXXXXX"))) {
    if (!m_dir.isValid())
        return;
    // Locked under another name first, so ".owner" is never seen unheld while this object lives.
    const QString owner = QDir(m_dir.path()).filePath(kOwnerFile);
    const QString unnamed = owner + QStringLiteral("-new");
    QFile mark(unnamed);
    if (!mark.open(QIODevice::WriteOnly))
        return;
    mark.close();
    m_owner = win::ExclusiveFile(unnamed);
    // If the rename fails the lock is given up, which makes isValid() false although the folder
    // itself exists.
    if (m_owner && !QFile::rename(unnamed, owner))
        m_owner.close();
}

void WorkFolder::removeStale(const QString& parent) {
    const QFileInfoList folders = QDir(parent).entryInfoList(kPatterns, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    const QDateTime markedBefore = QDateTime::currentDateTimeUtc().addSecs(-kUnmarkedGraceSeconds);
    for (const QFileInfo& folder : folders) {
        const QString owner = QDir(folder.filePath()).filePath(kOwnerFile);
        // With ".owner" present, being able to lock it proves that nobody holds it; that trial
        // lock ends with this statement, before the removal. Without it age decides: 59 seconds
        // stays, 61 goes.
        const bool stale = QFileInfo::exists(owner) ? win::ExclusiveFile(owner).isOpen() : folder.lastModified().toUTC() < markedBefore;
        if (stale)
            QDir(folder.filePath()).removeRecursively();
    }
}

}  // namespace vlwebdoc
