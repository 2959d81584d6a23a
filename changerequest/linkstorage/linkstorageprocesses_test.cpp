// Both sides of the link storage in two processes at once, over many rounds, on both engines:
// one requirement linked to two records, one record to two requirements, one proxy made twice.
#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/samplelinks.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackerpeer.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using dovrel::testing::TrackerFixture;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

constexpr int kRounds = 10;

class LinkStorageInTwoProcesses : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    repository::testing::SampleModel sample{GetParam()};
    TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    dovrel::testing::SampleLinks links{sample, project, tracker, session};
};

TEST_P(LinkStorageInTwoProcesses, EveryLinkEndsOnBothSidesOnceWithOneProxy) {
    const QString attr = links.feature(1)->attrValue(QStringLiteral("Defect"), 4)->attr()->guid();
    testing_env::PeerProcess first = dovrel::testing::trackerPeer(VL_LINKSTORAGE_PEER_PATH, sample.mainPath());
    testing_env::PeerProcess second = dovrel::testing::trackerPeer(VL_LINKSTORAGE_PEER_PATH, sample.mainPath());
    ASSERT_EQ(first.line(), QStringLiteral("ready"));
    ASSERT_EQ(second.line(), QStringLiteral("ready"));
    for (int round = 0; round < kRounds; ++round) {
        links.reset();
        QStringList records;
        for (int i = 0; i < 3; ++i)
            records.append(fieldText(*commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("R%1").arg(round)}}),
                                     QStringLiteral("id")));
        // Both make the proxy of FEAT1 and link it; both link records[2]. Both have read what
        // they change before either commits.
        ASSERT_NO_FATAL_FAILURE(dovrel::testing::linkThenCommit(
            first, second, {attr, links.feature(1)->guid(), records[0], links.feature(2)->guid(), records[2]},
            {attr, links.feature(1)->guid(), records[1], links.feature(3)->guid(), records[2]}, QStringLiteral("done 0"),
            round));

        links.expectCrossLinks(records, round);
    }
}

INSTANTIATE_TEST_SUITE_P(, LinkStorageInTwoProcesses, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
