#pragma once

// The server side of a local (out-of-process) server: a program whose main
// makes a LocalServer, adds its classes and runs it.
//
//   int main(int argc, char** argv) {
//       QApplication app(argc, argv);
//       com::LocalServer server(argc, argv);
//       server.addClass<GUIService>("VlGUIServices.GUIService", kClsidGUIService);
//       return server.run();
//   }
//
// Started by a client's createObject (command line "<program>" -Embedding),
// the server takes its first connection from the client, offers its
// multiple-use classes to other clients of the same user on a socket per
// class, and ends when no client holds any of its objects and no ServerLock
// is held (an open window holds one). Calls are served on the main thread's
// event loop (a Qt one when the program has a QCoreApplication). Started with
// -RegServer (or /RegServer) it writes its classes' registration and ends;
// -UnregServer removes it.

#include "com/classfactory.h"
#include "com/guid.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace com {

// A class's instancing: one server for every client (MultiUse), or a new
// server process for every object (SingleUse).
enum class Instancing { MultiUse, SingleUse };

class LocalServer {
public:
    LocalServer(int argc, char** argv);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    void addClass(const QString& progId, const Guid& clsid, Ptr<ClassFactory> factory,
                  Instancing instancing = Instancing::MultiUse, const QString& description = {});
    template <class T>
    void addClass(const QString& progId, const Guid& clsid, Instancing instancing = Instancing::MultiUse,
                  const QString& description = {}) {
        addClass(progId, clsid, makeClassFactory<T>(), instancing, description);
    }

    // Registers, unregisters or serves as the command line says; the program's
    // exit code.
    int run();

    // The server that is running in this process, if any.
    static LocalServer* current() noexcept;
    // The registration's command line of this program.
    static QString commandLine();
    // -Embedding, -RegServer or -UnregServer (or with "/"), in any case: a switch run() reads.
    static bool isServerSwitch(QStringView argument);

    // Ends the process at once, also inside a call: its sockets are withdrawn
    // and nothing else of the program runs (no destructors, no exit handlers).
    // Peers see the connection close: their waiting calls, the one being
    // served among them, fail with RPC_E_DISCONNECTED (0x80010108).
    [[noreturn]] static void endProcess(int exitCode) noexcept;

    // CoAddRefServerProcess / CoReleaseServerProcess: while a lock is held
    // the server does not end. Prefer ServerLock.
    static void lock() noexcept;
    static void unlock() noexcept;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Keeps the running local server alive while it exists (e.g. for a modeless
// window). Harmless in a process that is not a local server.
class ServerLock {
public:
    ServerLock() noexcept { LocalServer::lock(); }
    ~ServerLock() { LocalServer::unlock(); }
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;
};

}  // namespace com
