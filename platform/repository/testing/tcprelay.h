#pragma once

#include <QString>

#include <memory>

namespace repository::testing {

// A TCP relay on loopback between clients and one server, for tests of a server that stops
// answering. Frozen, it forwards nothing and accepts no connection (a client's connect then
// waits unanswered in the listen queue), as a hung machine or a dropped network would; thawed,
// it forwards what has waited. Each call returns once the relay's thread has acted on it.
class TcpRelay {
public:
    TcpRelay(const QString& serverAddress, int serverPort);  // an IPv4 address
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const;  // where clients connect, on 127.0.0.1

    void freeze();
    void thaw();
    // Closes every relayed connection at both ends, as a server restart does.
    void dropConnections();

private:
    class Loop;
    std::unique_ptr<Loop> m_loop;
};

}  // namespace repository::testing
