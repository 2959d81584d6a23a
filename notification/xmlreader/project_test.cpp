/*
 * Builds projects from a hand-written email.xml in the test directory and checks what is read,
 * what is recorded as a problem and what a save writes back. The data goes round through the disk:
 * a test writes or changes the file, reads it through a new Application, changes the Project,
 * saves it and then reads the file again. Failures while reading are expected in the schedule's
 * status, failures while saving as a com::Error with its number and source. The tests share only
 * the fixture's project file and email.xml beside it.
 */
#include "notification/xmlreader/application.h"
#include "notification/xmlreader/readertesting.h"

#include "com/error.h"

namespace notification::reader {
namespace {

// An email.xml with the six children in their positions.
QByteArray emailXml(const char* time, const char* enabled = "1", const char* protocol = "2",
                    const char* extra = "") {
    // The order of the children matters, since the reader goes by position: project 0,
    // notification 1, Email 2, time 3, error 4, LastNotification 5. `time` is a whole element
    // given by the caller, and `extra` lands behind the sixth child, where the reader has no
    // position for it.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VeltraProjectChangePreference ID=\"x\" Version=\"1.0\">\n"
                      "  <project email=\"notify@example.org\" name=\"Sample\"/>\n  <notification enabled=\"") +
           enabled + "\"/>\n  <Email protocol=\"" + protocol +
           "\" server=\"127.0.0.1\" profile=\"Office\" realname=\"Change Desk\"/>\n  " + time +
           "\n  <error logfile=\"\"/>\n  <LastNotification Time=\"1234\"/>" + extra + "\n</VeltraProjectChangePreference>\n";
}

// Gives every test a project file of its own, but no email.xml; a test that needs one writes it
// before calling build().
class ProjectTest : public testing::ReaderTest {
protected:
    // Each call makes a new Application and so reads the files again. That is why comparing with
    // build() shows what is on disk, not what an earlier Project still holds in memory.
    com::Ptr<Project> build() { return Application(m_dir.path()).getProject(vls); }
    QString vls = write("Sample.vls", "project file");
};

TEST_F(ProjectTest, ReadsTheSettingsByPosition) {
    const QString log = path("run.log");
    // Type 1 puts the value into the interval and type 2 into the time of day; the other one stays
    // 0. "true" counts for Minutes but not for enabled, where "1" is needed. An interval of 2.5 is
    // read as 2, and a seventh child changes nothing.
    const struct {
        QByteArray xml;
        int32_t trigger, interval, timeOfDay;
        bool minutes, enabled;
    } cases[] = {
        {emailXml("<time type=\"1\"><value>6</value></time>"), 1, 6, 0, false, true},
        {emailXml("<time type=\"1\" Minutes=\"true\"><value>15</value></time>"), 1, 15, 0, true, true},
        {emailXml("<time type=\"2\"><value>700000</value></time>", "2"), 2, 0, 700000, false, true},
        {emailXml("<time type=\"1\"><value>2.5</value></time>", "true"), 1, 2, 0, false, false},
        {emailXml("<time type=\"1\"><value>4</value></time>", "0", "2", "<later a=\"b\"/>"), 1, 4, 0, false, false},
    };
    for (const auto& c : cases) {
        QByteArray xml = c.xml;
        // The log path depends on the test directory, so it can't be part of the constant text in
        // emailXml.
        xml.replace("logfile=\"\"", "logfile=\"" + log.toUtf8() + "\"");
        write("email.xml", xml);
        const auto project = build();
        SCOPED_TRACE(xml.toStdString());
        EXPECT_EQ(project->schedule().triggerType(), c.trigger);
        EXPECT_EQ(project->schedule().interval(), c.interval);
        EXPECT_EQ(project->schedule().timeOfDay(), c.timeOfDay);
        EXPECT_EQ(project->intervalCountsMinutes(), c.minutes);
        EXPECT_EQ(project->enabled(), c.enabled);
        EXPECT_EQ(project->schedule().lastNotificationTime(), 1234);
        EXPECT_EQ(project->eMailType(), eMailTypes_SMTP);
        EXPECT_EQ(project->hostName(), "127.0.0.1");
        EXPECT_EQ(project->profile(), "Office");
        EXPECT_EQ(project->emailAddress(), "notify@example.org");
        EXPECT_EQ(project->name(), "Sample");
        EXPECT_EQ(project->realName(), "Change Desk");
        EXPECT_EQ(project->schedule().logFile(), log);
        EXPECT_EQ(project->emailFile(), path("email.xml"));
        // Being disabled does not make a project invalid: the last two rows have enabled() false
        // and still pass.
        EXPECT_TRUE(project->isValid()) << project->schedule().status().toStdString();
    }
}

TEST_F(ProjectTest, DamagedFilesAreRecordedNotRaised) {
    const struct {
        QByteArray xml;
        const char* status;
        int32_t trigger;
    } cases[] = {
        // The initial file: trigger 0, then the empty value ends the read.
        {emailXml("<time type=\"\"><value/></time>"), "\r\nR10016\r\nR10004[", 0},
        // A comment before the root is taken for it: nothing is read.
        {"<?xml version=\"1.0\"?><!--c--><VeltraProjectChangePreference/>", "\r\nR10004[", 0},
        {"<?xml version=\"1.0\"?><broken", "\r\nR10004[", 0},
    };
    // Problems are appended to the status, each on a new line with its number, so the order of the
    // numbers is part of the check. Only the start is compared, because the text in the brackets
    // varies with the file.
    for (const auto& c : cases) {
        write("email.xml", c.xml);
        const auto project = build();
        SCOPED_TRACE(c.xml.toStdString());
        EXPECT_TRUE(project->schedule().status().startsWith(QString::fromUtf8(c.status)))
            << project->schedule().status().toStdString();
        EXPECT_EQ(project->schedule().triggerType(), c.trigger);
        EXPECT_EQ(project->hostName(), "");
    }
    // With no file the project keeps an empty emailFile, which is all hasEmailXml looks at, and
    // the status names the path where email.xml was expected.
    QFile::remove(path("email.xml"));
    const auto none = build();
    EXPECT_FALSE(none->hasEmailXml());
    EXPECT_EQ(none->schedule().status(), QStringLiteral("\r\nR10010[%1]").arg(path("email.xml")));
    EXPECT_FALSE(none->isValid());
}

// Starts without an email.xml, so every setting comes from the setters and the first successful
// save has to create the file.
TEST_F(ProjectTest, FirstSaveCreatesTheFileAndReadsBack) {
    const auto project = build();
    project->setEMailType(eMailTypes_SMTP);
    project->setEmailAddress("notify@example.org");
    project->setHostName("127.0.0.1");
    project->setRealName("Desk");
    project->setName("Sample");
    project->setEnabled(true);
    project->schedule().setTriggerType(eTriggerTypes_Interval);
    project->schedule().setInterval(5);
    project->schedule().setLastNotificationTime(777);
    project->schedule().setLogFile(path("run.log"));

    // Not valid: no half-written email.xml stays behind.
    project->schedule().setTriggerType(3);
    // Trigger type 3 is neither interval (1) nor time of day (2), so save refuses it. The error
    // keeps number 10020, while its description has the 10007 message outside and the 10020
    // message within.
    try {
        project->save();
        FAIL() << "saved an invalid project";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 10020);
        EXPECT_EQ(e.source(), "save");
        EXPECT_TRUE(e.description().startsWith("R10007[")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("R10020[")) << e.description().toStdString();
    }
    // Both are checked because they are separate state: the file on disk, and the path the project
    // remembers.
    EXPECT_FALSE(QFile::exists(path("email.xml")));
    EXPECT_FALSE(project->hasEmailXml());

