// The notification run end to end: the real processor program on the sample project, both
// engines, mailing through the loopback SMTP server of the "smtp" fixture.
#include "notification/processor/callerkey.h"
#include "notification/processor/processortexts.h"

#include "notification/shared/minutetime.h"
#include "notification/shared/processorlock.h"
#include "notification/shared/resourcetexts.h"
#include "notification/shared/testing/ownerfiles.h"
#include "notification/xmlreader/application.h"

#include "mail/testing/smtpsink.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/attrvalue.h"
#include "repository/model/document.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/trustedcallers.h"
#include "repository/testing/printers.h"
#include "testing/regsvr.h"
#include "testing/testmodule.h"
#include "vb/datefunctions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

#include <gmock/gmock.h>

namespace notification::processor {
namespace {

using mail::testing::SunkMessage;
using repository::Engine;
using ::testing::HasSubstr;

// The same key goes into the repository's trusted-caller file and the processor's own key file;
// the run is admitted because the two agree.
const QString kKey = QStringLiteral("{0C7B5D3E-91A2-4F68-B4E0-2D6F8A1C3E57}");
// Has to equal the text of message 10021, which the processor takes as the label of the attribute
// that lists the subscribers.
const QString kLabel = QStringLiteral("Subscribers");

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here;
// where the difference matters, a test asks QFile::exists() too.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using notification::testing::writeOwnerOnly;

// The defaults describe a failed run, so the empty result returned after a timeout cannot pass a
// check for a normal exit or for one of the program's exit codes.
struct Finished {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray output;
};

// Runs the processor program with `arguments`; `killAfter` > 0 makes it kill itself after
// that many deliveries, `interruptAfter` > 0 interrupt itself (SIGINT).
Finished runProcessor(const QStringList& arguments, int killAfter = 0, int interruptAfter = 0) {
    QProcess process;
    // Starts from this process's own environment, so the program sees the same settings as the
    // test, and the switches are added for this one run only.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (killAfter > 0)
        environment.insert(QStringLiteral("VL_NOTIFY_KILL_AFTER_DELIVERIES"), QString::number(killAfter));
    if (interruptAfter > 0)
        environment.insert(QStringLiteral("VL_NOTIFY_INTERRUPT_AFTER_DELIVERIES"), QString::number(interruptAfter));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VL_PROCESSOR_PATH), arguments);
    // Three minutes. After a kill the process is waited for again, so that it has ended before the
    // QProcess object goes; the failure is recorded without stopping the test.
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the processor did not end";
        return {};
    }
    // Standard error comes first, then standard output. The bad-input test compares the whole
    // text, so a stray line on either stream would fail it.
    return {process.exitStatus(), process.exitCode(), process.readAllStandardError() + process.readAllStandardOutput()};
}

// The run under test is a separate program that creates its components through their registration,
// so they have to be registered before it starts. A failed assertion leaves only this function.
void registerProcessorComponents() {
    common::testing::registerComponents();
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_DVSEFTMAIL)}), 0);
}

