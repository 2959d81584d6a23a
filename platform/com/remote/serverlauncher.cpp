/*
 * Launches a program as a detached process by forking twice: a short-lived intermediate process
 * opens a new session, forks the server and exits at once, so the caller has only the intermediate
 * to reap. The argument and environment arrays are built in the caller, and the server's side then
 * only rearranges signals and descriptors before execve. The result tells whether both forks
 * succeeded; an exec that fails comes after the intermediate's exit status is settled.
 */
#include "com/remote/serverlauncher.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace com::remote {

namespace {

constexpr int kChannelFd = 3;

// An inherited entry for the variable is dropped first, so a process that was itself started this
// way passes on one entry, not two.
std::vector<std::string> environmentWithChannel() {
    std::vector<std::string> result;
    const std::string prefix = std::string(kEmbeddingFdVariable) + '=';
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0)
            result.emplace_back(*e);
    result.push_back(prefix + std::to_string(kChannelFd));
    return result;
}

// The pointers borrow the strings' own buffers, so the strings must outlive them unchanged; execve
// needs the closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

bool startDetached(const QString& program, const QStringList& arguments, int channelFd) {
    // Everything the new process needs is made before fork: between fork and
    // exec only async-signal-safe calls are made.
    const std::string path = QFile::encodeName(program).toStdString();
    std::vector<std::string> argStrings;
    argStrings.push_back(path);
    for (const QString& a : arguments)
        argStrings.push_back(a.toLocal8Bit().toStdString());
    std::vector<std::string> envStrings = environmentWithChannel();
    std::vector<char*> argv = pointers(argStrings);
    std::vector<char*> envp = pointers(envStrings);

    const pid_t intermediate = ::fork();
    if (intermediate < 0)
        return false;
    if (intermediate == 0) {
        ::setsid();
        const pid_t server = ::fork();
        if (server != 0)
            ::_exit(server < 0 ? 1 : 0);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGCHLD, SIG_DFL);
        // A copy at 10 or above cannot be overwritten by the dup2 calls onto 0, 1 and 3. It also
        // covers channelFd being 3 already, where dup2 onto itself would leave a close-on-exec
        // flag set.
        const int channel = ::fcntl(channelFd, F_DUPFD, 10);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (channel < 0 || devNull < 0)
            ::_exit(127);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(channel, kChannelFd);  // the copy is not closed on exec
        ::close_range(kChannelFd + 1, ~0u, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace com::remote
