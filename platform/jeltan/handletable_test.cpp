#include "jeltan/handletable.h"

#include "com/enumerator.h"
#include "com/variant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

com::Ptr<com::Unknown> newObject() {
    return com::Ptr<com::Unknown>(com::makeObject<com::VariantEnumerator>(std::vector<com::Variant>{}));
}

// A late-bound object that counts the live ones and answers 1 while alive.
class Probe final : public com::Object, public virtual com::Dispatchable {
public:
    static inline std::atomic<int> live{0};
    Probe() { live.fetch_add(1); }
    ~Probe() override {
        m_alive.store(0);
        live.fetch_sub(1);
    }
    com::DispId dispatchId(QStringView) const override { return 1; }
    com::Variant invoke(com::DispId, com::InvokeKind, std::span<com::Variant>) override {
        return com::Variant(m_alive.load());
    }

private:
    std::atomic<int32_t> m_alive{1};
};

com::Ptr<com::Dispatchable> newProbe() { return com::makeObject<Probe>(); }

// The call a native makes through a handle: 1 when the object answered,
// 0 when the handle was refused as unknown (any other fault fails the test).
int callThrough(const jeltan::HandleTable& table, int64_t id) {
    try {
        const jeltan::HandleTable::Pinned self = table.pinDispatchable(id, com::kIidDispatch);
        return self->invoke(1, com::InvokeKind::Method, {}).toLong();
    } catch (const jeltan::HandleError& error) {
        EXPECT_EQ(int(error.fault()), int(jeltan::HandleFault::Unknown));
        return 0;
    }
}

TEST(HandleTable, OneCountedHandlePerObjectAndIdsNeverReused) {
    jeltan::HandleTable table;
    const com::Ptr<com::Unknown> object = newObject();
    const int64_t id = table.add(object);
    EXPECT_EQ(table.add(object), id);
    EXPECT_EQ(table.find(id), object);
    EXPECT_TRUE(table.release(id));
    EXPECT_EQ(table.find(id), object);
    EXPECT_TRUE(table.release(id));
    EXPECT_FALSE(table.release(id));
    EXPECT_THROW(table.find(id), jeltan::HandleError);
    EXPECT_GT(table.add(object), id);
    EXPECT_EQ(table.add(nullptr), 0);
}

// Ids past several thousand span the table's chunks; released ones stay
// unknown after their chunk has gone, and new ids go on from the last.
TEST(HandleTable, IdsStayUnknownAfterTheirChunkHasGone) {
    jeltan::HandleTable table;
    std::vector<com::Ptr<com::Unknown>> objects;
    std::vector<int64_t> ids;
    for (int i = 0; i < 9000; ++i) {
        objects.push_back(newObject());
        ids.push_back(table.add(objects.back()));
    }
    EXPECT_EQ(ids.back(), ids.front() + 8999);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i != 4500) {
            EXPECT_TRUE(table.release(ids[i]));
        }
    }
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.find(ids[4500]), objects[4500]);
    for (const int64_t id : {ids.front(), ids[4095], ids[4096], ids.back(), ids.back() + 1, int64_t(-1)}) {
        EXPECT_THROW(table.find(id), jeltan::HandleError) << id;
        EXPECT_FALSE(table.release(id)) << id;
    }
    const int64_t next = table.add(objects.front());
    EXPECT_GT(next, ids.back());
    EXPECT_EQ(table.find(next), objects.front());
}

TEST(HandleTable, RefusesNullUnknownAndMistypedHandles) {
    jeltan::HandleTable table;
    const int64_t id = table.add(newObject());
    auto faultOf = [&](int64_t handle, const com::Guid& iid) {
        try {
            table.find(handle, iid);
        } catch (const jeltan::HandleError& error) {
            return int(error.fault());
        }
        return -1;
    };
    EXPECT_EQ(faultOf(0, com::kIidUnknown), int(jeltan::HandleFault::Null));
    EXPECT_EQ(faultOf(id + 100, com::kIidUnknown), int(jeltan::HandleFault::Unknown));
    EXPECT_EQ(faultOf(id, com::Guid::literal("{5C1E7A20-61D4-4E0B-9B7B-0A4E2C0B2001}")),
              int(jeltan::HandleFault::WrongInterface));
    EXPECT_EQ(faultOf(id, com::EnumVariant::kIid), -1);
}

