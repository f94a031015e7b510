#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace jigsaw {

// The name of the clipboard format a whole project stream is copied under.
inline constexpr std::string_view kProjectClipboardFormat = "DrovanlixPRJX";

// The system clipboard as a project uses it: bytes under a named format. The shell lends the
// desktop's clipboard; tests lend one of their own.
class IClipboard {
  public:
    virtual ~IClipboard() = default;
    // True when the clipboard offers data in `format`.
    [[nodiscard]] virtual bool HasFormat(std::string_view format) const = 0;
    // The bytes held in `format`, or nothing when they cannot be had.
    [[nodiscard]] virtual std::optional<std::vector<uint8_t>> Data(
        std::string_view format) const = 0;
    // Empties the clipboard and gives it `bytes` in `format`; false when the clipboard did not
    // take them.
    [[nodiscard]] virtual bool SetData(std::string_view format, std::vector<uint8_t> bytes) = 0;
};

}  // namespace jigsaw
