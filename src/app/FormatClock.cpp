#include "app/FormatClock.h"

namespace jigsaw {

QString FormatClock(std::int32_t seconds) {
    return QString::asprintf("%.2d:%.2d:%.2d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

}  // namespace jigsaw
