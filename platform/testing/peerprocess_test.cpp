// PeerProcess: a line sent with sendNow reaches the peer before the test reads, with the queued
// lines before it.
#include "testing/peerprocess.h"
#include "testing/testenvironment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Polled without an event loop, as a test waits on something else than the peer's answer.
bool appears(const QString& path) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!QFileInfo::exists(path) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(20ms);
    return QFileInfo::exists(path);
}

TEST(PeerProcess, ALineSentNowReachesThePeerBeforeTheTestReadsAnAnswer) {
    const QDir folder(testing_env::freshFolder(QStringLiteral("peer")));
    const QString first = folder.filePath(QStringLiteral("first"));
    const QString second = folder.filePath(QStringLiteral("second"));
    // The peer makes the file each line names and answers after the second.
    testing_env::PeerProcess peer(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("read -r a; : > \"$a\"; read -r b; : > \"$b\"; echo done")}, first);
    peer.sendNow({second});
    EXPECT_TRUE(appears(first));
    EXPECT_TRUE(appears(second));
    EXPECT_EQ(peer.line(), QStringLiteral("done"));
}

}  // namespace
