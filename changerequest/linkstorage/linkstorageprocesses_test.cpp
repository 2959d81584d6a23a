// Both sides of the link storage in two processes at once, over many rounds, on both engines:
// one requirement linked to two records, one record to two requirements, one proxy made twice.
#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using dovrel::testing::TrackerFixture;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

constexpr int kRounds = 10;
constexpr int kWaitMs = 60000;

// The peer process; its answers are read line by line with bounded waits.
class Peer {
public:
    explicit Peer(const QString& projectFile) {
        m_process.start(QStringLiteral(VL_LINKSTORAGE_PEER_PATH),
                        {projectFile, TrackerFixture::kSet, TrackerFixture::kDatabase, QStringLiteral("bob")});
        m_process.write((TrackerFixture::kPassword + QLatin1Char('\n')).toUtf8());
    }
    ~Peer() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kWaitMs))
            m_process.kill();
    }
    void send(const QStringList& words) { m_process.write((words.join(QLatin1Char(' ')) + QLatin1Char('\n')).toUtf8()); }
    QString line() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(kWaitMs))
                return QStringLiteral("<no answer: %1>").arg(QString::fromUtf8(m_process.readAllStandardError()));
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

class LinkStorageInTwoProcesses : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    com::Ptr<repository::Requirement> requirement(int n) const {
        return project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT%1").arg(n)), 1);
    }
    // The link list as stored.
    QString linkList(int n) const {
        const auto read = requirement(n);
        read->refresh(int32_t(0));
        return read->attrValue(QStringLiteral("Defect"), 4)->text();
    }
    QStringList proxiesOf(int n) const {
        QStringList found;
        for (int32_t dbid : tracker.store()
                                .query({trackerschema::kRequirement, {QStringLiteral("Req_GUID")},
                                        {1, {{QStringLiteral("Req_GUID"), 1, {requirement(n)->guid()}}}, {}}})
                                .dbids)
            found.append(QString::number(dbid));
        return found;
    }
    QStringList keysOf(const QString& record) const {
        QStringList keys = fieldText(*tracker.logon(QStringLiteral("guest"), QString())->getEntity(trackerschema::kDefect, record),
                                     QStringLiteral("Requirements_List"))
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        keys.sort();
        return keys;
    }
    // Each round starts with no links and no proxies.
    void reset() {
        for (int n = 1; n <= 3; ++n) {
            const auto value = requirement(n);
            value->attrValue(QStringLiteral("Defect"), 4)->setText(QString());
            value->save();
            for (const QString& dbid : proxiesOf(n)) {
                const auto proxy = session->getEntity(trackerschema::kRequirement, dbid);
                ASSERT_EQ(session->deleteEntity(proxy, QStringLiteral("Delete")), QString());
            }
        }
    }

    repository::testing::SampleModel sample{GetParam()};
    TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
};

TEST_P(LinkStorageInTwoProcesses, EveryLinkEndsOnBothSidesOnceWithOneProxy) {
    const QString attr = requirement(1)->attrValue(QStringLiteral("Defect"), 4)->attr()->guid();
    Peer first(sample.mainPath());
    Peer second(sample.mainPath());
    ASSERT_EQ(first.line(), QStringLiteral("ready"));
    ASSERT_EQ(second.line(), QStringLiteral("ready"));
    for (int round = 0; round < kRounds; ++round) {
        reset();
        QStringList records;
        for (int i = 0; i < 3; ++i)
            records.append(fieldText(*commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("R%1").arg(round)}}),
                                     QStringLiteral("id")));
        // Both make the proxy of FEAT1 and link it; both link records[2]. Both have read what
        // they change before either commits.
        first.send({attr, requirement(1)->guid(), records[0], requirement(2)->guid(), records[2]});
        second.send({attr, requirement(1)->guid(), records[1], requirement(3)->guid(), records[2]});
        ASSERT_EQ(first.line(), QStringLiteral("linked")) << "round " << round;
        ASSERT_EQ(second.line(), QStringLiteral("linked")) << "round " << round;
        first.send({QStringLiteral("commit")});
        second.send({QStringLiteral("commit")});
        ASSERT_EQ(first.line(), QStringLiteral("done 0")) << "round " << round;
        ASSERT_EQ(second.line(), QStringLiteral("done 0")) << "round " << round;

        ASSERT_EQ(proxiesOf(1).size(), 1) << "round " << round;
        EXPECT_EQ(linkList(1), records[0] + QLatin1Char(',') + records[1]) << "round " << round;
        EXPECT_EQ(linkList(2), records[2]) << "round " << round;
        EXPECT_EQ(linkList(3), records[2]) << "round " << round;
        EXPECT_EQ(keysOf(records[0]), proxiesOf(1)) << "round " << round;
        EXPECT_EQ(keysOf(records[1]), proxiesOf(1)) << "round " << round;
        QStringList both = proxiesOf(2) + proxiesOf(3);
        both.sort();
        EXPECT_EQ(keysOf(records[2]), both) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(, LinkStorageInTwoProcesses, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
