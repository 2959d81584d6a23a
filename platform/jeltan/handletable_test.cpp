#include "jeltan/handletable.h"

#include "com/enumerator.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

com::Ptr<com::Unknown> newObject() {
    return com::Ptr<com::Unknown>(com::makeObject<com::VariantEnumerator>(std::vector<com::Variant>{}));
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
