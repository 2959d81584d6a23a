#include "repository/model/toollock.h"

#include "com/error.h"
#include "win/path.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSysInfo>

#include <csignal>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace repository {
namespace {

constexpr int32_t kLockedByAnother = int32_t(0x80070020);
const QString kLockSuffix = QStringLiteral(".lock");
const QString kNoteSuffix = QStringLiteral(".lock.holder");
const QString kDataTransportCode = QStringLiteral("DTCW");

QString accountName() {
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(geteuid());
}

QString toolName(const QString& code) {
    if (code.isEmpty())
        return QStringLiteral("a tool");
    return code.compare(kDataTransportCode, Qt::CaseInsensitive) == 0 ? QStringLiteral("the project data transport") : code;
}

// The project file as every spelling of it names it (separators, a relative path).
QString lockedFile(const QString& projectFile) { return QFileInfo(win::Path::normalize(projectFile)).absoluteFilePath(); }

bool processLives(qint64 process) { return process > 0 && (::kill(pid_t(process), 0) == 0 || errno == EPERM); }

}  // namespace

ToolLock::ToolLock(std::unique_ptr<QLockFile> lock, QString note) : m_lock(std::move(lock)), m_note(std::move(note)) {}

ToolLock::~ToolLock() {
    // The note goes first: a lock without a note still holds, a note without a lock holds nothing.
    QFile::remove(m_note);
}

std::unique_ptr<ToolLock> ToolLock::take(const QString& path, const QString& toolCode) {
    const QString projectFile = lockedFile(path);
    auto lock = std::make_unique<QLockFile>(projectFile + kLockSuffix);
    lock->setStaleLockTime(0);  // stale only when its process has ended
    if (!lock->tryLock(0)) {
        qint64 pid = 0;
        QString host, application;
        lock->getLockInfo(&pid, &host, &application);
        throw com::Error(kLockedByAnother, QStringLiteral("VlGeneralServices.VeltraTools"),
                         QStringLiteral("The project file %1 is locked by another tool (process %2).").arg(projectFile).arg(pid));
    }
    // Replaced whole, never written through a link; a note that cannot be written leaves the
    // lock nameless but held.
    const QString note = projectFile + kNoteSuffix;
    QSaveFile file(note);
    if (file.open(QIODevice::WriteOnly)) {
        file.write((toolCode + u'\n' + accountName() + u'\n').toUtf8());
        file.commit();
    }
    return std::unique_ptr<ToolLock>(new ToolLock(std::move(lock), note));
}

std::optional<ToolLock::Holder> ToolLock::heldByAnother(const QString& path) {
    const QString projectFile = lockedFile(path);
    if (!QFile::exists(projectFile + kLockSuffix))
        return std::nullopt;
    QLockFile lock(projectFile + kLockSuffix);
    Holder holder;
    QString host, application;
    if (!lock.getLockInfo(&holder.process, &host, &application))
        return std::nullopt;
    // A lock of another machine (a shared folder) cannot be tested there and holds.
    const bool here = host.isEmpty() || host == QSysInfo::machineHostName();
    if (here && (holder.process == QCoreApplication::applicationPid() || !processLives(holder.process)))
        return std::nullopt;
    QFile note(projectFile + kNoteSuffix);
    constexpr qint64 kNoteLimit = 4096;
    const QStringList lines =
        note.open(QIODevice::ReadOnly) ? QString::fromUtf8(note.read(kNoteLimit)).split(u'\n') : QStringList();
    holder.tool = toolName(lines.value(0));
    holder.user = lines.value(1);
    return holder;
}

}  // namespace repository