// Each test gets its own sample project, subscribers' addresses and settings, once per database
// engine. The test changes requirements through m_project in this process, runs the real program
// on the same files, and then looks at the mails, the log and email.xml.
class VlReqEmailProcessorRun : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { registerProcessorComponents(); }

    void SetUp() override {
        // Skipping in SetUp() also keeps the test body from running, which would otherwise count
        // mails that have nowhere to go.
        if (!m_sink.available())
            GTEST_SKIP() << "no SMTP test server (the smtp fixture)";
        // Each login gets an address made for this test, so the counts in mailsTo() are not mixed
        // with mails that other tests or the other engine left on the server.
        for (const char* login : {"ann", "bob", "carol", "dave", "erin"}) {
            const QString address = mail::testing::uniqueAddress(QString::fromLatin1(login));
            m_address.insert(QString::fromLatin1(login), address);
            m_sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERS SET EMAILADDRESS = ? WHERE ID = ?"),
                                        {address, m_sample.main().users.value(QString::fromLatin1(login))});
        }
        // Both files are written before the first run: this one lets the caller in as admin, the
        // next one gives the processor the key to present.
        writeOwnerOnly(repository::TrustedCallers::defaultPath(), QStringLiteral("[Rev Notification]\nKey=%1\nUser=admin\n").arg(kKey));
        writeOwnerOnly(CallerKey::defaultPath(), QStringLiteral("[Repository]\nKey=%1\n").arg(kKey));

        m_project = m_sample.open();
        // Adds the subscription attribute to the SR type; subscribe() depends on it, and the
        // processor finds it by the same label.
        m_project->reqType(QStringLiteral("SR"), 4)->attrs()->add(kLabel, -1, false, 1, QString(), false);

        const auto settings = reader::Application().getProject(m_sample.mainPath());
        settings->setDefaults();
        settings->setEMailType(reader::eMailTypes_SMTP);
        settings->setHostName(m_sink.server());
        settings->setEmailAddress(QStringLiteral("notify@example.test"));
        settings->setRealName(QStringLiteral("Change Notification"));
        settings->schedule().setTriggerType(eTriggerTypes_Interval);
        settings->schedule().setInterval(1);
        settings->schedule().setLogFile(logFile());
        // Five minutes back puts the test's changes after the last notification. Times are whole
        // minutes: a start at minute 1000 is stored as 995, so even a run within the same minute
        // saves a greater value.
        m_lastNotification = storedMinutes(vb::now()) - 5;  // so that a run's save shows
        settings->schedule().setLastNotificationTime(m_lastNotification);
        settings->save();
    }

    QString logFile() const { return m_sample.folder() + QStringLiteral("/notification.log"); }
    QString emailXml() const { return m_sample.folder() + QStringLiteral("/email.xml"); }
    // Reads the settings through a new Application, because the program under test saved them from
    // another process.
    int32_t savedLastNotification() const {
        return reader::Application().getProject(m_sample.mainPath())->schedule().lastNotificationTime();
    }

    // Looks the tag up in the sample's own map and fetches the requirement anew, so its state
    // after a run or an earlier save is what the test sees.
    com::Ptr<repository::Requirement> requirement(const QString& tag) {
        return m_project->getRequirement(m_sample.main().requirements.value(tag), 1);
    }
    // The save makes a revision of its own, and one that changes nothing but the subscription is
    // not mailed. Tests that expect a mail therefore change something else too.
    void subscribe(const QString& tag, const QString& names) {
        const auto r = requirement(tag);
        r->attrValue(kLabel, 4)->setText(names);
        r->save();
    }
    // Starts at SR5 to keep clear of the low numbers the first test changes itself. Stops at the
    // first number the sample lacks and then returns an empty tag.
    QString firstTagWithoutDocument() {
        for (int n = 5;; ++n) {
            const QString tag = QStringLiteral("SR%1").arg(n);
            if (!m_sample.main().requirements.contains(tag))
                return {};
            if (!requirement(tag)->isDocBased())
                return tag;
        }
    }
    void rename(const QString& tag, const QString& name) {
        const auto r = requirement(tag);
        r->setName(name);
        r->save();
    }
    // Finds mails by the address made for the login in SetUp(), so it must not be asked about a
    // login outside that list.
    std::vector<SunkMessage> mailsTo(const char* login) const { return m_sink.messagesTo(m_address.value(QString::fromLatin1(login))); }
    Finished run(int killAfter = 0, int interruptAfter = 0) { return runProcessor({m_sample.mainPath()}, killAfter, interruptAfter); }

    mail::testing::SmtpSink m_sink;
    repository::testing::SampleModel m_sample{GetParam()};
    com::Ptr<repository::Project> m_project;
    QHash<QString, QString> m_address;
    int32_t m_lastNotification = 0;
};

