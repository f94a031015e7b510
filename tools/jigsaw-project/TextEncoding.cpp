/*
 * Converts byte strings to UTF-8, testing validity first and treating only what fails the test as
 * Windows-1252.
 */
#include "TextEncoding.h"

#include <cstdint>

#include "base/Utf8.h"
#include "base/Windows1252.h"

namespace jigsaw::tool {

std::string Cp1252ToUtf8(std::string_view text) {
    return Windows1252ToUtf8(text);
}

std::string TextToUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

}  // namespace jigsaw::tool
