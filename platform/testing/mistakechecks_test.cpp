// The test entry point fails a test during which a caller's mistake was recorded, whether or
// not the code swallowed the error: the cases below run as tests of a child process (the
// disabled probes of this file) and the parent reads its verdict.
#include "com/callermistakes.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "com/safearray.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace com;

// The object the probes call. Its members cover the cases needed: a property without parameters, a
// default member that gives text, and a method that takes an object and then a number.
class Shelf final : public AutomationObject<Shelf> {
public:
    int32_t count() const { return 3; }
    QString name() const { return QStringLiteral("Top shelf"); }
    // Neither parameter is a com::Optional, so both must be given.
    QString place(Ptr<Dispatchable> item, int32_t flags) const { return item ? QString::number(flags) : QString(); }
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<Shelf>(QStringLiteral("Shelf"))
                                      .get("Count", &Shelf::count)
                                      .get("Name", &Shelf::name, kDispIdValue)
                                      .method("Place", &Shelf::place);
        return table;
    }
};

// Swallows whatever the call raises, as a trapped step does.
void swallowing(auto call) {
    // Only com::Error is caught. If it escaped, the probe would fail because of the exception
    // itself, and its verdict would say nothing about the recorded mistake.
    try {
        call();
    } catch (const Error&) {
    }
}

// The DISABLED_ prefix keeps the probes out of an ordinary run, where most of them would fail on
// purpose. MistakeChecks starts them one at a time in a child process.
TEST(MistakeProbe, DISABLED_UnknownMemberSwallowed) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    swallowing([&] { callMethod(*shelf, u"Sort"); });
}

// The 4 stands where the item belongs; the second argument is right, so only the first can be the
// mistake.
TEST(MistakeProbe, DISABLED_NumberWhereAnObjectIsDeclaredSwallowed) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    swallowing([&] { callMethod(*shelf, u"Place", Variant(int32_t(4)), Variant(int32_t(1))); });
}

// The object converts through its default member (its name), which is no number.
TEST(MistakeProbe, DISABLED_ObjectWhereANumberIsDeclaredSwallowed) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    swallowing([&] { callMethod(*shelf, u"Place", Variant(makeObject<Shelf>()), Variant(makeObject<Shelf>())); });
}

// Here the object is right and the array takes the place of flags.
TEST(MistakeProbe, DISABLED_ArrayWhereANumberIsDeclaredSwallowed) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    const Variant numbers(SafeArray::fromList({Variant(int32_t(1)), Variant(int32_t(2))}));
    swallowing([&] { callMethod(*shelf, u"Place", Variant(makeObject<Shelf>()), numbers); });
}

// Count takes no parameters, so the one index passed is too many.
TEST(MistakeProbe, DISABLED_WrongArgumentCountSwallowed) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    swallowing([&] { getProperty(*shelf, u"Count", Variant(int32_t(1))); });
}

// The gap is an explicit missing value, so the argument count is still right and the failure names
// the argument left off.
TEST(MistakeProbe, DISABLED_MissingArgumentSwallowed) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    swallowing([&] { callMethod(*shelf, u"Place", Variant::missing(), Variant(int32_t(1))); });
}

TEST(MistakeProbe, DISABLED_ProbedMemberIsExcused) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    // The scope must be alive during the call and name the same member. The error is still raised
    // and swallowed, but it is counted as excused instead of failing the probe.
    ProbingScope probing(QStringLiteral("Sort"));
    swallowing([&] { callMethod(*shelf, u"Sort"); });
    EXPECT_EQ(probing.excused(), 1);
}

// A probe excuses the member's absence only, not a wrong call of a member that is there.
TEST(MistakeProbe, DISABLED_ProbingExcusesNoExtraArgument) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    ProbingScope probing(QStringLiteral("Count"));
    swallowing([&] { getProperty(*shelf, u"Count", Variant(int32_t(1))); });
}

