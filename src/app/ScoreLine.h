#pragma once

#include <QString>

#include <cstdint>

namespace jigsaw {

// One entry of a hall-of-fame table as the windows show it; a time of -1 marks an empty place.
struct TScoreLine {
    QString PlayerName;
    std::int32_t Time = -1;
};

}  // namespace jigsaw
