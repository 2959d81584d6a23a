/*
 * Compares the names with the system's own answers, then pins names and zone and looks again. Pins
 * are shared by the whole process, so each test takes its own back at the end. The first
 * comparisons need VL_COMPUTER_NAME and VL_USER_NAME to be unset.
 */
#include "win/identity.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace win;

namespace {

TEST(Identity, NamesComeFromTheSystemUnlessPinned) {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(computerName(), QString::fromLocal8Bit(host).section(u'.', 0, 0));
    const passwd* entry = ::getpwuid(::geteuid());
    const QString systemUser = entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
    EXPECT_EQ(userName(), systemUser);

    setComputerNameOverride(QStringLiteral("TESTPC"));
    // An empty QString still fills the optional, so this pins an empty name; nullopt below removes
    // the pin.
    setUserNameOverride(QString());
    EXPECT_EQ(computerName(), QStringLiteral("TESTPC"));
    EXPECT_EQ(userName(), QString());
    setComputerNameOverride(std::nullopt);
    setUserNameOverride(std::nullopt);

    qputenv("VL_USER_NAME", QByteArray());
    EXPECT_EQ(userName(), QString());
    qunsetenv("VL_USER_NAME");
    EXPECT_EQ(userName(), systemUser);
}

TEST(Identity, StandardBiasIgnoresDaylightSaving) {
    // Kolkata at UTC+5:30 gives -330; Sydney stays at -600 during its summer time too.
    const std::pair<const char*, int> zones[] = {
        {"UTC", 0}, {"Europe/Berlin", -60}, {"America/New_York", 300}, {"Asia/Kolkata", -330},
        {"Australia/Sydney", -600}};
    for (const auto& [name, bias] : zones) {
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid()) << name;
        EXPECT_EQ(timeZoneStandardBias(zone), bias) << name;
    }
    setTimeZoneOverride(QTimeZone("America/New_York"));
    EXPECT_EQ(timeZoneStandardBias(), 300);
    const QDateTime now = localTime();
    EXPECT_EQ(now.timeZone(), QTimeZone("America/New_York"));
    // secsTo compares instants, so the differing zones don't matter.
    EXPECT_LE(qAbs(now.secsTo(QDateTime::currentDateTimeUtc())), 5);
    setTimeZoneOverride(std::nullopt);
}

}  // namespace
