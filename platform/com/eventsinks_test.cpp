/*
 * Checks who gets called, and how often, when sinks are advised, removed, fail or raise again from
 * inside a call. CountingSink records its calls, and its two switches let a test make it throw or
 * run code in the middle of an event.
 */
#include "com/eventsinks.h"

#include "com/error.h"
#include "com/object.h"

#include <gtest/gtest.h>

#include <functional>

namespace com {
namespace {

// A sink that counts its events and may fail or run something while it is called.
class CountingSink final : public AutomationObject<CountingSink> {
public:
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<CountingSink>().method("Changed", &CountingSink::changed);
        return table;
    }
    void changed(int32_t code) {
        // Counted before anything can throw, so a failing call still shows up in count.
        ++count;
        last = code;
        if (during)
            during();
        if (fail)
            throw Error(kErrInvalidProcedureCall);
    }
    int count = 0;
    int32_t last = 0;
    bool fail = false;
    std::function<void()> during;
};

TEST(EventSinks, CallEverySinkUntilUnadvised) {
    EventSinks sinks;
    auto a = makeObject<CountingSink>();
    auto b = makeObject<CountingSink>();
    const uint32_t first = sinks.advise(a);
    sinks.advise(b);
    sinks.raise("Changed", {Variant(int32_t(8))});
    sinks.unadvise(first);
    sinks.raise("Changed", {Variant(int32_t(3))});
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->count, 2);
    EXPECT_EQ(b->last, 3);
    // The cookie was used up by the first unadvise, so a second one must fail.
    EXPECT_THROW(sinks.unadvise(first), Error);
    EXPECT_THROW(sinks.advise(nullptr), Error);
}

TEST(EventSinks, AFailingSinkReachesTheRaiserUnlessDropped) {
    EventSinks sinks;
    auto failing = makeObject<CountingSink>();
    auto after = makeObject<CountingSink>();
    failing->fail = true;
    sinks.advise(failing);
    sinks.advise(after);
    EXPECT_THROW(sinks.raise("Changed", {Variant(int32_t(1))}), Error);
    // The failure left raise() before the second sink had its turn.
    EXPECT_EQ(after->count, 0);
    sinks.raise("Changed", {Variant(int32_t(1))}, EventSinks::Failures::Drop);
    // One call from the propagating raise and one from the dropping raise.
    EXPECT_EQ(failing->count, 2);
    EXPECT_EQ(after->count, 1);
}

TEST(EventSinks, ASinkMayRaiseAndUnadviseWhileItIsCalled) {
    EventSinks sinks;
    auto outer = makeObject<CountingSink>();
    auto other = makeObject<CountingSink>();
    const uint32_t outerCookie = sinks.advise(outer);
    sinks.advise(other);
    bool nested = false;
    outer->during = [&] {
        // The nested raise calls this sink again; without the flag it would recurse without end.
        if (nested)
            return;
        nested = true;
        sinks.raise("Changed", {Variant(int32_t(2))});
        sinks.unadvise(outerCookie);
    };
    sinks.raise("Changed", {Variant(int32_t(1))});
    EXPECT_EQ(outer->count, 2);  // the outer raise and the nested one
    // The nested raise reaches this sink first with 2, then the outer raise goes on to it with 1.
    EXPECT_EQ(other->count, 2);
    sinks.raise("Changed", {Variant(int32_t(3))});
    // Its cookie was removed during the first raise, so the later event passes it by.
    EXPECT_EQ(outer->count, 2);
}

}  // namespace
}  // namespace com
