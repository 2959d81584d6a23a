// Two processes associating at once through the public tools, over several rounds, on both
// engines: one requirement with two records, one record with two requirements; then a commit
// the tracker refuses and the Validate that repairs the other side.
#include "connector.h"
#include "integration.h"
#include "linksfixture_test.h"
#include "typelib.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/testing/samplelinks.h"
#include "dovrel/testing/trackerpeer.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/testing/testdatabases.h"
#include "ui/form.h"

#include <gtest/gtest.h>

namespace plexorintegration {
namespace {

using common::testing::raised;
using dovrel::testing::TrackerFixture;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// Each run of the loop races the two peers again, so an ordering that one round happens to miss
// can still turn up in another; the round number also goes into the headlines and the checks to
// tell rounds apart.
constexpr int kRounds = 10;

class ToolsInTwoProcesses : public testing::LinksOnTheSample {
protected:
    QString guid(int n) const { return links.feature(n)->guid(); }
    // Commits three fresh defects and returns their IDs in creation order. The round test relies
    // on the positions: records[0] and records[1] each belong to one peer, while records[2] is
    // linked by both.
    QStringList newRecords(int round) {
        QStringList records;
        for (int i = 0; i < 3; ++i)
            records.append(fieldText(*commitRecord(*session, trackerschema::kDefect,
                                                   {{"Headline", QStringLiteral("R%1").arg(round)}, {"RepoProject", testing::kAdminName}}),
                                     QStringLiteral("id")));
        return records;
    }

    // Built from the inherited fixture members, so as a member of the derived class it is
    // constructed after them and destroyed before them.
    dovrel::testing::SampleLinks links{sample, project, tracker, session};
};

TEST_P(ToolsInTwoProcesses, EveryLinkEndsOnBothSidesOnceWithOneProxy) {
    // Both peers are started once, outside the loop, and serve all the rounds, so whatever a
    // process keeps from one round is still there in the next.
    testing_env::PeerProcess first = dovrel::testing::trackerPeer(VL_INTEGRATION_PEER_PATH, sample.mainPath());
    testing_env::PeerProcess second = dovrel::testing::trackerPeer(VL_INTEGRATION_PEER_PATH, sample.mainPath());
    ASSERT_EQ(first.line(), QStringLiteral("ready"));
    ASSERT_EQ(second.line(), QStringLiteral("ready"));
    for (int round = 0; round < kRounds; ++round) {
        links.reset();
        const QStringList records = newRecords(round);
        // Both link FEAT1 (making its proxy) and records[2]; both have linked before either commits.
        ASSERT_NO_FATAL_FAILURE(dovrel::testing::linkThenCommit(
            first, second, {guid(1), records[0], guid(2), records[2]},
            {guid(1), records[1], guid(3), records[2]}, QStringLiteral("done"), round));

        links.expectCrossLinks(records, round);
    }
}

TEST_P(ToolsInTwoProcesses, ARefusedCommitReachesTheCallerAndValidateRepairs) {
    const com::Ptr<com::Dispatchable> tool = com::makeObject<Connector>()->getUniqueInstance()->getDovrelTool();
    com::Variant error{QString()};
    ASSERT_TRUE(com::callMethod(*tool, u"DVLogon", TrackerFixture::kSet, TrackerFixture::kDatabase, QStringLiteral("bob"),
                                TrackerFixture::kPassword, com::Variant::byRef(error))
                    .toBool())
        << error.toString().toStdString();
    harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); });
    const com::Variant value(linkValue("FEAT2"));
    // Each call starts from a new list holding ids[0], because the argument goes by reference and
    // may be rewritten. Getting the same ID back shows that Validate dropped nothing.
    const auto validate = [&] {
        com::Variant list(ids[0]);
        const auto answer = Returns(com::callMethod(*tool, u"Validate", value, 0, 0, 0, QString(), QString(), QString(),
                                                    QString(), com::Variant::byRef(list), com::Variant::byRef(error))
                                        .toLong());
        EXPECT_EQ(list.toString(), ids[0]);
        return answer;
    };
    ASSERT_EQ(validate(), Returns::OK) << error.toString().toStdString();
    // The switch sits on a shared instance, not on this record or session, so it has to be turned
    // off again before the repair below, or that Commit would be refused too.
    dovrel::DovrelFaults::instance().setCommitRefused(true);
    com::Variant committed(value);
    // Commit of this tool is given no error argument, so the refusal arrives as a raised error
    // whose number is the object error base combined with message 22060.
    const com::Error refused = raised([&] { com::callMethod(*tool, u"Commit", committed); });
    EXPECT_EQ(refused.number(), com::kObjectErrorBase | 22060);
    EXPECT_EQ(refused.description(), testing::text(22060));
    dovrel::DovrelFaults::instance().setCommitRefused(false);
    // The requirement side kept its list; the record has no link.
    requirement("FEAT2")->attrValue(QStringLiteral("Defect"), 4)->setText(ids[0]);
    // This save completes the half-linked state by hand: FEAT2 lists ids[0] while the record,
    // checked next, still has no link.
    requirement("FEAT2")->save();
    EXPECT_EQ(storedLinks(ids[0]), QString());

    ASSERT_EQ(validate(), Returns::OK) << error.toString().toStdString();
    com::callMethod(*tool, u"Commit", committed);
    // The record must name exactly the proxies that exist for FEAT2, and there must be one. A
    // second proxy left over from the refused attempt would fail the size check.
    EXPECT_EQ(links.keysOf(ids[0]), links.proxiesOf(2));
    EXPECT_EQ(links.proxiesOf(2).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(, ToolsInTwoProcesses, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorintegration
