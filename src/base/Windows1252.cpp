/*
 * Translates text between Windows-1252 and UTF-8 by way of code points. Only bytes 0x80 to 0x9F
 * need the table; others equal their code point. Encoding searches the same table backwards, and
 * the first character that is malformed or has no byte abandons the whole conversion with an
 * exception.
 */
#include "base/Windows1252.h"

#include <array>
#include <cstdint>

#include "base/Utf8.h"

namespace jigsaw {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<uint16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

uint32_t CodePointOf(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

[[noreturn]] void Fail(std::string_view text) {
    throw ECodePageError("Text cannot be stored in the Windows-1252 code page: " +
                         std::string(text));
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The cast to uint8_t matters where char is signed: a negative value would not select the
    // right code point.
    for (char c : text) AppendUtf8(out, CodePointOf(static_cast<uint8_t>(c)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        uint32_t cp = 0;
        if (!NextUtf8(text, pos, cp)) Fail(text);
        // U+0080 to U+009F are left to the table, which holds only five of them.
        if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
            out += static_cast<char>(cp);
            continue;
        }
        size_t i = 0;
        while (i < kHighControls.size() && kHighControls[i] != cp) ++i;
        if (i == kHighControls.size()) Fail(text);
        // The index gives the byte: U+20AC is found at 0 and becomes 0x80.
        out += static_cast<char>(0x80 + i);
    }
    return out;
}

}  // namespace jigsaw
