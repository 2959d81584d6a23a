// The console line reads of the console tools, run in win_test_helper: on a terminal (a
// pseudo-terminal the test holds) and from a pipe.
#include "testing/scopedenvironment.h"
#include "win/process.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <chrono>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QByteArray kHelper = QFile::encodeName(QStringLiteral(VL_WIN_TEST_HELPER));

// Runs the helper's "secret-line" on a new pseudo-terminal, types `typed` once it waits and
// gives back what the terminal showed until the helper ended.
QByteArray onTerminal(const QByteArray& typed) {
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        execl(kHelper.constData(), kHelper.constData(), "secret-line", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return "forkpty failed";
    QByteArray shown;
    bool sent = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!sent) {
            // Master and slave share the settings: type once the helper switched echo off.
            termios now{};
            if (tcgetattr(master, &now) == 0 && !(now.c_lflag & ECHO)) {
                if (write(master, typed.constData(), size_t(typed.size())) != typed.size())
                    break;
                sent = true;
            }
        }
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 20) > 0) {
            char buffer[256];
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0)
                break;  // the helper ended
            shown.append(buffer, got);
        }
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    return shown;
}

TEST(Console, SecretLineOnATerminalIsNotEchoedAndEchoComesBack) {
    const QByteArray shown = onTerminal("s3cret\nplain\n");
    EXPECT_FALSE(shown.startsWith("s3cret")) << shown.constData();
    EXPECT_EQ(shown.count("s3cret"), 1) << shown.constData();  // only in the helper's report
    EXPECT_TRUE(shown.contains("s3cret|plain|echo on")) << shown.constData();
}

TEST(Console, LinesFromAPipe) {
    struct Case {
        QByteArray input;
        QByteArray printed;
    };
    for (const Case& c : {Case{"pw\r\nnext\n", "pw|next|echo off\n"}, Case{"only", "only|<none>|echo off\n"},
                          Case{"", "<none>|<none>|echo off\n"}, Case{"\n\n", "||echo off\n"}}) {
        win::ProcessOptions options;
        options.standardInput = c.input;
        const win::ProcessResult result = win::runProcess(QString::fromLocal8Bit(kHelper), {QStringLiteral("secret-line")}, options);
        ASSERT_TRUE(result.succeeded()) << result.errorText.toStdString();
        EXPECT_EQ(result.standardOutput, c.printed) << c.input.constData();
    }
}

TEST(Console, TypedAndShownTextFollowsTheLocaleAndAnAnsiLineTheCodePage) {
    // "ä" typed, then "ä" in code page 1252 as a program writes it; both shown in the locale.
    struct Case {
        const char* locale;
        QByteArray input;
        QByteArray shown;
    };
    const Case cases[] = {
        {"C.UTF-8", "\xC3\xA4\n\xE4\n", "\xC3\xA4|\xC3\xA4\n"},
        {"de_DE.ISO-8859-15", "\xE4\n\xE4\n", "\xE4|\xE4\n"},  // not installed: the codeset its name carries
        {"C", "\xC3\xA4\n\xE4\n", "??|?\n"},
    };
    for (const Case& c : cases) {
        testing_env::ScopedEnvironment environment;
        environment.unset("LANG").unset("LC_CTYPE").set("LC_ALL", c.locale);
        win::ProcessOptions options;
        options.standardInput = c.input;
        const win::ProcessResult result = win::runProcess(QString::fromLocal8Bit(kHelper), {QStringLiteral("charset-lines")}, options);
        ASSERT_TRUE(result.succeeded()) << result.errorText.toStdString();
        EXPECT_EQ(result.standardOutput, c.shown) << c.locale;
    }
}

}  // namespace
