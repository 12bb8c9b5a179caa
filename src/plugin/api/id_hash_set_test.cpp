#include "plugin/api/id_hash_set.h"

#include <gtest/gtest.h>

namespace plugin::api {
namespace {

TEST(IdHashSetTest, EveryHashIsNewOnceThroughGrowthAndCollisions) {
    IdHashSet set;
    set.Reserve(10);
    // 0 is the empty slot's mark; multiples of 2^32 share their low bits.
    const size_t kinds[] = {0, 1, size_t{1} << 32, size_t{3} << 32, ~size_t{0}};
    for (size_t hash : kinds) EXPECT_TRUE(set.Insert(hash)) << hash;
    for (size_t i = 1; i <= 5000; ++i) EXPECT_TRUE(set.Insert(i << 40 | 7)) << i;
    for (size_t hash : kinds) EXPECT_FALSE(set.Insert(hash)) << hash;
    for (size_t i = 1; i <= 5000; ++i) EXPECT_FALSE(set.Insert(i << 40 | 7)) << i;
}

}  // namespace
}  // namespace plugin::api