TEST_P(VlReqEmailProcessorRun, MailsEachChangedRequirementToItsSubscribersOnce) {
    // The list holds ann twice in different case and ends in a comma. The checks below want one
    // mail, sent to ann and bob, while the subscription's own text keeps the list as typed.
    subscribe(QStringLiteral("SR1"), QStringLiteral("ann, bob, ANN,"));
    rename(QStringLiteral("SR1"), QStringLiteral("Login must lock after three failures"));
    const QString textTag = firstTagWithoutDocument();
    subscribe(textTag, QStringLiteral("carol, erin, nobody"));
    // Gives the requirement a text longer than a mail quotes: 200 characters go in, and the check
    // on carol's mail finds 128 followed by a line end.
    const auto textChanged = requirement(textTag);
    textChanged->setText(QString(200, u'x'));
    textChanged->save();
    subscribe(QStringLiteral("SR3"), QStringLiteral("dave"));  // a subscription-only revision
    // A change nobody subscribed to has to pass without a mail and without failing the run.
    rename(QStringLiteral("SR4"), QStringLiteral("Renamed without subscribers"));

    const Finished finished = run();
    EXPECT_EQ(finished.status, QProcess::NormalExit);
    EXPECT_EQ(finished.code, 0) << contentOf(logFile()).toStdString();

    const std::vector<SunkMessage> ann = mailsTo("ann");
    ASSERT_EQ(ann.size(), 1u);
    EXPECT_EQ(mailsTo("bob").size(), 1u);
    // The same stored file for both shows one message with two recipients, not two messages with
    // equal content.
    EXPECT_EQ(mailsTo("bob").front().file, ann.front().file);  // one mail for both
    ASSERT_EQ(mailsTo("carol").size(), 1u);
    EXPECT_TRUE(mailsTo("dave").empty());
    EXPECT_TRUE(mailsTo("erin").empty());

    const SunkMessage& mail = ann.front();
    const QString name = QStringLiteral("Login must lock after three failures");
    EXPECT_EQ(QString::fromUtf8(mail.headers.value("subject")), m_sample.main().name + QStringLiteral(": SR1 has changed"));
    EXPECT_THAT(mail.headers.value("from").toStdString(), HasSubstr("notify@example.test"));
    // The rename was saved after the subscription, so the current version number belongs to the
    // rename, which the mail has to list.
    const QString sr1 = requirement(QStringLiteral("SR1"))->versionNumber();
    const QStringList lines = mail.body.split(QStringLiteral("\r\n"));
    struct Line {
        const char* part;
        QString text;
    };
    const com::Ptr<repository::Document> document = requirement(QStringLiteral("SR1"))->document();
    // Each text has to equal a whole line of the body, so a value with something added behind it
    // does not pass.
    for (const Line& l : {Line{"heading", QStringLiteral("SR1 ") + name},
                          Line{"newest revision", QStringLiteral("Version: ") + sr1},
                          Line{"label", QStringLiteral("Label: (none)")},
                          Line{"user", QStringLiteral("Changed by: admin")},
                          Line{"subscription revision listed too", QStringLiteral("Reason: Subscribers:  - ann, bob, ANN,.")},
                          Line{"document", QStringLiteral("Document: ") + (document ? document->fullPath() : QStringLiteral("(none, held in the database)"))},
                          Line{"subscription value", QStringLiteral("Subscribers: ann, bob, ANN,")},
                          Line{"parent", QStringLiteral("Parent: (none)")}}) {
        EXPECT_TRUE(lines.contains(l.text)) << l.part << ": " << l.text.toStdString() << "\n" << mail.body.toStdString();
    }
    // Fixes the opening: heading, blank line, then straight on to the first revision.
    EXPECT_TRUE(mail.body.startsWith(QStringLiteral("SR1 %1\r\n\r\nVersion: ").arg(name))) << mail.body.toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("SR1 ") + name), 2);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Version: "))).size(), 2);  // the rename and the subscription
    // Each of these has to appear on exactly one line. For the first three the sample decides the
    // value, so only a non-empty one is asked for.
    for (const char* part : {"^Package: .+", "^Traces from: .+", "^Traces to: .+", "^Children: SR1\\.1$"})
        EXPECT_EQ(lines.filter(QRegularExpression(QString::fromLatin1(part))).size(), 1) << part;

    const QString carolBody = mailsTo("carol").front().body;
    EXPECT_TRUE(carolBody.contains(QStringLiteral("\r\nText: ") + QString(128, u'x') + QStringLiteral("\r\n"))) << carolBody.toStdString();

    const QString log = QString::fromUtf8(contentOf(logFile()));
    // Two ways to be left out, with different messages: erin is logged under 10037 although she
    // has an address, and the login nobody under 10001.
    EXPECT_THAT(log.toStdString(), HasSubstr(message(10037, {kLabel, textTag, QStringLiteral("erin")}).toStdString()));
    EXPECT_THAT(log.toStdString(), HasSubstr(message(10001, {kLabel, textTag, QStringLiteral("nobody")}).toStdString()));
    EXPECT_GT(savedLastNotification(), m_lastNotification);

    // Nothing new: the next run mails nothing, the same changes included.
    EXPECT_EQ(run().code, 0);
    EXPECT_EQ(mailsTo("ann").size(), 1u);
    EXPECT_EQ(mailsTo("carol").size(), 1u);
}

