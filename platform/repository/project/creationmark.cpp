/*
 * Guards a project that is still being made with a locked mark file beside it. The constructor
 * publishes the mark already written and locked, complete() removes it, and left() takes over one
 * whose maker has ended. Two things say who holds a mark: the file lock, which other processes
 * see, and the set `held`, which lets this process open the project it is making itself.
 */
#include "repository/project/creationmark.h"

#include "repository/database/errors.h"
#include "win/path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace repository {
namespace {

const QString kSuffix = QStringLiteral(".creating");

// The marks the makers of this process hold.
QMutex heldMutex;
QSet<QString> held;

void hold(const QString& path, bool on) {
    const QMutexLocker lock(&heldMutex);
    if (on)
        held.insert(path);
    else
        held.remove(path);
}

bool heldHere(const QString& path) {
    const QMutexLocker lock(&heldMutex);
    return held.contains(path);
}

[[noreturn]] void cannotMark(const QString& path, const QString& why) {
    throw DbError(dberr::Unspecified, QStringLiteral("The mark %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), why));
}

// Compares device and inode, since a path can be removed or given to a new file between opening it
// and getting the lock.
bool sameFile(int descriptor, const QString& path) {
    struct stat opened {}, named {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

QString CreationMark::pathFor(const QString& projectFile) {
    return QDir::cleanPath(QFileInfo(win::Path::normalize(projectFile)).absoluteFilePath()) + kSuffix;
}

CreationMark::CreationMark(const QString& projectFile, const QByteArray& record) : m_path(pathFor(projectFile)) {
    // Written and locked under a name of its own, then linked to the mark's name: never seen unheld.
    const QString claim = m_path + u'.' + QUuid::createUuid().toString(QUuid::Id128);
    QFile out(claim);
    if (!out.open(QIODevice::NewOnly) || out.write(record) != record.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        const QString why = out.errorString();
        QFile::remove(claim);
        cannotMark(m_path, why);
    }
    out.close();
    m_hold = win::ExclusiveFile(claim);
    if (!m_hold) {
        QFile::remove(claim);
        cannotMark(m_path, QStringLiteral("it cannot be locked"));
    }
    // The lock belongs to the file, not its name, so it covers the new name too. link fails with
    // EEXIST if the name is taken, so two makers cannot both succeed. errno is saved before the
    // removal can change it.
    const int linked = ::link(QFile::encodeName(claim).constData(), QFile::encodeName(m_path).constData());
    const int error = errno;
    QFile::remove(claim);
    if (linked != 0) {
        m_hold.close();
        cannotMark(m_path, error == EEXIST ? QStringLiteral("the project is being made by another run, or a run left it half made")
                                           : QString::fromLocal8Bit(std::strerror(error)));
    }
    hold(m_path, true);
}

CreationMark::~CreationMark() {
    hold(m_path, false);
}

void CreationMark::complete() {
    // Removed while still locked, so no other process can take the mark of a finished project for
    // an abandoned one.
    QFile::remove(m_path);
    hold(m_path, false);
    m_hold.close();
}

bool CreationMark::refusesOpen(const QString& projectFile) {
    const QString path = pathFor(projectFile);
    return QFileInfo::exists(path) && !heldHere(path);
}

CreationMark::Left::Left(QString path, win::ExclusiveFile hold, QByteArray record)
    : m_path(std::move(path)), m_hold(std::move(hold)), m_record(std::move(record)) {}

void CreationMark::Left::remove() {
    QFile::remove(m_path);
    m_hold.close();
}

std::optional<CreationMark::Left> CreationMark::left(const QString& projectFile) {
    const QString path = pathFor(projectFile);
    if (!QFileInfo::exists(path) || heldHere(path))
        return std::nullopt;
    win::ExclusiveFile hold(path);
    if (!hold || !sameFile(hold.descriptor(), path))
        return std::nullopt;  // its maker lives, or it just went
    QFile in;
    // The descriptor still belongs to `hold`, which moves into the result; were QFile to close it,
    // the lock would go too.
    if (!in.open(hold.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    return Left(path, std::move(hold), in.readAll());
}

}  // namespace repository
