/*
 * Publishes objects as listening sockets whose file names carry the search key, and finds them
 * again by listing that folder. Registering takes a cookie, binds the socket, hands it to the
 * calling thread's apartment and then stores the entry in the shared state. A lookup walks the
 * matching files in order, takes this process's objects straight from that state and asks other
 * processes over a connection; entries without a socket come last. The state's mutex guards the
 * entries and the cookie counter, and is not held during socket work in registering or lookups.
 */
#include "com/remote/machinerunningobjecttable.h"

#include "com/remote/apartment.h"
#include "com/remote/remotelog.h"
#include "com/remote/runtimefolder.h"

#include "com/error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <mutex>

#include <time.h>
#include <unistd.h>

namespace com::remote {

namespace {

constexpr auto kConnectLimit = std::chrono::seconds(2);
constexpr auto kAnswerLimit = std::chrono::seconds(10);

// Entry file names: <name hash>.<registration time>.<pid>.<cookie>.sock
QString nameHash(QStringView name) {
    // Lower-casing first gives "Book" and "BOOK" the same file prefix. Eight digest bytes make 16
    // hex digits, so a name's own dots never reach the file name and disturb its split into five
    // parts.
    const QByteArray digest =
        QCryptographicHash::hash(name.toString().toLower().toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(8).toHex());
}

QString registrationTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const uint64_t ns = uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
    // Zero-padded to 16 hex digits so that sorting the text sorts the times: 1000000000 ns becomes
    // 000000003b9aca00.
    return QStringLiteral("%1").arg(ns, 16, 16, QLatin1Char('0'));
}

struct EntryName {
    pid_t pid = 0;
    RotCookie cookie = 0;
};

std::optional<EntryName> parseEntryName(const QString& fileName) {
    const QStringList parts = fileName.split(u'.');
    // A name ending in ".4711.3.sock" gives pid 4711 and cookie 3; a file with another number of
    // parts is passed over by the lookup.
    if (parts.size() != 5 || parts[4] != QLatin1StringView("sock"))
        return std::nullopt;
    bool pidOk = false;
    bool cookieOk = false;
    EntryName entry{pid_t(parts[2].toInt(&pidOk)), RotCookie(parts[3].toUInt(&cookieOk))};
    if (!pidOk || !cookieOk)
        return std::nullopt;
    return entry;
}

}  // namespace

struct MachineRunningObjectTable::State {
    struct Entry {
        QString name;
        Ptr<Dispatchable> object;
        QString path;  // empty when the entry is this process's only
        // Checked before unlinking, so a file that has since taken the same path is left alone.
        ino_t inode = 0;
        // Weak, so a registration does not keep its thread's apartment alive.
        std::weak_ptr<Apartment> apartment;
        uint64_t listener = 0;
    };
    mutable std::mutex mutex;
    std::map<RotCookie, Entry> entries;
    RotCookie lastCookie = 0;

    Ptr<Dispatchable> local(RotCookie cookie, QStringView name) const {
        std::lock_guard lock(mutex);
        const auto it = entries.find(cookie);
        // The file name holds only a hash, so the full name is compared here. A revoked cookie
        // gives null as well.
        if (it == entries.end() || QStringView(it->second.name).compare(name, Qt::CaseInsensitive) != 0)
            return {};
        return it->second.object;
    }
};

MachineRunningObjectTable::MachineRunningObjectTable() : m_state(std::make_shared<State>()) {}

MachineRunningObjectTable::~MachineRunningObjectTable() {
    std::lock_guard lock(m_state->mutex);
    for (const auto& [cookie, entry] : m_state->entries)
        if (!entry.path.isEmpty() && inodeOf(entry.path) == entry.inode)
            ::unlink(QFile::encodeName(entry.path).constData());
}

RotCookie MachineRunningObjectTable::registerObject(Ptr<Dispatchable> object, const QString& name) {
    if (!object)
        throw Error(E_INVALIDARG, QString(), QStringLiteral("Cannot register Nothing as a running object"));
    State::Entry entry;
    entry.name = name;
    entry.object = std::move(object);
    RotCookie cookie;
    {
        std::lock_guard lock(m_state->mutex);
        // Taken ahead of the entry because both the file name and the lookup callback contain it.
        // The first cookie is 1.
        cookie = ++m_state->lastCookie;
    }
    try {
        const QString path = runningObjectFolder() + u'/' + nameHash(name) + u'.' + registrationTime() + u'.' +
                             QString::number(::getpid()) + u'.' + QString::number(cookie) + QStringLiteral(".sock");
        UniqueFd listening = listenAt(path);
        entry.path = path;
        entry.inode = inodeOf(path);
        auto apartment = Apartment::currentShared();
        entry.apartment = apartment;
        // The apartment's listener may outlive this table; a strong reference in its callback
        // would keep the registered objects alive with it.
        std::weak_ptr<State> state = m_state;
        entry.listener = apartment->addListener(std::move(listening), [state, cookie](const std::shared_ptr<Connection>& c) {
            // Each accepted connection is bound to this one cookie, so a peer reaches only the
            // entry whose socket it opened.
            c->setActiveObjectLookup([state, cookie](QStringView asked) -> Ptr<Dispatchable> {
                auto table = state.lock();
                return table ? table->local(cookie, asked) : Ptr<Dispatchable>();
            });
        });
    } catch (const Error& e) {
        // If the folder or the socket could not be made, the path is still empty, which is how
        // lookUp recognises an entry to return from its last loop.
        qCWarning(lcComRemote) << "running object" << name << "is registered for this process only:" << e.what();
    }
    std::lock_guard lock(m_state->mutex);
    m_state->entries.emplace(cookie, std::move(entry));
    return cookie;
}

