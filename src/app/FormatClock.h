#pragma once

#include <QString>

#include <cstdint>

namespace jigsaw {

// Seconds as hours, minutes and seconds, two digits each at least: 3725 gives 01:02:05 and
// 360000 gives 100:00:00.
[[nodiscard]] QString FormatClock(std::int32_t seconds);

}  // namespace jigsaw