    // The same object is used again, so a refused save must leave it able to save once the setting
    // is corrected.
    project->schedule().setTriggerType(eTriggerTypes_Interval);
    project->save();
    const auto again = build();
    EXPECT_EQ(again->schedule().interval(), 5);
    EXPECT_EQ(again->schedule().lastNotificationTime(), 777);
    EXPECT_EQ(again->realName(), "Desk");
    EXPECT_TRUE(again->isValid()) << again->schedule().status().toStdString();

    // Later saves leave the run time alone; the run writes only its own fields.
    again->schedule().setLastNotificationTime(900);
    again->setHostName("mail.example.org");
    again->save();
    // `again` holds 900 by now, but save wrote only the new host name and left 777 in the file.
    // The 900 gets there through saveAfterProcessing below, which in turn keeps the host name.
    EXPECT_EQ(build()->schedule().lastNotificationTime(), 777);
    again->saveAfterProcessing();
    const auto third = build();
    EXPECT_EQ(third->schedule().lastNotificationTime(), 900);
    EXPECT_EQ(third->hostName(), "mail.example.org");
}

// saveAfterProcessing changes the time value and the last run time inside the loaded document, so
// attributes and elements it doesn't know, here Minutes and `later`, must survive.
TEST_F(ProjectTest, RunTimesKeepForeignContentAndRefuseDamagedFiles) {
    write("email.xml", emailXml("<time type=\"2\" Minutes=\"1\"><value>5000</value></time>", "1", "2", "<later a=\"b\"/>"));
    const auto project = build();
    project->schedule().setTimeOfDay(6440);
    project->schedule().setLastNotificationTime(5001);
    project->saveAfterProcessing();
    const QByteArray saved = read(path("email.xml"));
    EXPECT_TRUE(saved.contains("<value>6440</value>"));
    EXPECT_TRUE(saved.contains("Time=\"5001\""));
    EXPECT_TRUE(saved.contains("Minutes=\"1\""));
    EXPECT_TRUE(saved.contains("<later a=\"b\"/>"));

    const QByteArray broken = "<?xml version=\"1.0\"?><VeltraProjectChangePreference>";
    write("email.xml", broken);
    // The project was built from the good file and still knows its path, so each call meets the
    // broken one. The source strings are compared exactly as spelled here. All three methods need
    // the same signature, since the list has one element type.
    for (const auto& [call, source] : {std::pair{&Project::saveAfterProcessing, "saveAferProcessing"},
                                       std::pair{&Project::saveLastNotTime, "saveLastNotTime"},
                                       std::pair{&Project::save, "save"}}) {
        try {
            ((*project).*call)();
            FAIL() << source;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), 10006) << source;
            EXPECT_EQ(e.source(), source);
        }
        // Checked after each call, so the next one starts from the same damaged bytes.
        EXPECT_EQ(read(path("email.xml")), broken);
    }
}

