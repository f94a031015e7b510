#pragma once

#include <string>
#include <string_view>

#include "base/Exception.h"

namespace jigsaw {

// Text inside project, hall-of-fame and saved-game files is in the Windows Western single-byte
// code page (Windows-1252). These two functions translate it to and from UTF-8 for tools and
// tests. The five bytes the code page leaves undefined (81, 8D, 8F, 90, 9D) map to the control
// characters of the same number, as Windows itself maps them, so every byte string survives a
// round trip.
[[nodiscard]] std::string Windows1252ToUtf8(std::string_view text);

// Raised when UTF-8 text is malformed or holds a character the code page cannot store.
class ECodePageError : public Exception {
  public:
    using Exception::Exception;
};
[[nodiscard]] std::string Utf8ToWindows1252(std::string_view text);

}  // namespace jigsaw