TEST_P(VlReqEmailProcessorRun, ARefusedMailSavesNothingAndTheNextRunSendsOnlyTheRest) {
    // The expectations rely on the walk taking SR1 before SR2 before SR3: ann is mailed before the
    // refusal and carol would have come after it.
    const std::pair<const char*, const char*> changes[] = {{"SR1", "ann"}, {"SR2", "bob"}, {"SR3", "carol"}};
    for (const auto& [tag, login] : changes) {
        subscribe(QString::fromLatin1(tag), QString::fromLatin1(login));
        rename(QString::fromLatin1(tag), QStringLiteral("Changed ") + QString::fromLatin1(tag));
    }
    // Taken after the settings were saved and before the run, so the later comparison shows any
    // byte the failed run changed.
    const QByteArray settingsBefore = contentOf(emailXml());
    {
        // Refuses the mail as a whole at the data stage, so send() raises its error instead of
        // returning a refused recipient. The rule ends with the block, and the next run gets
        // through.
        const mail::testing::RefusalRule refusal("data", m_address.value(QStringLiteral("bob")));
        const Finished failed = run();
        EXPECT_EQ(failed.status, QProcess::NormalExit);
        EXPECT_EQ(failed.code, 1);
    }
    EXPECT_EQ(mailsTo("ann").size(), 1u);
    EXPECT_TRUE(mailsTo("bob").empty());
    EXPECT_TRUE(mailsTo("carol").empty());  // the walk ended at the refused mail
    EXPECT_EQ(contentOf(emailXml()), settingsBefore);
    EXPECT_THAT(contentOf(logFile()).toStdString(), HasSubstr("The change mail for SR2 could not be sent"));

    // The time was not saved, so this run finds all three changes again; the journal holds ann's
    // mail back and the other two go out.
    EXPECT_EQ(run().code, 0) << contentOf(logFile()).toStdString();
    EXPECT_EQ(mailsTo("ann").size(), 1u);
    EXPECT_EQ(mailsTo("bob").size(), 1u);
    EXPECT_EQ(mailsTo("carol").size(), 1u);
    EXPECT_GT(savedLastNotification(), m_lastNotification);
}

// A rename and a new subscriber in one save is a change worth a mail: the revision's reason
// names both.
TEST_P(VlReqEmailProcessorRun, ARenameAndASubscriptionInOneSaveAreMailed) {
    // One save makes one revision that carries both changes. Calling subscribe() and then rename()
    // would make two and miss the case.
    const auto r = requirement(QStringLiteral("SR1"));
    r->setName(QStringLiteral("Renamed while ann subscribed"));
    r->attrValue(kLabel, 4)->setText(QStringLiteral("ann"));
    r->save();
    EXPECT_EQ(run().code, 0) << contentOf(logFile()).toStdString();
    const auto mails = mailsTo("ann");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(mails.front().body.contains(QStringLiteral("Requirement Name Changed."))) << mails.front().body.toStdString();
}

