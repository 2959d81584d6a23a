#include "ui/windowdirectorymember_p.h"

#include "ui/processwindowdirectory.h"
#include "ui/windowhandles.h"
#include "ui/windowlistfile.h"

#include "com/error.h"
#include "com/remote/runtimefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcWindowDirectory, "vl.ui.windows")

namespace ui {
namespace {

using com::remote::UniqueFd;
using namespace std::chrono_literals;

constexpr auto kConnectLimit = 1000ms;
constexpr int kReplyLimitMs = 5000;
constexpr int kRequestLimitMs = 1000;
constexpr qsizetype kMaxLine = 128;

// An OFD write lock on path (created owner-only when missing); invalid when
// another process holds it.
UniqueFd lockFile(const QString& path) {
    UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.isValid())
        return {};
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd.get(), F_OFD_SETLK, &lock) != 0)
        return {};
    return fd;
}

enum class Owner { Live, Ended, Foreign };

// Whether the process of a lock file still runs; Foreign for a file that is
// not this user's (left alone).
Owner ownerOf(const QString& lockPath) {
    const UniqueFd fd(::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.isValid())
        return errno == ENOENT ? Owner::Ended : Owner::Foreign;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return Owner::Foreign;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd.get(), F_OFD_GETLK, &lock) != 0)
        return Owner::Foreign;
    return lock.l_type == F_UNLCK ? Owner::Ended : Owner::Live;
}

struct ListFile {
    QByteArray text;
    qint64 changedNs = 0;
};

// A list file of this user, read with a bounded size.
std::optional<ListFile> readList(const QString& path) {
    const UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    if (!fd.isValid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_size > windowlistfile::kMaxBytes)
        return std::nullopt;
    ListFile file;
    file.changedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    file.text.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < file.text.size()) {
        const ssize_t n = ::read(fd.get(), file.text.data() + done, size_t(file.text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += n;
    }
    return file;
}

// Writes the file beside path and renames it over path, so that readers see
// the old text or the new one. Not synced: the list lives as long as its process.
bool replaceFile(const QString& path, const QByteArray& text) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray written = target + ".new";
    {
        const UniqueFd fd(::open(written.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.isValid())
            return false;
        qsizetype done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd.get(), text.constData() + done, size_t(text.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ::unlink(written.constData());
                return false;
            }
            done += n;
        }
    }
    if (::rename(written.constData(), target.constData()) != 0) {
        ::unlink(written.constData());
        return false;
    }
    return true;
}

bool waitFor(int fd, short events, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(left.count()));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// One line from a non-blocking socket within the limit, without its break.
std::optional<QByteArray> readLine(int fd, int limitMs) {
    QByteArray line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (line.size() <= kMaxLine) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitFor(fd, POLLIN, int(left.count())))
            return std::nullopt;
        char buffer[kMaxLine + 1];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return std::nullopt;
        line.append(buffer, n);
        if (const qsizetype at = line.indexOf('\n'); at >= 0)
            return line.left(at);
    }
    return std::nullopt;
}

bool sendAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            if (!waitFor(fd, POLLOUT, kRequestLimitMs))
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool isWindowEvent(QObject* watched, QEvent::Type type) {
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowTitleChange:
    case QEvent::EnabledChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::PlatformSurface:
        return watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
    default:
        return false;
    }
}

}  // namespace

QString WindowDirectoryMember::folderOfThisUser() {
    const QString folder = com::remote::runtimeFolder() + QStringLiteral("/windows");
    com::remote::ensurePrivateFolder(folder);
    return folder;
}

