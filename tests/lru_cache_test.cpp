/*
 * Checks a least-recently-used cache with a byte budget: which entry leaves first, that replaced
 * keys are not counted twice, and how hits and misses add up. All tests but the one on an
 * oversized value share a probe with room for three entries. Its lookups go through `find`, so
 * asking whether a key is there counts as a hit or miss and makes a found key the most recent.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/lru_cache.h"

namespace velkan::test {
namespace {

// A budget that holds three entries of `kValueBytes` and their upkeep, not four.
constexpr size_t kValueBytes = 1000;

struct Probe {
    // Comes to 3768 bytes; four values alone take 4000.
    LruCache<int, std::string> cache{3 * kValueBytes + 3 * 256};
    void put(int key) { cache.insert(key, std::to_string(key), kValueBytes); }
    bool has(int key) { return cache.find(key) != nullptr; }
};

TEST(LruCache, TheLeastRecentlyUsedLeavesFirst) {
    Probe probe;
    for (int key : {1, 2, 3}) probe.put(key);
    ASSERT_TRUE(probe.has(1));  // 1 is now the most recently used
    probe.put(4);
    EXPECT_FALSE(probe.has(2));
    for (int key : {1, 3, 4}) EXPECT_TRUE(probe.has(key)) << key;
    EXPECT_EQ(*probe.cache.find(3), "3");
}

TEST(LruCache, ReplacingAKeyCountsItOnceAndTheBudgetHolds) {
    Probe probe;
    for (int round = 0; round < 10; ++round) {
        for (int key : {1, 2, 3}) probe.put(key);
    }
    for (int key : {1, 2, 3}) EXPECT_TRUE(probe.has(key)) << key;
    // Size with three entries, the ceiling for the hundred inserts below.
    const size_t threeEntries = probe.cache.bytes();
    probe.cache.clear();
    EXPECT_EQ(probe.cache.bytes(), 0u);
    EXPECT_FALSE(probe.has(1));
    for (int key = 0; key < 100; ++key) {
        probe.put(key);
        EXPECT_LE(probe.cache.bytes(), threeEntries);
    }
}

TEST(LruCache, AValueBeyondTheBudgetIsKeptUntilTheNextInsert) {
    LruCache<int, std::string> cache(10);
    std::string& kept = cache.insert(1, "large", 1000);
    EXPECT_EQ(kept, "large");
    EXPECT_NE(cache.find(1), nullptr);
    cache.insert(2, "next", 1);
    EXPECT_EQ(cache.find(1), nullptr);
    EXPECT_NE(cache.find(2), nullptr);
}

TEST(LruCache, CountsHitsAndMisses) {
    Probe probe;
    probe.put(1);
    // Hit, hit, miss on 2, hit.
    for (int key : {1, 1, 2, 1}) probe.has(key);
    EXPECT_EQ(probe.cache.hits(), 3u);
    EXPECT_EQ(probe.cache.misses(), 1u);
}

}  // namespace
}  // namespace velkan::test