// A handle released while a call holds its object ends at once; the object
// goes with the call, and its slot is used again under another id.
TEST(HandleTable, ReleaseDuringACallLeavesTheObjectToTheCall) {
    jeltan::HandleTable table;
    const int before = Probe::live.load();
    const int64_t id = table.addDispatchable(newProbe());
    std::optional<jeltan::HandleTable::Pinned> call = table.pinDispatchable(id, com::kIidDispatch);
    EXPECT_TRUE(table.release(id));
    EXPECT_EQ(callThrough(table, id), 0);
    EXPECT_FALSE(table.release(id));
    EXPECT_EQ(Probe::live.load(), before + 1);
    EXPECT_EQ((*call)->invoke(1, com::InvokeKind::Method, {}).toLong(), 1);
    const int64_t during = table.addDispatchable(newProbe());
    call.reset();
    EXPECT_EQ(Probe::live.load(), before + 1);
    const com::Ptr<com::Dispatchable> object = newProbe();
    const int64_t after = table.addDispatchable(object);
    EXPECT_NE(after, id);
    EXPECT_EQ(uint32_t(after), uint32_t(id));  // the same slot, one generation on
    EXPECT_EQ(callThrough(table, id), 0);
    EXPECT_EQ(table.findDispatchable(after), object);
    EXPECT_TRUE(table.release(during));
    EXPECT_TRUE(table.release(after));
    EXPECT_EQ(table.size(), 0u);
}

// Callers on several threads go through one handle while another thread
// releases it: each call finds the object alive or is refused, and the
// object goes once the last call is over. Meanwhile other threads make,
// find and release handles of their own.
TEST(HandleTable, ReleaseWhileOtherThreadsCallThrough) {
    jeltan::HandleTable table;
    const int before = Probe::live.load();
    std::atomic<bool> done{false};
    std::vector<std::thread> churn;
    for (int t = 0; t < 3; ++t)
        churn.emplace_back([&] {
            while (!done.load()) {
                const com::Ptr<com::Dispatchable> object = newProbe();
                const int64_t id = table.addDispatchable(object);
                EXPECT_EQ(table.addDispatchable(object), id);
                EXPECT_EQ(callThrough(table, id), 1);
                EXPECT_TRUE(table.release(id));
                EXPECT_EQ(table.findDispatchable(id), object);
                EXPECT_TRUE(table.release(id));
                EXPECT_EQ(callThrough(table, id), 0);
            }
        });
    constexpr int kCallers = 4;
    for (int round = 0; round < 300; ++round) {
        const int64_t id = table.addDispatchable(newProbe());
        std::atomic<int> calls{0};
        std::vector<std::thread> callers;
        for (int c = 0; c < kCallers; ++c)
            callers.emplace_back([&] {
                while (callThrough(table, id) == 1)
                    calls.fetch_add(1);
            });
        // Bounded wait: a few calls made before the release.
        for (int spin = 0; calls.load() < kCallers && spin < 10'000'000; ++spin)
            std::this_thread::yield();
        EXPECT_TRUE(table.release(id));
        for (std::thread& caller : callers)
            caller.join();
        EXPECT_FALSE(table.release(id));
    }
    done.store(true);
    for (std::thread& thread : churn)
        thread.join();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(Probe::live.load(), before);
}

// A late-bound object that counts the calls inside it at once and runs
// `during` inside each (with the count of calls inside, the first one 1).
class Counter final : public com::Object, public virtual com::Dispatchable {
public:
    std::atomic<int> most{0};
    std::function<void()> during;
    com::DispId dispatchId(QStringView) const override { return 1; }
    com::Variant invoke(com::DispId, com::InvokeKind, std::span<com::Variant>) override {
        const int inside = m_inside.fetch_add(1) + 1;
        for (int seen = most.load(); seen < inside && !most.compare_exchange_weak(seen, inside);) {
        }
        if (during)
            during();
        m_calls = m_calls + 1;  // not atomic: one call at a time
        m_inside.fetch_sub(1);
        return com::Variant(m_calls);
    }
    int32_t calls() const { return m_calls; }

private:
    std::atomic<int> m_inside{0};
    int32_t m_calls = 0;
};

