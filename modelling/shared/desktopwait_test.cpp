// The add-ins' desktop wait: its one setting, how it ends, and how a probe of the desktop reads
// the desktop's answer.

#include "modelling/shared/desktopwait.h"

#include "com/dispatch.h"
#include "com/hresult.h"
#include "com/remote/rpcerrors.h"
#include "vb/monotonicclock.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using modelling::DesktopWait;
using namespace std::chrono_literals;

// A desktop whose Name answers, or raises the error number it was given.
class ProbedDesktop final : public com::AutomationObject<ProbedDesktop> {
public:
    explicit ProbedDesktop(std::optional<int32_t> failure) : m_failure(failure) {}
    // The call that DesktopWait::probe makes; throwing here gives the probe the chosen error
    // number.
    QString name() const {
        if (m_failure)
            throw com::Error(*m_failure);
        return QStringLiteral("Veltra");
    }
    static const com::DispatchTable& dispatchTable() {
        // The entry must be spelled "Name", as the probe asks for it by that text. The table is
        // static, so it is built once for all instances.
        static const auto table = com::DispatchTable::of<ProbedDesktop>().get("Name", &ProbedDesktop::name);
        return table;
    }

private:
    std::optional<int32_t> m_failure;
};

// Expects the value to be absent at the start, since the first check needs the default of 600
// seconds; the write then has to show in the next call, which holds because limit reads the
// registry each time.
TEST(ModellingSharedDesktopWait, TheLimitIsTheOneSettingOrTenMinutes) {
    EXPECT_EQ(DesktopWait::limit(), 600s);
    win::writeDword(win::HKEY_CURRENT_USER, QLatin1String(DesktopWait::kPreferencesKey),
                    QStringLiteral("DesktopWaitSeconds"), 20);
    EXPECT_EQ(DesktopWait::limit(), 20s);
}

TEST(ModellingSharedDesktopWait, AProbeTellsAnAnswerASilentDesktopAndAnEndedOne) {
    struct Case {
        const char* what;
        std::optional<int32_t> failure;
        DesktopWait::Desktop expected;
    };
    const Case cases[] = {
        {"answers", std::nullopt, DesktopWait::Desktop::Answers},
        {"answers with an error", 5, DesktopWait::Desktop::Answers},
        {"did not answer in time", int32_t(com::remote::RPC_E_TIMEOUT), DesktopWait::Desktop::Silent},
        {"its process is gone", int32_t(com::RPC_E_SERVER_UNAVAILABLE), DesktopWait::Desktop::Ended},
        {"it went during the call", int32_t(com::RPC_E_DISCONNECTED), DesktopWait::Desktop::Ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh object, so no failure carries over from the case before.
        EXPECT_EQ(DesktopWait::probe(com::LateBound(com::makeObject<ProbedDesktop>(c.failure))), c.expected);
    }
    // An empty reference is Ended without any call being made.
    EXPECT_EQ(DesktopWait::probe(com::LateBound()), DesktopWait::Desktop::Ended);
}

TEST(ModellingSharedDesktopWait, EndsDoneStoppedAtTheLimitOrWithTheDesktop) {
    using End = DesktopWait::End;
    using Desktop = DesktopWait::Desktop;
    constexpr auto kLimit = 5s;
    struct Case {
        const char* what;
        // Compared with the number of looks, not of passes. A pass looks twice, so with 3 the
        // looks 1 and 2 fall in the first pass, 3 and 4 in the second, and the fourth answers
        // True.
        int doneAfterPasses;  // -1: never
        bool stop;
        std::optional<Desktop> desktop;  // the probes' answer; none: no probe
        std::optional<int32_t> doneRaises;
        End expected;
        int probes;
    };
    // The probe counts follow from the order of tests in run. With a limit of 5 s, probes come at
    // about 1, 2, 3 and 4 s; at 5 s the limit test comes before the probe, hence 4 and not 5. A
    // silent desktop is dropped after its first probe, and an ended one ends the wait there. Done,
    // stopped and the raising looks end before the first second is up, so they expect 0.
    const Case cases[] = {
        {"done", 3, false, Desktop::Answers, std::nullopt, End::Done, 0},
        {"stopped", -1, true, Desktop::Answers, std::nullopt, End::Stopped, 0},
        {"at the limit, probed each second", -1, false, Desktop::Answers, std::nullopt, End::TimedOut, 4},
        {"without a probe", -1, false, std::nullopt, std::nullopt, End::TimedOut, 0},
        {"the desktop ended", -1, false, Desktop::Ended, std::nullopt, End::DesktopEnded, 1},
        {"a silent desktop is asked once, the wait ends at the limit", -1, false, Desktop::Silent, std::nullopt,
         End::TimedOut, 1},
        {"a look that timed out", -1, false, Desktop::Answers, int32_t(com::remote::RPC_E_TIMEOUT), End::TimedOut, 0},
        {"a look at a desktop gone", -1, false, Desktop::Answers, int32_t(com::RPC_E_SERVER_UNAVAILABLE),
         End::DesktopEnded, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ManualMonotonicClock clock;
        // Puts the manual clock in place for this case alone, so the 5 seconds pass on it and each
        // case starts anew.
        const vb::ScopedMonotonicClock scoped(clock);
        int looks = 0;
        int probes = 0;
        DesktopWait::Checks checks;
        checks.done = [&] {
            if (c.doneRaises)
                throw com::Error(*c.doneRaises);
            // With -1 the first operand is False, so the looks are not even counted.
            return c.doneAfterPasses >= 0 && ++looks > c.doneAfterPasses;
        };
        checks.stopped = [&] { return c.stop; };
        // Left empty otherwise, which is how run is told not to probe.
        if (c.desktop)
            checks.desktop = [&] {
                ++probes;
                return *c.desktop;
            };
        const auto start = clock.now();
        EXPECT_EQ(DesktopWait::run(kLimit, checks), c.expected);
        EXPECT_EQ(probes, c.probes);
        // A look that raises a timeout ends the wait at once, before the limit has passed, so
        // those cases are left out.
        if (c.expected == End::TimedOut && !c.doneRaises) {
            EXPECT_GE(clock.now() - start, kLimit);
        }
    }
    // Another error of a look reaches the caller.
    DesktopWait::Checks failing;
    // Raises on the very first look, so this part needs neither the manual clock nor the other two
    // checks.
    failing.done = [] () -> bool { throw com::Error(com::kErrObjectNotSet); };
    EXPECT_THROW(DesktopWait::run(kLimit, failing), com::Error);
}

}  // namespace
