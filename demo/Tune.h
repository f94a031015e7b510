#pragma once

#include <cstdint>
#include <vector>

namespace jigsaw::demo {

// The background tune: sixteen bars in C major for flute, harp, strings and bass, about 46 s,
// written so that it loops without a seam (it ends on the chord it starts with).
[[nodiscard]] std::vector<std::uint8_t> ComposeTune();

}  // namespace jigsaw::demo
