#include "fileplacer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <mutex>

namespace vlwebdoc {

namespace {

bool renamePath(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// One placing at a time in this process: a check for an existing target and the renames that
// follow it must not interleave with another thread placing the same name.
std::mutex& placingMutex() {
    static std::mutex mutex;
    return mutex;
}

void removePath(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

}  // namespace

FilePlacer::~FilePlacer() {
    if (!m_committed)
        rollback();
}

bool FilePlacer::place(const QString& from, const QString& to) {
    const std::lock_guard lock(placingMutex());
    Move move{to, QString()};
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink()) {
        // Not named after the target: a name near the file system's limit still gets its backup.
        move.backup = m_aside + QStringLiteral("/old-") + QUuid::createUuid().toString(QUuid::Id128);
        if (!renamePath(to, move.backup))
            return false;
    }
    if (!renamePath(from, to)) {
        if (!move.backup.isEmpty())
            renamePath(move.backup, to);
        return false;
    }
    m_moves.push_back(move);
    return true;
}

void FilePlacer::commit() {
    for (const Move& m : m_moves)
        if (!m.backup.isEmpty())
            removePath(m.backup);
    m_moves.clear();
    m_committed = true;
}

void FilePlacer::rollback() {
    const std::lock_guard lock(placingMutex());
    for (auto m = m_moves.rbegin(); m != m_moves.rend(); ++m) {
        removePath(m->to);
        if (!m->backup.isEmpty())
            renamePath(m->backup, m->to);
    }
    m_moves.clear();
}

}  // namespace vlwebdoc
