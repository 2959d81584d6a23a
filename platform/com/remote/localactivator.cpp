/*
 * Gets a new object from a class's local server, trying a running server before starting the
 * registered program. Both ways end in a connection that the apartment remembers for the class, so
 * later activations skip the connect. A null connection or a server that cannot make the class
 * leads on to a start; failures of the start itself go through cannotCreate, which logs the reason
 * and throws.
 */
#include "com/remote/localactivator.h"

#include "com/remote/apartment.h"
#include "com/remote/remotelog.h"
#include "com/remote/rpcerrors.h"
#include "com/remote/runtimefolder.h"
#include "com/remote/serverlauncher.h"

#include <QFileInfo>
#include <QProcess>

#include <atomic>

namespace com::remote {

namespace {

std::atomic<int64_t> g_startTimeoutMs{30000};
constexpr auto kConnectLimit = std::chrono::seconds(5);

// The reason reaches the log alone; the caller gets kErrCantCreateObject whatever went wrong.
[[noreturn]] void cannotCreate(const ClassRegistration& registration, const QString& reason) {
    qCWarning(lcComRemote).noquote() << QStringLiteral("cannot create %1 %2 (0x%3): %4")
                                            .arg(registration.progId, registration.clsid.toString())
                                            .arg(uint32_t(CO_E_SERVER_EXEC_FAILURE), 8, 16, QLatin1Char('0'))
                                            .arg(reason);
    throw Error(kErrCantCreateObject);
}

// True for the answers of a server that cannot make the class now (it is
// ending, or served its single use): another server must be started.
bool isServerUnavailable(const Error& e) {
    return e.number() == RPC_E_DISCONNECTED || e.number() == RPC_E_SERVER_UNAVAILABLE ||
           e.number() == CO_E_SERVER_STOPPING || e.number() == CLASS_E_CLASSNOTAVAILABLE;
}

// Null means that no usable server runs and one may be started. An Error thrown from here ends the
// activation instead.
std::shared_ptr<Connection> connectRunningServer(Apartment& apartment, const Guid& clsid) {
    if (auto known = apartment.classConnection(clsid))
        return known;
    auto [result, fd] = connectTo(classSocketPath(clsid), kConnectLimit);
    if (result != ConnectResult::Connected)
        return nullptr;
    if (!isSameUser(peerCredentials(fd.get()))) {
        qCWarning(lcComRemote) << "the socket of class" << clsid.toString() << "belongs to another user; not used";
        return nullptr;
    }
    auto connection = apartment.addConnection(std::move(fd), Connection::Role::Outgoing);
    apartment.setClassConnection(clsid, connection);
    return connection;
}

std::shared_ptr<Connection> startServer(Apartment& apartment, const ClassRegistration& registration) {
    // Quotes keep a path with spaces whole: "/opt/my app/srv" -Embedding gives the program /opt/my
    // app/srv and one argument. The check below refuses a bare name such as srv, since it is not
    // absolute.
    QStringList command = QProcess::splitCommand(registration.localServer);
    if (command.isEmpty())
        cannotCreate(registration, QStringLiteral("no server program is registered"));
    const QString program = command.takeFirst();
    const QFileInfo info(program);
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
        cannotCreate(registration, QStringLiteral("the server program %1 is not an executable file").arg(program));
    auto [mine, theirs] = socketPair();
    if (!startDetached(program, command, theirs.get()))
        cannotCreate(registration, QStringLiteral("no process could be made for %1").arg(program));
    // This process must drop its copy of the server's end. While it stays open, the socket pair
    // does not report the end of a server that died, and the wait below would last until its
    // deadline.
    theirs.reset();
    auto connection = apartment.addConnection(std::move(mine), Connection::Role::Outgoing);
    const auto deadline = Clock::now() + serverStartTimeout();
    if (!connection->waitUntilReady(deadline)) {
        // Read before close(), which would make a server that is merely slow look like one that
        // ended.
        const bool ended = !connection->isOpen();
        connection->close();
        cannotCreate(registration, ended ? QStringLiteral("the server program %1 ended before it was ready").arg(program)
                                         : QStringLiteral("the server program %1 was not ready in time").arg(program));
    }
    // Recorded once the server is ready, so a failed start leaves no connection behind for the
    // next activation.
    apartment.setClassConnection(registration.clsid, connection);
    return connection;
}

}  // namespace

void setServerStartTimeout(std::chrono::milliseconds limit) { g_startTimeoutMs = limit.count(); }
std::chrono::milliseconds serverStartTimeout() { return std::chrono::milliseconds(g_startTimeoutMs.load()); }

Ptr<Dispatchable> activateLocalServer(const ClassRegistration& registration) {
    Apartment& apartment = Apartment::current();
    std::shared_ptr<Connection> running;
    try {
        running = connectRunningServer(apartment, registration.clsid);
    } catch (const Error& e) {
        cannotCreate(registration, e.description());
    }
    if (running) {
        try {
            if (Ptr<Dispatchable> object = running->create(registration.clsid))
                return object;
        } catch (const Error& e) {
            if (!isServerUnavailable(e))
                throw;
        }
    }
    // Reached when no server was running, when it answered that it cannot make the class now, or
    // when it returned a null object. Other errors have already passed to the caller, and the new
    // server gets a single try.
    auto started = startServer(apartment, registration);
    try {
        if (Ptr<Dispatchable> object = started->create(registration.clsid))
            return object;
    } catch (const Error& e) {
        if (!isServerUnavailable(e))
            throw;
        cannotCreate(registration, QStringLiteral("the started server does not offer the class (%1)").arg(e.description()));
    }
    cannotCreate(registration, QStringLiteral("the server returned no object"));
}

}  // namespace com::remote
