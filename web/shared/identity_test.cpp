/*
 * Checks the helpers that build file names, version texts and class identities, and those that
 * read the clock and the time zone. The pure helpers run through tables of inputs and expected
 * results. The clock tests depend on the time zone override of win, which ZonePin sets for one
 * scope, so their results do not depend on the zone of the machine.
 */
#include "shared/identity.h"

#include "win/identity.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The destructor clears the override and does not bring back an earlier one, so two pins must not
// overlap.
struct ZonePin {
    explicit ZonePin(const char* zone) { win::setTimeZoneOverride(QTimeZone(zone)); }
    ~ZonePin() { win::setTimeZoneOverride(std::nullopt); }
};

TEST(Identity, FileNameKeepsTheKindItNames)
{
    // The kind counts only when the base name holds none: "VlWebServicesDLL" with "EXE" still
    // gives "VlWebServices.DLL". In "libdllwrap" the match lies inside the name, which stays
    // whole.
    const struct { const char* base; const char* kind; const char* fileName; } cases[] = {
        {"VlWebServices", "DLL", "VlWebServices.DLL"},
        {"VlProxy", "EXE", "VlProxy.EXE"},
        {"VlWebServicesDLL", "EXE", "VlWebServices.DLL"},
        {"VlProxyEXE", "DLL", "VlProxy.EXE"},
        {"libdllwrap", "EXE", "libdllwrap.DLL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::fileNameFromBaseName(QString::fromUtf8(c.base), QString::fromUtf8(c.kind)), c.fileName) << c.base;
}

TEST(Identity, ModuleValuesDescribeTheLinkingProgram)
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    EXPECT_EQ(web::getAppPath(), program.absolutePath() + "/");
    EXPECT_EQ(web::getFileName("EXE"), program.completeBaseName() + ".EXE");
    EXPECT_EQ(web::versionString(9, 1260, 19), "9.1260.19");
    EXPECT_EQ(web::versionString(4, 0, 0), "4.0.0");
}

TEST(Identity, ClassValues)
{
    const web::ClassIdentity identity{QStringLiteral("VlWebServices.Application."), 451, QStringLiteral("DLL")};
    EXPECT_EQ(identity.className(), "VlWebServices.Application");
    EXPECT_EQ(identity.classDescription(), "VlWebServices.Application");
    EXPECT_EQ(identity.classId(), 451);
    EXPECT_EQ(web::stripTrailingDot("no point"), "no point");
    // A variant holding a plain number describes no class and gives the empty text.
    EXPECT_EQ(web::getClassDescription(com::Variant(int32_t(12))), "");
}

TEST(Identity, SecondsFrom1901OnTheLocalClock)
{
    // Whole seconds of the clock reading count, whatever its zone: 1 day and 1.999 seconds give
    // 86400 + 1 = 86401, and midnight in Tokyo equals local midnight.
    const struct { QDateTime time; double seconds; } cases[] = {
        {QDateTime(QDate(1901, 1, 1), QTime(0, 0)), 0},
        {QDateTime(QDate(1901, 1, 2), QTime(0, 0, 1, 999)), 86401},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0)), 2177452800.0},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone("Asia/Tokyo")), 2177452800.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::longTimeOf(c.time), c.seconds) << c.time.toString(Qt::ISODate).toStdString();

    // Now, counted on the Tokyo clock: nine hours ahead of the count on the UTC clock.
    const ZonePin pin("Asia/Tokyo");
    // Two UTC readings enclose the tested call, so time passing between the calls cannot fail the
    // test.
    const double utcBefore = web::longTimeOf(QDateTime::currentDateTimeUtc());
    const double local = web::getLongTime();
    const double utcAfter = web::longTimeOf(QDateTime::currentDateTimeUtc());
    EXPECT_GE(local, utcBefore + 9 * 3600);
    EXPECT_LE(local, utcAfter + 9 * 3600);
}

TEST(Identity, BiasWithoutSummerTime)
{
    // The bias is UTC minus local time in minutes, so zones east of Greenwich are negative:
    // Berlin, one hour ahead, gives -60.
    const struct { const char* zone; int32_t bias; } cases[] = {
        {"UTC", 0}, {"Europe/Berlin", -60}, {"America/New_York", 300}, {"Asia/Tokyo", -540}, {"Asia/Kolkata", -330},
    };
    for (const auto& c : cases) {
        const ZonePin pin(c.zone);
        EXPECT_EQ(web::getTimeZoneBias(), c.bias) << c.zone;
    }
}

}  // namespace