WindowDirectoryMember::WindowDirectoryMember(const QString& folder, ProcessWindowDirectory& local)
    : m_folder(folder),
      m_id(QStringLiteral("%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))),
      m_local(local) {
    m_lock = lockFile(pathOf(m_id, ".lock"));
    if (!m_lock.isValid())
        throw com::Error(com::E_ACCESSDENIED, QStringLiteral("ui.windows"),
                         QStringLiteral("The window directory %1 cannot be joined").arg(folder));
    // A prefix no other live process of the user has, so that handles are unique among them.
    quint32 prefix = WindowHandles::prefix();
    for (quint32 tries = 0; tries < WindowHandles::kMaxPrefix && !m_prefixLock.isValid(); ++tries) {
        UniqueFd claim = lockFile(QStringLiteral("%1/prefix-%2.lock").arg(m_folder).arg(prefix));
        if (claim.isValid()) {
            if (!WindowHandles::usePrefix(prefix)) {
                qCWarning(lcWindowDirectory) << "window handles were given before the directory was joined;"
                                                " they may equal another process's";
                break;
            }
            m_prefixLock = std::move(claim);
        }
        prefix = prefix % WindowHandles::kMaxPrefix + 1;
    }
    m_listener = com::remote::listenAt(pathOf(m_id, ".sock"));
    publish();
    if (!QCoreApplication::instance()) {
        // Serving starts with the first pass of the application's event loop.
        static QPointer<WindowDirectoryMember> waiting;
        waiting = this;
        qAddPreRoutine([] {
            if (waiting)
                QMetaObject::invokeMethod(waiting.data(), &WindowDirectoryMember::publish, Qt::QueuedConnection);
        });
    }
}

WindowDirectoryMember::~WindowDirectoryMember() {
    if (m_filtered)
        m_filtered->removeEventFilter(this);
    delete m_notifier.data();
    for (const char* suffix : {".list", ".list.new", ".sock", ".lock"})
        QFile::remove(pathOf(m_id, suffix));
}

QString WindowDirectoryMember::pathOf(const QString& id, const char* suffix) const {
    return m_folder + u'/' + id + QLatin1String(suffix);
}

void WindowDirectoryMember::startServing() {
    QCoreApplication* app = QCoreApplication::instance();
    if (m_notifier || !app || app->thread() != thread())
        return;
    m_notifier = new QSocketNotifier(m_listener.get(), QSocketNotifier::Read, app);
    connect(m_notifier, &QSocketNotifier::activated, this, &WindowDirectoryMember::serve);
    app->installEventFilter(this);
    m_filtered = app;
}

bool WindowDirectoryMember::eventFilter(QObject* watched, QEvent* event) {
    if (isWindowEvent(watched, event->type()))
        schedulePublish();
    return false;
}

void WindowDirectoryMember::schedulePublish() {
    if (m_publishQueued)
        return;
    m_publishQueued = true;
    QMetaObject::invokeMethod(this, &WindowDirectoryMember::publish, Qt::QueuedConnection);
}

void WindowDirectoryMember::publish() {
    m_publishQueued = false;
    startServing();
    const QList<WindowInfo> windows = m_local.topLevelWindows();
    for (const WindowInfo& w : windows)
        if (QWidget* widget = w.hosted ? nullptr : WindowHandles::widget(w.hwnd))
            connect(widget, &QObject::destroyed, this, &WindowDirectoryMember::schedulePublish, Qt::UniqueConnection);
    if (!replaceFile(pathOf(m_id, ".list"), windowlistfile::encode(windows)))
        qCWarning(lcWindowDirectory) << "cannot publish the windows:" << std::strerror(errno);
}

QList<WindowDirectoryMember::Peer> WindowDirectoryMember::peers() const {
    struct Found {
        Peer peer;
        qint64 changedNs;
    };
    std::vector<Found> found;
    const QStringList lists = QDir(m_folder).entryList({QStringLiteral("*.list")}, QDir::Files);
    for (const QString& name : lists) {
        const QString id = name.chopped(5);
        if (id == m_id)
            continue;
        const Owner owner = ownerOf(pathOf(id, ".lock"));
        if (owner == Owner::Foreign)
            continue;
        if (owner == Owner::Ended) {
            // Only a list of this user gets here through readList; remove what the process left.
            if (readList(pathOf(id, ".list")))
                for (const char* suffix : {".list", ".list.new", ".sock", ".lock"})
                    QFile::remove(pathOf(id, suffix));
            continue;
        }
        bool ok = false;
        const qint64 process = id.section(u'-', 0, 0).toLongLong(&ok);
        const std::optional<ListFile> file = readList(pathOf(id, ".list"));
        if (!ok || !file)
            continue;
        std::optional<QList<WindowInfo>> windows = windowlistfile::decode(file->text, process);
        if (!windows)
            continue;
        found.push_back({Peer{process, pathOf(id, ".sock"), std::move(*windows)}, file->changedNs});
    }
    std::ranges::stable_sort(found, std::ranges::greater{}, &Found::changedNs);
    QList<Peer> result;
    for (Found& f : found)
        result << std::move(f.peer);
    return result;
}

std::optional<WindowDirectoryMember::Peer> WindowDirectoryMember::peerOf(qint32 hwnd) const {
    for (Peer& peer : peers())
        if (std::ranges::any_of(peer.windows, [hwnd](const WindowInfo& w) { return w.hwnd == hwnd; }))
            return std::move(peer);
    return std::nullopt;
}

bool WindowDirectoryMember::request(const QString& socketPath, const QByteArray& line) {
    auto [result, fd] = com::remote::connectTo(socketPath, kConnectLimit);
    if (result != com::remote::ConnectResult::Connected)
        return false;
    if (!com::remote::isSameUser(com::remote::peerCredentials(fd.get()))) {
        qCWarning(lcWindowDirectory) << "a socket of another user at" << socketPath;
        return false;
    }
    if (!sendAll(fd.get(), line + '\n'))
        return false;
    const std::optional<QByteArray> reply = readLine(fd.get(), kReplyLimitMs);
    return reply && *reply == "1";
}

void WindowDirectoryMember::serve() {
    for (;;) {
        UniqueFd connection = com::remote::acceptFrom(m_listener.get());
        if (!connection.isValid())
            return;
        const com::remote::PeerCredentials peer = com::remote::peerCredentials(connection.get());
        if (!com::remote::isSameUser(peer)) {
            qCWarning(lcWindowDirectory) << "refused a request of user id" << peer.uid;
            continue;
        }
        answer(std::move(connection));
    }
}

void WindowDirectoryMember::answer(UniqueFd connection) {
    const std::optional<QByteArray> line = readLine(connection.get(), kRequestLimitMs);
    if (!line)
        return;
    const bool done = perform(*line);
    if (done)
        publish();
    sendAll(connection.get(), done ? QByteArrayLiteral("1\n") : QByteArrayLiteral("0\n"));
}

bool WindowDirectoryMember::perform(const QByteArray& line) {
    const QList<QByteArray> words = line.split(' ');
    if (words.size() < 2)
        return false;
    bool ok = false;
    const qint32 hwnd = words[1].toInt(&ok);
    if (!ok)
        return false;
    const QByteArray& op = words[0];
    if (op == "front" && words.size() == 2)
        return m_local.setForeground(hwnd);
    if (words.size() != 3)
        return false;
    const qint32 argument = words[2].toInt(&ok);
    if (!ok)
        return false;
    if (op == "show")
        return m_local.showWindow(hwnd, argument != 0);
    if (op == "enable")
        return m_local.enableWindow(hwnd, argument != 0);
    if (op == "zorder")
        return m_local.setZOrder(hwnd, argument);
    return false;
}

}  // namespace ui
