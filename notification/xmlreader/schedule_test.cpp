#include "notification/shared/minutetime.h"
#include "notification/shared/schedule.h"
#include "notification/xmlreader/readertesting.h"

#include "com/error.h"
#include "vb/datefunctions.h"

namespace notification::reader {
namespace {

class ScheduleTest : public testing::ReaderTest {
protected:
    Schedule schedule{[](int32_t id, const QStringList& values) {
        return QStringLiteral("M%1[%2]").arg(id).arg(values.join(QLatin1Char('|')));
    }};
};

TEST_F(ScheduleTest, IntervalChecksFollowTheTriggerType) {
    schedule.setTriggerType(eTriggerTypes_Interval);
    const struct {
        com::Variant value;
        bool passes;
    } cases[] = {
        {com::Variant("15"), true},         {com::Variant("2147483647"), true}, {com::Variant("015"), false},
        {com::Variant(" 15"), false},        {com::Variant("1.5"), false},       {com::Variant("0"), false},
        {com::Variant("-3"), false},         {com::Variant("2147483648"), false}, {com::Variant(int32_t(7)), true},
        {com::Variant(int32_t(0)), false},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(schedule.validateInterval(c.value, &error), c.passes) << vb::cStr(c.value).toStdString();
        EXPECT_EQ(error.isEmpty(), c.passes);
        if (!c.passes) {
            EXPECT_EQ(error, QStringLiteral("M10018[%1]").arg(vb::cStr(c.value)));
        }
    }
    schedule.setTriggerType(eTriggerTypes_TimeOfDay);
    for (const auto& c : cases) {
        EXPECT_TRUE(schedule.validateInterval(c.value));
        EXPECT_EQ(schedule.validateInterval(c.value, nullptr, true), c.passes);
    }
    EXPECT_FALSE(schedule.validateInterval(com::Variant(QString())));
    EXPECT_TRUE(schedule.status().endsWith("\r\nM10024[]"));
}

TEST_F(ScheduleTest, LetsStoreOnlyWhatPasses) {
    schedule.setValid(true);
    schedule.setTriggerType(3);
    EXPECT_EQ(schedule.triggerType(), 3);
    EXPECT_FALSE(schedule.valid());
    schedule.setTriggerType(eTriggerTypes_Interval);
    schedule.setInterval(4);
    schedule.setInterval(0);
    EXPECT_EQ(schedule.interval(), 4);
    EXPECT_EQ(schedule.status(), "\r\nM10016[]\r\nM10018[0]");
    schedule.setTriggerType(eTriggerTypes_TimeOfDay);
    schedule.setInterval(0);
    EXPECT_EQ(schedule.interval(), 0);

    schedule.setInterval(3);
    EXPECT_EQ(schedule.intervalInMinutes(false), 180);
    EXPECT_EQ(schedule.intervalInMinutes(true), 3);
    schedule.setInterval(2147483647);
    EXPECT_THROW(schedule.intervalInMinutes(false), com::Error);
    EXPECT_EQ(schedule.intervalMinutes(false), int64_t(2147483647) * 60);
}

TEST_F(ScheduleTest, LogFileChecks) {
    QString empty;
    EXPECT_FALSE(schedule.validateLogFilePath(empty));
    EXPECT_TRUE(schedule.status().endsWith("M10022[]"));

    QString noFolder = path("missing/run.log");
    EXPECT_FALSE(schedule.validateLogFilePath(noFolder));
    EXPECT_EQ(noFolder, path("missing/run.log"));

    const QString existing = write("existing.log", "x");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    QString relative = QStringLiteral("existing.log");
    EXPECT_TRUE(schedule.validateLogFilePath(relative));
    EXPECT_EQ(relative, "existing.log");
    QString fresh = QStringLiteral("fresh.log");
    EXPECT_TRUE(schedule.validateLogFilePath(fresh));
    EXPECT_EQ(fresh, path("fresh.log"));
    EXPECT_FALSE(QFile::exists(path("fresh.log")));
    QDir::setCurrent(previous);

    schedule.setLogFile(existing);
    schedule.setLogFile(path("missing/other.log"));
    EXPECT_EQ(schedule.logFile(), existing);
}

TEST_F(ScheduleTest, ClockTimeOfDayTakesOnlyTheClockTime) {
    // A picker hands over a whole date: only its clock time counts, on today's date.
    schedule.setClockTimeOfDay(com::Date::fromParts(QDate(1990, 5, 17), QTime(14, 30)));
    const com::Date stored = dateFromMinutes(schedule.timeOfDay());
    EXPECT_EQ(stored.date(), QDate::currentDate());
    const com::Date shown = schedule.clockTimeOfDay();
    schedule.setClockTimeOfDay(shown);
    EXPECT_EQ(dateFromMinutes(schedule.timeOfDay()).time(), stored.time());
}

}  // namespace
}  // namespace notification::reader
