// Interruptions in a second process: each signal of a closed terminal, a logout or Ctrl-C ends
// the event loop that watches for it, and the program ends on its own path with 128 + signal.
#include "win/interruption.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr int kWaitMs = 10000;

TEST(Interruption, EachSignalEndsTheWatchingEventLoop) {
    struct Case {
        int signal;
        bool early;  // raised before the program watched for it
    };
    for (const Case c : {Case{SIGINT, false}, Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGTERM, true}}) {
        SCOPED_TRACE(c.signal);
        QProcess helper;
        QStringList arguments{QStringLiteral("interruptible")};
        if (c.early)
            arguments.append(QStringLiteral("early"));
        helper.start(QStringLiteral(VL_WIN_TEST_HELPER), arguments);
        ASSERT_TRUE(helper.waitForStarted(kWaitMs));
        ASSERT_TRUE(helper.waitForReadyRead(kWaitMs));
        ASSERT_EQ(helper.readLine().trimmed().toStdString(), "ready");
        if (!c.early)
            ::kill(pid_t(helper.processId()), c.signal);
        ASSERT_TRUE(helper.waitForFinished(kWaitMs));
        EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(helper.exitCode(), 128 + c.signal);
        EXPECT_EQ(helper.readAll().trimmed().toStdString(), "stopped " + std::to_string(c.signal));
    }
}

TEST(Interruption, NoneIsRequestedWhileNoSignalCame) {
    win::catchInterruptions();
    EXPECT_FALSE(win::interruptRequested());
    EXPECT_EQ(win::interruptionSignal(), 0);
}

}  // namespace
