#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace jigsaw {

// Appends a Unicode code point (up to U+10FFFF) to `out` as UTF-8.
void AppendUtf8(std::string& out, uint32_t cp);

// Decodes the UTF-8 sequence at `pos` into `cp` and advances `pos` past it. Answers false,
// leaving both alone, for a malformed sequence: a stray or missing continuation byte, an
// overlong form, a surrogate or a value beyond U+10FFFF.
bool NextUtf8(std::string_view text, size_t& pos, uint32_t& cp);

[[nodiscard]] bool IsValidUtf8(std::string_view text);

}  // namespace jigsaw
