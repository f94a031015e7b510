/*
 * Checks that NewIdentifier draws again while the caller's predicate reports a value as taken, and
 * that zero is redrawn or accepted according to the rule. The first tests use the seeded global
 * generator, the last one feeds scripted draws.
 */
#include "base/Identifiers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/Random.h"

namespace jigsaw {
namespace {

TEST(Identifiers, NeverZeroAndNeverACollision) {
    RandSeed(1);
    std::set<uint32_t> used;
    for (int i = 0; i < 2000; ++i) {
        uint32_t id = NewIdentifier([&](uint32_t v) { return used.count(v) != 0; });
        ASSERT_NE(id, 0u);
        ASSERT_LT(id, 2147483647u);
        ASSERT_TRUE(used.insert(id).second);
    }
}

TEST(Identifiers, CollisionsAreRedrawn) {
    RandSeed(99);
    uint32_t first = NewIdentifier([](uint32_t) { return false; });
    RandSeed(99);
    int calls = 0;
    // The same seed yields first again, the predicate rejects it, and the redraw makes the second
    // call.
    uint32_t second = NewIdentifier([&](uint32_t v) {
        ++calls;
        return v == first;
    });
    EXPECT_NE(second, first);
    EXPECT_EQ(calls, 2);
}

TEST(Identifiers, ZeroIsRedrawnOnlyUnderTheNonZeroRule) {
    struct Case {
        TIdentifierRule rule;
        std::vector<int32_t> draws;
        uint32_t expected;
    };
    const Case cases[] = {
        {TIdentifierRule::NonZero, {0, 0, 5}, 5},
        {TIdentifierRule::CollisionOnly, {0, 5}, 0},
        {TIdentifierRule::CollisionOnly, {7, 7, 0}, 0},  // 7 is taken
        {TIdentifierRule::NonZero, {7, 0, 8}, 8},
    };
    // With {7, 0, 8} under NonZero, 7 is taken and 0 is barred, so 8 comes out.
    for (const Case& c : cases) {
        size_t next = 0;
        auto source = [&](int32_t n) {
            EXPECT_EQ(n, 2147483647);
            // at() throws when the script runs out, so one redraw too many fails the test.
            return c.draws.at(next++);
        };
        EXPECT_EQ(NewIdentifier([](uint32_t v) { return v == 7; }, c.rule, source), c.expected);
    }
}

}  // namespace
}  // namespace jigsaw
