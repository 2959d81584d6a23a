// The scheduler with one-second polling, starting the recording stand-in of
// the processor as a real process.
#include "notification/config/configtexts.h"
#include "notification/config/notificationapplication.h"
#include "notification/config/scheduler.h"
#include "notification/config/testing/configtesting.h"
#include "notification/shared/processorlock.h"

#include "win/filelock.h"

#include <QSignalSpy>
#include <QTest>

namespace notification::config {
namespace {

// A wait ends as soon as its condition holds, so this limit costs time only when a test fails.
constexpr int kWaitMs = 15000;

// The scheduler's callback uses application and its settings copy the path in processor, so both
// are declared before it. Members are destroyed in reverse order, which ends the scheduler first.
class SchedulerTest : public testing::ConfigTest {
protected:
    // The processor's runs of a project: one line of arguments per run.
    static QStringList runs(const QString& vls) {
        // The recorder writes beside the project file. A missing file reads as empty, so a project
        // that was not started gives an empty list.
        const QByteArray recorded = read(QFileInfo(vls).absoluteDir().filePath(QStringLiteral("processor-runs.txt")));
        return QString::fromUtf8(recorded).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // qWaitFor keeps the event loop running between its checks, so timers and signals still get
    // through; a plain sleep would block them.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }
    QString log() const { return path(QStringLiteral("configuration.log")); }

    NotificationApplication application{configFolder()};
    QString processor = QStringLiteral(VL_PROCESSOR_RECORDER);
    Scheduler scheduler{[this] { return application.get(true); }, SchedulerSettings{processor, m_dir.path()}};
};

TEST_F(SchedulerTest, DueProjectsGetTheProcessorWithTheirPathAsTheOneArgument) {
    // The default interval is 2 hours, or 120 minutes: 500 minutes since the last run makes a
    // project due, 0 minutes does not.
    const QString spaced = project(QStringLiteral("with blanks/and 'quotes'"), {.lastNotification = now() - 500});
    const QString shellish = project(QStringLiteral("a; touch pwned $(touch pwned2)"), {.lastNotification = now() - 500});
    const QString notDue = project(QStringLiteral("later"), {.lastNotification = now()});
    writeProjectList({spaced, notDue, shellish}, QStringLiteral("1"));
    ASSERT_TRUE(scheduler.start(1000));
    EXPECT_EQ(scheduler.interval(), 1000);
    ASSERT_TRUE(waitFor([&] { return !runs(spaced).isEmpty() && !runs(shellish).isEmpty(); }));
    EXPECT_TRUE(scheduler.stop());
    EXPECT_FALSE(scheduler.isActive());
    // A path split at its blanks or changed by quoting would not equal the recorded line. Several
    // lines are fine, since the recorder leaves email.xml as it is and the project stays due for
    // the next round.
    for (const QString& vls : {spaced, shellish})
        for (const QString& run : runs(vls))
            EXPECT_EQ(run, vls);
    EXPECT_TRUE(runs(notDue).isEmpty());
    // Had a shell interpreted the folder name, its touch commands would have created these files.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned2"))));
    EXPECT_FALSE(QFile::exists(log())) << read(log()).toStdString();
}

TEST_F(SchedulerTest, AProjectWhoseProcessorStillRunsGetsNoSecond) {
    const QString busy = project(QStringLiteral("busy"), {.lastNotification = now() - 500});
    const QString free = project(QStringLiteral("free"), {.lastNotification = now() - 500});
    writeProjectList({busy, free}, QStringLiteral("1"));
    // Holding the lock file open exclusively plays the part of a running processor. The unique_ptr
    // lets the test release it midway.
    write(processorLockPath(emailFile(busy)), "");
    auto held = std::make_unique<win::ExclusiveFile>(processorLockPath(emailFile(busy)));
    ASSERT_TRUE(held->isOpen());
    QSignalSpy ticks(&scheduler, &Scheduler::ticked);
    ASSERT_TRUE(scheduler.start(1000));
    // Two rounds: the free project is started at each, the busy one at none.
    ASSERT_TRUE(waitFor([&] { return ticks.count() >= 2 && runs(free).size() >= 2; }));
    EXPECT_TRUE(runs(busy).isEmpty());
    held.reset();
    // With the lock released the same project is started, so it was the lock and not its settings
    // that held it back.
    ASSERT_TRUE(waitFor([&] { return !runs(busy).isEmpty(); }));
    scheduler.stop();
}

TEST_F(SchedulerTest, StartAndStop) {
    writeProjectList({}, QStringLiteral("1"));
    // An interval of 0 is refused and leaves the scheduler stopped.
    EXPECT_FALSE(scheduler.start(0));
    EXPECT_FALSE(scheduler.isActive());
    QSignalSpy ticks(&scheduler, &Scheduler::ticked);
    ASSERT_TRUE(scheduler.start(1000));
    EXPECT_TRUE(scheduler.isActive());
    ASSERT_TRUE(waitFor([&] { return ticks.count() >= 1; }));
    EXPECT_TRUE(scheduler.stop());
    EXPECT_FALSE(scheduler.isActive());
    EXPECT_TRUE(scheduler.stop());  // stopping a stopped scheduler is no failure
}

TEST_F(SchedulerTest, AMissingProcessorEndsTheRoundWithOneEntry) {
    processor = path(QStringLiteral("nowhere/VlReqEmailProcessor"));
    Scheduler missing([this] { return application.get(true); }, SchedulerSettings{processor, m_dir.path()});
    const QString first = project(QStringLiteral("first"), {.lastNotification = now() - 500});
    const QString second = project(QStringLiteral("second"), {.lastNotification = now() - 500});
    writeProjectList({first, second});
    // tick() runs a round directly, without start(). Two projects are due, yet two rounds give 2
    // entries and not 4: the first failed start ends the round.
    missing.tick();
    missing.tick();
    const QString entry = text(kMsgTickFailed, {text(kMsgProcessorNotStarted, {processor})});
    EXPECT_EQ(QString::fromUtf8(read(log())).count(entry), 2);
    EXPECT_EQ(missing.logFilePath(), log());
}

TEST_F(SchedulerTest, ARoundIsNotEnteredAgainWhileItRuns) {
    writeProjectList({});
    int rounds = 0;
    // The callback needs the scheduler that is constructed with it, so it goes through this
    // pointer, which has to be set before the first tick.
    Scheduler* self = nullptr;
    Scheduler guarded(
        [&]() -> com::Ptr<reader::Application> {
            ++rounds;
            self->tick();  // as the event loop of a message box could
            return application.get(true);
        },
        SchedulerSettings{processor, m_dir.path()});
    self = &guarded;
    QSignalSpy ticks(&guarded, &Scheduler::ticked);
    guarded.tick();
    // The inner tick() returns without calling the callback, which would otherwise recurse without
    // end, and without a ticked signal of its own.
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(ticks.count(), 1);
    // A second round must get through, which shows that the guard is released at the end of the
    // first.
    guarded.tick();
    EXPECT_EQ(rounds, 2);
}

}  // namespace
}  // namespace notification::config
