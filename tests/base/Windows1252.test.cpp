/*
 * Checks conversion between Windows-1252 and UTF-8 in both directions. Malformed UTF-8, or a
 * character without a Windows-1252 byte, raises ECodePageError.
 */
#include "base/Windows1252.h"

#include <gtest/gtest.h>

namespace jigsaw {
namespace {

TEST(Windows1252, KnownCharactersTranslateBothWays) {
    struct {
        std::string Cp1252;
        std::string Utf8;
    } cases[] = {
        {"Jigsaw", "Jigsaw"},
        {"\x80", "\xE2\x82\xAC"},    // euro sign
        {"Caf\xE9", "Caf\xC3\xA9"},  // e acute, Latin-1 range
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x81", "\xC2\x81"},  // undefined byte keeps its number
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // The last case passes its length explicitly, since a literal alone would end at the zero
    // byte.
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.Cp1252), c.Utf8);
        EXPECT_EQ(Utf8ToWindows1252(c.Utf8), c.Cp1252);
    }
}

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    // The counter is an int because a one-byte counter could never reach 256.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Undefined bytes need distinct code points, or two of them would merge on the way back.
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(Windows1252, UnstorableOrMalformedTextFails) {
    for (const char* text : {"\xE4\xB8\xAD" /* a CJK character */, "\xC3" /* cut short */,
                             "\xC0\xAF" /* overlong slash */, "\xFF"}) {
        EXPECT_THROW((void)Utf8ToWindows1252(text), ECodePageError) << text;
    }
}

}  // namespace
}  // namespace jigsaw
