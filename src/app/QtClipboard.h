#pragma once

#include "project/ProjectClipboard.h"

namespace jigsaw {

// The desktop's clipboard. A format is offered under its own name, so other programs see the
// project format as "DrovanlixPRJX".
class TQtClipboard final : public IClipboard {
  public:
    [[nodiscard]] bool HasFormat(std::string_view format) const override;
    [[nodiscard]] std::optional<std::vector<uint8_t>> Data(std::string_view format) const override;
    [[nodiscard]] bool SetData(std::string_view format, std::vector<uint8_t> bytes) override;
};

}  // namespace jigsaw
