/*
 * Checks the interval parsing with a table of texts, then the reading from disk with a project
 * list that is absent, complete and cut short. The file test changes the list between calls and
 * relies on each call reading it anew.
 */
#include "notification/config/pollinginterval.h"
#include "notification/config/testing/configtesting.h"

namespace notification::config {
namespace {

TEST(PollingInterval, SecondsOrMinutesAndSecondsWithinBounds) {
    // "2.5" gives 2000 and "3.5" gives 4000 because cLng rounds halves to the even number. In
    // "1:99999999999" the seconds count 0, so the one minute remains.
    const struct {
        const char* text;
        int32_t ms;
    } cases[] = {
        {"1", 1000},          {"0:1", 1000},          {"1:0", 60000},       {"x:30", 30000},
        {"10:x", 600000},     {"90", 90000},          {"15:00", 900000},    {"2:5", 125000},
        {"0:30", 30000},      {" 45 ", 45000},        {"2.5", 2000},        {"3.5", 4000},
        {"345:36", 20736000}, {"345:37", 20736000},   {"400:00", 20736000},
        // minutes × 60000 just within 32 bits, and one more
        {"35791:0", 20736000}, {"35792:0", 900000},
        // seconds × 1000 beyond 32 bits; a part beyond 32 bits itself
        {"2147484", 900000},  {"99999999999", 900000}, {"1:99999999999", 60000},
        {"", 900000},         {"abc", 900000},        {"0", 900000},        {"-5", 900000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pollingIntervalMs(QString::fromUtf8(c.text)), c.ms) << c.text;
}

class PollingIntervalFile : public testing::ConfigTest {};

TEST_F(PollingIntervalFile, ReadFromTheProjectListOrTheDefault) {
    EXPECT_EQ(readPollingIntervalMs(configFolder()), kDefaultPollingMs);  // no list: a new one without interval
    writeProjectList({}, QStringLiteral("0:45"));
    EXPECT_EQ(readPollingIntervalMs(configFolder()), 45000);
    // The elements are left unclosed, so the list cannot be parsed and the 45 seconds written
    // before must not survive.
    write(configFile(), "<VeltraChangeNotificationConfig><Projects>");
    EXPECT_EQ(readPollingIntervalMs(configFolder()), kDefaultPollingMs);
}

}  // namespace
}  // namespace notification::config