// The delivery's wait for the server: an attribute after realname, read by name, kept by saves.
TEST_F(ProjectTest, TheResponseWaitIsReadByNameAndKeptBySaves) {
    // The limits are 1 and 3600: 3600 is taken even with blanks around it, 3601 and 0 fall back to
    // 60. Unlike the interval, 2.5 is not cut down to a whole number but rejected.
    const struct {
        const char* attribute;
        int32_t seconds;
    } cases[] = {
        {"", Project::kDefaultResponseWait},
        {" responsewait=\"5\"", 5},
        {" responsewait=\" 3600 \"", 3600},
        {" responsewait=\"3601\"", Project::kDefaultResponseWait},
        {" responsewait=\"0\"", Project::kDefaultResponseWait},
        {" responsewait=\"2.5\"", Project::kDefaultResponseWait},
        {" responsewait=\"soon\"", Project::kDefaultResponseWait},
    };
    for (const auto& c : cases) {
        QByteArray xml = emailXml("<time type=\"1\"><value>6</value></time>");
        // The attribute goes behind realname, so the attributes read by position keep their
        // places; the realName check below confirms it.
        xml.replace("realname=\"Change Desk\"", "realname=\"Change Desk\"" + QByteArray(c.attribute));
        write("email.xml", xml);
        const auto project = build();
        EXPECT_EQ(project->responseWait(), c.seconds) << c.attribute;
        EXPECT_EQ(project->realName(), "Change Desk") << c.attribute;
    }

    QByteArray xml = emailXml("<time type=\"1\"><value>6</value></time>");
    xml.replace("realname=\"Change Desk\"", "realname=\"Change Desk\" responsewait=\"7\"");
    xml.replace("logfile=\"\"", "logfile=\"" + path("run.log").toUtf8() + "\"");
    write("email.xml", xml);
    const auto project = build();
    project->setRealName(QStringLiteral("Other Desk"));
    project->save();
    project->schedule().setLastNotificationTime(5001);
    project->saveAfterProcessing();
    // Looks at the file after both kinds of save, so neither may drop or move the attribute while
    // realname beside it changes.
    EXPECT_TRUE(read(path("email.xml")).contains("realname=\"Other Desk\" responsewait=\"7\"")) << read(path("email.xml")).toStdString();
    EXPECT_EQ(build()->responseWait(), 7);
}

}  // namespace
}  // namespace notification::reader
