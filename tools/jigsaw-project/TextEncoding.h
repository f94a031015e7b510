#pragma once

#include <string>
#include <string_view>

#include "base/Utf8.h"

namespace jigsaw::tool {

// Text from a file for printing as JSON: kept as it is when it is already valid UTF-8 (what
// this system writes on Linux), otherwise read as the Windows Western code page (what files
// written on Windows hold).
[[nodiscard]] std::string TextToUtf8(std::string_view text);

// The Windows Western code page (1252) as UTF-8; its five unassigned bytes map to the C1
// control characters of the same value, as Windows itself does.
[[nodiscard]] std::string Cp1252ToUtf8(std::string_view text);

using jigsaw::IsValidUtf8;

}  // namespace jigsaw::tool