// An address the mail component refuses (a line break in it) and one the server refuses are
// logged and left out; the other subscribers, and later requirements, get their mail. The run
// fails and keeps email.xml, so the next run reaches the left-out ones once they are mended,
// and nobody twice.
TEST_P(VlReqEmailProcessorRun, RefusedRecipientsAreLeftOutAndTheOthersMailed) {
    const QString annAddress = m_address.value(QStringLiteral("ann"));
    // The line break would start a header line of its own if it got into a mail. The component
    // refuses the address, and the reason logged for ann differs from the server's 550 for dave.
    m_sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERS SET EMAILADDRESS = ? WHERE ID = ?"),
                                {annAddress + QStringLiteral("\r\nBcc: eve@example.test"), m_sample.main().users.value(QStringLiteral("ann"))});
    const std::pair<const char*, const char*> changes[] = {{"SR1", "ann, bob, dave"}, {"SR2", "carol"}};
    for (const auto& [tag, logins] : changes) {
        subscribe(QString::fromLatin1(tag), QString::fromLatin1(logins));
        rename(QString::fromLatin1(tag), QStringLiteral("Changed ") + QString::fromLatin1(tag));
    }
    const QByteArray settingsBefore = contentOf(emailXml());
    {
        // Refuses one recipient, not the mail: bob, on the same mail, still gets it and the walk
        // goes on to SR2, unlike a refusal at the data stage.
        const mail::testing::RefusalRule refusal("rcpt", m_address.value(QStringLiteral("dave")));
        const Finished failed = run();
        EXPECT_EQ(failed.status, QProcess::NormalExit);
        EXPECT_EQ(failed.code, 1);
    }
    EXPECT_TRUE(mailsTo("ann").empty());
    EXPECT_TRUE(mailsTo("dave").empty());
    ASSERT_EQ(mailsTo("bob").size(), 1u);
    // The envelope names bob alone, so neither refused address was handed on with the mail.
    EXPECT_EQ(mailsTo("bob").front().envelopeTo, QStringList({m_address.value(QStringLiteral("bob"))}));
    EXPECT_EQ(mailsTo("carol").size(), 1u);  // the walk went on
    EXPECT_EQ(contentOf(emailXml()), settingsBefore);
    const QString log = QString::fromUtf8(contentOf(logFile()));
    EXPECT_THAT(log.toStdString(), HasSubstr("The change mail for SR1 did not reach ann: The recipient address"));
    EXPECT_THAT(log.toStdString(), HasSubstr("The change mail for SR1 did not reach dave: 550"));
    // The refused address must not bring its own line break into the log, where it would look like
    // a separate line.
    EXPECT_FALSE(log.contains(QStringLiteral("\r\nBcc:")));

    // Mends ann's address; dave's was mended when the refusal rule ended with the block above.
    m_sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERS SET EMAILADDRESS = ? WHERE ID = ?"),
                                {annAddress, m_sample.main().users.value(QStringLiteral("ann"))});
    // SR1 is found again because no time was saved. The journal has bob and carol, so only ann and
    // dave are mailed, which leaves each of the four with one mail.
    EXPECT_EQ(run().code, 0) << contentOf(logFile()).toStdString();
    for (const char* login : {"ann", "bob", "carol", "dave"})
        EXPECT_EQ(mailsTo(login).size(), 1u) << login;
    EXPECT_GT(savedLastNotification(), m_lastNotification);
}

