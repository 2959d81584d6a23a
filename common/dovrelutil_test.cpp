// DovrelUtil on the tracker stand-in, both engines: the compliance rule, the login behind a
// record, the code-page test, decimal comma and point.
#include "dovrelutil.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/testing/testdatabases.h"
#include "ui/testing/harness.h"
#include "win/localesettings.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using repository::Engine;
using testing::TestModule;

// Each test gets a new fixture object and with it its own tracker on the engine under test, so
// packages set by one test are not carried over through the fixture.
class DovrelUtilOnTheTracker : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { testing::registerComponents(); }
    // Replaces the whole package table, so a test sees just the packages it lists, whatever the
    // tracker came with.
    void setPackages(std::initializer_list<dovrel::Package> packages) {
        tracker.store().database().run(QStringLiteral("DELETE FROM DV_PACKAGE"));
        for (const dovrel::Package& package : packages)
            tracker.store().addPackage(package);
    }
    dovrel::testing::TrackerFixture tracker{GetParam()};
};

// Walks the rule through its limits: minor 5 against 6 at major 1, a major above 1 with minor 0, a
// revision with trailing words, one without a point, and packages that are absent.
TEST_P(DovrelUtilOnTheTracker, TheComplianceTable) {
    // One session serves all cases although the table changes under it, so the test also needs
    // GetInstalledPackages to answer from the current rows.
    const com::Ptr<com::Dispatchable> session = tracker.logon();
    struct Case {
        QString repository;  // "" when the package is not installed
        QString veltra;
        bool compliant;
        QString version;  // under a decimal point
    };
    // "1.10" passes because the minor is compared as the number 10; compared as text it would sort
    // before "6" and fail.
    const Case cases[] = {
        {QStringLiteral("1.0"), QStringLiteral("1.6"), true, QStringLiteral("1.6")},
        {QStringLiteral("1.0"), QStringLiteral("1.5"), false, QStringLiteral("1.5")},
        {QStringLiteral("1.0"), QStringLiteral("2.0"), true, QStringLiteral("2.0")},
        {QStringLiteral("1.0"), QStringLiteral("1.10"), true, QStringLiteral("1.10")},
        {QStringLiteral("1.0"), QStringLiteral("1.8 beta 3"), true, QStringLiteral("1.8")},
        {QStringLiteral("0.9"), QStringLiteral("2.0"), false, QStringLiteral("kept")},  // the walk stops at Repository
        {QStringLiteral("3"), QStringLiteral("2.0"), false, QStringLiteral("kept")},    // no point: major 0
        {QString(), QStringLiteral("1.7"), true, QStringLiteral("1.7")},
        {QString(), QString(), true, QStringLiteral("kept")},
    };
    for (const Case& c : cases) {
        tracker.store().database().run(QStringLiteral("DELETE FROM DV_PACKAGE"));
        // An empty revision means the package gets no row at all, which is not the same as a row
        // with an empty revision.
        if (!c.repository.isEmpty())
            tracker.store().addPackage({QStringLiteral("Repository"), c.repository});
        if (!c.veltra.isEmpty())
            tracker.store().addPackage({QStringLiteral("Veltra"), c.veltra});
        // Were names compared without regard to case, this row's major 0 would turn every
        // compliant case into a refusal.
        tracker.store().addPackage({QStringLiteral("repository"), QStringLiteral("0.1")});  // other letter case: skipped
        // A marker that no revision can produce: finding it afterwards shows that the walk never
        // came to a "Veltra" package.
        QString version = QStringLiteral("kept");
        EXPECT_EQ(dovrelutil::testDVDatabaseCompliance<TestModule>(session, version), c.compliant)
            << c.repository.toStdString() << " " << c.veltra.toStdString();
        EXPECT_EQ(version, c.version) << c.veltra.toStdString();
    }
}

// The stored revision has a point under both locales; only the reported version changes, from
// "1.8" to "1,8".
TEST_P(DovrelUtilOnTheTracker, TheVersionTakesTheUsersDecimalSeparator) {
    const com::Ptr<com::Dispatchable> session = tracker.logon();
    setPackages({{QStringLiteral("Repository"), QStringLiteral("2.1")}, {QStringLiteral("Veltra"), QStringLiteral("1.8")}});
    const std::pair<win::LocaleSettings, QString> locales[] = {
        {win::LocaleSettings::unitedStates(), QStringLiteral("1.8")},
        {win::LocaleSettings::germany(), QStringLiteral("1,8")},
    };
    for (const auto& [locale, expected] : locales) {
        // Must be in force before the call, because the separator is asked for during the
        // compliance test; it ends with the loop round.
        win::ScopedLocale scoped(locale);
        QString version;
        EXPECT_TRUE(dovrelutil::testDVDatabaseCompliance<TestModule>(session, version));
        EXPECT_EQ(version, expected);
    }
}

// Either half is enough: "0%8" passes on its minor alone, "3" on its major alone. In "x%9" the
// major counts 0 and the minor still passes, while the 9 in "1%7%9" is a third part and is not
// looked at.
TEST_P(DovrelUtilOnTheTracker, IsV2PackageSplitsAtTheUsersDecimalSeparator) {
    // Versions as the compliance test writes them: "%" stands for the user's separator.
    const std::pair<const char*, bool> cases[] = {
        {"1%8", true},  {"1%10", true},   {"2%0", true}, {"3", true},   {"0%8", true},   {"x%9", true},
        {"1%7", false}, {"1%7%9", false}, {"1", false},  {"", false},   {"abc", false}, {"1%x", false},
    };
    for (const auto& locale : {win::LocaleSettings::unitedStates(), win::LocaleSettings::germany()}) {
        win::ScopedLocale scoped(locale);
        // Asked inside the loop, after the locale is set, so the text is built with the same
        // separator isV2Package will split at.
        const QString separator = dovrelutil::decimalSeparator();
        for (const auto& [version, passes] : cases) {
            const QString text = QString::fromLatin1(version).replace(QLatin1Char('%'), separator);
            EXPECT_EQ(dovrelutil::isV2Package(text), passes) << text.toStdString();
        }
    }
}

