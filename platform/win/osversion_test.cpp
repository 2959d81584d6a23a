#include "win/osversion.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

using namespace win;

namespace {

TEST(OsVersion, AnswersLinuxWithTheKernelReleaseUnlessPinned) {
    struct utsname names {};
    ASSERT_EQ(::uname(&names), 0);
    const QString release = QString::fromLatin1(names.release);
    const OsVersion system = osVersion();
    EXPECT_EQ(system.platform, OsPlatform::Linux);
    EXPECT_TRUE(release.startsWith(QStringLiteral("%1.%2").arg(system.major).arg(system.minor))) << release.toStdString();
    EXPECT_FALSE(system.is(OsPlatform::WindowsNT, 4, 0));

    qputenv("VL_OS_VERSION", "2.4.0");
    EXPECT_TRUE(osVersion().is(OsPlatform::WindowsNT, 4, 0));
    qputenv("VL_OS_VERSION", "2.4");  // malformed: the system's answer
    EXPECT_EQ(osVersion().platform, OsPlatform::Linux);
    qunsetenv("VL_OS_VERSION");

    setOsVersionOverride(OsVersion{OsPlatform::Windows, 4, 10});
    EXPECT_TRUE(osVersion().is(OsPlatform::Windows, 4, 10));
    setOsVersionOverride(std::nullopt);
    EXPECT_EQ(osVersion().platform, OsPlatform::Linux);
}

TEST(OsVersion, ParsesOnlyThreeNumbers) {
    EXPECT_TRUE(parseOsVersion(QStringLiteral("2.5.1"))->is(OsPlatform::WindowsNT, 5, 1));
    for (const char* bad : {"", "2.4", "2.4.0.1", "NT.4.0", "2.-4.0"})
        EXPECT_FALSE(parseOsVersion(QString::fromLatin1(bad))) << bad;
}

}  // namespace
