#include "jeltan/handletable.h"

#include "com/enumerator.h"
#include "com/variant.h"

#include <gtest/gtest.h>

#include <atomic>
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
