// Sessions of two processes on one tracker database: each sees the other's commits, and the
// later of two commits of one record is refused with 14089 and stores nothing.
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelerrors.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"

#include "com/error.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace dovrel {
namespace {

using repository::Engine;
using testing::TrackerFixture;
using testing::commitRecord;
using testing::fieldText;

// The peer process; its output is read line by line with bounded waits.
class Peer {
public:
    explicit Peer(const QStringList& arguments) {
        m_process.start(QStringLiteral(VL_DOVREL_PEER_PATH),
                        QStringList{TrackerFixture::kSet, TrackerFixture::kDatabase, QStringLiteral("bob")} + arguments);
        m_process.write((TrackerFixture::kPassword + QLatin1Char('\n')).toUtf8());
    }
    ~Peer() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
    }
    QString line() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(30000))
                return QStringLiteral("<no answer: %1>").arg(QString::fromUtf8(m_process.readAllStandardError()));
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void go() { m_process.write("go\n"); }

private:
    QProcess m_process;
};

class TwoProcesses : public ::testing::TestWithParam<Engine> {};

TEST_P(TwoProcesses, EachSeesTheOthersCommitsAndTheLaterCommitOfARecordIsRefused) {
    TrackerFixture tracker(GetParam());
    const auto session = tracker.logon();
    const auto defect = commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("First")}});
    const QString id = fieldText(*defect, QStringLiteral("id"));

    // This process's commit is seen by the other process.
    EXPECT_EQ(Peer({QStringLiteral("read"), trackerschema::kDefect, id, QStringLiteral("Headline")}).line(), QStringLiteral("First"));

    // Both read and open the record; this one commits first; the peer's commit is refused.
    {
        Peer peer({QStringLiteral("edit"), trackerschema::kDefect, id, QStringLiteral("Headline"), QStringLiteral("Peer's")});
        ASSERT_EQ(peer.line(), QStringLiteral("ready"));
        const auto mine = session->getEntity(trackerschema::kDefect, id);
        session->editEntity(mine, QStringLiteral("Modify"));
        mine->setFieldValue(QStringLiteral("Headline"), com::Variant(QStringLiteral("Mine")));
        mine->commit();
        peer.go();
        EXPECT_EQ(peer.line(), QStringLiteral("error %1").arg(dverr::CommitRefused));
    }
    EXPECT_EQ(fieldText(*session->getEntity(trackerschema::kDefect, id), QStringLiteral("Headline")), QStringLiteral("Mine"));

    // The other way round: the peer commits while this process holds the record open.
    const auto held = session->getEntity(trackerschema::kDefect, id);
    session->editEntity(held, QStringLiteral("Modify"));
    {
        Peer peer({QStringLiteral("edit"), trackerschema::kDefect, id, QStringLiteral("Headline"), QStringLiteral("Peer's")});
        ASSERT_EQ(peer.line(), QStringLiteral("ready"));
        peer.go();
        EXPECT_EQ(peer.line(), QStringLiteral("committed"));
    }
    EXPECT_FALSE(held->isOriginal());
    held->setFieldValue(QStringLiteral("Headline"), com::Variant(QStringLiteral("Stale")));
    try {
        held->commit();
        ADD_FAILURE() << "a stale commit was stored";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), dverr::CommitRefused);
    }
    held->revert();
    held->reload();
    EXPECT_EQ(fieldText(*held, QStringLiteral("Headline")), QStringLiteral("Peer's"));
    EXPECT_TRUE(held->isOriginal());
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoProcesses, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace dovrel
