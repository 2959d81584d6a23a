#pragma once

#include <QProcess>
#include <QString>

#include <cstdint>

namespace repository::testing {

// The second process of the session and lock tests (testing/sessionholder.cpp): opens a
// project as "ann" with the given flags and holds the session until it ends or is killed.
class SessionHolderProcess {
public:
    SessionHolderProcess(const QString& program, const QString& projectFile, int32_t flags);
    ~SessionHolderProcess();
    SessionHolderProcess(const SessionHolderProcess&) = delete;
    SessionHolderProcess& operator=(const SessionHolderProcess&) = delete;

    // The first line it printed: "open 0|1" or "error <hex>".
    const QString& reply() const { return m_reply; }
    // Sends one command line ("lock", "unlock") and returns the line printed for it.
    QString send(const QString& command);
    // Ends it properly (its standard input closes), or kills it.
    void end();
    void kill();

private:
    QString readLine();

    QProcess m_process;
    QString m_reply;
};

}  // namespace repository::testing
