#pragma once

// A test directory server of the caller's own (scripts/ldap-test-server, whose path and entries
// VL_LDAP_TEST_SERVER and VL_LDAP_TEST_LDIF name), started in a temporary folder and stopped with
// the object: for tests that must not disturb the server other tests share.

#include "ldapwrapper/testing/directoryserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>

#include <sys/types.h>

namespace ldapwrapper::testing {

class OwnDirectoryServer {
public:
    OwnDirectoryServer() {
        if (!m_state.isValid() || !run(QStringLiteral("start"), {QStringLiteral(VL_LDAP_TEST_LDIF)}))
            throw std::runtime_error("the test directory server did not start");
        m_server.emplace(connectionFile());
    }
    ~OwnDirectoryServer() { run(QStringLiteral("stop"), {}); }
    OwnDirectoryServer(const OwnDirectoryServer&) = delete;
    OwnDirectoryServer& operator=(const OwnDirectoryServer&) = delete;

    const DirectoryServer& server() const { return *m_server; }
    QString connectionFile() const { return m_state.filePath(QStringLiteral("connection.env")); }

    // The server's process, from the pid file in the folder the script records.
    pid_t processId() const {
        QFile folder(m_state.filePath(QStringLiteral("server.folder")));
        if (!folder.open(QIODevice::ReadOnly))
            return 0;
        QFile pidFile(QDir(QString::fromLocal8Bit(folder.readAll().trimmed())).filePath(QStringLiteral("slapd.pid")));
        if (!pidFile.open(QIODevice::ReadOnly))
            return 0;
        return pid_t(pidFile.readAll().trimmed().toInt());
    }

private:
    static constexpr int kScriptTimeoutMs = 120000;

    bool run(const QString& action, const QStringList& more) const {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(QStringLiteral(VL_LDAP_TEST_SERVER), QStringList{action, m_state.path()} + more);
        return script.waitForFinished(kScriptTimeoutMs) && script.exitStatus() == QProcess::NormalExit &&
               script.exitCode() == 0;
    }

    QTemporaryDir m_state;
    std::optional<DirectoryServer> m_server;
};

}  // namespace ldapwrapper::testing
