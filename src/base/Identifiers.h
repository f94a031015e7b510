#pragma once

#include <cstdint>
#include <functional>

namespace jigsaw {

// How a new identifier is drawn. Most records never take 0; banners, banner containers and
// script actions redraw only on a collision, so 0 can be drawn for them.
enum class TIdentifierRule { NonZero, CollisionOnly };

// Largest identifier plus one: identifiers are drawn from 0 to 2^31 - 2.
inline constexpr int32_t kIdentifierRange = 2147483647;

// Draws identifiers until one is acceptable under `rule` and `inUse` answers false for it.
// `inUse` tells whether a value is already taken within the identifier's scope; `random` is the
// draw (the process generator unless a test supplies its own sequence).
using TRandomSource = std::function<int32_t(int32_t)>;
[[nodiscard]] uint32_t NewIdentifier(const std::function<bool(uint32_t)>& inUse,
                                     TIdentifierRule rule = TIdentifierRule::NonZero,
                                     const TRandomSource& random = {});

}  // namespace jigsaw