int32_t callEntered(const jeltan::HandleTable& table, int64_t id) {
    const jeltan::HandleTable::Pinned self = table.enterDispatchable(id, com::kIidDispatch);
    return self->invoke(1, com::InvokeKind::Method, {}).toLong();
}

// Waits at most a few seconds for flag.
bool waitFor(const std::atomic<bool>& flag) {
    for (int i = 0; !flag.load() && i < 5000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag.load();
}

// Calls entered on several threads into one object come one at a time; a
// call into another object does not wait for them.
TEST(HandleTable, CallsIntoOneObjectComeOneAtATime) {
    jeltan::HandleTable table;
    const com::Ptr<Counter> shared = com::makeObject<Counter>();
    shared->during = [] { std::this_thread::yield(); };
    const int64_t id = table.addDispatchable(shared);
    constexpr int kThreads = 8;
    constexpr int kCalls = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i)
                callEntered(table, id);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared->most.load(), 1);
    EXPECT_EQ(shared->calls(), kThreads * kCalls);

    // One object held by a call that waits; another object is called meanwhile.
    std::atomic<bool> inside{false};
    std::atomic<bool> go{false};
    shared->during = [&] {
        inside.store(true);
        waitFor(go);
    };
    std::thread holder([&] { callEntered(table, id); });
    ASSERT_TRUE(waitFor(inside));
    const com::Ptr<Counter> other = com::makeObject<Counter>();
    const int64_t otherId = table.addDispatchable(other);
    EXPECT_EQ(callEntered(table, otherId), 1);
    go.store(true);
    holder.join();
    EXPECT_TRUE(table.release(otherId));
    EXPECT_TRUE(table.release(id));
}

// A call that comes back into its object on the same thread goes on; a
// call of another thread waits until the outer call has ended, even while
// the inner one has ended already.
TEST(HandleTable, ACallBackIntoTheSameObjectOnItsThreadGoesOn) {
    jeltan::HandleTable table;
    const com::Ptr<Counter> object = com::makeObject<Counter>();
    const int64_t id = table.addDispatchable(object);
    std::atomic<int> entries{0};
    std::thread other;
    object->during = [&] {
        if (entries.fetch_add(1) != 0)
            return;
        // The outer call: back into the object, then another thread's call.
        EXPECT_EQ(callEntered(table, id), 1);
        other = std::thread([&] { callEntered(table, id); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(entries.load(), 2);
    };
    callEntered(table, id);
    other.join();
    EXPECT_EQ(entries.load(), 3);
    EXPECT_EQ(object->most.load(), 2);  // the call back, inside its own outer call
    EXPECT_EQ(object->calls(), 3);
    EXPECT_TRUE(table.release(id));
}

// A handle released while a call holds its object and another waits: the
// waiting call is refused once the holding one ends, and the object goes.
TEST(HandleTable, AReleaseWhileACallWaitsRefusesItWhenTheHolderEnds) {
    jeltan::HandleTable table;
    const int before = Probe::live.load();
    const int64_t id = table.addDispatchable(newProbe());
    std::optional<jeltan::HandleTable::Pinned> holder = table.enterDispatchable(id, com::kIidDispatch);
    std::atomic<int> fault{-1};
    std::atomic<bool> ended{false};
    std::thread waiting([&] {
        try {
            table.enterDispatchable(id, com::kIidDispatch);
        } catch (const jeltan::HandleError& error) {
            fault.store(int(error.fault()));
        }
        ended.store(true);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ended.load());
    EXPECT_TRUE(table.release(id));
    EXPECT_EQ(Probe::live.load(), before + 1);
    holder.reset();
    waiting.join();
    EXPECT_EQ(fault.load(), int(jeltan::HandleFault::Unknown));
    EXPECT_EQ(Probe::live.load(), before);
    EXPECT_EQ(table.size(), 0u);
}

TEST(HandleTable, ThreadsShareOneTable) {
    jeltan::HandleTable table;
    const com::Ptr<com::Unknown> shared = newObject();
    const int64_t kept = table.add(shared);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                const int64_t own = table.add(newObject());
                const int64_t again = table.add(shared);
                EXPECT_EQ(again, kept);
                table.find(own, com::EnumVariant::kIid);
                table.release(again);
                table.release(own);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(shared->queryInterface(com::kIidUnknown) != nullptr, true);
}

}  // namespace
