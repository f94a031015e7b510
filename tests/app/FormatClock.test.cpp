/*
 * Checks the clock text for a count of seconds: two digits for each part, with hours running past
 * 99, so 360000 gives 100:00:00.
 */
#include "app/FormatClock.h"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

TEST(FormatClock, HoursMinutesAndSecondsWithUnboundedHours) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "00:00:00"},    {59, "00:00:59"},    {60, "00:01:00"},
        {3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatClock(seconds), text) << seconds;
}

}  // namespace
}  // namespace jigsaw
