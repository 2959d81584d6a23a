// A directory server that takes connections and never answers (a listening socket on the
// loopback whose connections wait in its backlog): binds end with 85 within the time-out the
// settings give, out-of-range values being the 30 s default, and a stalled TLS handshake waits
// without keeping a processor busy.

#include "ldapwrapper/veltraldapobject.h"

#include "ldapwrapper/directorysettings.h"
#include "ldapwrapper/testing/directoryserver.h"

#include "ldap/seftldap.h"
#include "win/registry.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ldapwrapper {
namespace {

using namespace std::chrono_literals;
using com::S_FALSE;
using Clock = std::chrono::steady_clock;

const QString kAliceDn = QStringLiteral("uid=alice,ou=people,dc=veltra,dc=test");
constexpr int16_t kNoReferrals = 0;
constexpr int kBacklog = 16;
// Beyond the time-out: what a call may take at most before the test gives it up.
constexpr auto kSlack = 10s;

class SilentServer {
public:
    SilentServer() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_fd, kBacklog) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the silent server cannot listen");
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int32_t port() const { return m_port; }
    // The connections waiting in the backlog are reset: a call still waiting on one ends.
    void close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    int32_t m_port = 0;
};

// The processor time the calling thread has used.
std::chrono::microseconds threadCpuTime() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    const auto of = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

struct Outcome {
    com::Hresult hr = com::E_FAIL;
    int32_t errorNumber = 0;
    std::chrono::milliseconds took{0};
    std::chrono::microseconds cpu{0};
};

Outcome bindOn(Veltra_LDAP_Object& object) {
    Outcome outcome;
    const auto start = Clock::now();
    const auto cpuBefore = threadCpuTime();
    outcome.hr = object.veltra_ldap_simple_bind_s(kAliceDn, QStringLiteral("alice-secret"));
    outcome.cpu = threadCpuTime() - cpuBefore;
    outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    object.get_veltra_ldap_errno(&outcome.errorNumber);
    return outcome;
}

class SilentDirectoryServer : public ::testing::Test {
protected:
    void TearDown() override { win::deleteValue(win::HKEY_LOCAL_MACHINE, key, name); }
    void setTimeout(uint32_t seconds) {
        ASSERT_EQ(win::writeDword(win::HKEY_LOCAL_MACHINE, key, name, seconds), win::ERROR_SUCCESS);
    }
    // Binds each object on a thread of its own; a bind that outlasts `limit` is ended by the
    // server's closing (and then fails with another code).
    std::vector<Outcome> bindAll(const std::vector<com::Ptr<Veltra_LDAP_Object>>& objects, std::chrono::seconds limit) {
        std::vector<std::future<Outcome>> binds;
        for (const auto& object : objects)
            binds.push_back(std::async(std::launch::async, [object] { return bindOn(*object); }));
        const auto deadline = Clock::now() + limit;
        for (auto& bind : binds)
            if (bind.wait_until(deadline) != std::future_status::ready) {
                ADD_FAILURE() << "a bind was still waiting after " << limit.count() << " s";
                silent.close();
            }
        std::vector<Outcome> outcomes;
        for (auto& bind : binds)
            outcomes.push_back(bind.get());
        return outcomes;
    }

    const QString key = QString::fromUtf16(DirectorySettings::kKey);
    const QString name = QString::fromUtf16(DirectorySettings::kTimeoutValue);
    SilentServer silent;
};

TEST_F(SilentDirectoryServer, OutOfRangeTimeOutsAreTheDefaultThirtySeconds) {
    const std::vector<uint32_t> values = {DirectorySettings::kLongestTimeoutSeconds + 1, 0x7FFFFFFFu, 0xFFFFFFFFu};
    std::vector<com::Ptr<Veltra_LDAP_Object>> objects;
    for (const uint32_t value : values) {
        setTimeout(value);
        objects.push_back(com::makeObject<Veltra_LDAP_Object>());
        ASSERT_EQ(objects.back()->veltra_ldap_init(QStringLiteral("127.0.0.1"), silent.port(), kNoReferrals), com::S_OK);
    }
    const std::chrono::seconds timeout(DirectorySettings::kDefaultTimeoutSeconds);
    const std::vector<Outcome> outcomes = bindAll(objects, timeout + kSlack);
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(outcomes[i].hr, S_FALSE);
        EXPECT_EQ(outcomes[i].errorNumber, seftldap::kTimeout);
        EXPECT_GE(outcomes[i].took, timeout - 1s);
    }
}

TEST_F(SilentDirectoryServer, AStalledTlsHandshakeEndsInTimeAndWaitsIdle) {
    constexpr uint32_t kTimeoutSeconds = 2;
    // Of the time-out, the share of one processor a stalled handshake may use at most.
    constexpr auto kMostCpu = std::chrono::milliseconds(kTimeoutSeconds * 1000 / 10);
    setTimeout(kTimeoutSeconds);
    struct Case {
        const char* what;
        int32_t keyringTimeout;
    };
    for (const Case& c : {Case{"the settings' time-out alone", 0}, Case{"with the key ring's connect time-out", 1}}) {
        SCOPED_TRACE(c.what);
        const auto object = com::makeObject<Veltra_LDAP_Object>();
        int32_t reason = -1;
        ASSERT_EQ(object->veltra_ldap_ssl_client_init(testing::DirectoryServer::current().value("LDAP_CA_FILE"), QString(),
                                                      c.keyringTimeout, &reason),
                  com::S_OK);
        ASSERT_EQ(object->veltra_ldap_ssl_init(QStringLiteral("127.0.0.1"), silent.port(), QString(), kNoReferrals), com::S_OK);
        const Outcome outcome = bindAll({object}, std::chrono::seconds(kTimeoutSeconds) + kSlack).front();
        EXPECT_EQ(outcome.hr, S_FALSE);
        EXPECT_EQ(outcome.errorNumber, seftldap::kTimeout);
        EXPECT_LT(outcome.took, std::chrono::seconds(kTimeoutSeconds) + 1s);
        EXPECT_LT(outcome.cpu, kMostCpu) << "in " << outcome.took.count() << " ms";
    }
}

}  // namespace
}  // namespace ldapwrapper
