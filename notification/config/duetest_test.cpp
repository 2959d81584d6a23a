/*
 * Runs isProjectDue on projects written to disk, with stamps placed a minute either side of each
 * limit. Besides the answer, the tests check what the call leaves behind: the log and the stored
 * settings file.
 */
#include "notification/config/configtexts.h"
#include "notification/config/duetest.h"
#include "notification/config/testing/configtesting.h"
#include "notification/xmlreader/application.h"

namespace notification::config {
namespace {

class DueTest : public testing::ConfigTest {
protected:
    // Goes through a new Application at each call, so a second build shows what was stored and not
    // what the first object holds.
    com::Ptr<reader::Project> build(const QString& vls) { return reader::Application(configFolder()).getProject(vls); }
    QString log() const { return path(QStringLiteral("configuration.log")); }
};

TEST_F(DueTest, IntervalsAndTimesOfDay) {
    // Taken once for the stamps and the calls alike; a second reading could fall into the next
    // minute and shift the border cases.
    const int64_t t = now();
    const struct {
        const char* what;
        testing::EmailSettings settings;
        bool due;
    } cases[] = {
        {"two hours, 119 minutes ago", {.value = "2", .lastNotification = t - 119}, false},
        {"two hours, 120 minutes ago", {.value = "2", .lastNotification = t - 120}, true},
        {"15 minutes, 14 ago", {.value = "15", .minutes = true, .lastNotification = t - 14}, false},
        {"15 minutes, 15 ago", {.value = "15", .minutes = true, .lastNotification = t - 15}, true},
        // 2147483647 hours are beyond 32-bit minutes: never due, no failure
        {"longest interval", {.value = "2147483647", .lastNotification = t - 100000}, false},
        {"time of day to come", {.trigger = "2", .value = QString::number(t + 1)}, false},
        {"time of day now", {.trigger = "2", .value = QString::number(t)}, true},
        {"time of day long past", {.trigger = "2", .value = QString::number(t - 5 * 1440 - 7)}, true},
    };
    // The case's text also names its project, so the texts must differ.
    for (const auto& c : cases) {
        const QString vls = project(QString::fromUtf8(c.what), c.settings);
        const auto p = build(vls);
        EXPECT_EQ(isProjectDue(*p, t, log()), c.due) << c.what;
    }
    // An error in a check can still answer "due", so a case expecting true would pass on it; only
    // the missing log shows that no check failed.
    EXPECT_FALSE(QFile::exists(log())) << read(log()).toStdString();
}

TEST_F(DueTest, DisabledProjectsCountFromNowAndInvalidOnesAreLogged) {
    const int64_t t = now();
    const QString disabled = project(QStringLiteral("off"), {.enabled = "0", .lastNotification = t - 100000});
    const auto p = build(disabled);
    EXPECT_FALSE(isProjectDue(*p, t, log()));
    // Read back from disk: the check itself has moved the last notification to t.
    EXPECT_EQ(build(disabled)->schedule().lastNotificationTime(), t);
    EXPECT_TRUE(read(emailFile(disabled)).contains("<LastNotification Time=\"" + QByteArray::number(t) + "\"/>"));

    // Protocol 3 is no protocol: never due, one entry per check.
    const QString invalid = project(QStringLiteral("bad"), {.protocol = "3", .lastNotification = t - 100000});
    const auto bad = build(invalid);
    EXPECT_FALSE(isProjectDue(*bad, t, log()));
    EXPECT_FALSE(isProjectDue(*bad, t, log()));
    const QString entry = text(kMsgProjectInvalid, {invalid, bad->schedule().status()});
    EXPECT_FALSE(bad->schedule().status().isEmpty());
    EXPECT_EQ(QString::fromUtf8(read(log())).count(entry), 2);
}

TEST_F(DueTest, AFailureIsLoggedAndAnswersWhatWasFound) {
    // A disabled project whose email.xml was damaged after the read: the save fails, the
    // answer stays "not due", the file stays as it is.
    const QString vls = project(QStringLiteral("damaged"), {.enabled = "0"});
    const auto p = build(vls);
    write(emailFile(vls), "<VeltraProjectChangePreference>");
    EXPECT_FALSE(isProjectDue(*p, now(), log()));
    // The '@' marks where the error's description goes. Its wording is not fixed here, so only the
    // text before it is compared.
    const QString entry = text(kMsgProjectCheckFailed, {vls, QStringLiteral("@")});
    EXPECT_TRUE(QString::fromUtf8(read(log())).contains(entry.left(entry.indexOf(QLatin1Char('@')))));
    EXPECT_EQ(read(emailFile(vls)), "<VeltraProjectChangePreference>");
}

}  // namespace
}  // namespace notification::config
