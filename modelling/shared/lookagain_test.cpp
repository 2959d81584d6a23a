// The add-ins' look-up of an item not shown yet: when it ends, what runs between the tries.

#include "modelling/shared/lookagain.h"

#include "com/error.h"
#include "com/hresult.h"
#include "com/dispatch.h"
#include "repository/model/modelerrors.h"
#include "vb/monotonicclock.h"

#include <gtest/gtest.h>

namespace {

using modelling::LookAgain;
using namespace std::chrono_literals;

class Item final : public com::AutomationObject<Item> {
public:
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<Item>();
        return table;
    }
};

TEST(ModellingSharedLookAgain, EndsAtAnItemAnAnswerOrTheLimitCountedFromTheFirstTry) {
    struct Case {
        LookAgain::Until until;
        const char* answers;  // one a try, the last repeated: e "no such element", x another error, n Nothing, f found
        std::chrono::milliseconds firstTry;  // how long the first try takes
        int tries;
        bool found;
    };
    using enum LookAgain::Until;
    constexpr auto kLimit = 200ms;
    constexpr auto kPause = 50ms;
    const Case cases[] = {
        {Found, "f", 0ms, 1, true},
        {Found, "nenf", 0ms, 4, true},
        {Found, "n", 0ms, 5, false},
        {Found, "e", 150ms, 2, false},
        {Answer, "n", 0ms, 1, false},
        {Answer, "eef", 0ms, 3, true},
        {Answer, "e", 0ms, 5, false},
        // Any other error is no "not yet": it ends the look-up at once.
        {Found, "nx", 0ms, 2, false},
        {Answer, "x", 0ms, 1, false},
    };
    const com::LateBound item{com::Ptr<com::Dispatchable>(com::makeObject<Item>())};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        vb::ManualMonotonicClock clock;
        const vb::ScopedMonotonicClock scoped(clock);
        const QByteArray answers(c.answers);
        int tries = 0, agains = 0, waits = 0;
        bool raised = false;
        const LookAgain rule{kLimit, kPause, c.until};
        com::LateBound found;
        try {
            found = rule.run(
            [&]() -> com::LateBound {
                if (tries == 0)
                    clock.advance(c.firstTry);
                const char answer = answers.at(std::min<qsizetype>(tries++, answers.size() - 1));
                if (answer == 'e')
                    throw com::Error(repository::modelerr::NotFound);
                if (answer == 'x')
                    throw com::Error(com::E_FAIL, QStringLiteral("test"), QStringLiteral("The database is gone."));
                return answer == 'f' ? item : com::LateBound();
            },
            [&] { ++agains; }, [&] { ++waits; });
        } catch (const com::Error& e) {
            raised = true;
            EXPECT_EQ(e.description(), QStringLiteral("The database is gone."));
        }
        EXPECT_EQ(raised, QByteArray(c.answers).contains('x'));
        EXPECT_EQ(tries, c.tries);
        EXPECT_EQ(agains, c.tries - 1);
        EXPECT_EQ(waits, c.tries > 1 ? 1 : 0);
        EXPECT_EQ(clock.sleeps(), c.tries - 1);
        EXPECT_EQ(bool(found), c.found);
    }
}

}  // namespace
