/*
 * Table test for CompareVersions. Each case is checked in both argument orders, so the expected
 * result must flip sign when a and b swap.
 */
#include "hostsdk/plugin/version_compare.h"

#include <gtest/gtest.h>

namespace hostsdk::plugin {
namespace {

TEST(CompareVersionsTest, Table) {
    struct Case {
        const char* a;
        const char* b;
        int want;
    };
    // The cases cover numeric rather than text order ("0.10.0" above "0.1.1"), absent parts
    // counting as 0, and non-numeric parts such as "x" counting as 0.
    const Case cases[] = {
        {"0.1.1", "0.1.1", 0},   {"0.1.0", "0.1.1", -1}, {"0.10.0", "0.1.1", 1}, {"0.5.0", "0.1.1", 1},
        {"1", "0.1.1", 1},       {"0.1", "0.1.0", 0},    {"0.1.1.1", "0.1.1", 1}, {"", "0.1.1", -1},
        {"", "", 0},             {"0.x.5", "0.0.5", 0},  {"0.1.1-beta", "0.1.1", -1},  // "1-beta" counts as 0
        {"0.2", "0.1.9", 1},     {"10.0.0", "9.9.9", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.want) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.want) << c.b << " vs " << c.a;
    }
}

}  // namespace
}  // namespace hostsdk::plugin
