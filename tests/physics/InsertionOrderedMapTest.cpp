// The physics world's record map: visiting order is adding order through erases, holes and
// compaction, and lookups stay right after values are moved together.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/physics/InsertionOrderedMap.h"

namespace {

using Map = engine::InsertionOrderedMap<int, int>;

std::vector<int> Visit(const Map& map) {
    std::vector<int> out;
    for (const int& v : map) out.push_back(v);
    return out;
}

TEST(InsertionOrderedMapTest, VisitsInAddingOrderAndFindsEachKeyAfterErasesAndCompaction) {
    // Keys laid out against adding order, so address order and adding order disagree.
    int keys[8] = {};
    Map map;
    for (int i : {5, 2, 7, 0, 3}) map.FindOrAdd(&keys[i], [i] { return std::make_unique<int>(i); });
    EXPECT_EQ(Visit(map), (std::vector<int>{5, 2, 7, 0, 3}));

    // A known key keeps its value and place; make is not called.
    EXPECT_EQ(map.FindOrAdd(&keys[7], []() -> std::unique_ptr<int> { ADD_FAILURE(); return nullptr; }), 7);

    // Erasing while visiting skips the hole and the visit goes on.
    std::vector<int> seen;
    for (int& v : map) {
        seen.push_back(v);
        if (v == 5 || v == 2) map.Erase(&keys[v]);
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 2, 7, 0, 3}));
    EXPECT_EQ(Visit(map), (std::vector<int>{7, 0, 3}));
    EXPECT_EQ(map.Find(&keys[5]), nullptr);
    map.Erase(&keys[5]);  // erasing twice is harmless
    EXPECT_EQ(map.Size(), 3u);

    // Two holes of five: the next add compacts first; a re-added key goes last.
    map.FindOrAdd(&keys[5], [] { return std::make_unique<int>(50); });
    map.FindOrAdd(&keys[1], [] { return std::make_unique<int>(1); });
    EXPECT_EQ(Visit(map), (std::vector<int>{7, 0, 3, 50, 1}));
    map.Erase(&keys[0]);
    map.Compact();
    EXPECT_EQ(Visit(map), (std::vector<int>{7, 3, 50, 1}));
    for (int i : {7, 3, 1}) {
        ASSERT_NE(map.Find(&keys[i]), nullptr) << i;
        EXPECT_EQ(*map.Find(&keys[i]), i);
    }
    EXPECT_EQ(*map.Find(&keys[5]), 50);
    EXPECT_EQ(map.Find(&keys[0]), nullptr);
}

TEST(InsertionOrderedMapTest, NullKeyIsAKeyLikeAnyOther) {
    // The world keys the scene root's wall group by nullptr.
    int other = 0;
    Map map;
    map.FindOrAdd(nullptr, [] { return std::make_unique<int>(1); });
    map.FindOrAdd(&other, [] { return std::make_unique<int>(2); });
    ASSERT_NE(map.Find(nullptr), nullptr);
    EXPECT_EQ(*map.Find(nullptr), 1);
    map.Erase(nullptr);
    map.Compact();
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_EQ(Visit(map), (std::vector<int>{2}));
}

}  // namespace
