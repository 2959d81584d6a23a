#pragma once

// Peers of another user for tests that run as root: a child process as user nobody, and the
// folders down to a path opened to others while a test needs them.

#include "testing/processexit.h"
#include "win/process.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_env {

inline constexpr uid_t kNobody = 65534;
// A third account that owns files the tests plant; no user of that number is needed.
inline constexpr uid_t kPlanter = 65533;
inline constexpr const char* kSetpriv = "/usr/bin/setpriv";

// The setpriv arguments that run `program` as the account `uid` (its group of the same
// number, no supplementary groups); for tests that run as root.
inline QStringList asAccount(uid_t uid, const QString& program, const QStringList& arguments = {}) {
    const QString id = QString::number(uid);
    return QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups"), program} +
           arguments;
}

// Runs `program` as the account `uid` through setpriv and waits for its end.
inline win::ProcessResult runAs(uid_t uid, const QString& program, const QStringList& arguments = {},
                                const win::ProcessOptions& options = {}) {
    return win::runProcess(QString::fromLatin1(kSetpriv), asAccount(uid, program, arguments), options);
}

// A file or link handed to another account, not followed.
inline bool giveTo(const QString& path, uid_t uid) { return ::lchown(QFile::encodeName(path).constData(), uid, uid) == 0; }

// Runs body in a child process as user nobody; its exit code, or -1 (also when it outlasts
// the limit and is killed).
inline int runAsNobody(const std::function<int()>& body, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    if (!waitForExit(child, limit))
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens the folders from the path up to /tmp (and a socket at the path) to others while it
// lives; their modes come back at its end.
class OpenToOthers {
public:
    explicit OpenToOthers(const QString& path) {
        QString p = path;
        while (p.size() > 1 && p != QStringLiteral("/tmp")) {
            struct stat st {};
            const QByteArray native = QFile::encodeName(p);
            if (::stat(native.constData(), &st) == 0) {
                m_saved.emplace_back(native, st.st_mode & 07777);
                ::chmod(native.constData(), S_ISSOCK(st.st_mode) ? 0666 : (st.st_mode & 07777) | 0777);
            }
            p = p.left(p.lastIndexOf(u'/'));
        }
    }
    ~OpenToOthers() {
        for (const auto& [path, mode] : m_saved)
            ::chmod(path.constData(), mode);
    }
    OpenToOthers(const OpenToOthers&) = delete;
    OpenToOthers& operator=(const OpenToOthers&) = delete;

private:
    std::vector<std::pair<QByteArray, mode_t>> m_saved;
};

}  // namespace testing_env
