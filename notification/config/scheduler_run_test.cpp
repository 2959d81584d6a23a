// The scheduler with the real processor: a due project of the sample project is processed
// once, its subscribers get their mail from the loopback SMTP server of the "smtp" fixture.
#include "notification/config/notificationapplication.h"
#include "notification/config/scheduler.h"
#include "notification/config/testing/configtesting.h"
#include "notification/processor/callerkey.h"
#include "notification/shared/processorlock.h"
#include "notification/shared/testing/ownerfiles.h"

#include "mail/testing/smtpsink.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/trustedcallers.h"
#include "testing/regsvr.h"

#include <QSignalSpy>
#include <QTest>

namespace notification::config {
namespace {

// SetUp writes this one key on both sides, into the repository's trusted callers file and into the
// processor's caller key file, so that the two match.
const QString kKey = QStringLiteral("{4E2A9C71-5B3D-4F08-A6E1-92C7D0B5F318}");
const QString kLabel = QStringLiteral("Subscribers");

class SchedulerRun : public testing::ConfigTest {
protected:
    // This static function hides the base class's, so the base version is called by name. The mail
    // component is registered on top of the common ones.
    static void SetUpTestSuite() {
        ConfigTest::SetUpTestSuite();
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_DVSEFTMAIL)}), 0);
    }

    void SetUp() override {
        // Checked before any file is written. A skip in SetUp also keeps the test body from
        // running.
        if (!m_sink.available())
            GTEST_SKIP() << "no SMTP test server (the smtp fixture)";
        notification::testing::writeOwnerOnly(repository::TrustedCallers::defaultPath(),
                                QStringLiteral("[Rev Notification]\nKey=%1\nUser=admin\n").arg(kKey));
        notification::testing::writeOwnerOnly(processor::CallerKey::defaultPath(), QStringLiteral("[Repository]\nKey=%1\n").arg(kKey));
        // The test body expects exactly one mail for this address, so it must not be shared with
        // other runs against the same server.
        m_address = mail::testing::uniqueAddress(QStringLiteral("ann"));
        m_sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERS SET EMAILADDRESS = ? WHERE ID = ?"),
                                    {m_address, m_sample.main().users.value(QStringLiteral("ann"))});
        const auto project = m_sample.open();
        // The subscription is an attribute of the SR type whose text names the user. Two saves
        // follow: the first stores the subscriber, the second the new name, which is the change
        // the mail has to report.
        project->reqType(QStringLiteral("SR"), 4)->attrs()->add(kLabel, -1, false, 1, QString(), false);
        const auto requirement = project->getRequirement(m_sample.main().requirements.value(QStringLiteral("SR1")), 1);
        requirement->attrValue(kLabel, 4)->setText(QStringLiteral("ann"));
        requirement->save();
        requirement->setName(QStringLiteral("Renamed for the scheduler"));
        requirement->save();
        // SMTP to the loopback server, hourly, the last run two hours ago.
        m_before = now() - 120;
        // Value 1 is an interval of one hour and m_before lies 120 minutes back, so the project
        // has been due for 60 minutes.
        writeEmailXml(m_sample.mainPath(), {.server = m_sink.server(), .address = QStringLiteral("notify@example.test"),
                                            .value = QStringLiteral("1"), .lastNotification = m_before,
                                            .logFile = log()});
        writeProjectList({m_sample.mainPath()}, QStringLiteral("1"));
    }

    QString log() const { return m_sample.folder() + QStringLiteral("/notification.log"); }
    // Each call builds a new reader::Application, so the test sees what the processor, a separate
    // process, has written to email.xml in the meantime.
    int64_t savedLastNotification() const {
        return reader::Application(configFolder()).getProject(m_sample.mainPath())->schedule().lastNotificationTime();
    }

    mail::testing::SmtpSink m_sink;
    repository::testing::SampleModel m_sample{repository::Engine::SQLite};
    QString m_address;
    int64_t m_before = 0;
};

TEST_F(SchedulerRun, ADueProjectIsProcessedOnceAndItsMailArrives) {
    NotificationApplication application(configFolder());
    Scheduler scheduler([&] { return application.get(true); }, SchedulerSettings{QStringLiteral(VL_PROCESSOR_PATH), m_dir.path()});
    ASSERT_TRUE(scheduler.start(1000));
    // The run saves its time at its end; the lock goes with the process.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return savedLastNotification() > m_before && !processorRunning(emailFile(m_sample.mainPath())); }, 120000))
        << read(log()).toStdString();
    // Two more rounds: the project is no longer due, nothing is sent again.
    QSignalSpy ticks(&scheduler, &Scheduler::ticked);
    // The spy counts from here, after the first run has ended. The saved time is now close to the
    // present, so rounds one second apart find nothing due within the hourly interval.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 2; }, 10000));
    scheduler.stop();
    const auto mails = m_sink.messagesTo(m_address);
    // ASSERT and not EXPECT, because front() below needs an element.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(QString::fromUtf8(mails.front().headers.value("subject")).endsWith(QStringLiteral(": SR1 has changed")));
    // A failed round would leave an entry in this log, so its absence shows that the scheduler had
    // nothing to report.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("configuration.log"))));
}

}  // namespace
}  // namespace notification::config