// The record is committed in bob's session, and the login has to be found through the record,
// since the session itself is not passed.
TEST_P(DovrelUtilOnTheTracker, GetDovrelInfosGivesTheLoginOfTheRecordsSession) {
    const com::Ptr<dovrel::DovrelSession> session = tracker.logon(QStringLiteral("bob"));
    const com::Ptr<com::Dispatchable> record =
        dovrel::testing::commitRecord(*session, dovrel::trackerschema::kDefect, {{"Headline", QStringLiteral("Crash")}});
    // The password starts filled, so the check below proves that it is emptied and not just left
    // alone.
    QString user, password = QStringLiteral("before");
    EXPECT_TRUE(dovrelutil::getDovrelInfos<TestModule>(record, user, password));
    EXPECT_EQ(user, QStringLiteral("bob"));
    EXPECT_EQ(password, QString());
}

// Takes one mismatch through both outcomes, a message box and a raised error, and expects the same
// message text in each.
TEST_P(DovrelUtilOnTheTracker, CheckDVCodePageBoxesOrRaises) {
    ui::testing::Harness harness;
    bool raise = false;
    EXPECT_TRUE(dovrelutil::checkDVCodePage<TestModule>(tracker.logon(), raise));  // 1252 on both sides

    // A second tracker whose data code page is 932 while the client stays at 1252, the two numbers
    // the message must show.
    const dovrel::testing::TrackerFixture japanese(GetParam(), 932, QStringLiteral("JP"));
    const com::Ptr<com::Dispatchable> session = japanese.logon();
    const com::Ptr<com::Dispatchable> resource = TestModule::resource();
    const auto text = [&](int32_t id) { return resourceText(resource, id); };
    // Written out by hand instead of calling codePageMessage, so a change in its line order or
    // spacer lines is noticed. Texts 22037 to 22039 run together as one line.
    const QString message = text(22034) + QStringLiteral("\r\n\t\r\n") + text(22035) + QStringLiteral("932\r\n") + text(22036)
        + QStringLiteral("1252\r\n\t\r\n") + text(22037) + text(22038) + text(22039) + QStringLiteral("\r\n\t\r\n") + text(22040);

    // The answer has to be queued first, as the box is shown and answered within the call.
    harness.answerNextMessageBox(1);
    EXPECT_FALSE(dovrelutil::checkDVCodePage<TestModule>(session, raise));
    const ui::testing::ShownMessageBox box = harness.messageBoxes().last();
    EXPECT_EQ(box.request.prompt, message);
    EXPECT_EQ(box.request.style, 64);
    EXPECT_EQ(box.request.title, text(22041));

    raise = true;
    const com::Error e = testing::raised([&] { dovrelutil::checkDVCodePage<TestModule>(session, raise); });
    // The error is thrown with the bare 22034 but arrives with the object error base combined into
    // it.
    EXPECT_EQ(e.number(), com::kObjectErrorBase | 22034);
    EXPECT_EQ(e.description(), message);
    // The name appears twice because the throw gives it as the source and guarded is handed the
    // same name.
    EXPECT_EQ(e.source(), QStringLiteral("CheckDVCodePage\r\n (from) CheckDVCodePage"));
    // Still the one box from the first call: raising shows none.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// Checks both outputs of appendLine, the returned text and what is left in the argument. A text of
// two blanks gets no line break yet stays in front of the line, and a lone tab counts as a line.
TEST(DovrelUtil, AppendLine) {
    struct Case {
        QString text;
        QString line;
        std::optional<int16_t> tabs;
        QString result;
        QString textAfter;
    };
    const Case cases[] = {
        {QStringLiteral("a"), QStringLiteral("b"), 2, QStringLiteral("a\r\n\t\tb"), QStringLiteral("a\r\n")},
        {QString(), QStringLiteral("b"), std::nullopt, QStringLiteral("b"), QString()},
        {QStringLiteral("a"), QStringLiteral("   "), 1, QStringLiteral("a"), QStringLiteral("a")},
        {QStringLiteral("  "), QStringLiteral("b"), 1, QStringLiteral("  \tb"), QStringLiteral("  ")},
        {QStringLiteral("a"), QStringLiteral("\t"), std::nullopt, QStringLiteral("a\r\n\t"), QStringLiteral("a\r\n")},
    };
    for (const Case& c : cases) {
        // A copy, because appendLine may add a line break to its argument.
        QString text = c.text;
        EXPECT_EQ(dovrelutil::appendLine(text, c.line, c.tabs), c.result) << c.text.toStdString() << "|" << c.line.toStdString();
        EXPECT_EQ(text, c.textAfter);
    }
}

// Runs each TEST_P above once per engine, with the engine's label in the test name. AppendLine is
// a plain TEST, as it needs no database.
INSTANTIATE_TEST_SUITE_P(, DovrelUtilOnTheTracker, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace common
