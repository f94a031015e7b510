/*
 * Redraws until a number passes both tests; with no limit on attempts, inUse must leave some
 * acceptable value free or the loop never ends.
 */
#include "base/Identifiers.h"

#include "base/Random.h"

namespace jigsaw {

uint32_t NewIdentifier(const std::function<bool(uint32_t)>& inUse, TIdentifierRule rule,
                       const TRandomSource& random) {
    for (;;) {
        auto id =
            static_cast<uint32_t>(random ? random(kIdentifierRange) : Random(kIdentifierRange));
        if (id == 0 && rule == TIdentifierRule::NonZero) continue;
        if (!inUse(id)) return id;
    }
}

}  // namespace jigsaw
