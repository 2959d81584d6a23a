// A notification run of 1,000 changed requirements (of the sample at scale 34, about 10,000),
// three subscribers each, to a loopback SMTP server, against sending the same 1,000 prepared
// mails alone through the mail component. A second benchmark counts the statements of the
// change query and its cursor walk for 1,000 and for 10 changed requirements.
#include "notification/processor/callerkey.h"
#include "notification/processor/changemail.h"
#include "notification/processor/deliveryjournal.h"
#include "notification/processor/mailsender.h"
#include "notification/processor/processor.h"
#include "notification/processor/runschedule.h"

#include "notification/shared/minutetime.h"
#include "notification/xmlreader/application.h"

#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/trustedcallers.h"
#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "vb/datefunctions.h"
#include "win/localesettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace notification::processor {
namespace {

constexpr int kChanged = 1000;
// One key for both files written by ChangedSample, the trusted callers' and the processor's own,
// so that the two entries agree.
const QString kKey = QStringLiteral("{5E0A7C3B-2D4F-4B91-8C6E-A1F3D5B7092C}");

void writeOwnerOnly(const QString& path, const QString& text) {
    // QFile::open does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    file.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The loopback SMTP server of the tests, for the life of the benchmark program.
class SmtpServer {
public:
    SmtpServer() {
        m_state = m_dir.path() + QStringLiteral("/smtp");
        // After a failed start the port stays 0, which the mail benchmark checks before it
        // measures anything.
        if (QProcess::execute(script(), {QStringLiteral("start"), m_state}) != 0)
            return;
        // The start script reports its port through a file in the state folder. Text that is not a
        // number also gives 0, as toInt does on failure.
        QFile port(m_state + QStringLiteral("/port"));
        if (port.open(QIODevice::ReadOnly))
            m_port = QString::fromLatin1(port.readAll()).trimmed().toInt();
    }
    // The destructor body runs before m_dir is destroyed, so the state folder is still there when
    // the stop script needs it.
    ~SmtpServer() { QProcess::execute(script(), {QStringLiteral("stop"), m_state}); }
    int port() const { return m_port; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    static QString script() { return QStringLiteral(VL_SOURCE_DIR "/scripts/smtp-test-server"); }
    QTemporaryDir m_dir;
    QString m_state;
    int m_port = 0;
};

struct PreparedMail {
    std::vector<Recipient> recipients;
    QString subject;
    QString body;
};

// The sample with 1,000 SR requirements changed after the last notification, each with three
// subscribers; email.xml names the loopback server.
class ChangedSample {
public:
    ChangedSample() : sample(repository::Engine::SQLite, 34) {
        writeOwnerOnly(repository::TrustedCallers::defaultPath(), QStringLiteral("[Rev Notification]\nKey=%1\nUser=admin\n").arg(kKey));
        writeOwnerOnly(CallerKey::defaultPath(), QStringLiteral("[Repository]\nKey=%1\n").arg(kKey));
        project = sample.open();
        // The attribute has to exist on the SR type before the loop below can fill in its value
        // for each requirement.
        project->reqType(QStringLiteral("SR"), 4)->attrs()->add(QStringLiteral("Subscribers"), -1, false, 1, QString(), false);

        const auto settings = reader::Application().getProject(sample.mainPath());
        settings->setDefaults();
        settings->setEMailType(reader::eMailTypes_SMTP);
        settings->setHostName(smtp.server());
        settings->setEmailAddress(QStringLiteral("notify@example.test"));
        settings->schedule().setTriggerType(eTriggerTypes_Interval);
        settings->schedule().setInterval(1);
        settings->schedule().setLogFile(sample.folder() + QStringLiteral("/notification.log"));
        // Taken before the loop saves the requirements, so that their new revisions count as
        // changes since the last notification.
        lastNotification = storedMinutes(vb::now());
        settings->schedule().setLastNotificationTime(lastNotification);
        settings->save();
        emailXml = settings->emailFile();
        // Read back after save(), so that reset() can restore exactly the bytes that the first run
        // finds.
        QFile file(emailXml);
        file.open(QIODevice::ReadOnly);
        settingsContent = file.readAll();

        // Requirements of other types are passed over without counting towards the 1,000.
        for (auto it = sample.main().requirements.constBegin(); it != sample.main().requirements.constEnd() && int(changed.size()) < kChanged; ++it) {
            if (!it.key().startsWith(QLatin1String("SR")))
                continue;
            const com::Ptr<repository::Requirement> r = project->getRequirement(it.value(), 1);
            r->attrValue(QStringLiteral("Subscribers"), 4)->setText(QStringLiteral("ann, bob, carol"));
            // The values run 1000, 1001, 1002 and so on. They give each revision a change besides
            // the subscribers, because hasNotifiableRevision turns down a reason that names
            // nothing but the subscription attribute.
            r->attrValue(QStringLiteral("Effort"), 4)->setText(QString::number(1000 + changed.size()));
            r->save();
            changed.push_back(r);
        }
    }

    // email.xml and the journal as before any run.
    void reset() const {
        // A run writes its own time back to the settings. Without this step the next run would
        // look for changes from that later time instead of the sample's.
        QFile file(emailXml);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(settingsContent);
        file.close();
        // The journal goes too, so that no run meets the entries of the one before.
        QFile::remove(DeliveryJournal::pathFor(emailXml, sample.mainPath()));
    }

    // Composes all subjects and bodies ahead of the measurement, so that the baseline is left with
    // sending alone. The recipients are fixed here and need no lookup.
    std::vector<PreparedMail> prepare() const {
        std::vector<PreparedMail> mails;
        const ChangeMail compose(lastNotification, win::currentLocale().listSeparator);
        for (const com::Ptr<repository::Requirement>& r : changed) {
            mails.push_back({{{QStringLiteral("ann@example.org"), QStringLiteral("ann")},
                              {QStringLiteral("bob@example.org"), QStringLiteral("bob")},
                              {QStringLiteral("carol@example.org"), QStringLiteral("carol")}},
                             compose.subject(*r),
                             compose.body(*r)});
        }
        return mails;
    }

    // The member order matters. The server is started first, so its port is known when the
    // constructor body writes the settings. Destruction runs backwards: the requirements and the
    // project are released before the sample, and the server stops last.
    SmtpServer smtp;
    repository::testing::SampleModel sample;
    com::Ptr<repository::Project> project;
    std::vector<com::Ptr<repository::Requirement>> changed;
    int32_t lastNotification = 0;
    QString emailXml;
    QByteArray settingsContent;
};

// Built on the first call and shared by both benchmarks, so changes that one makes to the data are
// seen by whatever runs later. ChangeQueryStatements alters version times and is registered second
// for that order.
ChangedSample& changedSample() {
    static ChangedSample sample;
    return sample;
}

void NotificationRunAgainstSendingThePreparedMails(benchmark::State& state) {
    ChangedSample& s = changedSample();
    if (s.smtp.port() <= 0) {
        state.SkipWithError("the loopback SMTP server did not start");
        return;
    }
    const std::vector<PreparedMail> mails = s.prepare();
    const auto settings = reader::Application().getProject(s.sample.mainPath());
    // Set up once, outside the compared work, and used for every baseline mail, so the baseline
    // carries no setup cost.
    MailSender sender;
    RunLog log;
    // A log of its own keeps baseline entries out of the notification.log that the failure message
    // below points to.
    log.setFile(s.sample.folder() + QStringLiteral("/baseline.log"));
    if (!sender.setUp(*settings, log)) {
        state.SkipWithError("the mail component cannot be set up");
        return;
    }
    bool runsFailed = false;
    // Wall time is compared because the SMTP server is a separate process: the CPU time of this
    // one would leave out the waiting for its replies.
    vl::benchmarking::compareWithBaseline(
        state, kChanged,
        [&] {
            // Each run has to start from the same state, or later iterations would not find the
            // same 1,000 changes.
            s.reset();
            // A new Processor for each run puts its construction and setup on the measured side,
            // as in a real program start.
            Processor processor;
            runsFailed |= processor.run(s.sample.mainPath()) != RunResult::Done;
        },
        [&] {
            for (const PreparedMail& mail : mails)
                sender.send(mail.recipients, mail.subject, mail.body);
        },
        vl::benchmarking::Timing::Wall);
    // Reported after the comparison; since the flag is gathered with |=, one failed run among
    // several is enough to reject the result.
    if (runsFailed)
        state.SkipWithError("a notification run failed (see notification.log in the sample folder)");
    state.counters["mails"] = double(mails.size());
}
// The fixed count keeps the library from choosing its own number of iterations, each of which
// sends the mails over again.
BENCHMARK(NotificationRunAgainstSendingThePreparedMails)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Statements of GetRequirements with the change criteria and the walk over its cursor.
int statementsOfChangeQuery(const QString& criteria, int& found) {
    // Fetched before the counter exists, so that building the sample on a first call is not
    // counted.
    ChangedSample& s = changedSample();
    repository::testing::StatementCounter counter(s.project->database());
    const com::Ptr<com::Dispatchable> cursor =
        com::callMethod(*s.project, u"GetRequirements", criteria, 4, 61, 0, 1000, 2).toObject();
    // Reset first, so a null cursor reports zero requirements rather than the count of an earlier
    // call.
    found = 0;
    if (cursor)
        for (com::callMethod(*cursor, u"MoveFirst"); !com::getProperty(*cursor, u"IsEOF").toBool(); com::callMethod(*cursor, u"MoveNext")) {
            const com::Ptr<com::Dispatchable> r = com::callMethod(*cursor, u"GetCurrentRequirement").toObject();
            // Reading the tag makes the walk use each requirement, so that statements needed to
            // load it are counted as well.
            benchmark::DoNotOptimize(com::getProperty(*r, u"Tag", 2).toString());
            ++found;
        }
    return counter.count();
}

void ChangeQueryStatements(benchmark::State& state) {
    ChangedSample& s = changedSample();
    // Ten of the changed requirements get a later version time than the others.
    const QDateTime later = QDateTime::currentDateTime().addDays(2);
    // Written straight to the database, two days ahead, without saving through the model. This
    // needs at least ten entries in s.changed.
    for (int i = 0; i < 10; ++i)
        s.sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET VERSIONDATETIME = ? WHERE ID = ?"), {later, s.changed[size_t(i)]->key()});
    const QString all = changeCriteria(s.lastNotification);
    // The limit lies one day ahead: after the version times of the ordinary changes, which were
    // saved just now, but a day before those of the ten. The same query thus finds 10 requirements
    // here and 1,000 with the other limit.
    const QString few = changeCriteria(minutesSince2004(com::Date::fromDateTime(later.addDays(-1))));
    int many = 0;
    int ten = 0;
    int statementsMany = 0;
    int statementsTen = 0;
    for (auto _ : state) {
        statementsMany = statementsOfChangeQuery(all, many);
        statementsTen = statementsOfChangeQuery(few, ten);
    }
    // Comparing the two statement counts shows whether the cost grows with the number of
    // requirements found. The values are those of the last iteration.
    state.counters["found"] = many;
    state.counters["statements"] = statementsMany;
    state.counters["found_few"] = ten;
    state.counters["statements_few"] = statementsTen;
}
BENCHMARK(ChangeQueryStatements)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace notification::processor

int main(int argc, char** argv) {
    testing_env::prepare();
    QCoreApplication application(argc, argv);
    // The component libraries are registered before any benchmark runs, because the sample and the
    // mail sender are created inside the benchmarks. One failed registration ends the program with
    // exit code 1 and nothing measured.
    for (const char* library : {VL_LIB_RESOURCESERVICES, VL_LIB_UTILITIES, VL_LIB_VELTRA, VL_LIB_GENERALSERVICES, VL_LIB_DVSEFTMAIL})
        if (testing_env::regsvr({QString::fromUtf8(library)}) != 0)
            return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
