/*
 * Checks IdentityMap in two ways: a long random run in which a second map supplies the expected
 * answers, and a short fixed sequence that takes one key from absent to added to removed. The
 * random run stores each key as its own value, so an entry left under the wrong key shows up as a
 * wrong address.
 */
#include "jeltan/identitymap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace {

// Random insertions, removals and lookups checked against std::unordered_map
// at every step: a few keys in the first small array (probe runs wrapping
// round its end), then enough keys to make it grow several times.
TEST(IdentityMap, AgreesWithAPlainMapThroughInsertionsAndRemovals) {
    // Seven keys never outgrow the first 16 slots: even with all seven present, operator[]
    // compares (7 + 1) * 2 = 16 with 16 and does not grow.
    struct Case {
        size_t keys;
        int steps;
    } const cases[] = {{7, 20000}, {300, 40000}};
    for (const Case& test : cases) {
        std::vector<int> objects(test.keys);
        jeltan::IdentityMap<const int*> map;
        std::unordered_map<const void*, const int*> expected;
        // The seed is the number of keys, so a failing step comes up again on the next run.
        std::mt19937 random(int(test.keys));
        std::uniform_int_distribution<size_t> pick(0, test.keys - 1);
        std::uniform_int_distribution<int> action(0, 2);
        for (int step = 0; step < test.steps; ++step) {
            const int* const key = &objects[pick(random)];
            switch (action(random)) {
            case 0:
                map[key] = key;
                expected[key] = key;
                break;
            case 1:
                ASSERT_EQ(map.remove(key), expected.erase(key) == 1) << test.keys << " keys, step " << step;
                break;
            default:
                ASSERT_EQ(map.value(key), expected.count(key) ? key : nullptr) << test.keys << " keys, step " << step;
            }
            ASSERT_EQ(map.size(), expected.size());
        }
        for (const int& object : objects)
            EXPECT_EQ(map.value(&object), expected.count(&object) ? &object : nullptr);
    }
}

TEST(IdentityMap, AnAbsentKeyIsAddedWithADefaultValueOnce) {
    jeltan::IdentityMap<int*> map;
    int object = 0;
    EXPECT_EQ(map.value(&object), nullptr);
    EXPECT_FALSE(map.remove(&object));
    int*& added = map[&object];
    EXPECT_EQ(added, nullptr);
    added = &object;
    EXPECT_EQ(map[&object], &object);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_TRUE(map.remove(&object));
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.value(&object), nullptr);
}

}  // namespace