void MachineRunningObjectTable::revoke(RotCookie cookie) {
    State::Entry entry;
    {
        std::lock_guard lock(m_state->mutex);
        const auto it = m_state->entries.find(cookie);
        if (it == m_state->entries.end())
            throw Error(E_INVALIDARG, QString(),
                        QStringLiteral("No running object is registered with cookie %1").arg(cookie));
        // Moved out so that the object reference is dropped at return, after the mutex is
        // released: a destructor that used the table under the lock would block on it.
        entry = std::move(it->second);
        m_state->entries.erase(it);
    }
    if (!entry.path.isEmpty() && inodeOf(entry.path) == entry.inode)
        ::unlink(QFile::encodeName(entry.path).constData());
    // The listener belongs to the registering thread; elsewhere it stays
    // (unreachable, answering Nothing) until that thread's apartment ends.
    if (auto apartment = entry.apartment.lock(); apartment && apartment->isCurrentThread())
        apartment->removeListener(entry.listener);
}

Ptr<Dispatchable> MachineRunningObjectTable::find(QStringView name) const {
    std::vector<Ptr<Dispatchable>> found = lookUp(name, false);
    return found.empty() ? Ptr<Dispatchable>() : found.front();
}

std::vector<Ptr<Dispatchable>> MachineRunningObjectTable::findAll(QStringView name) const { return lookUp(name, true); }

Ptr<Dispatchable> MachineRunningObjectTable::findInProcess(QStringView name) const {
    std::lock_guard lock(m_state->mutex);
    // Compares full names in memory and opens no connection, so it cannot wait on another process.
    for (const auto& [cookie, entry] : m_state->entries)  // by cookie: the earliest first
        if (QStringView(entry.name).compare(name, Qt::CaseInsensitive) == 0)
            return entry.object;
    return {};
}

std::vector<Ptr<Dispatchable>> MachineRunningObjectTable::lookUp(QStringView name, bool all) const {
    std::vector<Ptr<Dispatchable>> found;
    QString folder;
    try {
        folder = runningObjectFolder();
    } catch (const Error& e) {
        qCWarning(lcComRemote) << "the running-object table is not reachable:" << e.what();
    }
    if (!folder.isEmpty()) {
        QDir dir(folder);
        // QDir lists Unix sockets only with the System filter.
        QStringList candidates = dir.entryList({nameHash(name) + QStringLiteral(".*.sock")}, QDir::System | QDir::Files);
        std::sort(candidates.begin(), candidates.end());  // by registration time
        for (const QString& fileName : candidates) {
            const std::optional<EntryName> parsed = parseEntryName(fileName);
            if (!parsed)
                continue;
            if (parsed->pid == ::getpid()) {
                // Null does not settle the matter: the file may be left from an ended process that
                // had the same pid. The connection attempt below then removes it if nothing
                // listens.
                if (Ptr<Dispatchable> own = m_state->local(parsed->cookie, name)) {
                    found.push_back(std::move(own));
                    if (!all)
                        return found;
                    continue;
                }
            }
            const QString path = dir.filePath(fileName);
            auto [result, fd] = connectTo(path, kConnectLimit);
            if (result == ConnectResult::NoListener) {
                ::unlink(QFile::encodeName(path).constData());  // its process has ended
                continue;
            }
            // Only a missing listener removes the file; after other failures it stays for later
            // lookups. A socket held by another user is skipped.
            if (result != ConnectResult::Connected || !isSameUser(peerCredentials(fd.get())))
                continue;
            try {
                auto connection = Apartment::current().addConnection(std::move(fd), Connection::Role::Outgoing);
                // The limit starts anew for each candidate, so findAll can spend about 30 s on
                // three silent processes. One that fails is logged and the search goes on.
                if (Ptr<Dispatchable> object = connection->getActive(name.toString(), Clock::now() + kAnswerLimit)) {
                    found.push_back(std::move(object));
                    if (!all)
                        return found;
                }
            } catch (const Error& e) {
                qCWarning(lcComRemote) << "running object" << name << "in process" << parsed->pid
                                       << "is not reachable:" << e.what();
            }
        }
    }
    // Entries of this process that could not be published.
    std::lock_guard lock(m_state->mutex);
    // The mutex is taken only now because local() locks it too, and it is not recursive.
    for (const auto& [cookie, entry] : m_state->entries)
        if (entry.path.isEmpty() && QStringView(entry.name).compare(name, Qt::CaseInsensitive) == 0) {
            found.push_back(entry.object);
            if (!all)
                return found;
        }
    return found;
}

}  // namespace com::remote