// The scope names Shuffle while the call asks for Sort, so the mistake stands.
TEST(MistakeProbe, DISABLED_ProbingAnotherMemberExcusesNothing) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    ProbingScope probing(QStringLiteral("Shuffle"));
    swallowing([&] { callMethod(*shelf, u"Sort"); });
}

// Text is a kind that can hold a number, so "many" fails for its value and not its kind. That may
// happen with ordinary data, and the probe must pass, unlike the one with the array.
TEST(MistakeProbe, DISABLED_DataErrorIsNoMistake) {
    const Ptr<Shelf> shelf = makeObject<Shelf>();
    swallowing([&] { callMethod(*shelf, u"Place", Variant(makeObject<Shelf>()), Variant(QStringLiteral("many"))); });
}

// One probe and the verdict expected of it. The probe name is the part after DISABLED_ and must
// match it exactly, since the filter is built from it.
struct ProbeCase {
    const char* probe;
    bool fails;
    // Looked for only when fails is true, so the passing cases leave it empty.
    const char* named;  // in the failure
};

class MistakeChecks : public testing::TestWithParam<ProbeCase> {};

TEST_P(MistakeChecks, FailTheTestThatMadeTheMistake) {
    const ProbeCase& probe = GetParam();
    // A child process is needed because a failure inside this one would count against this test
    // too.
    QProcess child;
    // Merged so that one read gets the failure text, whichever stream it was printed on.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same program again. For UnknownMemberSwallowed the filter is
    // MistakeProbe.DISABLED_UnknownMemberSwallowed, so a single probe runs and the exit code is
    // its verdict alone.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=MistakeProbe.DISABLED_") + QString::fromLatin1(probe.probe)});
    // Stops here after a minute, before an unfinished child's output or exit code is used.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode() != 0, probe.fails) << output.toStdString();
    if (probe.fails) {
        EXPECT_TRUE(output.contains(QStringLiteral("Caller mistake"))) << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromLatin1(probe.named))) << output.toStdString();
        // The record names the code that made the call, a test program's own function too.
        EXPECT_TRUE(output.contains(QStringLiteral("MistakeProbe_DISABLED_%1_Test::TestBody").arg(QString::fromLatin1(probe.probe))))
            << output.toStdString();
        // The printed verdict matters as well as the exit code: the check has to add its failure
        // before the result printer reports the test, or the probe would be shown as OK in a
        // failing run.
        EXPECT_TRUE(output.contains(QStringLiteral("[  FAILED  ] MistakeProbe."))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("[       OK ] MistakeProbe."))) << output.toStdString();
    }
}

// The texts pair the kind of mistake with the member's name, as the listener prints them. The last
// argument names each case after its probe, so those names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Probes, MistakeChecks,
    testing::Values(ProbeCase{"UnknownMemberSwallowed", true, "member not supported: \"Sort\""},
                    ProbeCase{"NumberWhereAnObjectIsDeclaredSwallowed", true,
                              "argument of a kind the parameter cannot take: \"Place\""},
                    ProbeCase{"ObjectWhereANumberIsDeclaredSwallowed", true,
                              "argument of a kind the parameter cannot take: \"Place\""},
                    ProbeCase{"ArrayWhereANumberIsDeclaredSwallowed", true,
                              "argument of a kind the parameter cannot take: \"Place\""},
                    ProbeCase{"WrongArgumentCountSwallowed", true, "wrong number of arguments: \"Count\""},
                    ProbeCase{"MissingArgumentSwallowed", true, "argument not optional left off: \"Place\""},
                    ProbeCase{"ProbedMemberIsExcused", false, ""},
                    ProbeCase{"ProbingExcusesNoExtraArgument", true, "wrong number of arguments: \"Count\""},
                    ProbeCase{"ProbingAnotherMemberExcusesNothing", true, "\"Sort\""},
                    ProbeCase{"DataErrorIsNoMistake", false, ""}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.probe); });

}  // namespace
