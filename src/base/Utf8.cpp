/*
 * Converts between code points and UTF-8 bytes, one character at a time. Decoding derives the
 * sequence length from the lead byte, gathers six bits from each continuation byte and then checks
 * the finished value; validation is that decoding repeated to the end of the text.
 */
#include "base/Utf8.h"

namespace jigsaw {

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool NextUtf8(std::string_view text, size_t& pos, uint32_t& cp) {
    if (pos >= text.size()) return false;
    const auto lead = static_cast<uint8_t>(text[pos]);
    size_t extra = 0;
    uint32_t value = 0;
    if (lead < 0x80) {
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return false;
    }
    // The last continuation byte sits at pos + extra and must lie inside the text.
    if (pos + extra >= text.size() && extra > 0) return false;
    for (size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<uint8_t>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms would let one character hide behind another's bytes.
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of continuation bytes: C0 80 decodes to 0, below the 0x80
    // a two-byte form must reach, and is refused.
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    // Results are stored only after every check, so a failure changes neither argument.
    cp = value;
    pos += extra + 1;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    uint32_t cp = 0;
    // Each success advances pos by at least one, so the loop ends; empty text is valid.
    while (pos < text.size())
        if (!NextUtf8(text, pos, cp)) return false;
    return true;
}

}  // namespace jigsaw
