#include "repository/model/sessionmarker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace repository {

namespace {

constexpr char kShared = 'S';
constexpr char kExclusive = 'X';
constexpr int kMaxAttempts = 64;
constexpr mode_t kMarkerMode = 0644;

// A login name as a file-name part: letters, digits, '-' and '_' kept, anything else '_', so a
// name never reaches outside the folder or changes the pattern others look for.
QString fileNamePart(const QString& text) {
    QString part;
    part.reserve(text.size());
    for (const QChar c : text)
        part += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    return part.isEmpty() ? QStringLiteral("_") : part;
}

// A text as one line of the marker.
QByteArray oneLine(QString text) {
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return text.toUtf8() + '\n';
}

// The running program's file name, as the other sessions name it.
QString programName() {
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return executable.isEmpty() ? QCoreApplication::applicationName() : QFileInfo(executable).fileName();
}

bool writeState(const win::ExclusiveFile& file, bool exclusive) {
    const char state = exclusive ? kExclusive : kShared;
    return ::pwrite(file.descriptor(), &state, 1, 0) == 1;
}

// A descriptor closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the folder's entry `name` (not followed) is still the file open on `fd`.
bool stillNamedIn(int folder, const char* name, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named);
}

enum class LockState { Free, Held, Untestable };

// A read lock conflicts with the write lock of the marker's session; taken, it keeps a session
// from starting on the file while a survey removes it.
LockState testLock(int fd) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return LockState::Free;
    return errno == EAGAIN || errno == EACCES ? LockState::Held : LockState::Untestable;
}

// The lines of a marker's text, read no further than kMaxMarkerBytes.
void readMarker(int fd, SessionMarker::Session& session) {
    QByteArray text(SessionMarker::kMaxMarkerBytes, Qt::Uninitialized);
    const ssize_t read = ::pread(fd, text.data(), size_t(text.size()), 0);
    if (read < 0) {
        session.readable = false;
        return;
    }
    text.truncate(read);
    const QList<QByteArray> lines = text.split('\n');
    const auto line = [&](qsizetype index) { return index < lines.size() ? QString::fromUtf8(lines[index]).trimmed() : QString(); };
    session.exclusive = text.startsWith(kExclusive);
    session.projectFile = line(1);
    session.user = line(2);
    session.program = line(3);
}

// What the folder's entry `name` stands for: nothing (a dead marker, removed, or one gone
// meanwhile) or the entry to list.
std::optional<SessionMarker::Session> entryOf(int folder, const QString& fileName) {
    const QByteArray name = QFile::encodeName(fileName);
    SessionMarker::Session session;
    session.fileName = fileName;
    session.user = fileName.section(u'.', 0, 0);
    struct stat named {};
    if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        session.readable = false;
        return session;
    }
    if (!S_ISREG(named.st_mode)) {
        session.marker = false;
        return session;
    }
    const Descriptor file(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        // Not ours to open (another account's, owner only): its lock cannot be tested, so it is live.
        session.readable = false;
        return session;
    }
    if (!S_ISREG(opened.st_mode) || !sameFile(named, opened)) {
        session.marker = false;  // replaced between the look and the open
        return session;
    }
    if (testLock(file.get()) == LockState::Free) {
        // Nobody holds it: its session is gone. Removed while the read lock keeps a new one off.
        if (stillNamedIn(folder, name.constData(), file.get()))
            ::unlinkat(folder, name.constData(), 0);
        return std::nullopt;
    }
    readMarker(file.get(), session);
    if (session.user.isEmpty())
        session.user = fileName.section(u'.', 0, 0);
    return session;
}

}  // namespace

std::vector<SessionMarker::Session> SessionMarker::liveEntries(const QString& folder) {
    std::vector<Session> live;
    const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return live;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.usr")}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                                     QDir::NoDotAndDotDot))
        if (std::optional<Session> entry = entryOf(dir.get(), name))
            live.push_back(std::move(*entry));
    return live;
}

SessionMarker::Others SessionMarker::survey(const QString& projectFile, const SessionMarker* own) {
    Others others;
    const QFileInfo project(projectFile);
    for (const Session& session : liveEntries(project.absolutePath())) {
        if (!session.marker || (own && QFileInfo(project.absoluteDir().filePath(session.fileName)) == QFileInfo(own->path())))
            continue;
        if (!session.projectFile.isEmpty() && session.projectFile.compare(project.fileName(), Qt::CaseInsensitive) != 0)
            continue;  // a session of another project in the same folder
        ++others.count;
        others.exclusive = others.exclusive || session.exclusive;
    }
    return others;
}

std::unique_ptr<SessionMarker> SessionMarker::create(const QString& projectFile, const QString& user) {
    const QFileInfo project(projectFile);
    const QString folder = project.absolutePath();
    const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return nullptr;
    const QString stem = fileNamePart(user) + u'.' + QString::number(QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const QString name = (attempt == 0 ? stem : stem + u'-' + QString::number(attempt)) + QStringLiteral(".usr");
        const QByteArray native = QFile::encodeName(name);
        // A new file of our own: whatever holds the name (a marker of another session, a link) is left alone.
        const int fd = ::openat(dir.get(), native.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kMarkerMode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return nullptr;
        win::ExclusiveFile file(fd, QDir(folder).filePath(name));
        if (!file || !stillNamedIn(dir.get(), native.constData(), file.descriptor()))
            continue;  // a survey removed it before the lock
        const QByteArray content = "S\n" + oneLine(project.fileName()) + oneLine(user) + oneLine(programName());
        // Readable by every account, so their sessions can test the lock and say who has the project open.
        if (::fchmod(file.descriptor(), kMarkerMode) != 0 || ::ftruncate(file.descriptor(), 0) != 0 ||
            ::pwrite(file.descriptor(), content.constData(), size_t(content.size()), 0) != content.size()) {
            ::unlinkat(dir.get(), native.constData(), 0);
            return nullptr;
        }
        return std::unique_ptr<SessionMarker>(new SessionMarker(projectFile, std::move(file)));
    }
    return nullptr;
}

SessionMarker::~SessionMarker() {
    QFile::remove(m_file.path());
}

bool SessionMarker::claimExclusive() {
    if (m_exclusive)
        return true;
    if (others().count > 0)
        return false;
    setExclusive(true);
    if (m_exclusive && others().count > 0)
        setExclusive(false);
    return m_exclusive;
}

void SessionMarker::setExclusive(bool exclusive) {
    if (writeState(m_file, exclusive))
        m_exclusive = exclusive;
}

}  // namespace repository