// A server that takes the mail and never answers holds the run for the project's configured
// wait (responsewait, seconds), not for minutes; the run fails and saves nothing.
TEST_P(VlReqEmailProcessorRun, AStalledServerHoldsTheRunForTheConfiguredWaitOnly) {
    QByteArray settings = contentOf(emailXml());
    // Guards the replacement below: if the attribute were written differently, replace() would
    // change nothing and the run would use the default wait.
    ASSERT_TRUE(settings.contains("realname=\"Change Notification\""));
    settings.replace("realname=\"Change Notification\"", "realname=\"Change Notification\" responsewait=\"2\"");
    writeOwnerOnly(emailXml(), QString::fromUtf8(settings));
    subscribe(QStringLiteral("SR1"), QStringLiteral("ann"));
    rename(QStringLiteral("SR1"), QStringLiteral("Changed while the server stalls"));
    // Holds for the rest of the test, so the server does not answer for ann's mail.
    const mail::testing::RefusalRule stall("stall", m_address.value(QStringLiteral("ann")));
    QElapsedTimer timer;
    timer.start();
    const Finished stalled = run();
    // Far above the 2 seconds configured, to allow for program start and a slow machine, yet below
    // a wait of minutes.
    EXPECT_LT(timer.elapsed(), 40'000);
    EXPECT_EQ(stalled.code, 1);
    // Compared with the edited text, not with what the fixture saved, since the wait was added
    // after that.
    EXPECT_EQ(contentOf(emailXml()), settings);
    EXPECT_THAT(contentOf(logFile()).toStdString(), HasSubstr("The change mail for SR1 could not be sent: The server did not answer within 2 s"));
}

TEST_P(VlReqEmailProcessorRun, AProcessorKilledAfterADeliverySendsNoDuplicate) {
    for (const auto& [tag, login] : {std::pair{"SR1", "ann"}, std::pair{"SR2", "bob"}}) {
        subscribe(QString::fromLatin1(tag), QString::fromLatin1(login));
        rename(QString::fromLatin1(tag), QStringLiteral("Changed ") + QString::fromLatin1(tag));
    }
    const QByteArray settingsBefore = contentOf(emailXml());
    // The program kills itself once the first delivery is in the journal. That shows as a crash
    // exit, and SR2 is not reached.
    const Finished killed = run(1);
    EXPECT_EQ(killed.status, QProcess::CrashExit) << killed.code << killed.output.toStdString() << contentOf(logFile()).toStdString();
    EXPECT_EQ(mailsTo("ann").size(), 1u);
    EXPECT_TRUE(mailsTo("bob").empty());
    EXPECT_EQ(contentOf(emailXml()), settingsBefore);

    // The stored time is still the old one, so SR1 is found again; ann's count stays at 1 because
    // the journal entry was written before the kill.
    EXPECT_EQ(run().code, 0) << contentOf(logFile()).toStdString();
    EXPECT_EQ(mailsTo("ann").size(), 1u);
    EXPECT_EQ(mailsTo("bob").size(), 1u);
}

// Ctrl-C after the first requirement's mail: the run ends before the next one, says so in the
// log and saves no time; the next run mails the rest and nothing twice.
TEST_P(VlReqEmailProcessorRun, AnInterruptedRunEndsBeforeTheNextRequirement) {
    for (const auto& [tag, login] : {std::pair{"SR1", "ann"}, std::pair{"SR2", "bob"}}) {
        subscribe(QString::fromLatin1(tag), QString::fromLatin1(login));
        rename(QString::fromLatin1(tag), QStringLiteral("Changed ") + QString::fromLatin1(tag));
    }
    const QByteArray settingsBefore = contentOf(emailXml());
    const Finished interrupted = run(0, 1);
    EXPECT_EQ(interrupted.status, QProcess::NormalExit);
    EXPECT_EQ(interrupted.code, 128 + SIGINT) << interrupted.output.toStdString();
    EXPECT_TRUE(contentOf(logFile()).contains(
        "The notification run was interrupted (signal 2) before every change was mailed: the mails sent are in the delivery "
        "journal and the run's time is not saved, so the next run mails the changes left."))
        << contentOf(logFile()).toStdString();
    EXPECT_EQ(mailsTo("ann").size() + mailsTo("bob").size(), 1u);
    EXPECT_EQ(contentOf(emailXml()), settingsBefore);

    EXPECT_EQ(run().code, 0) << contentOf(logFile()).toStdString();
    EXPECT_EQ(mailsTo("ann").size(), 1u);
    EXPECT_EQ(mailsTo("bob").size(), 1u);
}

TEST_P(VlReqEmailProcessorRun, ARunningProcessorKeepsASecondOneOut) {
    subscribe(QStringLiteral("SR1"), QStringLiteral("ann"));
    rename(QStringLiteral("SR1"), QStringLiteral("Changed while another run holds the project"));
    const QByteArray settingsBefore = contentOf(emailXml());
    {
        // The lock is taken by the test process itself, so the program meets it exactly as it
        // would meet another run, and for as long as the block lasts.
        const ProcessorLock running(emailXml());
        ASSERT_TRUE(running.isHeld());
        EXPECT_TRUE(processorRunning(emailXml()));
        EXPECT_EQ(run().code, 3);
        EXPECT_TRUE(mailsTo("ann").empty());
        EXPECT_EQ(contentOf(emailXml()), settingsBefore);
        // The entry is in the project's own log, because the settings are read and the log is set
        // before the lock is tried.
        EXPECT_THAT(contentOf(logFile()).toStdString(), HasSubstr(message(10042, {emailXml()}).toStdString()));
    }
    // The lock went with the block, so the same project can be run at once and the change made
    // earlier is mailed.
    EXPECT_FALSE(processorRunning(emailXml()));
    EXPECT_EQ(run().code, 0) << contentOf(logFile()).toStdString();
    EXPECT_EQ(mailsTo("ann").size(), 1u);
}

TEST_P(VlReqEmailProcessorRun, WithoutItsTextsTheRunStopsAndSavesNothing) {
    subscribe(QStringLiteral("SR1"), QStringLiteral("ann"));
    rename(QStringLiteral("SR1"), QStringLiteral("Changed while the texts are missing"));
    const QByteArray settingsBefore = contentOf(emailXml());
    // Unregistering the texts library stands in for missing texts: the program starts as usual and
    // finds no messages.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_LIB_RESOURCESERVICES)}), 0);
    const Finished stopped = run();
    // Registered again before anything is checked, because the registration outlasts the run and
    // the second run below needs the texts.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_RESOURCESERVICES)}), 0);
    EXPECT_EQ(stopped.code, 1);
    EXPECT_TRUE(mailsTo("ann").empty());
    EXPECT_EQ(contentOf(emailXml()), settingsBefore);
    // This text is built into the program, so it can be logged while the numbered messages are
    // gone.
    EXPECT_THAT(contentOf(logFile()).toStdString(), HasSubstr(QString::fromUtf16(ResourceTexts::kFailedText).toStdString()));

    EXPECT_EQ(run().code, 0) << contentOf(logFile()).toStdString();
    EXPECT_EQ(mailsTo("ann").size(), 1u);
}

// A time-of-day project run three days late is next due at the first time of day after the run.
TEST_P(VlReqEmailProcessorRun, ALateTimeOfDayRunMovesTheTimeOfDayPastTheRun) {
    const int64_t now = minutesSince2004(vb::now());
    // 3 days and 10 minutes ago, that is 4330 minutes. Adding 3 days would give a time 10 minutes
    // before the run, still past.
    const int64_t late = now - 3 * 1440 - 10;
    {
        const auto settings = reader::Application().getProject(m_sample.mainPath());
        settings->schedule().setTriggerType(eTriggerTypes_TimeOfDay);
        settings->schedule().setTimeOfDay(int32_t(late));
        settings->save();
    }
    EXPECT_EQ(run().code, 0) << contentOf(logFile()).toStdString();
    const auto saved = reader::Application().getProject(m_sample.mainPath());
    // Four days are 5760 minutes, so the new time lies 5760 - 4330 = 1430 minutes after now: the
    // same time of day, at its first occurrence after the run.
    EXPECT_EQ(saved->schedule().timeOfDay(), late + 4 * 1440);
    EXPECT_GT(saved->schedule().lastNotificationTime(), m_lastNotification);
}

TEST_P(VlReqEmailProcessorRun, ACallerTheRepositoryDoesNotAdmitIsLoggedWithTheReason) {
    // The key is right and only the heading differs, so the refusal can come from nothing but the
    // caller's name.
    writeOwnerOnly(repository::TrustedCallers::defaultPath(), QStringLiteral("[Another Caller]\nKey=%1\nUser=admin\n").arg(kKey));
    const Finished finished = run();
    EXPECT_EQ(finished.code, 1);
    // The entry names the caller and the file that holds the key, but does not quote the key
    // itself.
    EXPECT_THAT(contentOf(logFile()).toStdString(),
                HasSubstr((QStringLiteral("The project ") + m_sample.mainPath()
                           + QStringLiteral(" could not be opened for the notification run: the repository's trusted-caller "
                                            "settings (trustedcallers.ini in the user's configuration folder) admit no caller "
                                            "\"Rev Notification\" with the key of ")
                           + CallerKey::defaultPath() + u'.')
                              .toStdString()));
    // The run stopped before its save, so the time the fixture stored is still there.
    EXPECT_EQ(savedLastNotification(), m_lastNotification);
}

// Runs each test on both engines and puts the engine's name into the test's name, so a failure
// shows which one it was.
INSTANTIATE_TEST_SUITE_P(Engines, VlReqEmailProcessorRun, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// Bad input ends the run with exit code 2, a log entry naming the file and email.xml as it was.
class VlReqEmailProcessorInput : public ::testing::Test {
protected:
    // Needs neither sample project nor SMTP server, as these runs end before the mail set-up and
    // the repository.
    static void SetUpTestSuite() { registerProcessorComponents(); }
    QTemporaryDir m_dir;
};

TEST_F(VlReqEmailProcessorInput, BadInputIsLoggedNamingTheFileAndTouchesNothing) {
    // The blank in the folder name matters: splitting the path at blanks gives several arguments,
    // which the program has to join back into one path.
    const QString folder = m_dir.filePath(QStringLiteral("Watched projects"));
    QDir().mkpath(folder);
    const QString vls = folder + QStringLiteral("/Plans.vls");
    const QString email = folder + QStringLiteral("/email.xml");
    // No case has settings that name a log, so the entries go to the default one.
    const QString defaultLog = RunLog::defaultPath();
    struct Case {
        const char* what;
        bool projectFile;
        // No value means that email.xml does not exist, while an empty array means that it exists
        // and is empty; the two are separate cases.
        std::optional<QByteArray> settings;
        QStringList arguments;
        // What the log entry must contain: the path of the file at fault or, where no path was
        // given, the message itself.
        QString named;
    };
    const QByteArray valid =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Settings><Time>1</Time></Settings>";
    const Case cases[] = {
        {"no path", false, std::nullopt, {}, message(10041)},
        {"missing project file", false, valid, {vls}, vls},
        {"missing email.xml, path in two arguments", true, std::nullopt, vls.split(u' '), email},
        {"empty email.xml", true, QByteArray(), {vls}, email},
        {"malformed email.xml", true, QByteArray("<Settings><Time>"), {vls}, email},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so both files are removed first and each case starts with
        // exactly the files it asks for.
        QFile::remove(vls);
        QFile::remove(email);
        if (c.projectFile)
            writeOwnerOnly(vls, QStringLiteral("[Project]\n"));
        if (c.settings)
            writeOwnerOnly(email, QString::fromUtf8(*c.settings));
        // The default log may hold entries from earlier cases and tests. Its size is kept so that
        // only what this run adds is read; a log that does not exist yet gives 0.
        const qint64 logSize = QFileInfo(defaultLog).size();

        const Finished finished = runProcessor(c.arguments);
        EXPECT_EQ(finished.status, QProcess::NormalExit);
        EXPECT_EQ(finished.code, 2);
        // An exact match, so nothing else may be printed. Without a path the name is empty and two
        // blanks stand between "of" and "failed".
        EXPECT_EQ(QString::fromUtf8(finished.output).trimmed(),
                  QStringLiteral("VlReqEmailProcessor: the notification run of ") + c.arguments.join(u' ')
                      + QStringLiteral(" failed (exit code 2); the reason is in ") + defaultLog);
        QFile log(defaultLog);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        log.seek(logSize);
        EXPECT_THAT(QString::fromUtf8(log.readAll()).toStdString(), HasSubstr(c.named.toStdString()));
        // Bad input must not make an email.xml where there was none, nor remove or rewrite one
        // that is there.
        EXPECT_EQ(QFile::exists(email), c.settings.has_value());
        if (c.settings) {
            EXPECT_EQ(contentOf(email), *c.settings);
        }
        // The validity check comes before the lock, so a run that ends on bad input leaves no lock
        // file behind.
        EXPECT_FALSE(QFile::exists(email + QStringLiteral(".lck")));
    }
}

}  // namespace
}  // namespace notification::processor
