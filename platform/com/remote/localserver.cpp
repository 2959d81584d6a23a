/*
 * Runs a process as a server for its classes: it registers or unregisters them on a switch, and
 * otherwise serves until nothing needs it. serve() ties the apartment's callbacks to create() and
 * checkIdle(), offers the classes, tells the starting client it is ready and then waits in Qt's
 * event loop or the apartment's own. checkIdle() ends that wait through stop() once no exported
 * reference, lock or waiting starting client is left. Withdrawing the classes may happen more than
 * once, so each step of it clears what it has undone.
 */
#include "com/remote/localserver.h"

#include "com/remote/apartment.h"
#include "com/remote/livenessresponder.h"
#include "com/remote/remotelog.h"
#include "com/remote/rpcerrors.h"
#include "com/remote/runtimefolder.h"
#include "com/remote/serverlauncher.h"

#include "com/activation.h"
#include "com/registration.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace com {

using namespace com::remote;

namespace {

// Counted for the process, not per LocalServer, so locks taken before run() hold the server too.
std::atomic<int> g_locks{0};
// Set while run() serves; null during the registration switches.
LocalServer* g_current = nullptr;

bool hasSwitch(const QStringList& arguments, QLatin1StringView name) {
    for (const QString& a : arguments)
        if ((a.startsWith(u'-') || a.startsWith(u'/')) && QStringView(a).mid(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

struct LocalServer::Private {
    struct Class {
        QString progId;
        Guid clsid;
        Ptr<ClassFactory> factory;
        Instancing instancing = Instancing::MultiUse;
        QString description;
        // Set by the first create() for the class, and decisive for SingleUse alone.
        bool used = false;
        QString socketPath;
        // Tells the socket made here from one that another process has since put at the same path.
        ino_t socketInode = 0;
        uint64_t listener = 0;
        ClassObjectCookie inProcess = 0;
    };

    QStringList arguments;
    std::vector<Class> classes;
    std::shared_ptr<Apartment> apartment;
    std::shared_ptr<Connection> embedding;  // the client that started this process
    // Until this is set, an open embedding connection keeps the server alive although no object is
    // exported yet.
    bool embeddingServed = false;
    bool stopping = false;
    bool inEventLoop = false;

    int registerClasses(bool add);
    int serve();
    void takeEmbeddingChannel();
    void publish(Class& c);
    void withdraw();
    Ptr<Dispatchable> create(const Guid& clsid, Connection& from);
    void checkIdle();
    void stop();
};

LocalServer::LocalServer(int argc, char** argv) : d(std::make_unique<Private>()) {
    for (int i = 1; i < argc; ++i)
        d->arguments.push_back(QString::fromLocal8Bit(argv[i]));
}

// Matters when an exception leaves run() before it clears the pointer.
LocalServer::~LocalServer() {
    if (g_current == this)
        g_current = nullptr;
}

void LocalServer::addClass(const QString& progId, const Guid& clsid, Ptr<ClassFactory> factory, Instancing instancing,
                           const QString& description) {
    Private::Class c;
    c.progId = progId;
    c.clsid = clsid;
    c.factory = std::move(factory);
    c.instancing = instancing;
    c.description = description;
    d->classes.push_back(std::move(c));
}

LocalServer* LocalServer::current() noexcept { return g_current; }

QString LocalServer::commandLine() {
    QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                   : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // QProcess::splitCommand reads three quotes in a row as one literal quote, so the path
    // /opt/a"b is written as "/opt/a"""b" and comes back whole when a client starts the server.
    program.replace(u'"', QStringLiteral("\"\"\""));
    return u'"' + program + QStringLiteral("\" -Embedding");
}

// _exit runs no destructors or exit handlers, so the sockets are removed and the stdio buffers
// flushed by hand first. The classes are withdrawn only on the apartment's own thread.
void LocalServer::endProcess(int exitCode) noexcept {
    qCDebug(lcComRemote) << "the server ends its process";
    try {
        if (g_current && g_current->d->apartment && g_current->d->apartment->isCurrentThread())
            g_current->d->withdraw();
    } catch (...) {
    }
    withdrawLiveness();
    std::fflush(nullptr);
    ::_exit(exitCode);
}

void LocalServer::lock() noexcept { ++g_locks; }

void LocalServer::unlock() noexcept {
    // From another thread the next event of the server's thread checks.
    if (--g_locks == 0 && g_current && g_current->d->apartment && g_current->d->apartment->isCurrentThread())
        g_current->d->checkIdle();
}

bool LocalServer::isServerSwitch(QStringView argument) {
    if (!argument.startsWith(u'-') && !argument.startsWith(u'/'))
        return false;
    // Cuts one character: -embedding and /EMBEDDING match, --Embedding does not.
    const QStringView name = argument.mid(1);
    for (const char* known : {"Embedding", "RegServer", "UnregServer"})
        if (name.compare(QLatin1StringView(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int LocalServer::run() {
    if (hasSwitch(d->arguments, QLatin1StringView("RegServer")))
        return d->registerClasses(true);
    if (hasSwitch(d->arguments, QLatin1StringView("UnregServer")))
        return d->registerClasses(false);
    g_current = this;
    const int code = d->serve();
    g_current = nullptr;
    return code;
}

// The first Error ends the loop with exit code 1; classes handled before it stay as they were
// written or removed.
int LocalServer::Private::registerClasses(bool add) {
    try {
        for (const Class& c : classes) {
            if (add) {
                ClassRegistration registration;
                registration.progId = c.progId;
                registration.clsid = c.clsid;
                registration.description = c.description.isEmpty() ? c.progId : c.description;
                registration.localServer = LocalServer::commandLine();
                writeClassRegistration(registration);
            } else {
                removeClassRegistration(c.clsid, c.progId);
            }
        }
        return 0;
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

int LocalServer::Private::serve() {
    apartment = Apartment::currentShared();
    apartment->setClassProvider([this](const Guid& clsid, Connection& from) { return create(clsid, from); });
    apartment->setIdleObserver([this] { checkIdle(); });
    takeEmbeddingChannel();
    for (Class& c : classes) {
        // A SingleUse class gets no socket of its own, so clients that look for one find none here
        // and start another process.
        if (c.instancing == Instancing::MultiUse) {
            c.inProcess = registerClassObject(c.clsid, c.progId, c.factory);  // creations inside this process
            publish(c);
        }
    }
    if (embedding) {
        try {
            // Sent after the classes are set up, because the client asks for its object as soon as
            // it sees the server ready. When sending fails, the checks that follow decide whether
            // the server goes on.
            embedding->sendReady();
        } catch (const Error&) {
        }
    }
    // With no starting client, lock or exported reference, this sets stopping and neither loop is
    // entered. inEventLoop is still false, so stop() does not call exit on a loop that has yet to
    // run.
    checkIdle();
    if (!stopping) {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // Windows do not end the server: its clients and locks do.
            app->setProperty("quitOnLastWindowClosed", false);
            apartment->attachToEventLoop();
            inEventLoop = true;
            QCoreApplication::exec();
            inEventLoop = false;
        } else {
            apartment->runUntil([this] { return stopping; });
        }
    }
    // The event loop can also be ended by other code calling quit, without stop(). Setting the
    // flag here makes create() refuse late requests, and a second withdraw() finds nothing left to
    // do.
    stopping = true;
    withdraw();
    embedding.reset();
    apartment->shutdown();
    return 0;
}

void LocalServer::Private::takeEmbeddingChannel() {
    const QByteArray value = qgetenv(kEmbeddingFdVariable);
    if (value.isEmpty())
        return;
    qunsetenv(kEmbeddingFdVariable);  // not for the programs this one starts
    bool ok = false;
    const int fd = value.toInt(&ok);
    struct stat st {};
    // The number comes from the environment, so it is adopted only if it names an open socket.
    // Before the UniqueFd below takes ownership, a return leaves the descriptor untouched.
    if (!ok || fd < 0 || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))
        return;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    setNonBlocking(fd);
    UniqueFd channel(fd);
    if (!isSameUser(peerCredentials(fd))) {
        qCWarning(lcComRemote) << "the starting client runs as another user; its channel is not used";
        return;
    }
    embedding = apartment->addConnection(std::move(channel), Connection::Role::Incoming);
}

void LocalServer::Private::publish(Class& c) {
    try {
        c.socketPath = classSocketPath(c.clsid);
        // A successful connect shows that a live server of this user holds the path. Returning
        // then leaves c.listener at 0, so withdraw() passes over the other server's socket.
        auto [probe, probeFd] = connectTo(c.socketPath, std::chrono::seconds(1));
        if (probe == ConnectResult::Connected && isSameUser(peerCredentials(probeFd.get()))) {
            qCDebug(lcComRemote) << "another server offers" << c.progId << "already";
            return;
        }
        probeFd.reset();
        UniqueFd listening = listenAt(c.socketPath);
        c.socketInode = inodeOf(c.socketPath);
        c.listener = apartment->addListener(std::move(listening), {});
    } catch (const Error& e) {
        qCWarning(lcComRemote) << "cannot offer" << c.progId << "to other clients:" << e.what();
    }
}

void LocalServer::Private::withdraw() {
    for (Class& c : classes) {
        if (c.inProcess != 0)
            revokeClassObject(std::exchange(c.inProcess, 0));
        if (c.listener == 0)
            continue;
        apartment->removeListener(c.listener);
        c.listener = 0;
        // Another server may have taken the path since publish(); its socket has a different inode
        // and stays.
        if (c.socketInode != 0 && inodeOf(c.socketPath) == c.socketInode)
            ::unlink(QFile::encodeName(c.socketPath).constData());
    }
}

Ptr<Dispatchable> LocalServer::Private::create(const Guid& clsid, Connection& from) {
    if (stopping)
        throw Error(CO_E_SERVER_STOPPING);
    // Set before the factory runs: even if that throws, checkIdle() no longer waits for the
    // starting client.
    if (&from == embedding.get())
        embeddingServed = true;  // the starting client has its answer, whatever it is
    for (Class& c : classes) {
        if (c.clsid != clsid)
            continue;
        if (c.instancing == Instancing::SingleUse && c.used)
            break;
        // Marked before createInstance(), so a SingleUse class counts as used even when its
        // factory throws, and the next request gets CLASS_E_CLASSNOTAVAILABLE.
        c.used = true;
        return c.factory->createInstance();
    }
    throw Error(CLASS_E_CLASSNOTAVAILABLE);
}

void LocalServer::Private::checkIdle() {
    if (stopping || !apartment)
        return;
    // A starting client that has disconnected no longer counts, so a server whose client died
    // before asking for an object can still end.
    const bool startingClientWaits = embedding && embedding->isOpen() && !embeddingServed;
    if (apartment->exports().referenceCount() == 0 && g_locks.load() == 0 && !startingClientWaits)
        stop();
}

void LocalServer::Private::stop() {
    stopping = true;
    withdraw();  // new clients start a new server from now on
    // Without Qt's loop, the stopping flag alone ends runUntil() in serve().
    if (inEventLoop)
        QCoreApplication::exit(0);
}

}  // namespace com
