#pragma once

// Helpers of the local-server tests: the test servers' registration, a client
// object for callbacks, waiting for a process to end, and a raw socket peer.

#include "com/remote/unixsocket.h"
#include "com/remote/wireformat.h"

#include "com/dispatch.h"
#include "testing/errornumber.h"
#include "testing/processexit.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace vltest {

using namespace std::chrono_literals;

// Registers the two test servers in this process's registry: the
// multiple-use one through its own -RegServer, the single-use one directly.
void registerTestServers();
// Registers progId under a new class id with the given command line.
com::Guid registerLocalServer(const QString& progId, const QString& commandLine);

using testing_env::errorOf;
using testing_env::waitForExit;
bool isRunning(pid_t pid);

// An object of the test process that servers call back.
class ClientObject final : public com::AutomationObject<ClientObject> {
public:
    static const com::DispatchTable& dispatchTable();
    int32_t twice(int32_t n) {
        ++calls;
        return 2 * n;
    }
    void fail(const com::Variant&) const;
    void killProcess(int32_t pid) const;
    int32_t pingPong(const com::Ptr<com::Dispatchable>& partner, int32_t depth);
    // Runs onHook (set by a test) and returns 1.
    int32_t hook(const com::Variant&) {
        if (onHook)
            onHook();
        return 1;
    }
    int calls = 0;
    std::function<void()> onHook;
};

// A connection that speaks the wire format by hand.
class RawPeer {
public:
    explicit RawPeer(const QString& socketPath);
    bool isConnected() const { return m_fd.isValid(); }
    void send(const std::vector<char>& bytes) const;
    void shutdownWrite() const;
    // True when the other side closes the connection within the limit
    // (anything it sends first is read and dropped).
    bool waitClosed(std::chrono::milliseconds limit) const;
    // The next whole frame (header included) within the limit.
    std::optional<std::vector<char>> readFrame(std::chrono::milliseconds limit);

private:
    com::remote::UniqueFd m_fd;
    std::vector<char> m_buffer;
};

// Frames for raw peers: a creation, and a call of member with the
// arguments args writes (count of them).
std::vector<char> createFrame(uint32_t callId, const com::Guid& clsid);
std::vector<char> callFrame(uint64_t objectId, const std::function<void(com::remote::WireWriter&)>& args,
                            uint32_t count, uint16_t kind = uint16_t(com::InvokeKind::Method),
                            const QString& member = QStringLiteral("Echo"), uint32_t callId = 1);

// A reply frame as a raw peer reads it, object references recorded.
struct RawReply {
    bool ok = false;
    com::Variant result;
    std::optional<com::Error> error;
    std::vector<com::remote::ObjectRef> refs;
};
RawReply parseReply(const std::vector<char>& frame);

// Reads object references of raw replies without making proxies.
class RecordingMarshaller final : public com::remote::ObjectMarshaller {
public:
    com::remote::ObjectRef exportObject(const com::Ptr<com::Dispatchable>&) override { return {}; }
    com::Ptr<com::Dispatchable> importObject(const com::remote::ObjectRef& ref) override {
        refs.push_back(ref);
        return {};
    }
    std::vector<com::remote::ObjectRef> refs;
};

}  // namespace vltest
