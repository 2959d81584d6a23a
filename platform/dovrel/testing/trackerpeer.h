#pragma once

// The second process of a two-process test, started with the project file and the tracker's
// set, database and user "bob"; its first line of input is bob's password.
#include "dovrel/testing/trackerfixture.h"
#include "testing/peerprocess.h"

#include <gtest/gtest.h>

namespace dovrel::testing {

inline testing_env::PeerProcess trackerPeer(const char* program, const QString& projectFile) {
    return {QString::fromUtf8(program),
            {projectFile, TrackerFixture::kSet, TrackerFixture::kDatabase, QStringLiteral("bob")},
            TrackerFixture::kPassword};
}

// One round of two peers: both link what they are sent (each answers "linked") before either
// commits (each answers `done`).
inline void linkThenCommit(testing_env::PeerProcess& first, testing_env::PeerProcess& second, const QStringList& firstLinks,
                           const QStringList& secondLinks, const QString& done, int round) {
    first.send(firstLinks);
    second.send(secondLinks);
    ASSERT_EQ(first.line().toStdString(), "linked") << "round " << round;
    ASSERT_EQ(second.line().toStdString(), "linked") << "round " << round;
    first.send({QStringLiteral("commit")});
    second.send({QStringLiteral("commit")});
    ASSERT_EQ(first.line().toStdString(), done.toStdString()) << "round " << round;
    ASSERT_EQ(second.line().toStdString(), done.toStdString()) << "round " << round;
}

}  // namespace dovrel::testing
